// The purchase at the end of the cut-in's opening, its order against the store, the refused
// requests, the stepped dialog and the close.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/facility/ShopUpdateAnimMC.h"
#include "tests/game/facility/FacilityFixture.h"

namespace game::test {
namespace {

// Runs purchases through the cut-in and checks them against memory, header and store. The request
// is two numbers in pro(), the object and the level wanted; popOpen starts the opening, the
// purchase falls at its end, and upgradeFlg then says whether it went through. The dialog plays on
// to its rest frame, and only there can it be closed. Since one cut-in serves several cases, each
// has to close and settle it before the next begins.
class CutIn : public FacilityFixture {
protected:
    CutIn() { anim = place<ShopUpdateAnimMC>(); }
    void buy(std::int32_t number, std::int32_t level) { playPurchase(*anim, number, level); }
    // What a restart would read: the model loaded from the last flush.
    void restartFromStore() {
        ASSERT_FALSE(store->flushes.empty());
        root->so->data = store->flushes.back();
        save().loadStatData();
        tables().loadSaveData();
    }
    std::shared_ptr<ShopUpdateAnimMC> anim;
};

TEST_F(CutIn, ALevelPurchaseReachesTheStoreWholeBeforeUpgradeFlg) {
    struct Case {
        const char* what;
        std::int32_t slot, from, money;
        std::int32_t price, bonus; // FacilityList's step to from + 1
    };
    // Prices and bonuses belong to the single step from `from` to from + 1. Three cases hold
    // exactly the price, so a balance of 0 afterwards must be allowed.
    const Case cases[] = {
        {"the floor's first step, 5000 leaves 1800", 1, 1, 5000, 3200, 30},
        {"the floor from 4 raises both follower floors", 1, 4, 300000, 256000, 140},
        {"the counter to 3", 2, 2, 12000, 12000, 30},
        {"the kitchen at exactly its price", 4, 1, 8000, 8000, 60},
        {"a table at exactly its price", 5, 1, 1500, 1500, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier cases may already have raised the slot, so only the missing levels are added:
        // the first case leaves slot 1 at 2 and the second lifts it to 4.
        for (std::int32_t l = save().upgradeShop(c.slot); l < c.from; ++l) save().SetupgradeShop(c.slot);
        save().upgradeDataSave();
        // Read after the set-up, so whatever that did to the follower floors is not counted. One
        // value serves for 13 and 18 because both stand at the same level.
        const std::int32_t followers = save().upgradeShop(13);
        const double bonusBefore = save().upgradeBonus();
        const std::int32_t upgrades = save().logCntshopUpgrade;
        haveMoney(c.money);
        save().upgradeDataSave();
        // The flag keeps its value from the last purchase and would otherwise look set during this
        // one's first flush.
        anim->upgradeFlg = false;
        int flushes = 0;
        bool flagAtFlush = false;
        store->onFlush = [&] {
            ++flushes;
            // Once true it stays true, so a flag raised before any one of several flushes is
            // caught. A caller that sees upgradeFlg can then rely on the purchase being stored.
            flagAtFlush = flagAtFlush || anim->upgradeFlg;
        };
        buy(c.slot, c.from + 1);
        // The hook holds references to this pass's locals and must go before they do, as later
        // saves flush again.
        store->onFlush = nullptr;
        EXPECT_TRUE(anim->upgradeFlg);
        for (const auto& l : logLines) {
            if (l.find("not bought") != std::string::npos) ADD_FAILURE() << l;
        }
        EXPECT_GT(flushes, 0);
        EXPECT_FALSE(flagAtFlush) << "set after the save";
        EXPECT_EQ(tables().getNowMoney(), c.money - c.price) << "shown at once";
        // From here on the values come from the store, so a part that was changed in memory but
        // not saved fails.
        restartFromStore();
        EXPECT_EQ(save().money(), c.money - c.price);
        EXPECT_EQ(save().upgradeShop(c.slot), c.from + 1);
        EXPECT_EQ(save().upgradeShopImage(c.slot), c.from + 1);
        EXPECT_EQ(save().upgradeBonus(), bonusBefore + c.bonus) << "the bought step's bonus only";
        EXPECT_EQ(save().logCntshopUpgrade, upgrades + 1);
        const bool floor = c.slot == 1;
        for (const std::int32_t follower : {13, 18}) {
            EXPECT_EQ(save().upgradeShop(follower), followers + (floor ? 1 : 0)) << follower;
            if (floor) {
                // The followers gain one level, but their image takes the floor's new level: 5 in
                // the second case.
                EXPECT_EQ(save().upgradeShopImage(follower), c.from + 1) << follower;
            }
        }
        anim->popClose();
        settle(*anim);
        tick();
    }
}

TEST_F(CutIn, UnlocksOpenTheFloorAndAddTheirBonus) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {{102, 40}, {103, 40}, {104, 60}};
    haveMoney(50000000);
    for (const auto& [number, bonus] : cases) {
        SCOPED_TRACE(number);
        // Read anew in each pass, since the money left by one unlock pays for the next.
        const std::int32_t money = tables().getNowMoney();
        const std::int32_t price = tables().getFloorUnlockMoney(number - 100);
        const double before = save().upgradeBonus();
        const std::int32_t level3 = save().upgradeShop(3);
        buy(number, 1);
        EXPECT_TRUE(anim->upgradeFlg);
        restartFromStore();
        EXPECT_EQ(save().getFloorStat(number - 100), 1);
        EXPECT_EQ(save().upgradeBonus(), before + bonus);
        EXPECT_EQ(save().money(), money - price);
        // Request 103 means floor 3 and must not be mistaken for slot 3, which exists as well.
        EXPECT_EQ(save().upgradeShop(3), level3) << "no slot changes";
        anim->popClose();
        settle(*anim);
        tick();
    }
}

// Requests the check never sends: nothing taken, nothing stored, upgradeFlg false and a line
// in the log.
TEST_F(CutIn, RefusesWhatTheCheckWouldNotOffer) {
    struct Case {
        const char* what;
        std::int32_t number, level, money;
        std::function<void(SaveDataManager&)> setUp;
    };
    // The set-ups add up: slot 5 stays at level 10 and floor 2 stays open in the later cases.
    // Where the money is not the reason, 90000000 is held, so the refusal cannot come from a short
    // balance.
    const Case cases[] = {
        {"one short of the price", 2, 2, 2399, [](SaveDataManager&) {}},
        {"a slot at level 10", 5, 11, 90000000, [](SaveDataManager& s) { for (int i = 1; i < 10; ++i) s.SetupgradeShop(5); }},
        {"an open floor", 102, 1, 90000000, [](SaveDataManager& s) { s.setFloorStat(2); }},
        {"no slot 0", 0, 1, 90000000, [](SaveDataManager&) {}},
        {"no slot 19", 19, 2, 90000000, [](SaveDataManager&) {}},
        {"floor 1 is no unlock", 101, 1, 90000000, [](SaveDataManager&) {}},
        {"no floor 5", 105, 1, 90000000, [](SaveDataManager&) {}},
        {"a follower floor alone", 13, 2, 90000000, [](SaveDataManager&) {}},
        {"the floor's short money", 1, 2, 3199, [](SaveDataManager&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp(save());
        save().upgradeDataSave();
        haveMoney(c.money);
        // Saved once more so that the snapshot below already holds this case's money and any
        // difference must come from the request.
        save().upgradeDataSave();
        const auto before = store->flushes.back();
        // Compared with their own values before the request, as slot 5 is no longer at its
        // starting level after the second case.
        const std::int32_t levels[] = {save().upgradeShop(1), save().upgradeShop(5), save().upgradeShop(13)};
        // Starting from true proves that a refusal clears the flag and does not merely leave it
        // alone.
        anim->upgradeFlg = true; // a purchase before this one
        logLines.clear();
        buy(c.number, c.level);
        EXPECT_FALSE(anim->upgradeFlg);
        EXPECT_TRUE(logged("not bought")) << c.what;
        EXPECT_EQ(tables().getNowMoney(), c.money);
        EXPECT_EQ(store->flushes.back(), before) << "nothing stored";
        EXPECT_EQ(save().upgradeShop(1), levels[0]);
        EXPECT_EQ(save().upgradeShop(5), levels[1]);
        EXPECT_EQ(save().upgradeShop(13), levels[2]);
        anim->popClose();
        settle(*anim);
        tick();
    }
}

// The dialog is stepped by code: every frame once (every second frame on the look-only path),
// "SE_PA" once on passing "SE_PLAY", the close tappable only at rest.
TEST_F(CutIn, TheDialogRunsOnceToItsRestSoundingOnceOnTheWay) {
    struct Case {
        const char* what;
        std::int32_t level; // 2: a purchase from 1; 1: the look of level 1, owned
        int step;
    };
    haveMoney(90000000);
    for (const Case& c : {Case{"purchase", 2, 1}, Case{"look only", 1, 2}}) {
        SCOPED_TRACE(c.what);
        // Both fakes keep their calls across cases, so they are emptied for the counts of exactly
        // one below.
        audio->clearCalls();
        ads->clearCalls();
        pro().updateObjectNumber = 3;
        // One level above the owned one is a purchase; the owned level itself only shows the look.
        // The first case leaves slot 3 a level higher, and the second asks for that new level.
        pro().changeRefacility = save().upgradeShop(3) + (c.level == 2 ? 1 : 0);
        anim->popOpen();
        const rt::Clip& dialog = *anim->dialog;
        std::vector<int> frames{dialog.frame()};
        int sePa = 0;
        bool closeEarly = false;
        // The limit keeps a dialog that never reaches its rest from hanging the test; the label
        // check after the loop then fails.
        for (int i = 0; i < 120 && dialog.frameLabel() != "CLOSE_ANIM_START"; ++i) {
            tick();
            anim->play_loop();
            frames.push_back(dialog.frame());
            if (dialog.frameLabel() != "CLOSE_ANIM_START" && takesTaps(anim->animClose) && anim->isDisp())
                closeEarly = true;
        }
        for (const auto& call : audio->callsOf(rt::AudioCall::Kind::Play)) sePa += call.sound == "SE_PA" ? 1 : 0;
        EXPECT_EQ(dialog.frameLabel(), "CLOSE_ANIM_START");
        // The first frame is taken before any tick: a purchase begins at frame 1, the look-only
        // run at frame 2.
        EXPECT_EQ(frames.front(), c.step == 1 ? 1 : 2);
        // Standing still is allowed, for instance while the pop-up opens, but jumping further than
        // the step is not.
        for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LE(frames[i] - frames[i - 1], c.step);
        EXPECT_EQ(sePa, 1);
        EXPECT_FALSE(closeEarly);
        EXPECT_EQ(anim->upgradeFlg, c.level == 2);
        EXPECT_EQ(adCalls("showRectan"), 1);
        // The close becomes tappable with the play_loop after the rest frame is reached, not on
        // reaching it.
        anim->play_loop();
        EXPECT_TRUE(takesTaps(anim->animClose));
        EXPECT_FALSE(anim->arrowR->isPlaying());
        tick(5);
        EXPECT_EQ(dialog.frameLabel(), "CLOSE_ANIM_START") << "rests there";
        tap(anim->animClose);
        anim->play_loop();
        EXPECT_EQ(adCalls("closeRectan"), 1);
        settle(*anim);
        tick();
        EXPECT_FALSE(anim->isDisp());
        // The flag outlives the close, so it can still be read once the cut-in is gone.
        EXPECT_EQ(anim->upgradeFlg, c.level == 2) << "kept after the close";
    }
}

TEST_F(CutIn, ACloseRequestBeforeTheRestIsDropped) {
    haveMoney(90000000);
    pro().updateObjectNumber = 2;
    pro().changeRefacility = 2;
    anim->popOpen();
    tick(16); // past the purchase, the dialog still on its way
    anim->play_loop();
    ASSERT_NE(anim->dialog->frameLabel(), "CLOSE_ANIM_START");
    // The tap comes on the way to the rest frame. It is dropped, not kept for later: the following
    // play_loop starts no closing and the cut-in stays up.
    tap(anim->animClose);
    anim->play_loop();
    EXPECT_TRUE(anim->isDisp());
    EXPECT_FALSE(anim->isPlaying()) << "not closing";
}

} // namespace
} // namespace game::test
