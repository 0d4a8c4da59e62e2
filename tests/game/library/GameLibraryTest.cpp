// The whole game library, as the binary loads it, holds what the code and the data files ask of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/GameClasses.h"
#include "game/data/Pro.h"
#include "game/shell/ButtonManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/library/ClipLibrary.h"
#include "support/RuntimeFixture.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tools/datacheck/Check.h"

namespace game::test {
namespace {

// The picture names the data files use, collected by the data checks from the shipped files.
std::vector<std::string> dataPictureNames() {
    const auto data = datacheck::DataSet::fromDirectory(repoRoot() / "assets/textfile");
    datacheck::PictureManifest manifest;
    datacheck::collectTablePictures(data, manifest);
    datacheck::collectStoryPictures(data, manifest);
    std::vector<std::string> names;
    for (const auto& [name, where] : manifest.entries()) names.push_back(name);
    return names;
}

class GameLibraryTest : public rt::test::RuntimeFixture {
protected:
    GameLibraryTest() {
        const auto loaded = library->loadFolder(repoRoot() / "assets/clips", repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
    }
    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
};

TEST_F(GameLibraryTest, HoldsTheFrameworkTheShellAndEveryPictureTheDataFilesName) {
    const auto dataPictures = dataPictureNames();
    ASSERT_GT(dataPictures.size(), 600u) << "the data files were not read";

    rt::Needs framework;
    framework.pictures = {"hitAreaDummyBmp", "coin_GOLD"};
    for (int digit = 0; digit <= 9; ++digit) framework.pictures.push_back("Money_Num_" + std::to_string(digit));

    rt::Needs shell;
    shell.frames = {{"Loading", 18}, {"LoadingIn", 2}};
    shell.pictures = {"JishaHaikei", "JishaCloseBtn", "JishaTitle"};
    shell.symbols = {"TitleScene", "BattleScene", "TitleStartBtn"};

    // The main scene and the home screen's pop-ups, each a symbol of its own class.
    rt::Needs scene;
    scene.symbols = {"MainScene", "Header", "Footer", "HomeButtonAllMC", "NekoAnimAll"};
    for (const char* pop : {"MainCutInPop", "LogPop", "ConfirmWorkPop"}) {
        scene.frames.push_back({pop, 30});
        scene.labels.push_back({pop, "POP_OPEN"});
        scene.labels.push_back({pop, "POP_CLOSE"});
    }
    // The floor cat's ends and the talk balloons' opening and rest; tests/game/floor/NekoAnimAllTest.cpp
    // checks where the ends lie against the rests.
    for (const char* clip : {"NekoFly", "NekoScrewReturn", "NekoHome", "NekoSleep"}) scene.labels.push_back({clip, "ANIM_END"});
    for (const char* balloon : {"NekoTalkBalloon", "TalkBalloonMaster"}) {
        scene.labels.push_back({balloon, "open_UI"});
        scene.frames.push_back({balloon, 15, true});
    }
    for (const char* face : {"normal", "smile", "sad", "surprise", "trouble"})
        scene.pictures.push_back(std::string("kuroneko_") + face);

    // The story's window and stage: the name plate in the six name colours, the mode buttons'
    // two looks, the stage's opening to frame 15 and closing to frame 30.
    rt::Needs story;
    story.symbols = {"ConversationWindow", "TalkStandingCharaPop"};
    story.frames = {{"StoryNamePlate", 6}, {"TalkStandingCharaPop", 30}, {"StoryEndSentence", 2, true}};
    for (const char* button : {"StorySkipButton", "StoryAutoButton"}) {
        story.labels.push_back({button, "ON"});
        story.labels.push_back({button, "OFF"});
    }
    story.labels.push_back({"TalkStandingCharaPop", "POP_OPEN"});
    story.labels.push_back({"TalkStandingCharaPop", "POP_CLOSE"});

    // The header, the footer, the home buttons, the business cut-ins and the timeline clips;
    // tests/game/library/HudClipTest.cpp checks where their labels lie and what they rest on.
    rt::Needs hud;
    hud.symbols = {"カットイン営業開始_298", "カットイン営業終了_287", "クロネコ_待機_301", "マップ開放アニメーション_150",
                   "レクタン_600x50_8", "位置合わせ用ダミー完成_1", "猫紙吹雪アニメーション_560",
                   "画面タップスキップ_アニメーション_41"};
    hud.labels = {{"HudMenuButton", "ON"},           {"HudMenuButton", "OFF"},
                  {"HudWeather", "STAT_NIGHT"},      {"HudWeather", "STAT_NOON"},
                  {"HudWeather", "STAT_END_1"},      {"HudWeather", "STAT_END_2"},
                  {"HudShopStatus", "START_PREPARATION"}, {"HudShopStatus", "START_OPEN"},
                  {"HudShopStatus", "START_CLOSE"},  {"HudTutorialAnim", "BATTLE_TUTORIAL"},
                  {"HudTutorialAnim", "BATTLE_TUTORIAL_HIT"}, {"HudTutorialAnim", "BATTLE_TUTORIAL_BAD"},
                  {"HudCutInDialog", "OPEN_CUT_IN"}, {"HudCutInDialog", "CLOSE_CUT_IN"},
                  {"HudCutInDialog", "DAY_CUT_IN"},  {"カットイン営業開始_298", "HEADER_ANIM"},
                  {"カットイン営業開始_298", "ANIM_END"}, {"カットイン営業終了_287", "ANIM_END"},
                  {"HudDayCutIn", "HEADER_ANIM"},    {"HudDayCutIn", "ANIM_END"},
                  {"マップ開放アニメーション_150", "ANIM_END"}, {"画面タップスキップ_アニメーション_41", "ANIM_END"}};
    hud.frames = {{"HudTutorialAnim", 26, true},          {"HudHomeTutorialPicture", 3, true},
                  {"カットイン営業開始_298", 137},        {"カットイン営業終了_287", 137},
                  {"マップ開放アニメーション_150", 12, true}, {"猫紙吹雪アニメーション_560", 29, true},
                  {"画面タップスキップ_アニメーション_41", 120, true}};
    for (int star = 1; star <= Pro::MAX_RANK; ++star) hud.pictures.push_back("star_" + std::to_string(star));

    rt::Needs data;
    data.pictures = dataPictures;

    rt::Needs day;
    day.symbols = {"rankingDataMC", "CookingListMC"};
    day.frames = {{"MainResultPop", 18}, {"CwNeko", 2}, {"MrRewardBonus", 2}, {"MrBonusDoubleUI", 2},
                  {"MrBarLabel", 2}, {"MrTapArea2", 2}, {"MrTrendIcon", 3}, {"MrTutoUI", 4},
                  {"MrRankBar", 2, true}, {"MrRankUpAnim", 2, true}};
    day.labels = {{"MainResultPop", "POP_OPEN"}, {"MainResultPop", "POP_CLOSE"}, {"MrRevenuePop", "ANIM_START"},
                  {"MrRevenuePop", "ANIM_END"}, {"MrRankUpAnim", "ANIM_END"}};
    for (int k = 1; k <= Pro::MAX_RANK; ++k) {
        day.labels.push_back({"MrStarAnim", "RANK_" + std::to_string(k)});
        day.labels.push_back({"MrStarAnim", "RANK_" + std::to_string(k) + "_END"});
    }
    day.pictures = {"GOLD", "SILVER", "BRONZE"};
    for (int row = 1; row <= 5; ++row) day.pictures.push_back("foodNum_" + std::to_string(row));

    rt::Needs floor;
    floor.symbols = {"MainPop", "GuestSitBackMC", "GuestSitCounterMC", "GuestSitFrontMC", "headMC", "bodyMC",
                     "coinAnimMC"};
    floor.frames = {{"coinAnimMC", 18}, {"BonusButton", 3, true}, {"CounterChair", 10, true},
                    {"BusinessCat", 3, true}};
    for (const char* label : {"OPEN_DOOR", "OPEN_END", "CLOSE_DOOR", "CLOSE_END"}) floor.labels.push_back({"ShopDoor", label});
    for (const char* pose : {"NORMAL_", "ANIM_", "COOK_"}) {
        for (const char* gender : {"1", "2"}) floor.labels.push_back({"MasterClip", std::string(pose) + gender});
    }
    floor.labels.push_back({"FoodAnim", "FADE_OUT"});
    for (const auto type : Pro::CHARA_TYPE_ARR) {
        for (const char* pose : {"_Walk_Up_", "_Walk_Down_", "_Walk_Beside_", "_Sit_"}) {
            for (int n = 1; n <= 3; ++n) floor.pictures.push_back(std::string(type) + pose + std::to_string(n));
        }
        floor.pictures.push_back(std::string(type) + "_Sit_Head");
        floor.pictures.push_back(std::string(type) + "_Sit_Body");
    }
    for (int level = 1; level <= 10; ++level) {
        floor.pictures.push_back("backrest_" + std::to_string(level));
        floor.pictures.push_back("chair_" + std::to_string(level));
    }
    floor.pictures.insert(floor.pictures.end(),
                          {"coin_SILVER", "coin_BRONZE", "coin_haikei_1", "coin_haikei_2", "bonus_icon"});

    // The business overlay and the upper floors; tests/game/floor/UpperFloorClipTest.cpp checks
    // their children, rests and routes.
    rt::Needs upper;
    upper.symbols = {"MainUIPop", "HeartAnimMC", "SubFloor", "VipFloor"};
    upper.frames = {{"MsSpeedBtn", 3}, {"MsNekoFukidasi", 2}, {"MsTapCount", 2, true}, {"VipDoor", 11, true},
                    {"FloorLook", 10, true}, {"InstallationLook", 11, true}, {"PartitionBottom", 11, true},
                    {"TableLook", 10, true}, {"FrontChairLook", 10, true}};
    upper.labels = {{"MsSoldOutAnim", "ANIM_END"}};

    // The hunt: its pop-ups with their frame scripts' frames, the labels the code plays and waits
    // for, and the pictures it names.
    rt::Needs battle;
    battle.symbols = {"BattleScene"};
    for (const char* pop : {"BtMapPop", "BtEnemyListPop", "BtBattleStartPop", "BtBattleResultLose", "BtLevelUIPop"}) {
        battle.frames.push_back({pop, 18});
        battle.labels.push_back({pop, "POP_OPEN"});
        battle.labels.push_back({pop, "POP_CLOSE"});
    }
    battle.frames.push_back({"BtBattleResultWin", 40});
    battle.frames.push_back({"BtCutInPop", 120});
    battle.frames.push_back({"BtDamageEffect", 48});
    battle.frames.push_back({"BtMapIconMC", 12});
    for (const char* label : {"CUT_IN_START", "CUT_IN_START_END", "CUT_IN_CLOSE", "CUT_IN_CLOSE_END"})
        battle.labels.push_back({"BtCutInPop", label});
    for (const auto& [symbol, label] :
         {std::pair{"BtMapIconMC", "ANIM_PLAY"}, std::pair{"BtMapIconMC", "ANIM_END"},
          std::pair{"BtNekoTalk", "ANIM_START"}, std::pair{"BtNekoTalk", "ANIM_START_3"}, std::pair{"BtNekoTalk", "ANIM_LOOP"},
          std::pair{"BtNekoTalk", "ANIM_END"}, std::pair{"BtSkipHint", "ANIM_END"}, std::pair{"BtAdDummyStrip", "BATTLE_SCENE"},
          std::pair{"BtResultItemList", "RESULT_ANIM_END"}, std::pair{"BtStartEffect", "BATTLE_START_ANIM"},
          std::pair{"BtAttackEffect", "ANIM_START"}, std::pair{"BtAttackEffect", "ANIM_END"},
          std::pair{"BtAttackEffect", "BATTLE_END_ANIM"}, std::pair{"BtRewardAnim", "CHANGE_NEKO_IMAGE"},
          std::pair{"BtRewardAnim", "ANIM_END"}, std::pair{"BtStarAnim", "STAR_EFFECT"}})
        battle.labels.push_back({symbol, label});
    for (int n = 1; n <= 10; ++n) {
        battle.pictures.push_back("map_" + std::to_string(n));
        battle.pictures.push_back("lock_icon_" + std::to_string(n));
    }
    for (int d = 0; d <= 9; ++d) {
        battle.pictures.push_back("Level_Num_" + std::to_string(d));
        battle.pictures.push_back("Damage_Num_" + std::to_string(d));
    }
    for (int t = 1; t <= 4; ++t) battle.pictures.push_back("attackEffect_" + std::to_string(t));
    battle.pictures.insert(battle.pictures.end(),
                           {"Damage_MINUS", "winEffect", "loseEffect", "level_yoyu", "level_mama", "level_muri",
                            "level_tegowai", "listFrame_normal", "listFrame_underboss", "listFrame_boss", "enemy_List",
                            "map_UI"});

    // The menu and its pages: the frame scripts' frames, the two looks of the switches and the
    // speed buttons, and one frame per page of each topic.
    rt::Needs menu;
    for (const char* pop : {"MenuPop", "MenuTutorialPop"}) {
        menu.frames.push_back({pop, 18});
        menu.labels.push_back({pop, "POP_OPEN"});
        menu.labels.push_back({pop, "POP_CLOSE"});
    }
    for (const char* button : {"MnSoundSwitch", "MnSpeedSlow", "MnSpeedNormal", "MnSpeedFastest"}) {
        menu.labels.push_back({button, "ON"});
        menu.labels.push_back({button, "OFF"});
    }
    for (const auto& [topic, pages] : {std::pair{"MnTutorialTopic1", 5}, std::pair{"MnTutorialTopic2", 2},
                                       std::pair{"MnTutorialTopic3", 5}, std::pair{"MnTutorialTopic4", 5}})
        menu.frames.push_back({topic, pages});

    // The title, the opening and its dialogs, the tutorial pages, the prompt and the story banner:
    // the frame scripts' frames and the labels the code plays and waits for;
    // tests/game/title/TitleClipTest.cpp walks their children.
    rt::Needs title;
    title.symbols = {"TitleScene", "TitleStatFade"};
    title.frames = {{"TitleHaikei", 360, true}, {"TitleChara", 2}, {"OpeningPop", 65}, {"TutorialPop", 18},
                    {"TyudanPop", 18}, {"ScenarioTitleAnimPop", 87}, {"OpGenderBtn1", 3}, {"OpGenderBtn2", 3},
                    {"OpCharaIcon", 2}, {"OpGender", 2}, {"OpFirstPerson", 4}};
    for (int i = 1; i <= 4; ++i) title.frames.push_back({"OpPersonBtn" + std::to_string(i), 3});
    title.labels = {{"TitleHaikei", "FADE_START"}, {"TitleLogo", "PLAY_SE"}, {"TitleLogo", "ANIM_END"},
                    {"OpeningPop", "POP_OPEN"}, {"OpeningPop", "POP_CLOSE"}, {"OpPicture4", "Anim_End"},
                    {"OpRebirth1", "ANIM_END"}, {"OpRebirth2", "ANIM_END"}, {"TutorialPop", "POP_OPEN"},
                    {"TutorialPop", "POP_CLOSE"}, {"TyudanPop", "POP_OPEN"}, {"TyudanPop", "POP_CLOSE"},
                    {"ScenarioTitleAnimPop", "POP_OPEN"}, {"ScenarioTitleAnimPop", "POP_CLOSE"},
                    {"ScenarioTitleAnimPop", "ANIM_STAND"}, {"BannerTitleBar", "ANIM_START"}};
    for (const char* dialog : {"OpSelect01", "OpSelect02", "OpSelect03", "OpSelect04"}) {
        for (const char* label : {"POP_OPEN", "OPEN_END", "POP_CLOSE", "CLOSE_END"}) title.labels.push_back({dialog, label});
    }
    for (const char* word : {"私", "僕", "我", "俺"}) title.labels.push_back({"OpFirstPerson", word});

    // The books and their detail pop-ups: the frame scripts' frames, the tab and cell symbols
    // the code builds, the story row's two looks and the pictures named by tab number;
    // tests/game/book/BookClipTest.cpp walks their children.
    rt::Needs book;
    for (const auto& [pop, frames] : {std::pair{"PicturebooklistPop", 18}, std::pair{"IllustratedBookPop", 18},
                                      std::pair{"IngredientDetailsPop", 19}, std::pair{"DetailALLPop", 19},
                                      std::pair{"CookingDetailPop", 19}}) {
        book.frames.push_back({pop, frames});
        book.labels.push_back({pop, "POP_OPEN"});
        book.labels.push_back({pop, "POP_CLOSE"});
    }
    book.symbols = {"IconCookingMC", "MainStoryMC", "SubStoryMC", "ProgressUi", "IllustratedMC", "cookingContainer",
                    "tabCookingMC", "tabEnemyMC", "tabMainStoryMC", "tabSubStoryMC", "tabListMC"};
    book.frames.push_back({"BkStoryFrame", 2});
    for (int tab = 1; tab <= 4; ++tab) {
        book.pictures.push_back("BMP_PROGRESS_" + std::to_string(tab));
        book.pictures.push_back("tabFrame_" + std::to_string(tab));
    }
    book.pictures.insert(book.pictures.end(), {"coin_GOLD", "coin_SILVER", "coin_BRONZE", "suzinkou_normal_1",
                                               "suzinkou_normal_2", "kuroneko_normal"});

    // The facility upgrades, the idle bonus and the skip: their frame scripts' frames, the labels
    // the code steps to and waits for, and the pictures of levels, unlocks and the top level;
    // tests/game/facility/FacilityClipTest.cpp checks where the labels lie.
    rt::Needs facility;
    facility.symbols = {"FloorUnlockMC"};
    for (const auto& [pop, frames] : {std::pair{"ReFacilityPop", 33}, std::pair{"UpdateCheckPop", 30},
                                      std::pair{"ShopUpdateAnimMC", 24}, std::pair{"UpdateResultPop", 19},
                                      std::pair{"HouchiBonusPop", 18}, std::pair{"WorkSkipPop", 18}}) {
        facility.frames.push_back({pop, frames});
        facility.labels.push_back({pop, "POP_OPEN"});
        facility.labels.push_back({pop, "POP_CLOSE"});
    }
    facility.frames.insert(facility.frames.end(),
                           {{"FcCaption", 4}, {"FcReleaseButton", 2}, {"FcFloorUnlockPanel", 2}, {"FcUpGradeData", 2, true}});
    for (const auto& [clip, label] :
         {std::pair{"FcCutInDialog", "SE_PLAY"}, std::pair{"FcCutInDialog", "CLOSE_ANIM_START"},
          std::pair{"FcResultDialog", "MOVE_ANIM"}, std::pair{"FcResultDialog", "MOVE_END"},
          std::pair{"FcConfetti", "ANIM_START"}, std::pair{"FcConfetti", "ANIM_END"}, std::pair{"FcCracker", "ANIM_START"},
          std::pair{"FcCracker", "ANIM_END"}, std::pair{"FcUpGradeData", "ANIM_START"},
          std::pair{"FcKakuninPopAnim", "ANIM_START"}})
        facility.labels.push_back({clip, label});
    facility.pictures = {"upgrade_Floor", "upgrade_MAX"};
    for (int level = 1; level <= Pro::UPGRADE_LEVEL_MAX + 1; ++level) facility.pictures.push_back("rankIcon_" + std::to_string(level));
    for (int level = 1; level <= Pro::UPGRADE_LEVEL_MAX; ++level)
        facility.pictures.push_back("top_rankIcon_" + std::to_string(level));

    // The replay scene, its quit dialog and the ending's two pop-ups; tests/game/story/ReplayClipTest.cpp
    // walks their children, rests and what is shown on them.
    rt::Needs replay;
    replay.symbols = {"ReplayScene"};
    replay.frames = {{"ReplayTyudanPop", 18}, {"EndingTankPop", 18}, {"EndingReviewPop", 19}};
    replay.labels = {{"ReplayTyudanPop", "POP_OPEN"},     {"ReplayTyudanPop", "POP_CLOSE"},
                     {"EndingTankPop", "POP_OPEN"},       {"EndingThanksPicture", "ANIM_START"},
                     {"EndingThanksPicture", "ANIM_END"}, {"EndingReviewPop", "POP_OPEN"},
                     {"EndingReviewPop", "POP_CLOSE"}};

    // The menu's ways out of the game; tests/game/services/ServicePopClipTest.cpp walks their
    // children.
    rt::Needs services;
    for (const char* pop : {"SharePop", "ReviewPop", "LineAtPop"}) {
        services.frames.push_back({pop, 30});
        services.labels.push_back({pop, "POP_OPEN"});
        services.labels.push_back({pop, "POP_CLOSE"});
    }
    services.frames.push_back({"SvReviewWording", 3});
    services.pictures = {"share_Image"};

    // The ranking list, the character detail and the profile: their openings end at 11 or 15,
    // their closings at 18 or 19; the profile's two small dialogs open and close by label.
    rt::Needs picks;
    picks.pictures = {"star_0", "suzinkou_normal_1", "suzinkou_normal_2", "kuroneko_normal"};
    for (const auto& [pop, frames] : {std::pair{"RankingPop", 18}, std::pair{"ProfilePop", 18}, std::pair{"PersonDetailPop", 19}}) {
        picks.frames.push_back({pop, frames});
        picks.labels.push_back({pop, "POP_OPEN"});
        picks.labels.push_back({pop, "POP_CLOSE"});
    }
    for (const char* dialog : {"PfNamePop", "PfPersonPop"}) {
        for (const char* label : {"POP_OPEN", "OPEN_END", "POP_CLOSE", "CLOSE_END"}) picks.labels.push_back({dialog, label});
    }
    for (const char* word : {"私", "僕", "我", "俺"}) picks.labels.push_back({"PfFirstPerson", word});
    picks.frames.push_back({"PdStoryButton", 3});
    for (int option = 1; option <= 4; ++option) picks.frames.push_back({"PfOption" + std::to_string(option), 3});

    // The ads: the failure notice's short animation, the static interstitial's two faces, the own
    // full-screen ad's frame in two languages, the loading overlay's faces and the wall's pictures.
    rt::Needs ads;
    ads.frames = {{"AdFailurePop", 12}, {"InterAdMC", 2}, {"ZengamenFrame", 2}, {"DefaultVideoLoading", 2, true}};
    ads.labels = {{"AdFailurePop", "POP_OPEN"}, {"AdFailurePop", "POP_CLOSE"}, {"DefaultVideoLoadingMessage", "ja"},
                  {"DefaultVideoLoadingMessage", "en"}, {"DefaultVideoLoadingCancel", "ja"}, {"DefaultVideoLoadingCancel", "en"}};
    ads.symbols = {"InterAdMC", "Zengamen", "Appjisha", "DefaultVideoLoading"};
    ads.pictures = {"JishaHaikei", "JishaCloseBtn", "JishaTitle"};

    // The debug title's story selector (it stands still on its one frame), its row with the
    // two looks of the selection frame, and the play-data pop-up's opening and closing;
    // tests/game/debugpops/DebugPopsClipTest.cpp walks their children.
    rt::Needs debugpops;
    debugpops.symbols = {"TestSelectPop", "TestSelectListMC", "TestDataPop"};
    debugpops.frames = {{"TestSelectPop", 1}, {"TestSelectListMC", 1}, {"TsWaku", 2}, {"TestDataPop", 19}};
    debugpops.labels = {{"TestDataPop", "open"}, {"TestDataPop", "close"}};

    // The new-dish announcement: its frame scripts' frames and the rests its parts are stepped
    // to and waited on; tests/game/book/NewFoodPopTest.cpp walks its children.
    rt::Needs newFood;
    newFood.frames = {{"NewFoodPop", 18}};
    newFood.labels = {{"NewFoodPop", "POP_OPEN"}, {"NewFoodPop", "POP_CLOSE"}, {"NfBanner", "ANIM_END"},
                      {"NfBanner", "ANIM_SKIP"},  {"NfFood", "ANIM_END"},      {"NfFood", "ANIM_SKIP"},
                      {"NfFoodName", "ANIM_END"}, {"NfLight", "ANIM_SKIP"},    {"NfLightAnim", "ANIM_SKIP"}};
    newFood.frames.insert(newFood.frames.end(), {{"NfBanner", 3, true}, {"NfFood", 3, true}, {"NfFoodName", 3, true},
                                                 {"NfLight", 2, true}, {"NfLightAnim", 2, true}});
    newFood.pictures = {"coin_GOLD", "coin_SILVER", "coin_BRONZE"};

    rt::Needs needs;
    needs.merge(debugpops);
    needs.merge(newFood);
    needs.merge(title);
    needs.merge(book);
    needs.merge(facility);
    needs.merge(replay);
    needs.merge(picks);
    needs.merge(ads);
    needs.merge(menu);
    needs.merge(services);
    needs.merge(battle);
    needs.merge(framework);
    needs.merge(shell);
    needs.merge(scene);
    needs.merge(hud);
    needs.merge(story);
    needs.merge(data);
    needs.merge(floor);
    needs.merge(day);
    needs.merge(upper);
    needs.classBindings = true;
    for (const auto& problem : library->validate(needs)) ADD_FAILURE() << problem;
}

TEST_F(GameLibraryTest, DataPicturesAreDrawnAtTheSizeOfTheirKind) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"food_ODEN", 400, 300}, Case{"enemy_1", 400, 300}, Case{"item_1", 96, 96},
                          Case{"floor_1_Icon", 96, 96}, Case{"mapName_1_Button", 200, 72},
                          Case{"kuroneko_normal", 300, 400}}) {
        const auto picture = library->createPicture(c.name);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->width(), c.width) << c.name;
        EXPECT_EQ(picture->height(), c.height) << c.name;
        EXPECT_GT(picture->getPixel32(picture->width() / 2, picture->height() / 4) >> 24, 0u) << c.name << ": shows its plate";
    }
}

TEST_F(GameLibraryTest, ButtonsTapOverTheLibraryHitAreaPictureStretchedToTheirRectangle) {
    const auto filler = library->createPicture("hitAreaDummyBmp");
    ASSERT_TRUE(filler);
    for (int y = 0; y < filler->height(); ++y) {
        for (int x = 0; x < filler->width(); ++x) EXPECT_EQ(filler->getPixel32(x, y) >> 24, 0u) << "shows nothing";
    }

    auto buttons = std::make_shared<ButtonManager>(ButtonManager::Host{});
    auto button = rt::make<rt::Clip>();
    button->graphics().beginFill(0x808080);
    button->graphics().drawRect(-60, -20, 120, 40);
    button->graphics().endFill();
    buttons->addEventListenerDownUp(button, [](rt::Event&) {});

    const auto area = std::dynamic_pointer_cast<rt::Container>(button->getChildByName("hitArea"));
    ASSERT_TRUE(area);
    ASSERT_EQ(area->numChildren(), 1);
    const auto picture = std::dynamic_pointer_cast<rt::PictureNode>(area->getChildAt(0));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->picture(), filler) << "the library's shared picture, not one made in code";
    const rt::Rect r = area->bounds(button.get());
    EXPECT_DOUBLE_EQ(r.x, -60);
    EXPECT_DOUBLE_EQ(r.y, -20);
    EXPECT_DOUBLE_EQ(r.width, 120);
    EXPECT_DOUBLE_EQ(r.height, 40);
}

} // namespace
} // namespace game::test
