#pragma once
// Placeholder of the upgrade confirmation until the upgrade screens land: it keeps the item
// it was given, reports a purchase (1) or a look change (2) by its buttons, closes by its
// close button.
#include <cstdint>
#include <string_view>

#include "game/data/Pro.h"
#include "game/shell/Main.h"
#include "game/standin/StandInPop.h"

namespace game {

class UpdateCheckPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "UpdateCheckPop";
    static constexpr std::int32_t RELEASE_BUY = 1;
    static constexpr std::int32_t RELEASE_LOOK = 2;

    UpdateCheckPop() : StandInPop(CLASS_NAME) {
        addButton("mc_buyButton", RELEASE_BUY);
        addButton("mc_lookButton", RELEASE_LOOK);
    }

    void setData(std::int32_t number, bool keepSelect = false) {
        selected = number;
        keptLook = keepSelect;
    }

    std::int32_t notifyParentRelease = 0;
    std::int32_t selected = 0;
    bool keptLook = false;

protected:
    void onButton(std::int32_t code) override {
        if (code == RELEASE_BUY || code == RELEASE_LOOK) {
            notifyParentRelease = code;
            return;
        }
        if (code != BUTTON_CLOSE) return;
        // Nothing chosen any more, or the list would open this check again at once.
        if (Main* m = Main::getInstance(); m && m->pro) m->pro->updateObjectNumber = 0;
        popClose();
    }
};

} // namespace game
