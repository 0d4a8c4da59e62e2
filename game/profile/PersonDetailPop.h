#pragma once
// One character of the picture book: portrait, name and description, up to four related dishes
// (lit once served) and up to two buttons for the character's related stories. A cleared story's
// button asks for its replay; a locked one pops up a bubble with the hint that unlocks it. A
// character with no related story cleared is shown undiscovered; the player character never is.
//
// Children, inside `mc_dialog`: `mc_closeButton`, `mc_Image`, `mc_shadow`, `text_charaName`,
// `text_Explanation`, `mc_food_1`..`4`, `mc_subStoryButton_1`/`_2` (frames: 1 cleared, 2 empty,
// 3 locked; one `text_enemyName` across them), `mc_hintOpen`, `mc_hintUI` (`text_hint`).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class PersonDetailPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "PersonDetailPop";
    static constexpr std::int32_t BUTTON_SCENARIO1 = 3;
    static constexpr std::int32_t BUTTON_SCENARIO2 = 4;
    static constexpr int OPEN_END_FRAME = 15;
    static constexpr int FRAME_END_FRAME = 19;
    static constexpr double PORTRAIT_SCALE = 0.45;
    static constexpr double DISH_SCALE = 0.396;
    static constexpr double EXPLANATION_SPACING = -3;
    static constexpr double PORTRAIT_MAX_WIDTH = 105;
    static constexpr double PORTRAIT_MAX_HEIGHT = 180;
    static constexpr double HINT_LIFT = 20;
    static constexpr std::int32_t CHARA_MAX = 26;
    static constexpr int FRAME_CLEARED = 1;
    static constexpr int FRAME_EMPTY = 2;
    static constexpr int FRAME_LOCKED = 3;
    static constexpr std::array<double, 11> HINT_SCALES = {0, 0.05, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95, 1.1, 1.05, 1};
    enum HintAnim : std::int32_t { HINT_ANIM_END = 0, HINT_ANIM_EXPANSION = 1, HINT_ANIM_DELAY = 2, HINT_ANIM_REDUCTION = 3 };

    PersonDetailPop();

    // Fills the pop-up for the character `ZukanPerson` of Pro and opens it (the filling also
    // runs while it is shown).
    virtual void popOpen();
    virtual void popClose() { closeCommon(); }
    void play_loop() override;
    void remove() override;

    std::int32_t hintState() const { return hintState_; }
    std::size_t hintIndex() const { return hintIndex_; }
    bool known() const { return known_; }
    const std::shared_ptr<rt::Clip>& storyButton(std::size_t b) const { return buttons_[b]; }
    const std::shared_ptr<rt::Container>& hintBubble() const { return hintUI_; }
    const std::shared_ptr<rt::Node>& hintMarker() const { return hintOpen_; }
    const std::shared_ptr<rt::Node>& shadow() const { return shadow_; }
    const std::shared_ptr<rt::PictureNode>& portrait() const { return portrait_; }
    const std::shared_ptr<rt::PictureNode>& dish(std::size_t i) const { return dishes_[i]; }
    const std::shared_ptr<rt::Clip>& closeButtonClip() const { return close_; }

private:
    void fillOther(std::int32_t n);
    void fitPortrait();
    void stepHint();
    void tapStory(std::size_t b);
    std::shared_ptr<rt::Picture> picture(const std::string& name, double scale) const;

    std::shared_ptr<rt::Clip> close_;
    std::shared_ptr<rt::Container> image_, hintUI_;
    std::shared_ptr<rt::Node> shadow_, hintOpen_;
    std::shared_ptr<rt::TextField> name_, explanation_, hintText_;
    std::array<std::shared_ptr<rt::Container>, 4> foodHolders_{};
    std::array<std::shared_ptr<rt::PictureNode>, 4> dishes_{};
    std::array<std::shared_ptr<rt::Clip>, 2> buttons_{};
    std::array<std::string, 2> stories_{};
    std::shared_ptr<rt::PictureNode> portrait_;
    std::int32_t chara_ = 0;
    bool known_ = false;
    std::int32_t hintState_ = HINT_ANIM_END;
    std::size_t hintIndex_ = 0;
    std::int32_t hintCount_ = 0;
    // Lives and dies with the pop: the buttons' handlers check it.
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

} // namespace game
