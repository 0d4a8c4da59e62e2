/*
 * Fills a character's page from the data tables and the save data, then handles its story buttons.
 * `popOpen` resets the page and either shows the player character or leaves the rest to
 * `fillOther`, which derives what is revealed from served dishes and finished stories; the
 * portrait is fitted afterwards. Taps are recorded in `buttonFlg` and handled by `play_loop`,
 * which also advances the hint bubble. A button's current frame serves as its state: `fillOther`
 * sets it and `tapStory` reads it.
 */
#include "game/profile/PersonDetailPop.h"

#include <charconv>
#include <string>

#include "game/battle/BattleParts.h"
#include "game/data/DataTable.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

namespace bp = battle_parts;

namespace {

// The last rows that `tapStory` searches in the main and side story lists, both included.
constexpr std::int32_t kMainRows = 15;
constexpr std::int32_t kSubRows = 21;
// The level given to `meidoChange` for what is still undiscovered; revealed pictures get 0.
constexpr double kSilhouette = -1;
constexpr double kSilhouetteAlpha = 0.6;

// Keeps empty parts, so positions stay aligned: "a,,b" gives "a", "" and "b". An empty text gives
// no parts at all. The delimiter must not be empty, or the search would never move on.
std::vector<std::string> split(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
        parts.emplace_back(text.substr(from, at - from));
    parts.emplace_back(text.substr(from));
    return parts;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// A whole number of the data file, or 0.
std::int32_t number(std::string_view cell) {
    // The whole trimmed cell must be a number that fits: " 12" gives 12, while "12a", "+5", an
    // empty cell and an overflowing value give 0.
    cell = trimmed(cell);
    std::int32_t n = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), n);
    return error == std::errc() && end == cell.data() + cell.size() ? n : 0;
}

// Cuts out the first occurrence of `prefix`, wherever it stands: "SUB_7" becomes "7". A tag
// without it comes back trimmed but otherwise whole, and `number` then makes 0 of it unless it is
// a plain number.
std::string without(std::string_view tag, std::string_view prefix) {
    std::string s(trimmed(tag));
    if (const auto at = s.find(prefix); at != std::string::npos) s.erase(at, prefix.size());
    return s;
}

} // namespace

PersonDetailPop::PersonDetailPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    haikeiMC = bp::require<rt::Container>(this, "mc_haikei", CLASS_NAME);
    dialogMC = bp::require<rt::Container>(this, "mc_dialog", CLASS_NAME);
    const rt::Container* d = dialogMC.get();
    close_ = bp::require<rt::Clip>(d, "mc_closeButton", CLASS_NAME);
    image_ = bp::require<rt::Container>(d, "mc_Image", CLASS_NAME);
    shadow_ = bp::require<rt::Node>(d, "mc_shadow", CLASS_NAME);
    name_ = bp::require<rt::TextField>(d, "text_charaName", CLASS_NAME);
    explanation_ = bp::require<rt::TextField>(d, "text_Explanation", CLASS_NAME);
    if (explanation_) explanation_->setWordWrap(true);
    for (std::size_t i = 0; i < foodHolders_.size(); ++i) {
        foodHolders_[i] = bp::require<rt::Container>(d, "mc_food_" + std::to_string(i + 1), CLASS_NAME);
        dishes_[i] = bp::preparePicture(foodHolders_[i]);
    }
    portrait_ = bp::preparePicture(image_);
    for (std::size_t b = 0; b < buttons_.size(); ++b)
        buttons_[b] = bp::require<rt::Clip>(d, "mc_subStoryButton_" + std::to_string(b + 1), CLASS_NAME);
    hintOpen_ = bp::require<rt::Node>(d, "mc_hintOpen", CLASS_NAME);
    hintUI_ = bp::require<rt::Container>(d, "mc_hintUI", CLASS_NAME);
    hintText_ = bp::require<rt::TextField>(hintUI_.get(), "text_hint", CLASS_NAME);
    // `tapStory` raises the bubble above its siblings, close to the tapped button, so it must not
    // catch the taps itself.
    for (const auto& quiet : {std::static_pointer_cast<rt::Node>(hintUI_), std::static_pointer_cast<rt::Node>(hintText_)})
        if (quiet) quiet->setInputEnabled(false);
    if (hintUI_) {
        hintUI_->setChildrenInputEnabled(false);
        hintUI_->setVisible(false);
    }
    if (hintOpen_) hintOpen_->setVisible(false);
    // Both scripts are set or neither: a clip with fewer than 19 frames gets no `openEnd` call
    // from here.
    if (frameCount() >= FRAME_END_FRAME) {
        onFrame(OPEN_END_FRAME, [this] { openEnd(); });
        onFrame(FRAME_END_FRAME, [this] { frameEnd(); });
    } else {
        logError("PersonDetailPop() @ fewer than 19 frames");
    }
    Main* m = bp::root();
    if (close_ && m && m->buttonManager) addCloseButton(close_, closeHandler(), 0.9);
    if (!m || !m->myClickManager) return;
    // The handlers hold `this`, so they check the token before writing to the pop.
    std::weak_ptr<bool> alive = token_;
    for (std::size_t b = 0; b < buttons_.size(); ++b) {
        if (!buttons_[b]) continue;
        // The first button records 3 and the second 4; `play_loop` turns these back into the
        // indexes 0 and 1.
        const std::int32_t code = b == 0 ? BUTTON_SCENARIO1 : BUTTON_SCENARIO2;
        m->myClickManager->addEventListener(buttons_[b], [this, alive, code](rt::Event&) {
            if (!alive.expired()) buttonFlg = code;
        });
    }
}

std::shared_ptr<rt::Picture> PersonDetailPop::picture(const std::string& name, double scale) const {
    Main* m = bp::root();
    return m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp(name, scale) : nullptr;
}

// Every opening starts from a neutral page, because the previous character may have had more
// dishes or stories. The order matters: the general values come first, the special cases overwrite
// them, and the portrait is fitted once its picture is final.
void PersonDetailPop::popOpen() {
    Main* m = bp::root();
    if (!m || !m->pro || !m->dataTable || !m->saveDataManager) return;
    const std::int32_t n = m->pro->ZukanPerson;
    if (n < 1 || n > CHARA_MAX) {
        logError("popOpen() @ character " + std::to_string(n) + " outside 1..26; not opened");
        return;
    }
    // Kept for `tapStory`, which looks up the hints of the character on show even if Pro has
    // changed since.
    chara_ = n;
    openCommon();
    Tables& tables = *m->dataTable;
    if (name_) name_->setText(tables.getCharaName(n));
    if (explanation_) explanation_->setText(DataTable::replaceBreaks(tables.getCharaExplanation(n), "\n"));
    for (const auto& button : buttons_)
        if (button) button->setVisible(true);
    for (const auto& hidden : {hintOpen_, std::static_pointer_cast<rt::Node>(hintUI_), shadow_})
        if (hidden) hidden->setVisible(false);
    hintState_ = HINT_ANIM_END;
    hintIndex_ = 0;
    hintCount_ = 0;
    stories_ = {};
    // The general portrait; characters 1 and 2 have theirs replaced further down.
    if (portrait_) portrait_->setPicture(picture(tables.getCharaTag(n) + "_1", PORTRAIT_SCALE));
    if (n == 1) {
        // A saved value other than 2, including one not yet set, selects picture 1.
        const std::int32_t gender = m->saveDataManager->charaGender() == 2 ? 2 : 1;
        if (portrait_) portrait_->setPicture(picture("suzinkou_normal_" + std::to_string(gender), PORTRAIT_SCALE));
        for (const auto& button : buttons_)
            if (button) button->setVisible(false);
        for (const auto& dish : dishes_)
            if (dish) dish->setPicture(nullptr);
        meidoChange(portrait_, 0);
        if (portrait_) portrait_->setAlpha(1);
        if (shadow_) shadow_->setVisible(true);
        known_ = true;
    } else {
        fillOther(n);
    }
    fitPortrait();
    if (explanation_) explanation_->setLetterSpacing(EXPLANATION_SPACING);
}

// Fills dishes and stories for a character other than the player, and decides whether the
// character is known. `popOpen` has already checked the objects that are dereferenced here.
void PersonDetailPop::fillOther(std::int32_t n) {
    Main* m = bp::root();
    Tables& tables = *m->dataTable;
    SaveDataManager& save = *m->saveDataManager;
    for (const auto& dish : dishes_)
        if (dish) dish->setPicture(nullptr);
    const auto dishes = split(tables.getCharaCoooking(n), ",");
    for (std::size_t i = 0; i < dishes.size() && i < dishes_.size(); ++i) {
        const auto& node = dishes_[i];
        const std::int32_t dish = number(dishes[i]);
        // An unreadable number becomes 0 and leaves its place empty; the dishes after it keep
        // their own places.
        if (!node || dish <= 0) continue;
        auto pic = picture("Deformed_" + std::to_string(dish), DISH_SCALE);
        node->setPicture(pic);
        // Centres the picture on the holder's origin: one of 80 by 60 goes to -40, -30.
        if (pic) node->setPosition(-pic->width() / 2.0, -pic->height() / 2.0);
        const bool served = save.GetcookingCnt(dish) > 0;
        meidoChange(node, served ? 0 : kSilhouette);
        node->setAlpha(served ? 1 : kSilhouetteAlpha);
    }
    if (n == 2 && portrait_) portrait_->setPicture(picture("kuroneko_normal", PORTRAIT_SCALE));
    // Buttons without a story stay hidden on the empty frame; the loop below brings back those
    // that have one.
    for (const auto& button : buttons_) {
        if (!button) continue;
        if (auto title = button->child<rt::TextField>("text_enemyName")) title->setText("");
        button->stopAt(FRAME_EMPTY);
        button->setVisible(false);
    }
    bool cleared = false;
    const auto stories = split(tables.getCharaScenario(n), ",");
    for (std::size_t b = 0; b < stories.size() && b < buttons_.size(); ++b) {
        const auto& button = buttons_[b];
        if (!button) continue;
        const std::string tag(trimmed(stories[b]));
        button->setVisible(true);
        bool done = false;
        std::string title;
        if (tag.find("MAIN") != std::string::npos) {
            // The tag carries the number that the save data is asked for: "MAIN3" asks for story
            // 3, and "SUB_12" below for side story 12.
            done = save.isMainScenarioEndFlg(number(without(tag, "MAIN")));
            if (done) title = tables.getTagToStageTitle(tag);
        } else if (tag.find("SUB") != std::string::npos) {
            done = save.isSubScenarioEndFlg(number(without(tag, "SUB_")));
            if (done) title = tables.getTagToSubStageTitle(tag);
        } else {
            logError("popOpen() @ character " + std::to_string(n) + ": story \"" + tag + "\" is neither main nor side");
            // The button stays visible on its empty frame with no stored tag, so `tapStory`
            // ignores it.
            continue;
        }
        stories_[b] = tag;
        if (auto text = button->child<rt::TextField>("text_enemyName")) text->setText(title);
        // This frame decides what a tap does later: replay when cleared, hint when locked. One
        // locked story is enough to show the hint marker, even beside a cleared one.
        button->stopAt(done ? FRAME_CLEARED : FRAME_LOCKED);
        if (done) cleared = true;
        else if (hintOpen_) hintOpen_->setVisible(true);
    }
    // A single cleared story reveals the character.
    known_ = cleared;
    if (cleared) {
        meidoChange(portrait_, 0);
        if (portrait_) portrait_->setAlpha(1);
        if (shadow_) shadow_->setVisible(true);
    } else {
        meidoChange(portrait_, kSilhouette);
        if (portrait_) portrait_->setAlpha(kSilhouetteAlpha);
        // Overwrites the real name and description that `popOpen` has already set.
        if (name_) name_->setText("？？？？？");
        if (explanation_) explanation_->setText("まだ情報が解放されていません。");
    }
}

// Shrinks the portrait if needed and puts the middle of its bottom edge on the origin. Only the
// longer side is checked, with a square counted as tall, and nothing is enlarged. A picture of 200
// by 360 gets factor 2, so it is drawn at half size and placed at -50, -180.
void PersonDetailPop::fitPortrait() {
    if (!portrait_) return;
    // Undoes the fit of the previous character, also when there is no new picture.
    portrait_->setScale(1);
    portrait_->setPosition(0, 0);
    const auto& pic = portrait_->picture();
    if (!pic) return;
    const double w = pic->width(), h = pic->height();
    double factor = 1;
    if (w > h && w > PORTRAIT_MAX_WIDTH) factor = w / PORTRAIT_MAX_WIDTH;
    else if (!(w > h) && h > PORTRAIT_MAX_HEIGHT) factor = h / PORTRAIT_MAX_HEIGHT;
    portrait_->setScale(1 / factor);
    portrait_->setPosition(-w / factor / 2, -h / factor);
}

// Moves the bubble's animation on by one step per loop. Opening walks `HINT_SCALES` from index 0
// to 10, swelling to 1.1 before settling at 1; after the delay, closing walks the same table
// backwards and hides the bubble at index 0.
void PersonDetailPop::stepHint() {
    if (!hintUI_) return;
    switch (hintState_) {
    case HINT_ANIM_EXPANSION:
        // Stays in range because this state is entered with index 0 and left as soon as the last
        // entry is reached.
        ++hintIndex_;
        hintUI_->setScale(HINT_SCALES[hintIndex_]);
        if (hintIndex_ >= HINT_SCALES.size() - 1) {
            hintState_ = HINT_ANIM_DELAY;
            hintCount_ = 0;
        }
        break;
    case HINT_ANIM_DELAY: {
        Main* m = bp::root();
        // Waits `fps` loops, about a second if the loop runs at that rate; 24 stands in when there
        // is no Main.
        if (++hintCount_ >= (m ? m->fps : 24)) hintState_ = HINT_ANIM_REDUCTION;
        break;
    }
    case HINT_ANIM_REDUCTION:
        if (hintIndex_ > 0) --hintIndex_;
        hintUI_->setScale(HINT_SCALES[hintIndex_]);
        if (hintIndex_ == 0) {
            hintState_ = HINT_ANIM_END;
            hintUI_->setVisible(false);
        }
        break;
    default: break;
    }
}

void PersonDetailPop::play_loop() {
    // Runs before the tap is handled, so a bubble opened in this loop shows its first scale and
    // starts growing in the next.
    stepHint();
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg == BUTTON_CLOSE) {
        closeCommon();
        // Drops the selection along with the page; `popOpen` refuses 0, so a character must be
        // chosen again first.
        if (Main* m = bp::root(); m && m->pro) m->pro->ZukanPerson = 0;
    } else if (flg == BUTTON_SCENARIO1 || flg == BUTTON_SCENARIO2) {
        tapStory(flg == BUTTON_SCENARIO1 ? 0 : 1);
    }
}

// Answers a tap according to the button's frame: a locked story shows its hint, a cleared one is
// requested for replay, and the empty frame does nothing.
void PersonDetailPop::tapStory(std::size_t b) {
    const auto& button = buttons_[b];
    Main* m = bp::root();
    if (!button || !m || !m->dataTable || !m->pro) return;
    Tables& tables = *m->dataTable;
    if (button->frame() == FRAME_LOCKED) {
        if (!hintUI_) return;
        // Brings the bubble to the front, so that the buttons and pictures of the dialog don't
        // cover it.
        if (dialogMC) dialogMC->setChildIndex(hintUI_.get(), dialogMC->numChildren() - 1);
        hintUI_->setVisible(true);
        hintUI_->setPosition(button->x(), button->y() - HINT_LIFT);
        // Hints are matched to buttons by position: of "a##b" the first button shows "a" and the
        // second "b". If one is missing, the error is logged and the bubble opens empty.
        const auto hints = split(tables.getCharaHint(chara_), "##");
        std::string hint;
        if (b < hints.size()) hint = hints[b];
        else logError("play_loop() @ character " + std::to_string(chara_) + " has no hint " + std::to_string(b + 1));
        if (hintText_) hintText_->setText(hint);
        // Starts from the beginning even if the bubble is still open, so tapping the other button
        // moves it there and replays the animation.
        hintState_ = HINT_ANIM_EXPANSION;
        hintIndex_ = 0;
        hintUI_->setScale(HINT_SCALES[0]);
        return;
    }
    if (button->frame() != FRAME_CLEARED || stories_[b].empty()) return;
    Pro& pro = *m->pro;
    // Row 0 is the lists' header, which never names a story: asking for it is logged as an error.
    for (std::int32_t row = 1; row <= kMainRows; ++row) {
        // The tag is turned back into a list row, and the request is left in Pro as type 1 for
        // main or 2 for side stories plus that row. Nothing is started here, and a tag found in
        // neither list leaves Pro as it was.
        if (tables.getScenarioTag(row) == stories_[b]) {
            pro.testScenarioType = 1;
            pro.testScenarioNo = row;
            break;
        }
    }
    for (std::int32_t row = 1; row <= kSubRows; ++row) {
        if (tables.getSubScenarioTag(row) == stories_[b]) {
            pro.testScenarioType = 2;
            pro.testScenarioNo = row;
            break;
        }
    }
}

// Gives up the pictures while the nodes are still held, then drops the nodes before the base class
// does its own removal. The null checks elsewhere make later uses of the portrait and dishes do
// nothing.
void PersonDetailPop::remove() {
    if (portrait_) portrait_->freePicture();
    for (const auto& dish : dishes_)
        if (dish) dish->freePicture();
    portrait_.reset();
    dishes_ = {};
    BasePop::remove();
}

} // namespace game
