/*
 * Turns a story-button press into a replay request written to the shared Pro, and leaves other
 * codes to the base.
 */
#include "game/standin/PicturebooklistPop.h"

#include "game/data/Pro.h"
#include "game/shell/Main.h"

namespace game {

void PicturebooklistPop::onButton(std::int32_t code) {
    if (code != BUTTON_STORY) {
        StandInPop::onButton(code);
        return;
    }
    if (Main* m = Main::getInstance(); m && m->pro) {
        m->pro->testScenarioType = 1;
        m->pro->testScenarioNo = STORY_ROW;
    }
}

} // namespace game
