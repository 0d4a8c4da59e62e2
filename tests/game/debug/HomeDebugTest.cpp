// The home scene with the debug tools: a manual row when a day's result is left (on the first
// day only after the tutorial flags are stored, so the row leaves the booked save as it is) and
// the upgrade skip.
#include "tests/game/mainscene/MainSceneFixture.h"

#include "game/debug/BalanceDebugger.h"
#include "game/debug/Debug.h"

namespace game::test {
namespace {

class HomeDebug : public MainSceneFixture {
protected:
    HomeDebug() : MainSceneFixture([] {}, true) {}

    BalanceDebugger& debugger() { return *Debug::balanceDebugger(); }
    // Splits at tabs and keeps the text behind the last one, so a row with 44 tabs gives 45
    // pieces, the last of them empty.
    std::vector<std::string> lastRow() {
        std::vector<std::string> out;
        const std::string& row = debugger().rows().back();
        std::size_t from = 0;
        for (std::size_t at; (at = row.find('\t', from)) != std::string::npos; from = at + 1)
            out.push_back(row.substr(from, at - from));
        out.push_back(row.substr(from));
        return out;
    }
};

struct DayCase {
    const char* name;
    bool firstDay;
};

// Both cases run the same steps and differ only in whether the first-day tutorial data is loaded
// before entering the scene.
class ResultRow : public HomeDebug, public ::testing::WithParamInterface<DayCase> {};

TEST_P(ResultRow, LeavingTheResultAddsAManualRowOfTheBookedSave) {
    if (GetParam().firstDay) save().MainTutorialData();
    stockEverything(5);
    enter();
    toResult();
    // Taken once the result is reached, when the day is booked; writing the row must not change
    // any of the three.
    const std::int32_t day = save().dayCount();
    const std::int32_t money = save().money();
    const std::int32_t rank = save().getRankingNum();
    const std::size_t rows = debugger().rows().size();
    // Sets the popup's flag directly in place of a tap; the row is expected within the next tick.
    parts().mainResultPop->notifyParentNext = 1;
    tick();
    ASSERT_EQ(debugger().rows().size(), rows + 1);
    const auto row = lastRow();
    ASSERT_EQ(row.size(), 45u);
    EXPECT_EQ(row[0], "手動");
    EXPECT_EQ(row[8], std::to_string(day));
    EXPECT_EQ(row[10], std::to_string(rank));
    EXPECT_EQ(save().dayCount(), day) << "the booked save stays";
    EXPECT_EQ(save().money(), money);
    EXPECT_EQ(save().getRankingNum(), rank);
    EXPECT_EQ(root->so->get(BalanceDebugger::KEY_TOTAL_PLAY_COUNT).toInt(), 1);
}

// The case name becomes the test's suffix, so it must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Days, ResultRow, ::testing::Values(DayCase{"Later", false}, DayCase{"First", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomeDebug, TheUpgradeSkipBuysWhatTheMoneyAffordsAndSavesIt) {
    save().setMoney(5'000'000);
    // Saved before entering, so that memory and store both start at 5,000,000 and the lower stored
    // amount below can only come from the purchases.
    save().dayDataSave();
    enter();
    tick(40);
    const std::int32_t bonus = static_cast<std::int32_t>(save().upgradeBonus());
    parts().homeButtonAll->notifyParentSkip = 1;
    tick();
    // The scene takes the request and sets the flag back, so one press does not buy again on later
    // ticks.
    EXPECT_EQ(parts().homeButtonAll->notifyParentSkip, 0);
    EXPECT_GT(save().upgradeBonus(), bonus);
    EXPECT_LT(root->so->get("money").toInt(), 5'000'000);
    EXPECT_EQ(root->so->get("money").toInt(), save().money()) << "saved";
}

} // namespace
} // namespace game::test
