#pragma once
// The facility pop-ups under the real root, the shipped data files and the whole game library,
// each made by hand and put on the stage above the title.
#include <functional>
#include <memory>
#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/facility/FacilityParts.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/shell/BitmapDataMaster.h"
#include "runtime/display/Clip.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {

class FacilityFixture : public MainSceneFixture {
protected:
    FacilityFixture() = default;
    // `beforeStart` may replace data files in appDir before the root starts.
    explicit FacilityFixture(const std::function<void()>& beforeStart) : MainSceneFixture(beforeStart) {}
    // Ticks until the pop-up's own clip has stopped (its opening or closing is over).
    template <class T>
    void settle(T& pop) {
        EXPECT_TRUE(tickUntil([&] { return !pop.isPlaying(); }, 80));
    }
    // Opens the cut-in for `number` at level `level` and ticks through the purchase at the end of
    // its opening.
    void playPurchase(ShopUpdateAnimMC& anim, std::int32_t number, std::int32_t level) {
        pro().updateObjectNumber = number;
        pro().changeRefacility = level;
        anim.popOpen();
        for (int i = 0; i < 80 && anim.isPlaying(); ++i) {
            tick();
            anim.play_loop();
        }
    }
    // The displayed money of the tables and the model's, both `amount`, stored.
    void haveMoney(std::int32_t amount) {
        save().setMoney(static_cast<std::int64_t>(amount) - save().money());
        save().dayDataSave();
        tables().loadSaveData();
    }
    // The value that reached the store with its last flush.
    Value stored(const std::string& key) const {
        if (store->flushes.empty()) return Value();
        const auto it = store->flushes.back().find(key);
        return it == store->flushes.back().end() ? Value() : it->second;
    }
    std::int32_t storedElement(const std::string& key, std::size_t i) const {
        const Value list = stored(key);
        return i < list.size() ? rt::toInt32(list.at(i).toNumber()) : -1;
    }
    static std::string textOf(const std::shared_ptr<rt::TextField>& field) { return field ? field->text() : "<none>"; }
    static std::string coins(const facility_parts::CoinTexts& c) {
        return textOf(c.gold) + "," + textOf(c.silver) + "," + textOf(c.bronze);
    }
    static bool shown(const std::shared_ptr<rt::Node>& node) { return node && node->visible(); }
    static bool takesTaps(const std::shared_ptr<rt::Node>& node) { return node && node->inputEnabled(); }
    // The picture node a facility holder shows.
    static std::shared_ptr<rt::PictureNode> pictureIn(const std::shared_ptr<rt::Container>& holder) {
        return holder ? holder->child<rt::PictureNode>("picture") : nullptr;
    }
    // The library name of the picture a holder shows, found by comparing with the cache.
    bool holderShows(const std::shared_ptr<rt::Container>& holder, const std::string& name) {
        const auto node = pictureIn(holder);
        return node && node->picture() && node->picture() == root->bitmapDataMaster->getGameBmp(name);
    }
    bool anyMissingChild() const {
        bool any = false;
        for (const auto& l : logLines) {
            if (l.find("no child \"") != std::string::npos || l.find("child of another kind") != std::string::npos) {
                ADD_FAILURE() << l;
                any = true;
            }
        }
        return any;
    }
};

} // namespace game::test
