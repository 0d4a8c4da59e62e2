#pragma once
// The player's profile: name and first-person word (each changed through a small dialog of its
// own and saved at once), the player character's portrait, rank, class stars, the cat's level
// and experience bar, story progress and the rank that unlocks the next main story.
//
// Children, inside `mc_dialog`: `mc_CloseButton`, `text_name`, `mc_nameChangeButton`,
// `mc_firstPerson` (a frame per word, labelled with it), `mc_firstPersonChangeButton`, `mc_char`,
// `text_Ranking`, `mc_star1`..`mc_star10`, `text_Level`, `mc_bar` masked by `mc_barmask`,
// `text_nextLevelExp`, `text_storyName`, `text_nextStoryRanking`, `mc_kaihou`. Beside it the name
// dialog `mc_nameChangePop` (`mc_nameChangedialog`: `mc_nameDisp`, `mc_select03_OKbutton`) and
// the first-person dialog `mc_itininnsyouPop` (`mc_firstPersonChangedialog`:
// `select_02_button1`..`4`, `mc_select02_OKbutton`); each opens from "POP_OPEN" to "OPEN_END"
// and closes from "POP_CLOSE" to "CLOSE_END".
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"
#include "runtime/display/TextStyle.h"

namespace rt {
class Clip;
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class ProfilePop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "ProfilePop";
    static constexpr std::int32_t BUTTON_NAME = 1;
    static constexpr std::int32_t BUTTON_FIRSTPERSON = 2;
    static constexpr std::int32_t BUTTON_NAME_OK = 3;
    static constexpr std::int32_t BUTTON_PERSON_OK = 5;
    static constexpr std::int32_t BUTTON_1 = 11;
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr double RANK_SUFFIX_SIZE = 45;
    static constexpr double PORTRAIT_SCALE = 0.45;
    static constexpr double BAR_LEFT = -98;
    static constexpr double PLACEHOLDER_ALPHA = 0.9;
    static constexpr std::size_t NAME_UNITS = 6;
    static constexpr std::int32_t LEVEL_MAX = 130;
    static constexpr std::array<std::string_view, 4> FIRST_PERSONS = {"私", "僕", "我", "俺"};

    ProfilePop();

    // Ignored while shown; otherwise opens with both dialogs hidden and the contents refreshed.
    void popOpen();
    void popClose() { closeCommon(); }
    void ProfileUpdateData();
    void play_loop() override;
    // The name check on the field's text: true when the name may be taken.
    bool ketteiSyori();
    // Places the experience bar's mask for the width found by the last refresh.
    void dispbar();
    void remove() override;

    // The whole percent the bar shows for total experience `points` of a cat at `level`, whose
    // level began at `before` and ends at `next`; 0 without a span.
    static std::int32_t barPercent(std::int32_t points, std::int32_t before, std::int32_t next);

    const std::shared_ptr<rt::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<rt::Clip>& nameDialog() const { return namePop_; }
    const std::shared_ptr<rt::Clip>& personDialog() const { return personPop_; }
    const std::shared_ptr<rt::Clip>& nameOk() const { return nameOk_; }
    const std::shared_ptr<rt::Clip>& personOk() const { return personOk_; }
    const std::shared_ptr<rt::Clip>& option(std::size_t i) const { return options_[i]; }
    const std::shared_ptr<rt::Clip>& firstPersonClip() const { return firstPerson_; }
    const std::shared_ptr<rt::Clip>& nameButton() const { return nameButton_; }
    const std::shared_ptr<rt::Clip>& personButton() const { return personButton_; }
    const std::shared_ptr<rt::Clip>& closeButtonClip() const { return close_; }
    const std::shared_ptr<rt::Node>& barMask() const { return barMask_; }
    const std::shared_ptr<rt::PictureNode>& portrait() const { return portrait_; }
    double barWidth() const { return barWidth_; }
    double fullBarWidth() const { return fullWidth_; }
    const std::array<std::shared_ptr<rt::PictureNode>, 10>& stars() const { return stars_; }

private:
    void nameStep();
    void personStep();
    void choose(std::string_view word);
    void toPlaceholder();
    void onKeyboard(bool opening);
    void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text);
    // The dialog's step: taps on at "OPEN_END", off and hidden at "CLOSE_END".
    void stepDialog(const std::shared_ptr<rt::Clip>& dialog, void (ProfilePop::*step)());

    std::shared_ptr<rt::TextField> name_, rank_, level_, nextExp_, storyName_, nextStory_, nameField_;
    std::shared_ptr<rt::Clip> close_, nameButton_, personButton_, firstPerson_, namePop_, personPop_, nameOk_,
        personOk_;
    std::array<std::shared_ptr<rt::Clip>, 4> options_{};
    std::array<std::shared_ptr<rt::PictureNode>, 10> stars_{};
    std::shared_ptr<rt::Container> charHolder_;
    std::shared_ptr<rt::PictureNode> portrait_;
    std::shared_ptr<rt::Node> barMask_;
    double fullWidth_ = 0;
    double maskScale_ = 1;
    double barWidth_ = 0;
    std::int32_t nameFlg_ = 0;
    std::int32_t personFlg_ = 0;
    std::string choice_;
    std::string takenName_;
    std::uint64_t focusInId_ = 0, focusOutId_ = 0, changeId_ = 0;
    rt::TextStyle format_;
    // Lives and dies with the pop: the buttons' handlers check it.
    std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

} // namespace game
