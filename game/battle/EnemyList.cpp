/*
 * Fills one row with a monster's data and reports taps on it. _reload takes a monster number and
 * level, looks up the rest in the tables and save data, and repaints the whole row, because the
 * same row object is reused for different monsters. Whether the monster was ever defeated decides
 * between the full view and the hidden one. A tap is left in notifyParentDetailOpen and
 * notifyParentLevel, which the owner polls and resets.
 */
#include "game/battle/EnemyList.h"

#include "game/battle/BattleParts.h"
#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace {

constexpr std::uint32_t kNameColor = 0x42210B;
constexpr std::uint32_t kKillColor = 0x333333;
constexpr std::uint32_t kBossColor = 0xFBF4E5;

// Sets the colour twice: in the default style, and as a run over the text already in the field.
// The run carries nothing but the colour.
void color(const std::shared_ptr<rt::TextField>& field, std::uint32_t c) {
    if (!field) return;
    rt::TextStyle style = field->defaultStyle();
    style.color = c;
    field->setDefaultStyle(style);
    rt::TextStyle run;
    run.color = c;
    field->setStyle(run);
}

void text(const std::shared_ptr<rt::TextField>& field, const std::string& t) {
    if (field) field->setText(t);
}

// Size 19 from the last occurrence of `space` to the end.
void smallSuffix(rt::TextField& field, const std::string& name, std::string_view space) {
    const auto at = name.rfind(space);
    // A name without this kind of space keeps its size.
    if (at == std::string::npos) return;
    rt::TextStyle style;
    style.size = EnemyList::SUFFIX_SIZE;
    // rfind counts UTF-8 bytes while the field counts UTF-16 units, so the prefix is measured
    // again: in "ネコ A" the space is at byte 6 but at text position 2.
    const int begin = static_cast<int>(rt::utf16Length(std::string_view(name).substr(0, at)));
    field.setStyle(style, begin, field.length());
}

} // namespace

// The order of the tests matters. A level 1 enemy gets level_yoyu even when the gap is 0, and -20
// must be tested before -5, which it would also satisfy. For a level 10 cat, enemies of level 30,
// 15, 14 and 5 have gaps of -20, -5, -4 and 5 and get level_tegowai, level_muri, level_mama and
// level_yoyu.
EnemyList::Badge EnemyList::badgeFor(std::int32_t catLevel, std::int32_t enemyLevel) {
    const std::int32_t d = catLevel - enemyLevel;
    if (enemyLevel == 1) return {"level_yoyu", 0x2692AC};
    if (d <= -20) return {"level_tegowai", 0xFF333C};
    if (d <= -5) return {"level_muri", 0xEF652C};
    if (d >= 5) return {"level_yoyu", 0x2692AC};
    return {"level_mama", 0x428F0A};
}

EnemyList::EnemyList() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    button_ = battle_parts::require<rt::Clip>(this, "mc_enemyButton", CLASS_NAME);
    const rt::Container* b = button_.get();
    name_ = battle_parts::require<rt::TextField>(b, "name_txt", CLASS_NAME);
    levelLabel_ = battle_parts::require<rt::TextField>(b, "level_txt", CLASS_NAME);
    levelNum_ = battle_parts::require<rt::TextField>(b, "levelNum_txt", CLASS_NAME);
    kill_ = battle_parts::require<rt::TextField>(b, "kill_count", CLASS_NAME);
    const auto itemList = battle_parts::require<rt::Container>(b, "itemList", CLASS_NAME);
    item_ = battle_parts::require<rt::TextField>(itemList.get(), "item_1", CLASS_NAME);
    itemIcon_ = battle_parts::require<rt::Container>(b, "mc_itemIcon", CLASS_NAME);
    img_ = battle_parts::require<rt::Container>(b, "imgContainer", CLASS_NAME);
    badge_ = battle_parts::require<rt::Container>(b, "mc_enemyLevel", CLASS_NAME);
    body_ = battle_parts::require<rt::Container>(b, "body", CLASS_NAME);
    knockDown_ = battle_parts::require<rt::Clip>(b, "mc_knockDownIcon", CLASS_NAME);
    for (int i = 0; i < 3; ++i) stars_[i] = battle_parts::require<rt::Clip>(b, "mc_hosi_" + std::to_string(i + 1), CLASS_NAME);
    battle_parts::preparePicture(itemIcon_);
    battle_parts::preparePicture(body_);
    _init();
    Main* m = battle_parts::root();
    if (!button_ || !m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    m->buttonManager->addEventListenerDownUp(button_, [this, alive](rt::Event&) {
        // An empty row has number 0, which the owner reads as no tap, so nothing is reported for
        // it.
        if (alive.expired() || empty()) return;
        notifyParentDetailOpen = enemyNo_;
        notifyParentLevel = level_;
    }, 0.95);
    m->buttonManager->changeSoundEfect(button_, std::string());
}

void EnemyList::_init() {
    battle_parts::preparePicture(img_);
    battle_parts::preparePicture(badge_);
}

// Number 0 is what empty() tests; the next _reload makes the button visible again.
void EnemyList::showEmpty() {
    enemyNo_ = 0;
    level_ = 0;
    if (button_) button_->setVisible(false);
}

void EnemyList::_reload(std::int32_t _enemyNo, std::int32_t _level) {
    Main* m = battle_parts::root();
    if (!m || !m->dataTable || !m->saveDataManager || !m->pro) return;
    Tables& tables = *m->dataTable;
    enemyNo_ = _enemyNo;
    level_ = _level;
    if (button_) button_->setVisible(true);
    // Back to the normal colours first: a row that last showed a boss would otherwise keep the
    // pale text.
    color(name_, kNameColor);
    color(kill_, kKillColor);
    _init();
    const std::string name = tables.getEnemyName(_enemyNo);
    const std::int32_t drop = tables.getEnemyDropItemTag(_enemyNo);
    const std::int32_t knocked = m->saveDataManager->knockDownCount(_enemyNo);
    text(name_, name);
    text(item_, tables.getIngredientsName(drop));
    battle_parts::showPicture(itemIcon_, "item_" + std::to_string(drop), battle_parts::Place::Centre, ITEM_ICON_MAX);
    text(kill_, std::to_string(knocked));
    const auto picture = battle_parts::showPicture(img_, "enemy_" + std::to_string(tables.getEnemySaveKanriNo(_enemyNo)),
                                                   battle_parts::Place::BottomCentre, PICTURE_MAX);
    text(levelLabel_, "Lv.");
    text(levelNum_, std::to_string(_level));
    const Badge badge = badgeFor(m->saveDataManager->getCatLevel(), _level);
    badgeName_ = badge.picture;
    battle_parts::showPicture(badge_, badge.picture);
    color(levelLabel_, badge.color);
    color(levelNum_, badge.color);
    for (const auto& star : stars_)
        if (star) star->setVisible(false);
    // The boss test comes last, so it wins if a monster is marked as both.
    frameName_ = "listFrame_normal";
    if (tables.getEnemyIsSubBoss(_enemyNo)) frameName_ = "listFrame_underboss";
    if (tables.getEnemyIsBoss(_enemyNo)) frameName_ = "listFrame_boss";
    if (frameName_ != "listFrame_normal") {
        color(name_, kBossColor);
        color(kill_, kBossColor);
    }
    battle_parts::showPicture(body_, frameName_);
    if (knocked > 0) {
        // Undoes the darkening and transparency that the other branch may have left on this reused
        // row.
        m->pro->meidoChange(img_.get(), 0);
        if (img_) img_->setAlpha(1);
        if (knockDown_) knockDown_->setVisible(true);
        if (name_) {
            // Run once for the ordinary space and once for the full-width one, since a name may
            // use either before its suffix. The name must already be in the field.
            smallSuffix(*name_, name, " ");
            smallSuffix(*name_, name, "\u3000");
        }
    } else {
        // Hides the monster by darkening its picture and writing question marks over the name and
        // drop set above. Level, badge and frame stay visible, so the player can still judge the
        // difficulty.
        m->pro->meidoChange(img_.get(), -1);
        if (img_) img_->setAlpha(0.6);
        text(name_, "？？？");
        text(item_, "？？？？？？");
        if (knockDown_) knockDown_->setVisible(false);
    }
    // Done after both branches so that it applies to whichever text was chosen, the ingredient or
    // the question marks.
    if (item_) {
        rt::TextStyle spacing;
        spacing.letterSpacing = -2;
        item_->setStyle(spacing);
    }
    (void)picture;
}

} // namespace game
