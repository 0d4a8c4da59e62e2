// A thanks day through the built binary, from a save written with the savetransfer tool: past
// the tutorials but the floor tutorial still due, day 6, every floor bought, 5,007 in money, 30
// of the one ingredient of the one known dish. One input script plays home, the opening cut-in
// with its thanks mark, business on four floors (the first bell, its tutorial, the calling floor,
// speed 3), the closing cut-in, the result and the next-day cut-in into day 7's home. The store
// is read back with the tool; a screenshot a second goes to the shots folder.
#include "tests/integration/runs/BinaryRunFixture.h"

#include <map>

#include "runtime/display/Picture.h"

namespace game::test {
namespace {

class SavedDayRun : public BinaryRunFixture {
protected:
    static std::string list(int n, int value, std::map<int, int> set = {}) {
        std::string out = "[\"\"";
        for (int i = 1; i <= n; ++i) out += ",\"" + std::to_string(set.count(i) ? set[i] : value) + "\"";
        return out + "]";
    }
    // The stored list's entry `i` ("" and quotes as the tool prints them).
    int entry(const std::string& key, std::size_t i) const {
        std::string text = get(key);
        std::vector<std::string> items;
        std::size_t at = 0;
        while ((at = text.find('"', at)) != std::string::npos) {
            const std::size_t end = text.find('"', at + 1);
            if (end == std::string::npos) break;
            items.push_back(text.substr(at + 1, end - at - 1));
            at = end + 1;
        }
        return i < items.size() && !items[i].empty() ? std::stoi(items[i]) : -1;
    }
    int scalar(const std::string& key) const {
        const std::string text = get(key);
        return text.size() >= 3 && text.front() == '"' ? std::stoi(text.substr(1, text.size() - 2)) : -1;
    }
    std::shared_ptr<rt::Picture> second(int s) const {
        std::string tick = std::to_string(s * 24);
        tick.insert(0, 6 - tick.size(), '0');
        return rt::Picture::loadPng((shots / "day" / ("frame-" + tick + ".png")).string());
    }
    static int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
    static int green(std::uint32_t p) { return (p >> 8) & 0xFF; }
    static int blue(std::uint32_t p) { return p & 0xFF; }
};

TEST_F(SavedDayRun, AThanksDayOnFourFloorsFromHomeToTheNextMorning) {
    const GameRun first = play("home.txt", "new-save", false);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    constexpr int kIngredient = 1, kDish = 38; // the dish of three of that ingredient
    put({"openingFlg=0", "BattletutorialFlg=0", "Ep02Flg=0", "ReFacilitytutorialFlg=0", "MaintutorialFlg=0",
         "tutorialFlg=0", "tutokansyaFlg=0", "floorTutorial=1", "dayCount=6", "money=5007",
         "mainScenarioStats=" + list(15, 0, {{1, 1}}), "mainScenarioEndFlg=" + list(15, 0, {{1, 1}}),
         "subScenarioStats=" + list(21, 1), "newFoodPopFlgDatas=" + list(110, 0),
         "newItemFlgDatas=" + list(53, 1, {{kIngredient, 0}}), "inventoryDatas=" + list(53, 0, {{kIngredient, 30}}),
         "floorStats=" + list(4, 1)});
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
    const auto opening = second(12), tutorial = second(29), closing = second(42);
    ASSERT_TRUE(opening && tutorial && closing);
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
    const std::uint32_t night = closing->getPixel(40, 470);
    EXPECT_TRUE(blue(night) > red(night) + 0x30) << std::hex << night;
    const std::uint32_t day = nextDay->getPixel(40, 470), noMark = nextDay->getPixel(200, 740);
    EXPECT_TRUE(blue(day) > 0xA0 && red(day) < 0x60) << std::hex << day;
    EXPECT_FALSE(red(noMark) == 0xFF && blue(noMark) > 0x80 && green(noMark) < 0x80) << std::hex << noMark;
}

} // namespace
} // namespace game::test
