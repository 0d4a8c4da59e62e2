/*
 * Keeps the shown flag and both counters in one static state that all the class's operations
 * share.
 */
#include "game/standin/DataIkouPop.h"

namespace game {
namespace {

struct State {
    bool shown = false;
    int shows = 0;
    int closes = 0;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void DataIkouPop::show() {
    state().shown = true;
    // Counts repeated calls too: two shows followed by two closes give 2 shows but 1 close.
    ++state().shows;
}

void DataIkouPop::close() {
    if (!state().shown) return;
    state().shown = false;
    ++state().closes;
}

bool DataIkouPop::isShown() { return state().shown; }
int DataIkouPop::showCount() { return state().shows; }
int DataIkouPop::closeCount() { return state().closes; }
void DataIkouPop::resetInstance() { state() = State{}; }

} // namespace game
