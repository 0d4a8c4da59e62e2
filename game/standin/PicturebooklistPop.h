#pragma once
// Placeholder of the picture book until it lands: opens and closes by its button; its story
// row asks for a replay of main story 1, as the story tab's rows do.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class PicturebooklistPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "PicturebooklistPop";
    static constexpr std::int32_t BUTTON_STORY = 1;
    // The list row of main story 1.
    static constexpr std::int32_t STORY_ROW = 6;

    PicturebooklistPop() : StandInPop(CLASS_NAME) { addButton("mc_storyButton", BUTTON_STORY); }

    bool isOpenCookingDetail() const { return openCookingDetail; }
    bool isOpenEnemyDetail() const { return openEnemyDetail; }
    bool isOpenPersonDetail() const { return openPersonDetail; }
    void resetCookingDetail() { openCookingDetail = false; }
    void resetEnamyDetail() { openEnemyDetail = false; }
    void resetOpenPersonDetail() { openPersonDetail = false; }

    bool openCookingDetail = false;
    bool openEnemyDetail = false;
    bool openPersonDetail = false;

protected:
    void onButton(std::int32_t code) override;
};

} // namespace game
