#pragma once
// Placeholder of the opening with character creation until it lands. It opens and reports the
// end of its opening animation; a picture change or an animation holds the script for
// `holdSteps` of its steps; each character-creation dialog (states 3 to 6) holds it for one
// step, then waits for its OK button, whose press lets the script go on (the confirmation's
// also asks for the master's new look). Nothing is saved: the save keeps its character.
#include <cstdint>
#include <string_view>

#include "game/standin/StandInPop.h"

namespace game {

class OpeningPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "OpeningPop";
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
    static constexpr std::int32_t BUTTON_OK = 5;

    OpeningPop();

    void openEnd() override {
        StandInPop::openEnd();
        startFlg = 1;
    }
    void play_loop() override;
    void advanceOpeningStat(std::int32_t stat);
    void ChangeImageNo(std::int32_t num);
    bool isAnim() const { return animFlg; }
    std::int32_t isTalkNext() const { return talkNext; }
    void setTalkNext(std::int32_t i) { talkNext = i; }
    // Whether a dialog waits for its OK button.
    bool isDialogOpen() const { return dialogOpen_; }

    std::int32_t startFlg = 0;
    std::int32_t changeMainPopPlayer = 0;
    std::int32_t openingStat = STAT_OP01;
    std::int32_t changeImageNo = 0;
    std::int32_t talkNext = 0;
    bool animFlg = false;
    std::int32_t holdSteps = 12;

protected:
    void onButton(std::int32_t code) override;

private:
    void hold(std::int32_t steps);

    std::int32_t holdLeft_ = 0;
    bool dialogOpen_ = false;
};

} // namespace game
