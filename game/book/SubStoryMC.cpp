/*
 * Fills one character cell and reports taps on it. The constructor registers a listener that
 * writes the character into notifyParentDetailOpen, which the owning tab polls and clears.
 * ListContainerDataSet chooses the picture name, empties the holder and decides from the scenario
 * cell and the save whether the character is open. The portrait follows at once or at a later
 * drawPicture, and remove undoes the registration.
 */
#include "game/book/SubStoryMC.h"

#include <algorithm>
#include <charconv>

#include "game/battle/BattleParts.h"
#include "game/book/BookLook.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "game/util/Str.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {

namespace {

// The whole number left when the first `tag` is taken out, or none.
std::int32_t numberAfter(std::string item, std::string_view tag) {
    if (const auto at = item.find(tag); at != std::string::npos) item.erase(at, tag.size());
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), n);
    // The rest must be a number to its last character: "MAIN8" without "MAIN" gives 8, while "8a",
    // an empty rest or an overflowing number gives 0.
    return error == std::errc{} && end == item.data() + item.size() ? n : 0;
}

} // namespace

SubStoryMC::SubStoryMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    image_ = battle_parts::require<rt::Container>(this, "mc_charaImage", CLASS_NAME);
    shadow_ = battle_parts::require<rt::Node>(this, "mc_shadow", CLASS_NAME);
    picture_ = battle_parts::preparePicture(image_);
    Main* m = battle_parts::root();
    if (!m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    // This pointer shares ownership of the flag alive_ but points at the cell, so holding it does
    // not keep the cell itself alive. It also works inside a constructor, where shared_from_this
    // could not.
    const auto self = std::shared_ptr<rt::Container>(alive_, this);
    m->buttonManager->addEventListenerDownUp(self, [this, alive](rt::Event&) {
        // charaNo_ is read at the tap, so a refilled cell reports its present character without
        // registering again.
        if (!alive.expired()) notifyParentDetailOpen = charaNo_;
    }, 0.95);
    m->buttonManager->changeSoundEfect(self, std::string());
}

bool SubStoryMC::storiesReleased(const std::string& cell) {
    const auto items = Str::splitAndTrim(cell);
    // A leading "│" counts as a release by itself, so such a cell is open even without a save.
    std::int32_t count = !items.empty() && items.front() == "│" ? 1 : 0;
    const SaveDataManager* save = book::save();
    if (!save) return count > 0;
    for (const auto& item : items) {
        if (item.find("MAIN") != std::string::npos) {
            // One ended story is enough: for "MAIN8,SUB_21" either main story 8 or sub story 21
            // opens the cell. Items with neither tag are passed over.
            if (save->isMainScenarioEndFlg(numberAfter(item, "MAIN"))) ++count;
        } else if (item.find("SUB") != std::string::npos) {
            if (save->isSubScenarioEndFlg(numberAfter(item, "SUB_"))) ++count;
        }
    }
    return count > 0;
}

void SubStoryMC::ListContainerDataSet(std::int32_t /*_classifying*/, std::int32_t _itemNo, Drawing drawing) {
    charaNo_ = _itemNo;
    release_ = 0;
    Tables* tables = book::tables();
    const SaveDataManager* save = book::save();
    // The default name; the tests below replace it for the cat and for a player whose gender is 1
    // or 2.
    pictureName_ = (tables ? tables->getCharaTag(_itemNo) : std::string()) + "_1";
    if (_itemNo == PLAYER && save && save->charaGender() == 1) pictureName_ = "suzinkou_normal_1";
    if (_itemNo == PLAYER && save && save->charaGender() == 2) pictureName_ = "suzinkou_normal_2";
    if (_itemNo == BLACK_CAT) pictureName_ = "kuroneko_normal";
    // Emptied at once: a refilled cell never shows its last character's portrait.
    picture_ = battle_parts::preparePicture(image_);
    if (picture_) picture_->setPicture(nullptr);
    // drawn_ starts out true, so drawPicture does nothing on a cell that was never filled. Each
    // fill clears it to allow one new drawing.
    drawn_ = false;
    if (drawing == Drawing::Now) drawPicture();
    const bool open = storiesReleased(tables ? tables->getCharaScenario(_itemNo) : std::string());
    book::tint(image_, open ? 0 : -1, open ? 1 : 0.6);
    if (shadow_) shadow_->setVisible(open);
    release_ = open ? 1 : 0;
}

void SubStoryMC::drawPicture() {
    if (drawn_) return;
    drawn_ = true;
    const bool cat = charaNo_ == BLACK_CAT;
    picture_ = book::showDrawnAt(image_, pictureName_, battle_parts::Place::BottomCentre, [cat](double w, double h) {
        double scale = 1;
        // A picture of 202 by 180 is scaled by 101 / 202 = 0.5; being wider than tall, it then
        // also fits the height. One of 90 by 322 is scaled by 161 / 322 = 0.5. Smaller pictures
        // are not enlarged.
        if (w > h && w > MAX_WIDTH) scale = MAX_WIDTH / w;
        else if (h > MAX_HEIGHT) scale = MAX_HEIGHT / h;
        // The cat is divided by 1.6 even when its picture already fits.
        return cat ? scale / CAT_SHRINK : scale;
    });
}

void SubStoryMC::remove() {
    if (Main* m = battle_parts::root(); m && m->buttonManager)
        m->buttonManager->removeEventListenerSingle(std::shared_ptr<rt::Container>(alive_, this));
    removeChildren();
    picture_.reset();
}

} // namespace game
