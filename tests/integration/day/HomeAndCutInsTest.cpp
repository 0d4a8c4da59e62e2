// A thanks day seen through the header and the cut-ins, headless: home on day 6 with 5,007 in
// money, the opening cut-in with its thanks mark and the evening sky, the closing cut-in, and the
// next-day cut-in from 6 to 7 without the mark, back to noon. Screenshots of home and of each
// cut-in go where the other day runs put theirs.
#include "tests/integration/day/DayRunFixture.h"

#include "game/hud/Header.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/story/MainCutInPop.h"
#include "runtime/display/TextField.h"
#include "tests/support/NodePath.h"

namespace game::test {
namespace {

class HomeAndCutIns : public DayRunFixture {
protected:
    Header& header() { return *mainScene()->parts().headerMC; }
    MainCutInPop& cutIn() { return *mainScene()->parts().cutInPop; }
    template <class T = rt::Clip>
    std::shared_ptr<T> part(const std::shared_ptr<rt::Node>& owner, std::initializer_list<const char*> path) {
        return std::dynamic_pointer_cast<T>(::test::nodeAt(owner, path));
    }
    std::string headerText(std::initializer_list<const char*> path) {
        const auto field = part<rt::TextField>(mainScene()->parts().headerMC, path);
        return field ? field->text() : "<none>";
    }
    std::vector<std::string> money() {
        return {headerText({"mc_money", "text_gold"}), headerText({"mc_money", "text_silver"}),
                headerText({"mc_money", "text_bronze"})};
    }
    std::string status() {
        return std::string(part(mainScene()->parts().headerMC, {"mc_shopStatus"})->frameLabel());
    }
    std::shared_ptr<rt::Clip> cutInClip(const char* name) {
        return part(mainScene()->parts().cutInPop, {"mc_dialog", name});
    }
    // Frames until the shown cut-in stands on `frame` of its own.
    bool waitForCutInFrame(const char* name, int frame) {
        return waitFor([&] {
            return cutIn().isDisp() && cutInClip(name)->visible() && cutInClip(name)->frame() >= frame;
        }, 600);
    }
};

TEST_F(HomeAndCutIns, ThanksDaySixFromHomeThroughTheThreeCutInsToTheSeventhMorning) {
    boot();
    save().TutorialEndDataLoad();
    mainStoriesSeen(1); // the day's climb passes its place
    nothingToAnnounce();
    stock(1, 30);
    so().set("dayCount", 6);
    so().set("money", 5007);
    so().flush();
    save().loadStatData();
    save().setTutokansyaFlg(0); // the thanks-day lesson was seen on an earlier thanks day
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_TRUE(waitFor([this] { return !controller().loading->isShown(); }, 200));
    for (int i = 0; i < 12; ++i) frame();

    // Home.
    EXPECT_EQ(money(), (std::vector<std::string>{"0", "5", "7"}));
    EXPECT_EQ(headerText({"text_days"}), "6日目");
    EXPECT_EQ(headerText({"mc_weatherAndClock", "text_clock"}), "12:00");
    EXPECT_EQ(status(), "START_PREPARATION");
    EXPECT_TRUE(part(mainScene()->parts().headerMC, {"mc_kansyaUI"})->visible()) << "day 6 is a thanks day";
    EXPECT_EQ(headerText({"mc_rankingUIALL", "text_rankNo"}), "1000位");
    EXPECT_EQ(headerText({"mc_rankingUIALL", "text_nextRankNo"}), "800位") << "story 1 seen: story 2's place is next";
    const auto home = mainScene()->parts().homeButtonAll;
    EXPECT_EQ(home->stat, 1);
    EXPECT_TRUE(home->inputEnabled());
    EXPECT_DOUBLE_EQ(part(home, {"mc_workStartButton"})->alpha(), 1);
    shoot("hud_home");

    // The opening cut-in, its mark and its bell; the evening sky before business.
    ads->clearCalls();
    const int bells = static_cast<int>(audio->callsOf(rt::AudioCall::Kind::Play).size());
    play("preparation.txt");
    ASSERT_TRUE(waitForCutInFrame("mc_cutIn_Open", 70));
    EXPECT_EQ(cutIn().type, "OPEN_CUT_IN");
    EXPECT_TRUE(part(cutInClip("mc_cutIn_Open"), {"mc_kansyaDay"})->visible());
    EXPECT_FALSE(cutInClip("mc_cutIn_Close")->visible());
    int rang = 0;
    const auto calls = audio->callsOf(rt::AudioCall::Kind::Play);
    for (std::size_t i = static_cast<std::size_t>(bells); i < calls.size(); ++i)
        rang += calls[i].sound == "SE_BELL" ? 1 : 0;
    EXPECT_EQ(rang, 1);
    shoot("hud_cut_in_open");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS, 400));
    EXPECT_GE(ads->countOf("showFooter"), 1);
    EXPECT_EQ(status(), "START_OPEN");
    EXPECT_EQ(part(mainScene()->parts().headerMC, {"mc_weatherAndClock", "mc_weather"})->frame(),
              part(mainScene()->parts().headerMC, {"mc_weatherAndClock", "mc_weather"})->frameOfLabel("STAT_END_2") + 1)
        << "resting on the evening sky";

    // The closing cut-in.
    play("speed.txt");
    tapIcons = true;
    ASSERT_TRUE(waitForState(MainScene::STAT_CLOSE_SHOP, 6000));
    tapIcons = false;
    EXPECT_EQ(status(), "START_CLOSE");
    ASSERT_TRUE(waitForCutInFrame("mc_cutIn_Close", 50));
    EXPECT_EQ(headerText({"mc_weatherAndClock", "text_clock"}), "24:00");
    EXPECT_EQ(cutIn().type, "CLOSE_CUT_IN");
    shoot("hud_cut_in_close");
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 400));
    EXPECT_EQ(save().dayCount(), 7);

    // The next day: 6 to 7, no mark on day 7, back to noon.
    ads->sinsaMode = true;
    for (int i = 0; i < 20; ++i) frame();
    tapThroughResult();
    ASSERT_TRUE(waitForCutInFrame("mc_cutIn_Day", 60));
    EXPECT_EQ(cutIn().type, "DAY_CUT_IN");
    const auto day = cutInClip("mc_cutIn_Day");
    EXPECT_EQ(part<rt::TextField>(day, {"mc_oldDay", "day_num"})->text(), "6");
    EXPECT_EQ(part<rt::TextField>(day, {"mc_nextDay", "day_num"})->text(), "7");
    EXPECT_FALSE(part(day, {"mc_kansyaDay"})->visible());
    EXPECT_EQ(status(), "START_PREPARATION") << "the noon sky has come round";
    shoot("hud_cut_in_day");
    ASSERT_TRUE(waitForState(MainScene::STAT_DAY_SATRT, 400));
    EXPECT_EQ(headerText({"text_days"}), "7日目");
    EXPECT_EQ(headerText({"mc_weatherAndClock", "text_clock"}), "12:00");
    EXPECT_FALSE(part(mainScene()->parts().headerMC, {"mc_kansyaUI"})->visible());
    ASSERT_TRUE(waitFor([this] { return !cutIn().isDisp(); }, 100));
}

} // namespace
} // namespace game::test
