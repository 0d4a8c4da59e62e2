#pragma once
// SIGTERM and SIGINT as a request to stop, for runs without a window (in a window SDL turns
// them into its own close event). While an instance lives, the first of either signal only
// raises a flag; the headless backend reads it between ticks and sends the life-cycle's Exit,
// so the game ends as it does when its window is closed. The handlers reset themselves on
// that first signal, so a second one still ends a run that hangs. A signal that was ignored
// when the program started stays ignored.
#include <signal.h>

namespace rt {

class StopSignals {
public:
    // At most one instance at a time.
    StopSignals();
    // Puts back the handlers it replaced and clears the flag.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // True from the first signal until the instance goes.
    static bool requested();

private:
    struct sigaction previousTerm_{};
    struct sigaction previousInt_{};
};

} // namespace rt
