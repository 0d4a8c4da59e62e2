#include "runtime/backend/StopSignals.h"

#include <csignal>
#include <stdexcept>
#include <utility>

namespace rt {

namespace {

// A signal handler can reach nothing but a flag of this type.
volatile std::sig_atomic_t stopFlag = 0;
bool installed = false;

extern "C" void onStopSignal(int) { stopFlag = 1; }

} // namespace

StopSignals::StopSignals() {
    if (installed) throw std::logic_error("StopSignals: one instance at a time");
    installed = true;
    stopFlag = 0;
    struct sigaction action{};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (auto [sig, previous] : {std::pair{SIGTERM, &previousTerm_}, std::pair{SIGINT, &previousInt_}}) {
        sigaction(sig, &action, previous);
        // A signal the starting shell ignores (SIGINT for a job started in the background)
        // stays ignored, as that shell meant.
        if (previous->sa_handler == SIG_IGN) sigaction(sig, previous, nullptr);
    }
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
    stopFlag = 0;
    installed = false;
}

bool StopSignals::requested() { return stopFlag != 0; }

} // namespace rt
