#pragma once
// The replay scene: plays again one story the player has seen (a main or side story, one of the
// two openings, the first tutorial) through the main scene's story player, then goes back to
// the waiting main scene. It writes nothing of the game's progress and grants nothing; its
// window shows an end button whose quit dialog leaves at once.
//
// The request comes from Pro (testScenarioType, testScenarioNo); both are set to 0 right
// before every way back, so the picture book below does not push the replay again.
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/scenes/MainScene.h"
#include "game/scenes/SceneShell.h"
#include "game/story/StoryHost.h"
#include "game/story/StoryPlayer.h"

namespace rt {
class Clip;
}

namespace game {

class ConversationWindow;
class EndingReviewPop;
class EndingTankPop;
class Footer;
class Header;
class LogPop;
class MainPop;
class MenuPop;
class OpeningPop;
class ReplayTyudanPop;
class ScenarioTitleAnimPop;
class TalkStandingCharaPop;

class ReplayScene : public SceneShell, private StoryHost {
public:
    static constexpr std::string_view CLASS_NAME = "ReplayScene";

    static constexpr std::int32_t STAT_MAIN = MainScene::STAT_MAIN;
    static constexpr std::int32_t STAT_SCENARIO = MainScene::STAT_SCENARIO;
    static constexpr std::int32_t STAT_FADE_IN = MainScene::STAT_FADE_IN;
    static constexpr std::int32_t STAT_FADE_DELAY = MainScene::STAT_FADE_DELAY;
    static constexpr std::int32_t STAT_FADE_OUT = MainScene::STAT_FADE_OUT;
    static constexpr std::int32_t STAT_FADE_AFTER_DELAY = MainScene::STAT_FADE_AFTER_DELAY;
    static constexpr std::int32_t STAT_TITLE_ANIM = MainScene::STAT_TITLE_ANIM;
    static constexpr std::int32_t STAT_OPENING_1 = MainScene::STAT_OPENING_1;
    static constexpr std::int32_t STAT_EPISODE_1 = MainScene::STAT_EPISODE_1;
    static constexpr std::int32_t STAT_OP_FADE_IN = MainScene::STAT_OP_FADE_IN;
    static constexpr std::int32_t STAT_OP_FADE_DELAY = MainScene::STAT_OP_FADE_DELAY;
    static constexpr std::int32_t STAT_OP_FADE_OUT = MainScene::STAT_OP_FADE_OUT;
    static constexpr std::int32_t STAT_OP_FADE_AFTER_DELAY = MainScene::STAT_OP_FADE_AFTER_DELAY;
    static constexpr std::int32_t STAT_ENDING_THANK = MainScene::STAT_ENDING_THANK;
    static constexpr std::int32_t STAT_ENDING_SCENARIO = MainScene::STAT_ENDING_SCENARIO;

    // The closing main story's row of the main story list.
    static constexpr std::int32_t LAST_MAIN_ROW = 15;

    struct Parts {
        std::shared_ptr<Header> headerMC;
        std::shared_ptr<Footer> footerMC;
        std::shared_ptr<rt::Clip> adDummy;
        std::shared_ptr<ConversationWindow> conversationWindowMC;
        std::shared_ptr<TalkStandingCharaPop> talkcharaPop;
        std::shared_ptr<LogPop> logPop;
        std::shared_ptr<MenuPop> menuPop;
        std::shared_ptr<ReplayTyudanPop> replayTyudanPop;
        std::shared_ptr<rt::Clip> statFadeMC;
        std::shared_ptr<rt::Clip> beginFadeMC;
        std::shared_ptr<MainPop> mainPop;
        std::shared_ptr<rt::Clip> obiL;
        std::shared_ptr<rt::Clip> obiR;
    };
    struct LaterPops {
        std::shared_ptr<ScenarioTitleAnimPop> titleAnimPop;
        std::shared_ptr<OpeningPop> openingPop;
        std::shared_ptr<EndingTankPop> endingTankPop;
        std::shared_ptr<EndingReviewPop> endingReviewPop;
    };

    ReplayScene();
    ~ReplayScene() override;

    void _start() override;
    void play_loop() override;
    void _remove() override;
    void _delete() override;
    void _taiki() override;
    void _fukki() override;
    void _chudan() override;

    // The story asked for, read at the start.
    std::int32_t testScenarioType = 0;
    std::int32_t testScenarioNo = 0;

    std::int32_t sceneStat() const { return sceneStat_; }
    std::int32_t oldSceneStat() const { return oldSceneStat_; }
    std::int32_t blackFadeFlg() const { return blackFadeFlg_; }
    std::int32_t whiteFadeFlg() const { return whiteFadeFlg_; }
    std::int32_t s_randam() const { return s_randam_; }
    std::int32_t nekoHouti() const { return nekoHouti_; }
    bool left() const { return left_; }
    const Parts& parts() const { return parts_; }
    const LaterPops& laterPops() const { return later_; }
    const StoryPlayer& player() const { return player_; }

    // The fades script tags start.
    void startStatBlackFade() override;
    void startStatWhiteFade() override;
    void startOpStatBlackFade() override;
    void startOpStatWhiteFade() override;

private:
    void bindParts();
    void prepareStory();
    void raiseFadesAndBands();
    void placeUnder(const std::shared_ptr<rt::Node>& pop, const std::shared_ptr<rt::Node>& anchor);
    void layerLaterPops();
    void createTitleAnimPop();
    void createOpeningPop();
    void createEndingTankPop();
    void createEndingReviewPop();

    void uiLoop();
    bool popLoop();
    void idleTalks();
    void stateWork();
    void changeSceneStat(std::int32_t next);
    void leave();

    std::int32_t storySceneStat() const override { return sceneStat_; }
    std::int32_t storyOldSceneStat() const override { return oldSceneStat_; }
    std::int32_t& storyDelayCnt() override { return sceneDelayCnt_; }
    OpeningPop* storyOpeningPop() override { return later_.openingPop.get(); }
    void storyEnded() override;

    void titleAnimStep();
    void openingStep();
    void episode1Step();
    void endingThankStep();
    void fadeStep();
    void opFadeStep();
    void startFade(bool black, std::int32_t state);
    rt::Clip* fadeClip() const;
    bool fadeInTick();
    bool fadeOutTick();
    bool lastMainStory() const { return testScenarioType == 1 && testScenarioNo == LAST_MAIN_ROW; }

    Parts parts_;
    LaterPops later_;
    std::int32_t sceneStat_ = STAT_MAIN;
    std::int32_t oldSceneStat_ = 0;
    std::int32_t sceneDelayCnt_ = 0;
    std::int32_t blackFadeFlg_ = 0;
    std::int32_t whiteFadeFlg_ = 0;
    bool fadeBlack_ = true;
    double fadeAlpha_ = 1;
    std::int32_t s_randam_ = 0;
    std::int32_t nekoHouti_ = 0;
    bool left_ = false;
    bool leaveAtFirstTick_ = false;
    // Writes nothing and grants nothing: no separator, no money, no opening fade from home.
    StoryPlayer player_{*this, StoryPlayer::Rules{false, false, false}};
};

} // namespace game
