// The run state a fresh Pro starts from, its layout corrections, the money sums, and the small
// display and list operations.
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string_view>

#include "game/data/MoneySum.h"
#include "runtime/display/Container.h"
#include "tests/game/pro/ShopFakes.h"
#include "tests/support/RuntimeFixture.h"

namespace game::test {
namespace {

// The debug reset makes a new Pro: nothing of the old run may reach the new one.
TEST(ProState, ANewRunStartsFreshWhateverTheLastRunLeft) {
    // Both worlds are alive at the same time. A value shared between them would show up in the new
    // run, and the last two checks would catch the new run overwriting the old one.
    ShopWorld last;
    Pro& old = last.pro;
    old.clockTime = "17:00";
    old.battleNextIconFlg = 0;
    old.kansyaBonus = 1.2;
    old.enemyDataLists.emplace();
    // Indexing creates the entry, so the map of the old run is no longer empty.
    old.cookingNum[1] = {};
    old.callFloor[3] = 2;
    old.revenue += 500;
    old.cookingCountDatasOld[Pro::COOKING_MAX] = 9; // the last dish has its own count
    old.setTitleSceneToMainScene(1);
    ASSERT_TRUE(old.enemyDataLists.has_value());

    ShopWorld next;
    const Pro& p = next.pro;
    EXPECT_EQ(p.clockTime, "12:00") << "the header's clock before the first business";
    EXPECT_EQ(p.battleNextIconFlg, 1);
    EXPECT_EQ(p.kansyaBonus, 0) << "set only when the main scene starts";
    EXPECT_FALSE(p.enemyDataLists.has_value()) << "rolled again on the first hunt";
    EXPECT_TRUE(p.cookingNum.empty());
    EXPECT_EQ(p.callFloor, (std::array<std::int32_t, 6>{}));
    EXPECT_EQ(p.revenue, 0);
    EXPECT_EQ(p.cookingCountDatasOld[Pro::COOKING_MAX], 0);
    EXPECT_EQ(p.getTitleSceneToMainScene(), 0) << "a new run is not entered from the title yet";
    // The old run keeps its own state until it goes.
    EXPECT_EQ(old.getTitleSceneToMainScene(), 1);
    EXPECT_EQ(old.cookingCountDatasOld[Pro::COOKING_MAX], 9);
}

// A guest's type number is its position in the list: no two positions may share a name.
TEST(ProState, EveryGuestTypeNameNamesOneType) {
    // The set drops repeats, so it is as large as the list only if all names differ. With a
    // repeated name, a lookup by name could not tell which type was meant.
    const std::set<std::string_view> names(Pro::CHARA_TYPE_ARR.begin(), Pro::CHARA_TYPE_ARR.end());
    EXPECT_EQ(names.size(), Pro::CHARA_TYPE_ARR.size());
    EXPECT_EQ(names.count(""), 0u);
}

// The correction is (width - 640) / 2 without its fraction, kept between 0 and 120. A width of 801
// gives 80.5 and so 80, 1040 would give 200 and stops at 120, and 639 would fall below zero and
// stays at 0. The vertical value is passed through unchanged.
TEST(ProLayout, HorizontalCorrectionIsHalfTheExtraWidthAtMost120) {
    struct Case {
        std::int32_t displayWidth;
        std::int32_t expected;
    };
    for (const Case c : {Case{640, 0}, Case{801, 80}, Case{880, 120}, Case{1040, 120}, Case{639, 0}}) {
        const Pro p(Pro::Layout{35, c.displayWidth, 640}, {});
        EXPECT_EQ(p.dispCorrectionX, c.expected) << c.displayWidth;
        EXPECT_EQ(p.dispCorrectionY, 35);
    }
}

// ---- money sums -------------------------------------------------------------------------------

TEST(MoneySum, PaymentsDropTheFractionWhenStored) {
    // The fraction is cut off, not rounded: 99 * 1.2 = 118.8 is stored as 118. It is lost with
    // each addition, so adding 0.9 to 118 again and again would never raise the sum.
    MoneySum revenue;
    revenue += 100 * 1.2;
    EXPECT_EQ(revenue, 120);
    revenue = 0;
    revenue += 99 * 1.2;
    EXPECT_EQ(revenue, 118);
    revenue += 0.9;
    EXPECT_EQ(revenue, 118); // 118.9 stored
}

// A sum that leaves the 32-bit range stays at the nearer limit. The addition has to be done in a
// wider type and limited before it is stored, since signed overflow is undefined in C++.
TEST(MoneySum, StopsAtThe32BitLimitsInsteadOfWrapping) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t start;
        double add;
        std::int32_t expected;
    };
    // Every row past a limit is mended: a sum must never wrap to the other sign.
    for (const Case c : {Case{"upToMax", kMax - 5, 5, kMax}, Case{"pastMax", kMax - 5, 100, kMax},
                         Case{"pastMaxReal", kMax - 5, 100.7, kMax}, Case{"pastMin", kMin + 5, -100, kMin},
                         Case{"infinity", 0, std::numeric_limits<double>::infinity(), kMax},
                         Case{"nanAddsNothing", 7, std::numeric_limits<double>::quiet_NaN(), 7}}) {
        // The rows with infinity and NaN matter because converting such a double to an integer is
        // undefined. Infinity ends at the upper limit, and NaN leaves the 7 as it was.
        MoneySum sum = c.start;
        sum += c.add;
        EXPECT_EQ(sum, c.expected) << c.name;
    }
    MoneySum whole = kMax;
    whole += std::int64_t{1} << 40;
    EXPECT_EQ(whole, kMax);
    // Read as a signed 64-bit number this value would be -1 and would lower the sum by one. It
    // must count as a huge positive amount.
    whole += std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(whole, kMax);
    whole = kMin;
    whole -= 1;
    EXPECT_EQ(whole, kMin);
    // The constructor limits its value too, so a sum cannot start outside the range.
    EXPECT_EQ(MoneySum(1e12), kMax);
}

// The limit must hold for the revenue fields of the run state themselves. With a plain 32-bit
// integer there, the first addition would overflow.
TEST(MoneySum, RunStateRevenuesUseIt) {
    ShopWorld w;
    w.pro.revenue = std::numeric_limits<std::int32_t>::max();
    w.pro.revenue += 1000;
    w.pro.tapGuestRevenue = std::numeric_limits<std::int32_t>::max() - 1;
    w.pro.tapGuestRevenue += 10;
    EXPECT_EQ(w.pro.revenue, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(w.pro.tapGuestRevenue, std::numeric_limits<std::int32_t>::max());
}

// ---- brightness -------------------------------------------------------------------------------

class MeidoChange : public rt::test::RuntimeFixture {};

// Below zero the colours are multiplied by 1 + lightness, so -0.3 gives 0.7 and -1 gives black.
// Above zero they are multiplied by 1 - lightness and raised by 255 * lightness: 0.5 gives a
// multiplier of 0.5 and an offset of 127.5, and 1 gives plain white.
TEST_F(MeidoChange, LightnessSetsMultipliersAndOffsetsAndKeepsAlpha) {
    ShopWorld w;
    struct Case {
        double lightness;
        double mul;
        double off;
    };
    for (const Case c : {Case{-1, 0, 0}, Case{-0.3, 0.7, 0}, Case{0, 1, 0}, Case{0.5, 0.5, 127.5}, Case{1, 0, 255}}) {
        rt::Shape shape;
        rt::ColorAdjust start;
        // Values that differ from the neutral 1 and 0, so that a call resetting the whole colour
        // adjustment would be noticed.
        start.alphaMul = 0.5;
        start.alphaOff = 3;
        shape.setColorAdjust(start);
        w.pro.meidoChange(&shape, c.lightness);
        const rt::ColorAdjust& a = shape.colorAdjust();
        EXPECT_DOUBLE_EQ(a.redMul, c.mul) << c.lightness;
        EXPECT_DOUBLE_EQ(a.greenMul, c.mul);
        EXPECT_DOUBLE_EQ(a.blueMul, c.mul);
        EXPECT_DOUBLE_EQ(a.redOff, c.off);
        EXPECT_DOUBLE_EQ(a.blueOff, c.off);
        EXPECT_EQ(a.alphaMul, 0.5);
        EXPECT_EQ(a.alphaOff, 3);
    }
}

// A null pointer is accepted and does nothing, so callers need not check for a clip that may be
// absent. An object with alpha 0 keeps its colours even at full darkness.
TEST_F(MeidoChange, AbsentOrTransparentObjectsAreLeftAlone) {
    ShopWorld w;
    w.pro.meidoChange(nullptr, -1);
    rt::Shape hidden;
    hidden.setAlpha(0);
    w.pro.meidoChange(&hidden, -1);
    EXPECT_TRUE(hidden.colorAdjust().isIdentity());
}

// ---- tapped guests ----------------------------------------------------------------------------

class TapGuests : public rt::test::RuntimeFixture {};

// The stored height is the guest's y less its height, here 300 - 80 = 220. Entries are numbered
// from 1 in the order of the taps, and each keeps the position of its moment: moving the guest to
// 150 does not touch the first one.
TEST_F(TapGuests, EachTapRecordsTheTopOfTheGuestAndResetKeepsTheCount) {
    ShopWorld w;
    rt::Shape guest;
    guest.graphics().beginFill(0xFFFFFF);
    guest.graphics().drawRect(0, 0, 40, 80);
    guest.setX(100);
    guest.setY(300);
    w.pro.tapGuestPosSet(guest, 2);
    guest.setX(150);
    w.pro.tapGuestPosSet(guest, 4);
    EXPECT_EQ(w.pro.tapGuestCnt, 2);
    EXPECT_EQ(w.pro.tapGuestPos.at(1).X, 100);
    EXPECT_EQ(w.pro.tapGuestPos.at(1).Y, 220);
    EXPECT_EQ(w.pro.tapGuestPos.at(1).FLOOR, 2);
    EXPECT_EQ(w.pro.tapGuestPos.at(2).X, 150);
    EXPECT_EQ(w.pro.tapGuestPos.at(2).FLOOR, 4);

    // The reset writes zeros into the entries but removes none. Both numbers can still be looked
    // up, as at() would throw for an erased one.
    w.pro.tapGuestPosReset();
    EXPECT_EQ(w.pro.tapGuestCnt, 2);
    for (const std::int32_t i : {1, 2}) {
        EXPECT_EQ(w.pro.tapGuestPos.at(i).X, 0);
        EXPECT_EQ(w.pro.tapGuestPos.at(i).Y, 0);
        EXPECT_EQ(w.pro.tapGuestPos.at(i).FLOOR, 0);
    }
}

TEST(TapGuestsEmpty, ResetWithNoTapsChangesNothing) {
    ShopWorld w;
    // With no taps there is nothing to zero, and the reset must not create entries of its own.
    w.pro.tapGuestPosReset();
    EXPECT_EQ(w.pro.tapGuestCnt, 0);
    EXPECT_TRUE(w.pro.tapGuestPos.empty());
}

// ---- speaker colour slots ---------------------------------------------------------------------

class SpeakerSlots : public rt::test::RuntimeFixture {};

// Two names share slot 1 and another owns slot 2, with no preparation needed. The result 0 means
// that a speaker has no slot.
TEST_F(SpeakerSlots, BeforeAnyResetOnlyTheFixedSlotsMatch) {
    ShopWorld w;
    EXPECT_EQ(w.pro.checkCharAlready("？？？"), 1);
    EXPECT_EQ(w.pro.checkCharAlready("主人"), 1);
    EXPECT_EQ(w.pro.checkCharAlready("クロネコ"), 2);
    EXPECT_EQ(w.pro.checkCharAlready(""), 0);
    EXPECT_EQ(w.pro.checkCharAlready("騎士"), 0);
}

// The story slots exist only after resetCharAlready(). Adding a name earlier is reported in the
// log and otherwise ignored, so it does not crash and leaves nothing behind.
TEST_F(SpeakerSlots, AddingBeforeAResetIsLoggedAndGivesNoSlot) {
    ShopWorld w;
    w.pro.addCharNameOrders("騎士");
    EXPECT_TRUE(logged("addCharNameOrders()"));
    EXPECT_EQ(w.pro.checkCharAlready("騎士"), 0);
}

// Slots 3 to 6 go to new names in the order they first appear. A fifth one finds them all taken
// and gets 0, while a repeated name keeps its number and uses up no further slot.
TEST_F(SpeakerSlots, NamesTakeTheFreeSlotsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> added;
        std::vector<std::pair<std::string, std::int32_t>> slots;
    };
    const std::vector<Case> cases{
        {"twoNames", {"騎士", "魔女"}, {{"騎士", 3}, {"魔女", 4}, {"", 5}, {"？？？", 1}}},
        {"fixedAndSilentNamesTakeNoSlot",
         {"主人", "クロネコ", "？？？", "|", "通行人", "衝撃音", "騎士"},
         {{"騎士", 3}, {"通行人", 0}, {"衝撃音", 0}, {"|", 0}, {"", 4}}},
        {"repeatsKeepTheirSlot", {"騎士", "騎士", "魔女"}, {{"騎士", 3}, {"魔女", 4}}},
        {"aFifthSpeakerGetsNoColour",
         {"A", "B", "C", "D", "E"},
         {{"A", 3}, {"B", 4}, {"C", 5}, {"D", 6}, {"E", 0}, {"", 0}}},
    };
    for (const Case& c : cases) {
        // A new world for each row keeps the names of one row from filling the slots of the next.
        ShopWorld w;
        w.pro.resetCharAlready();
        for (const auto& n : c.added) w.pro.addCharNameOrders(n);
        // Writing the list to the log must not alter it, so it is called before the slots are
        // read.
        w.pro.traceCharNameOrders();
        for (const auto& [n, slot] : c.slots) EXPECT_EQ(w.pro.checkCharAlready(n), slot) << c.name << " " << n;
    }
}

// Starting the next story frees the slots from 3 on, while the fixed names keep theirs.
TEST_F(SpeakerSlots, ResetEmptiesTheStorySlots) {
    ShopWorld w;
    w.pro.resetCharAlready();
    w.pro.addCharNameOrders("騎士");
    w.pro.resetCharAlready();
    EXPECT_EQ(w.pro.checkCharAlready("騎士"), 0);
    EXPECT_EQ(w.pro.checkCharAlready(""), 3);
    EXPECT_EQ(w.pro.checkCharAlready("クロネコ"), 2);
}

} // namespace
} // namespace game::test
