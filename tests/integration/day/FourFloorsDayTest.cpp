// A thanks day on four floors, headless: from a save past the tutorials with every floor bought
// and the floor tutorial still due, the business brings guests to the upper floors; the first
// bell shows the floor tutorial and holds the floors, its press leads to the calling floor and
// ends the tutorial for good (stored at once, the day's cooked counts kept), hearts from floor 1's
// taps reach the counter, and the day closes at speed 3 into the result. Screenshots of the bell
// and of the floor it leads to go where the other day runs put theirs.
#include "tests/integration/day/DayRunFixture.h"

#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"
#include "game/hud/MainUIPop.h"
#include "support/PressNode.h"

namespace game::test {
namespace {

class FourFloorsDay : public DayRunFixture {
protected:
    MainUIPop& ui() { return *mainScene()->parts().mainUIPop; }
    void pressNode(const std::shared_ptr<rt::Node>& node) { rt::test::pressMiddle(input, stage(), node); }
};

TEST_F(FourFloorsDay, TheFirstBellEndsTheFloorTutorialAndLeadsToTheCallingFloor) {
    boot();
    save().TutorialEndDataLoad();
    nothingToAnnounce();
    stock(1, 30);
    for (const std::int32_t f : {2, 3, 4}) save().setFloorStat(f);
    save().upgradeDataSave();
    so().set("dayCount", 6);
    so().set("money", 5007);
    so().set("floorTutorial", 1);
    so().flush();
    save().loadStatData();
    save().setTutokansyaFlg(0);
    play("title.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_MAIN, 400));
    ASSERT_EQ(save().floorTutorial(), 1);
    play("preparation.txt");
    ASSERT_TRUE(waitForState(MainScene::STAT_BUSINESS, 400));

    tapIcons = true;
    ASSERT_TRUE(waitFor([&] { return ui().floorTutorial->visible(); }, 4000)) << "an upper floor's guest called";
    std::int32_t calling = 0;
    for (std::int32_t f = 2; f <= 4 && calling == 0; ++f) calling = pro().callFloor[static_cast<std::size_t>(f)] == 1 ? f : 0;
    ASSERT_GT(calling, 0);
    EXPECT_TRUE(ui().bonusBottom()->visible());
    EXPECT_TRUE(ui().tutoBottom()->visible());
    std::map<std::int32_t, std::int32_t> cooked;
    for (const auto& [slot, entry] : pro().cookingNum) cooked[entry.ListNum] = save().GetcookingCnt(entry.ListNum);
    const std::int32_t timer = floor().timer;
    for (int i = 0; i < 24; ++i) frame();
    EXPECT_EQ(floor().timer, timer) << "the floors stand still while the tutorial shows";
    shoot("four_floors_tutorial");

    tapIcons = false;
    pressNode(ui().bonusBottom());
    ASSERT_TRUE(waitFor([&] { return !ui().floorTutorial->visible(); }, 10));
    EXPECT_EQ(save().floorTutorial(), 0);
    EXPECT_EQ(so().get("floorTutorial").toNumber(), 0) << "stored at once";
    for (const auto& [dish, count] : cooked) EXPECT_EQ(save().GetcookingCnt(dish), count) << "dish " << dish;
    ASSERT_TRUE(waitFor([&] { return mainScene()->floor == calling; }, 200));
    for (int i = 0; i < 40; ++i) frame();
    shoot("four_floors_floor_" + std::to_string(calling));

    tapIcons = true;
    play("speed.txt");
    EXPECT_EQ(floor().magnification, 3);
    ASSERT_TRUE(waitFor([&] { return ui().cunter() > 0; }, 4000)) << "a heart reached the counter";
    EXPECT_FALSE(ui().floorTutorial->visible()) << "gone for good";
    ASSERT_TRUE(waitForState(MainScene::STAT_CLOSE_SHOP, 8000));
    tapIcons = false;
    EXPECT_GT(pro().revenue, 0);
    EXPECT_LE(ui().cunter(), pro().tapGuestCnt) << "the counter shows arrived hearts, never more than taps";
    ASSERT_TRUE(waitForState(MainScene::STAT_RESULT, 400));
}

} // namespace
} // namespace game::test
