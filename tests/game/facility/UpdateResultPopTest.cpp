// The upgrade result: what it names and shows, the bonus before and after, the fitted picture,
// the celebration that lets the close fade in, and the second save.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/facility/UpdateResultPop.h"
#include "runtime/display/Picture.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Puts the save into the state a finished purchase leaves, opens the result on it and compares its
// texts and pictures with that save. Slots and floors share one number, with floors counted from
// 100. The opening clip must end before the celebration starts, and the celebration must end
// before the close can be used, so the tests step the clock and the pop-up together and watch
// those changes.
class Result : public FacilityFixture {
protected:
    Result() { pop = place<UpdateResultPop>(); }
    // As the cut-in leaves it: `slot` raised by one and its bonus added, then the result opened.
    void boughtAndOpen(std::int32_t number) {
        // Floor numbers set the floor state directly: 102 becomes floor 2. A slot must be raised
        // first, because its bonus is looked up by the level it has just reached.
        if (number > 100) {
            save().setFloorStat(number - 100);
            save().SetsetubiBonus(pro().getSetsubiBonus(number));
        } else {
            save().SetupgradeShop(number);
            save().SetsetubiBonus(pro().getSetsubiBonus(number, save().upgradeShop(number)));
        }
        save().upgradeDataSave();
        pro().updateObjectNumber = number;
        pop->popOpen();
    }
    // Tests the condition before each step and gives up silently after the limit. The caller
    // therefore has to check the condition again afterwards to tell success from running out of
    // steps.
    void stepUntil(const std::function<bool()>& done, int limit = 120) {
        for (int i = 0; i < limit && !done(); ++i) {
            tick();
            pop->play_loop();
        }
    }
    std::shared_ptr<UpdateResultPop> pop;
};

TEST_F(Result, NamesWhatWasBoughtWithItsPictureAndBonus) {
    struct Case {
        std::int32_t number;
        const char* place;
        const char* picture;
        bool vip;
        std::int32_t added;
    };
    // The save carries over from row to row, so the order counts: the counter is bought twice,
    // reaching level 2 with a bonus of 15 and then level 3 with 30.
    const Case cases[] = {
        {2, "カウンター", "counter_2", false, 15},       {2, "カウンター", "counter_3", false, 30},
        {1, "床と玄関", "floor_2_Icon", false, 30},      {5, "テーブル2", "table_2_ALL", false, 5},
        {4, "キッチン", "kitchen_2", false, 60},         {102, "フロア 2", "upgrade_Floor", false, 40},
        {104, "VIPフロア", "upgrade_Floor", true, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        boughtAndOpen(c.number);
        ASSERT_FALSE(anyMissingChild());
        EXPECT_EQ(textOf(pop->upgradePlace), c.place);
        EXPECT_TRUE(holderShows(pop->kyoukagoImage, c.picture));
        EXPECT_EQ(shown(pop->VIPsetumei), c.vip);
        // The save already holds the total after the purchase. The result must show that as the
        // new bonus, and the total less the row's own share as the old one.
        const auto total = static_cast<std::int64_t>(save().upgradeBonus());
        facility_parts::CoinTexts after = facility_parts::CoinTexts::of(
            std::dynamic_pointer_cast<rt::Container>(pop->upGradeData->getChildByName("mc_upGradeDataAnim")).get(),
            "text_bonusNext_G", "text_bonusNext_S", "text_bonusNext_B", "test");
        // Splits an amount into millions, thousands and ones: 25480 gives "0,25,480".
        const auto split = [](std::int64_t v) {
            return std::to_string(v / 1000000) + "," + std::to_string(v % 1000000 / 1000) + "," + std::to_string(v % 1000);
        };
        EXPECT_EQ(coins(after), split(total));
        const auto data = std::dynamic_pointer_cast<rt::Container>(pop->dialog->getChildByName("mc_dataContainer"));
        EXPECT_EQ(coins(facility_parts::CoinTexts::of(data.get(), "text_bonusNow_G", "text_bonusNow_S", "text_bonusNow_B",
                                                      "test")),
                  split(total - c.added));
        // Ends the opening, closes, and ends the closing too, so that the next row opens the same
        // pop-up from rest.
        settle(*pop);
        pop->popClose();
        settle(*pop);
    }
}

TEST_F(Result, PicturesAreFittedToTheirLongerSide) {
    boughtAndOpen(102); // "upgrade_Floor", 300 by 220
    const auto node = pictureIn(pop->kyoukagoImage);
    ASSERT_TRUE(node && node->picture());
    // The longer side is brought to 254 and the other follows in proportion: 300 by 220 is scaled
    // by 254/300, to 254 by about 186.3. Half of 254 to the left of the origin centres it.
    EXPECT_NEAR(node->picture()->width() * node->scaleX(), 254, 1e-9);
    EXPECT_NEAR(node->picture()->height() * node->scaleY(), 220.0 * 254 / 300, 1e-9);
    EXPECT_NEAR(node->x(), -127, 1e-9) << "centred";
    settle(*pop);
    pop->popClose();
    settle(*pop);
    boughtAndOpen(1); // "floor_2_Icon" is smaller: its own size, whatever was shown before
    const auto small = pictureIn(pop->kyoukagoImage);
    ASSERT_TRUE(small && small->picture());
    // Makes sure the second picture really is under the limit; otherwise a scale of 1 would say
    // nothing about small pictures being left unscaled.
    ASSERT_LT(std::max(small->picture()->width(), small->picture()->height()), 254);
    EXPECT_EQ(small->scaleX(), 1);
    EXPECT_EQ(small->scaleY(), 1);
    EXPECT_NEAR(small->x(), -small->picture()->width() / 2.0, 1e-9);
}

TEST_F(Result, TheCloseFadesInOnlyOnceTheCelebrationHasEnded) {
    boughtAndOpen(3);
    EXPECT_EQ(pop->resultClose->alpha(), 0);
    EXPECT_EQ(pop->upGradeData->frame(), 2) << "its rest before the celebration";
    // The opening's end stores the upgrade group once more.
    save().changeShopImage(3, 1);
    // Counted after boughtAndOpen has done its own save, so that one can't be mistaken for the
    // second.
    const std::size_t flushes = store->flushes.size();
    stepUntil([&] { return !pop->isPlaying(); });
    EXPECT_GT(store->flushes.size(), flushes);
    EXPECT_EQ(storedElement("shopUpgradeImages", static_cast<std::size_t>(tables().getUpgradeSaveKanriNo(3))), 1);

    stepUntil([&] { return pop->confettiAnim->isPlaying(); });
    ASSERT_TRUE(pop->confettiAnim->isPlaying()) << "at MOVE_END";
    EXPECT_EQ(pop->dialog->frame(), 1) << "back to the resting layout";
    EXPECT_TRUE(pop->upGradeData->isPlaying());
    // The button is tapped while it has not yet faded in. No closing clip may start from this, and
    // the same tap must work once alpha has reached 1.
    tap(pop->resultClose);
    pop->play_loop();
    EXPECT_FALSE(pop->isPlaying()) << "a close during the celebration does nothing";

    std::vector<double> alphas;
    stepUntil([&] {
        alphas.push_back(pop->resultClose->alpha());
        return pop->resultClose->alpha() >= 1;
    });
    EXPECT_EQ(pop->resultClose->alpha(), 1);
    EXPECT_TRUE(takesTaps(pop->resultClose));
    tap(pop->resultClose);
    pop->play_loop();
    EXPECT_TRUE(pop->isPlaying()) << "closing";
    settle(*pop);
    EXPECT_FALSE(pop->isDisp());
}

} // namespace
} // namespace game::test
