// A thanks day through the built binary, from a save written with the savetransfer tool: past
// the tutorials but the floor tutorial still due, day 6, every floor bought, 5,007 in money, 30
// of the one ingredient of the one known dish. One input script plays home, the opening cut-in
// with its thanks mark, business on four floors (the first bell, its tutorial, the calling floor,
// speed 3, then down the building to floor 2), the closing cut-in, the result and the next-day
// cut-in into day 7's home. The store is read back with the tool; a screenshot a second goes to
// the shots folder. Two more runs start from the same save with floor 3 not bought: its locked
// page at home, and the black fade before a story left unfinished.
#include "tests/integration/runs/StoredRunFixture.h"

namespace game::test {
namespace {

class SavedDayRun : public StoredRunFixture {
protected:
    static constexpr int kIngredient = 1, kDish = 38; // the dish of three of that ingredient

    // A new save made by the game, then overwritten with the tool: past the tutorials but the
    // floor tutorial still due, day 6, 5,007 in money, 30 of the one ingredient of the one known
    // dish, main story 1 finished (and the `started` ones begun), the floors' bought flags.
    void prepareSave(const std::map<int, int>& floors, std::map<int, int> started = {}) const {
        const GameRun first = play("home.txt", "new-save", false);
        ASSERT_EQ(first.exitCode, 0) << first.log;
        started[1] = 1;
        put({"openingFlg=0", "BattletutorialFlg=0", "Ep02Flg=0", "ReFacilitytutorialFlg=0", "MaintutorialFlg=0",
             "tutorialFlg=0", "tutokansyaFlg=0", "floorTutorial=1", "dayCount=6", "money=5007",
             "mainScenarioStats=" + list(15, 0, started), "mainScenarioEndFlg=" + list(15, 0, {{1, 1}}),
             "subScenarioStats=" + list(21, 1), "newFoodPopFlgDatas=" + list(110, 0),
             "newItemFlgDatas=" + list(53, 1, {{kIngredient, 0}}), "inventoryDatas=" + list(53, 0, {{kIngredient, 30}}),
             "floorStats=" + list(4, 1, floors)});
    }
    std::shared_ptr<rt::Picture> second(int s) const { return frame("day", s * 24); }
    static bool black(std::uint32_t p) { return (p & 0xFFFFFF) == 0; }
    // The pixels in the box near white.
    static int whiteIn(const rt::Picture& shot, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = shot.getPixel(x, y);
                n += red(p) > 0xF0 && green(p) > 0xF0 && blue(p) > 0xF0;
            }
        return n;
    }
};

TEST_F(SavedDayRun, AThanksDayOnFourFloorsFromHomeToTheNextMorning) {
    ASSERT_NO_FATAL_FAILURE(prepareSave({}));
    ASSERT_EQ(scalar("revenueALL"), 0);

    const GameRun run = play("thanks-day.txt", "day", false, 24);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.find("<ERROR>"), std::string::npos) << run.lines("<ERROR>").front();

    // The store after the day: the tutorial ended at the bell, the next day begun, the takings
    // in the money, and every portion cooked from the stock it used.
    EXPECT_EQ(scalar("floorTutorial"), 0);
    EXPECT_EQ(scalar("dayCount"), 7);
    const int takings = scalar("revenueALL");
    EXPECT_GT(takings, 0);
    EXPECT_EQ(scalar("yesterdayRevenue"), takings);
    EXPECT_EQ(scalar("money"), 5007 + takings);
    const int cooked = entry("cookingCountDatas", kDish);
    EXPECT_GT(cooked, 0);
    EXPECT_EQ(entry("inventoryDatas", kIngredient), 30 - 3 * cooked);
    EXPECT_TRUE(hits().empty()) << "no server";

    // The screens at their seconds: the opening cut-in's red band with the pink thanks mark; the
    // floor tutorial's yellow bell; the closing cut-in's dark blue band; the next-day cut-in's
    // blue band without the mark.
    const auto opening = second(12), tutorial = second(29), vip = second(32), floor2 = second(36),
               closing = second(42);
    ASSERT_TRUE(opening && tutorial && vip && floor2 && closing);
    // The result's last panel waits on taps, so the next-day cut-in comes in the second after them.
    std::shared_ptr<rt::Picture> nextDay;
    for (int s = 58; s <= 66 && !nextDay; ++s) {
        const auto shot = second(s);
        const std::uint32_t p = shot ? shot->getPixel(40, 470) : 0;
        if (blue(p) > 0xA0 && red(p) < 0x60) nextDay = shot;
    }
    ASSERT_TRUE(nextDay) << "no next-day cut-in between seconds 58 and 66";
    const std::uint32_t band = opening->getPixel(40, 470), mark = opening->getPixel(200, 740);
    EXPECT_TRUE(red(band) > 0xB0 && green(band) < 0x70) << std::hex << band;
    EXPECT_TRUE(red(mark) == 0xFF && blue(mark) > 0x80 && green(mark) < 0x80) << std::hex << mark;
    const std::uint32_t bell = tutorial->getPixel(320, 990);
    EXPECT_TRUE(red(bell) > 0xE0 && green(bell) > 0xB0 && blue(bell) < 0x60) << std::hex << bell;
    // The bell leads to the calling VIP floor: its purple room and red carpet, the header in
    // business. Two drags down the building later, floor 2: no kitchen where floor 1 has it, the
    // upper floors' back wall, guests still coming.
    const auto inBusiness = [](const rt::Picture& shot) {
        const std::uint32_t label = shot.getPixel(180, 75);
        return red(label) > 0xC0 && green(label) < 0x60;
    };
    EXPECT_TRUE(inBusiness(*vip));
    const std::uint32_t room = vip->getPixel(40, 300), carpet = vip->getPixel(320, 800);
    EXPECT_TRUE(blue(room) > green(room) + 0x18 && red(room) < 0x60) << std::hex << room;
    EXPECT_TRUE(red(carpet) > 0x90 && green(carpet) < 0x40) << std::hex << carpet;
    EXPECT_TRUE(inBusiness(*floor2));
    const std::uint32_t noKitchen = floor2->getPixel(200, 200), wall = floor2->getPixel(40, 470);
    EXPECT_TRUE(red(noKitchen) > 0xA0 && blue(noKitchen) < 0x90) << std::hex << noKitchen;
    EXPECT_TRUE(red(wall) < 0x50 && green(wall) < 0x40) << std::hex << wall;
    const std::uint32_t night = closing->getPixel(40, 470);
    EXPECT_TRUE(blue(night) > red(night) + 0x30) << std::hex << night;
    const std::uint32_t day = nextDay->getPixel(40, 470), noMark = nextDay->getPixel(200, 740);
    EXPECT_TRUE(blue(day) > 0xA0 && red(day) < 0x60) << std::hex << day;
    EXPECT_FALSE(red(noMark) == 0xFF && blue(noMark) > 0x80 && green(noMark) < 0x80) << std::hex << noMark;
}

// Floor 3 not bought on a save with three floors open: two drags up the home screen reach its
// page, which shows the floor dimmed with its "not open" sign under the home buttons.
TEST_F(SavedDayRun, AFloorNotBoughtShowsLockedOnItsPage) {
    ASSERT_NO_FATAL_FAILURE(prepareSave({{3, 0}}));
    const GameRun run = play("locked-floor.txt", "locked", false, 24);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.find("<ERROR>"), std::string::npos) << run.lines("<ERROR>").front();
    EXPECT_EQ(entry("floorStats", 3), 0);

    const auto floor2 = frame("locked", 240), locked = rt::Picture::loadPng((shots / "locked.png").string());
    ASSERT_TRUE(floor2 && locked);
    const std::uint32_t open = floor2->getPixel(320, 560);
    EXPECT_TRUE(red(open) > 0xA0 && blue(open) < 0x90) << "floor 2 on the way: " << std::hex << open;
    for (const auto& [x, y] : {std::pair{40, 300}, {100, 600}, {600, 880}}) {
        const std::uint32_t p = locked->getPixel(x, y);
        EXPECT_TRUE(red(p) < 0x50 && green(p) < 0x50 && blue(p) < 0x50 && red(p) > 0x20) << x << "," << y << " " << std::hex << p;
    }
    EXPECT_GT(whiteIn(*locked, 240, 555, 400, 610), 500) << "the sign";
    const std::uint32_t work = locked->getPixel(110, 960);
    EXPECT_TRUE(red(work) > 0xC0 && green(work) < 0x60) << "the work button over it: " << std::hex << work;
}

// Main story 2 started but not finished: its prompt waits at home; "watch now" starts the black
// fade, which darkens step by step, holds full black half a second (12 ticks, sampled every 2),
// and clears over the story's title banner.
TEST_F(SavedDayRun, TheUnfinishedStorysFadeHoldsBlackHalfASecond) {
    ASSERT_NO_FATAL_FAILURE(prepareSave({{3, 0}}, {{2, 1}}));
    const GameRun run = play("held-fade.txt", "fade", false, 2);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.find("<ERROR>"), std::string::npos) << run.lines("<ERROR>").front();

    // From the tap on "watch now" (9 s: tick 216; the start and the scene change are black too).
    constexpr int kFrom = 216;
    std::vector<std::uint32_t> middle; // (320, 560) of every second tick from kFrom
    int firstBlack = -1, blackRun = 0;
    for (int tick = kFrom; fs::exists(shots / "fade" / frameName(tick)); tick += 2) {
        const auto shot = frame("fade", tick);
        ASSERT_TRUE(shot);
        middle.push_back(shot->getPixel(320, 560));
        const int at = static_cast<int>(middle.size()) - 1;
        const bool all = black(shot->getPixel(40, 40)) && black(middle.back()) && black(shot->getPixel(600, 1100));
        if (all && firstBlack < 0) firstBlack = at;
        if (all && firstBlack >= 0 && firstBlack + blackRun == at) ++blackRun;
    }
    ASSERT_GE(firstBlack, 8) << "no full black after the tap";
    EXPECT_GE(blackRun, 5);
    EXPECT_LE(blackRun, 7);
    const auto brightness = [](std::uint32_t p) { return red(p) + green(p) + blue(p); };
    const auto tickOf = [&](std::size_t i) { return kFrom + 2 * static_cast<int>(i); };
    for (int i = firstBlack - 7; i < firstBlack; ++i)
        EXPECT_LT(brightness(middle[i]), brightness(middle[i - 1])) << "darkening at tick " << tickOf(i);
    const std::size_t after = static_cast<std::size_t>(firstBlack + blackRun);
    ASSERT_LT(after + 4, middle.size());
    for (std::size_t i = after; i < after + 4; ++i)
        EXPECT_GT(brightness(middle[i]), brightness(middle[i - 1])) << "clearing at tick " << tickOf(i);
    // The held black kept beside the run's pictures for a person to look at.
    fs::copy_file(shots / "fade" / frameName(tickOf(static_cast<std::size_t>(firstBlack + blackRun / 2))),
                  shots / "held-fade.png", fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace game::test
