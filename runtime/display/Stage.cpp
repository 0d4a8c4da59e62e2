/*
 * Passes the frame rate through to the ticker and stores the focused node weakly.
 */
#include "runtime/display/Stage.h"

#include "runtime/loop/Ticker.h"

namespace rt {

double Stage::frameRate() const { return ticker_.frameRate(); }
void Stage::setFrameRate(double fps) { ticker_.setFrameRate(fps); }

void Stage::setFocus(const std::shared_ptr<Node>& node) { focus_ = node; }

} // namespace rt
