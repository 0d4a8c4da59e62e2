#pragma once
// Everything of the opening that is not text: the four pictures and their black picture fade,
// the soul animations, the four character-creation dialogs (gender, first-person word, name,
// confirmation) and the two rebirth animations. The story player drives it by tags and the
// scene polls it: `isAnim` while it holds the script, `isTalkNext` once a dialog has closed.
// In the replay scene it shows no dialog, holds nothing but its animations and saves nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class OpeningPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "OpeningPop";
    static constexpr std::int32_t BUTTON_1 = 1;
    static constexpr std::int32_t BUTTON_2 = 2;
    static constexpr std::int32_t BUTTON_3 = 3;
    static constexpr std::int32_t BUTTON_4 = 4;
    static constexpr std::int32_t BUTTON_OK = 5;
    static constexpr std::int32_t STAT_OP01 = 1;
    static constexpr std::int32_t STAT_OP02_0 = 2;
    static constexpr std::int32_t STAT_OP02_1 = 3;
    static constexpr std::int32_t STAT_OP02_2 = 4;
    static constexpr std::int32_t STAT_OP02_3 = 5;
    static constexpr std::int32_t STAT_OP02_4 = 6;
    static constexpr std::int32_t STAT_OP02_5 = 7;
    static constexpr std::int32_t STAT_OP03 = 10;
    static constexpr std::int32_t STAT_OP03_ANIM_1 = 11;
    static constexpr std::int32_t STAT_OP03_ANIM_2 = 12;
    static constexpr std::int32_t END = 0;
    static constexpr std::int32_t ANIM_PLAY = 1;
    static constexpr std::int32_t ANIM_END = 2;
    static constexpr std::int32_t FADE_IN = 100;
    static constexpr std::int32_t FADE_DELAY = 101;
    static constexpr std::int32_t FADE_OUT = 102;
    static constexpr std::int32_t FADE_AFTER_DELAY = 103;
    // The end of the pop's own opening animation.
    static constexpr int OPEN_END_FRAME = 46;
    // Names count 16-bit units.
    static constexpr std::size_t NAME_LENGTH_MAX = 6;
    static constexpr std::string_view DEFAULT_NAME = "主人";
    static constexpr double PLACEHOLDER_ALPHA = 0.9;

    OpeningPop();

    void popOpen();
    void openEnd() override;
    void play_loop() override;
    void advanceOpeningStat(std::int32_t stat);
    void ChangeImageNo(std::int32_t num);
    void ChangeImage();
    bool isAnim() const { return animFlg; }
    std::int32_t isTalkNext() const { return talkNext; }
    void setTalkNext(std::int32_t i) { talkNext = i; }
    // Checks the entered name: true accepts it; false refuses it and shows it corrected.
    bool ketteiSyori();
    void remove() override;

    std::int32_t startFlg = 0;
    std::int32_t changeMainPopPlayer = 0;
    std::int32_t OpeningStat = 0;
    std::int32_t fadeStat = END;
    std::int32_t changeImageNo = 0;
    std::int32_t sceneDelayCnt = 0;
    std::int32_t lastChangeFlg = 0;
    std::int32_t gender = 0;
    std::string firstPerson;
    std::string playerName;

    // The parts, for the owner's checks.
    std::shared_ptr<rt::Clip> dialog(std::int32_t stat) const;
    const std::shared_ptr<rt::TextField>& nameField() const { return nameDisp_; }
    bool isPlaceholder() const { return placeholder_; }
    std::shared_ptr<rt::Node> part(std::string_view path) const;

private:
    bool inReplay() const;
    void hold();
    void animStep();
    void watchAnimation();
    void onButton(std::int32_t code);
    void choose(std::int32_t code);
    void closeDialog(std::int32_t stat);
    void dialogInput(std::int32_t stat, bool on);
    void toPlaceholder(std::string_view text);
    void keyboardOpened();
    void keyboardClosed(const rt::Event& e);
    void releaseKeyboard();
    void saveCharacter();

    std::shared_ptr<rt::Clip> op01Anim_;
    std::shared_ptr<rt::Node> op01Fade_;
    std::shared_ptr<rt::Clip> pictures_[4];
    std::shared_ptr<rt::Node> haikei1_;
    std::shared_ptr<rt::Clip> select_[4];
    std::shared_ptr<rt::Clip> soul1_;
    std::shared_ptr<rt::Clip> soul2_;
    std::shared_ptr<rt::Clip> anim1_;
    std::shared_ptr<rt::Clip> anim2_;
    std::shared_ptr<rt::Node> spotlight_;
    std::shared_ptr<rt::Clip> genderClip_;
    std::shared_ptr<rt::Clip> icons_[2];
    std::shared_ptr<rt::Clip> genderButtons_[2];
    std::shared_ptr<rt::Clip> personButtons_[4];
    std::shared_ptr<rt::Clip> okButtons_[4];
    std::shared_ptr<rt::Clip> charaIcon_;
    std::shared_ptr<rt::TextField> confirmation_;
    std::shared_ptr<rt::Clip> firstPersonClip_;
    std::shared_ptr<rt::TextField> nameDisp_;
    bool animFlg = false;
    std::int32_t talkNext = 0;
    bool placeholder_ = true;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
