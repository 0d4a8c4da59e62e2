/*
 * Binds the scene's named clips and texts, then works as a passive display stepped by play_loop. A
 * tap only notes a number in pressed_; the next step turns it into a report, which the reader has
 * to clear, as nothing here does. Clock and sky go through the shared Pro: a request in
 * headerAnimFlg starts the weather clip, whose end labels set the clock text and the shop status.
 * The step keeps money and clock current, while day and ranking wait for their own update calls.
 */
#include "game/hud/Header.h"

#include <algorithm>
#include <utility>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/scenes/BattleScene.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/shell/SceneController.h"
#include "game/util/Lightness.h"
#include "game/util/Tutility.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextStyle.h"

namespace game {
namespace {

// Setting a field's text lays it out again: the money and the clock change rarely but are shown
// every frame.
void show(rt::TextField& field, const std::string& text) {
    if (field.text() != text) field.setText(text);
}

// The text with its last `units` (16-bit units) in their own size.
void showSuffixed(rt::TextField& field, const std::string& text, int units, double size) {
    field.setText(text);
    rt::TextStyle suffix;
    suffix.size = size;
    // The range is counted from the field's new length, so the text must be set first. "12日目" with
    // 2 units has length 4 and styles 2..4; the max keeps the start at 0 for a text shorter than
    // its suffix.
    field.setStyle(suffix, std::max(0, field.length() - units), field.length());
}

// A star holder's editor content makes way for one smoothed picture.
std::shared_ptr<rt::PictureNode> starIn(rt::Clip& holder) {
    holder.removeChildren();
    // Starts without a picture; the star stays empty until rankingUpdate fills it through
    // showStar.
    auto star = std::make_shared<rt::PictureNode>(nullptr, true);
    star->pixelSnapping = true;
    holder.addChild(star);
    return star;
}

std::string starName(std::int32_t shopClass) { return "star_" + std::to_string(shopClass); }

} // namespace

Header::Header() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    using dialog_parts::requireText;
    menuButton_ = requireClip(*this, "button_menu", CLASS_NAME);
    money_ = requireClip(*this, "mc_money", CLASS_NAME);
    gold_ = requireText(*money_, "text_gold", CLASS_NAME);
    silver_ = requireText(*money_, "text_silver", CLASS_NAME);
    bronze_ = requireText(*money_, "text_bronze", CLASS_NAME);
    days_ = requireText(*this, "text_days", CLASS_NAME);
    weatherAndClock_ = requireClip(*this, "mc_weatherAndClock", CLASS_NAME);
    weather_ = requireClip(*weatherAndClock_, "mc_weather", CLASS_NAME);
    clock_ = requireText(*weatherAndClock_, "text_clock", CLASS_NAME);
    shopStatus_ = requireClip(*this, "mc_shopStatus", CLASS_NAME);
    rankingUI_ = requireClip(*this, "mc_rankingUIALL", CLASS_NAME);
    rankingButton_ = requireClip(*rankingUI_, "mc_rankingButton", CLASS_NAME);
    nowStarHolder_ = requireClip(*rankingUI_, "mc_nowStar", CLASS_NAME);
    mokuhyou_ = requireClip(*rankingUI_, "mc_mokuhyou", CLASS_NAME);
    nextStarHolder_ = requireClip(*rankingUI_, "mc_nextStar", CLASS_NAME);
    rankNo_ = requireText(*rankingUI_, "text_rankNo", CLASS_NAME);
    nextRankNo_ = requireText(*rankingUI_, "text_nextRankNo", CLASS_NAME);
    kansyaUI_ = requireClip(*this, "mc_kansyaUI", CLASS_NAME);
    bar_ = requireClip(*this, "mc_bar", CLASS_NAME);
    tutorial_ = requireClip(*this, "mc_tutorial", CLASS_NAME);
    tutorialAnim_ = requireClip(*tutorial_, "tutorialAnim", CLASS_NAME);

    Main* m = Main::getInstance();
    // The handlers hold a bare this and can outlive the header in the managers' lists. alive_ dies
    // with the header, so a late tap finds the weak pointer expired and touches nothing.
    std::weak_ptr<bool> alive = alive_;
    if (m && m->buttonManager) {
        m->buttonManager->addEventListenerDownUp(menuButton_, [this, alive](rt::Event&) {
            if (!alive.expired()) pressed_ = BUTTON_MENU;
        }, 0.9);
    }
    // No sound of its own: the scene plays the button sound when it acts on the report.
    if (m && m->myClickManager) {
        m->myClickManager->addEventListener(rankingButton_, [this, alive](rt::Event&) {
            if (!alive.expired()) pressed_ = BUTTON_RANKING;
        });
    }
    for (const auto& display : {money_, shopStatus_, weatherAndClock_, weather_}) Tutility::toEnabled(display, false);
    tutorialAnim_->stopAt(TIP_REST_FRAME);
    kansyaUI_->setVisible(false);
    nowStar_ = starIn(*nowStarHolder_);
    nextStar_ = starIn(*nextStarHolder_);
    for (const auto& field : {days_, clock_, gold_, silver_, bronze_}) {
        field->setInputEnabled(false);
        field->embedFonts = true;
    }
    for (const auto& field : {gold_, silver_, bronze_}) field->setText("0");
    // Shown until dayCountUpdate writes the saved day count.
    showSuffixed(*days_, "１日目", 2, DAY_SUFFIX_SIZE);
    setButton(menuButton_, true);
    setButton(rankingButton_, true);
    // Pro is shared, so making a header sets the clock back to noon for its other readers too.
    if (m && m->pro) m->pro->clockTime = "12:00";
}

bool Header::battleTutorialRunning() {
    const Main* m = Main::getInstance();
    return m && m->saveDataManager && m->saveDataManager->battleTutorialFlg() != 0;
}

bool Header::play_loop() {
    Main* m = Main::getInstance();
    if (!m || !m->pro) return false;
    Pro& pro = *m->pro;

    const bool inBattle = m->sceneController && m->sceneController->getStartClass() == SceneClass::of<BattleScene>();
    // The lock is renewed on each step of a tutorial battle, and nothing in play_loop lifts it:
    // that takes changeRankingButton(true) or changeMenuButtonActive(true). In any other situation
    // a tip is hidden again on the next step.
    if (battleTutorialRunning() && inBattle) setButton(menuButton_, false);
    else hideTip();

    if (pro.headerAnimFlg == 1) weather_->playFrom("STAT_NIGHT");
    else if (pro.headerAnimFlg == 2) weather_->playFrom("STAT_NOON");
    // While the sky reports an end label, clock and status are set again on each step, so a clock
    // text written elsewhere lasts only once the sky has left that label. This comes before the
    // clock is shown, so the new time appears in the same step.
    if (const std::string_view sky = weather_->frameLabel(); sky == "STAT_END_1") {
        pro.clockTime = "12:00";
        setStattypeChange("START_PREPARATION");
    } else if (sky == "STAT_END_2") {
        pro.clockTime = "17:00";
        setStattypeChange("START_OPEN");
    }
    // Taken on the frame it is seen, whether or not the sky could start.
    pro.headerAnimFlg = 0;

    // Taking the press empties the slot, so one tap gives one report. There is a single slot: of
    // two taps between steps, the later wins.
    const std::int32_t pressed = std::exchange(pressed_, 0);
    if (pressed == BUTTON_MENU) notifyParentMenu = REPORT_MENU;
    if (pressed == BUTTON_RANKING) notifyParentRank = REPORT_RANK;

    show(*clock_, pro.clockTime);
    // Three digits go to each lower unit, without leading zeros: 12,345,678 shows 12 gold, 345
    // silver, 678 bronze, and 5,000 shows 0, 5, 0. The clamp keeps a negative amount from giving
    // negative remainders.
    const std::int32_t money = m->dataTable ? std::clamp(m->dataTable->getNowMoney(), 0, Pro::MONEY_MAX) : 0;
    show(*gold_, std::to_string(money / 1000000));
    show(*silver_, std::to_string(money % 1000000 / 1000));
    show(*bronze_, std::to_string(money % 1000));
    return false;
}

void Header::setStattypeChange(std::string_view type) {
    // The clip moves even without Main or Pro; only the clock needs them. An unlisted label leaves
    // the clock as it was.
    shopStatus_->stopAt(type);
    Main* m = Main::getInstance();
    if (!m || !m->pro) return;
    if (type == "START_OPEN") m->pro->clockTime = "17:00";
    else if (type == "START_CLOSE") m->pro->clockTime = "24:00";
    else if (type == "START_PREPARATION") m->pro->clockTime = "12:00";
}

void Header::dayCountUpdate() {
    const Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return;
    showSuffixed(*days_, std::to_string(m->saveDataManager->dayCount()) + "日目", 2, DAY_SUFFIX_SIZE);
}

void Header::showStar(rt::PictureNode& star, const std::string& name) {
    const Main* m = Main::getInstance();
    auto picture = m && m->bitmapDataMaster ? m->bitmapDataMaster->getGameBmp(name) : nullptr;
    // Minus half the size centres the picture on the holder's origin: 40 by 30 goes to (-20, -15).
    // The size is read before the pointer is moved away below. A missing picture clears the star.
    if (picture) star.setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
    star.setPicture(std::move(picture));
}

void Header::rankingUpdate() {
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager || !m->dataTable) return;
    const SaveDataManager& save = *m->saveDataManager;
    Tables& tables = *m->dataTable;
    const std::int32_t shopClass = tables.getShopClass();
    const std::int32_t position = save.getRankingNum();

    showSuffixed(*rankNo_, std::to_string(position) + "位", 1, RANK_SUFFIX_SIZE);
    // The button follows the text, so the rank must be set first. With the text at 100 and 60 wide
    // and a button 40 wide, x is 100 + 60 + 5 + 20 = 185.
    rankingButton_->setX(rankNo_->x() + rankNo_->textWidth() + RANKING_BUTTON_GAP + rankingButton_->width() / 2);
    showStar(*nowStar_, starName(shopClass));

    // The top class has no next target. Nothing in this class shows the two hidden clips again.
    if (shopClass >= Pro::MAX_RANK) {
        mokuhyou_->setVisible(false);
        nextStarHolder_->setVisible(false);
        nextStar_->setPicture(nullptr);
        nextRankNo_->setText("");
        return;
    }
    std::int32_t finished = 0;
    for (std::int32_t story = 1; story <= Pro::MAIN_SCENARIO_MAX - Pro::TUTORIAL_SCENARIO_MAX; ++story) {
        if (save.isMainScenarioEndFlg(story)) ++finished;
    }
    // A shop at 1000 still has main story 1's threshold ahead of it.
    constexpr std::int32_t kBeforeTheFirstStory = 1000;
    // The target is a main story number from 1. With 2 stories finished, class 2 aims at story 3;
    // class 3 is ahead of its stories and aims at 4. At position 1000 with none finished, class 1
    // aims at story 1, not 2.
    std::int32_t target = finished + 1;
    if (shopClass > finished) target = position == kBeforeTheFirstStory ? shopClass : shopClass + 1;
    // The table counts the tutorial scenarios first, so the main story number is shifted past
    // them.
    const std::int32_t threshold = tables.getStageUnlook_1(target + Pro::TUTORIAL_SCENARIO_MAX);
    showSuffixed(*nextRankNo_, std::to_string(threshold) + "位", 1, NEXT_RANK_SUFFIX_SIZE);
    showStar(*nextStar_, starName(position == kBeforeTheFirstStory ? 1 : shopClass + 1));
}

void Header::RankingVisible(bool flg) { rankingUI_->setVisible(flg); }

void Header::KansyaUI(bool flg) { kansyaUI_->setVisible(flg); }

void Header::ReplaySceneType() {
    // The day is emptied, not hidden, so a later dayCountUpdate would bring it back.
    days_->setText("");
    for (const auto& part : {rankingUI_, money_, weatherAndClock_, shopStatus_, bar_}) part->setVisible(false);
}

void Header::meidoChange(const std::shared_ptr<rt::Node>& obj, double lightness) {
    if (obj) applyLightness(*obj, lightness);
}

// Look and input change together here, so a dimmed button is also a locked one; lightness 0 is the
// normal look.
void Header::setButton(const std::shared_ptr<rt::Container>& button, bool on) {
    meidoChange(button, on ? 0 : DIMMED);
    Tutility::toEnabled(button, on);
}

void Header::changeMenuButton(bool on) {
    if (on) {
        setButton(rankingButton_, false);
        menuButton_->stopAt("ON");
    } else {
        menuButton_->stopAt("OFF");
        setButton(rankingButton_, true);
    }
}

void Header::changeRankingButton(bool on) {
    setButton(rankingButton_, on);
    setButton(menuButton_, on);
}

void Header::changeMenuButtonActive(bool on) { setButton(menuButton_, on); }

// Leaves tipRunning_ as it is: asking for the same tip afterwards shows it again without
// restarting it or locking the buttons.
void Header::hideTip() {
    setChildIndex(tutorial_.get(), 0);
    tutorial_->setVisible(false);
}

// Meant to be called repeatedly while a tip is wanted. With one tip running, the first call for
// another only clears tipRunning_, and the second starts it. Starting or changing a tip locks both
// buttons, and hiding it does not unlock them; the caller does that with
// changeRankingButton(true).
void Header::tutorialTips(std::string_view pop) {
    if (pop == "NULL") {
        hideTip();
        return;
    }
    if (!battleTutorialRunning()) return;
    setChildIndex(tutorial_.get(), numChildren() - 1);
    tutorial_->setVisible(true);
    if (tipRunning_ == 0) {
        tutorial_->playFrom(2);
        tutorialAnim_->stopAt(pop);
        tipRunning_ = 1;
        tipName_ = std::string(pop);
        changeRankingButton(false);
    } else if (tutorialAnim_->frameLabel() != pop) {
        // The next call starts the new tip from the beginning.
        tipRunning_ = 0;
        changeRankingButton(false);
    }
}

} // namespace game
