#pragma once
// One row of the enemy list (and the start card's enemy): the monster's picture, name, level
// with a difficulty badge in the colours of the level gap, the ingredient it drops and how often
// it was defeated. A monster never defeated shows as a silhouette with question marks. A tap on
// the row reports its monster and level; the list decides whether it counts.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game {

class EnemyList : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "EnemyList";
    static constexpr double PICTURE_MAX = 500;
    // The drop's picture stands beside its name, in the row's lower line.
    static constexpr double ITEM_ICON_MAX = 44;
    static constexpr double SUFFIX_SIZE = 19;

    // The badge and colour of a level gap (cat level minus enemy level), as the table orders it.
    struct Badge {
        std::string picture;
        std::uint32_t color;
    };
    static Badge badgeFor(std::int32_t catLevel, std::int32_t enemyLevel);

    EnemyList();

    void _init();
    void setIndex(std::int32_t index) { index_ = index; }
    void _reload(std::int32_t _enemyNo, std::int32_t _level);
    // No monster: the row shows nothing and takes no taps.
    void showEmpty();
    void anim_Stat() {}
    void anim_End() {}

    std::int32_t notifyParentDetailOpen = 0;
    std::int32_t notifyParentLevel = 0;

    std::int32_t enemyNo() const { return enemyNo_; }
    std::int32_t level() const { return level_; }
    std::int32_t index() const { return index_; }
    bool empty() const { return enemyNo_ == 0; }
    const std::shared_ptr<rt::Clip>& button() const { return button_; }
    const std::shared_ptr<rt::TextField>& nameText() const { return name_; }
    const std::shared_ptr<rt::TextField>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<rt::TextField>& levelText() const { return levelNum_; }
    const std::shared_ptr<rt::TextField>& killText() const { return kill_; }
    const std::shared_ptr<rt::TextField>& dropText() const { return item_; }
    const std::shared_ptr<rt::Container>& picture() const { return img_; }
    const std::shared_ptr<rt::Container>& badge() const { return badge_; }
    const std::shared_ptr<rt::Container>& frameHolder() const { return body_; }
    const std::shared_ptr<rt::Clip>& knockDownMark() const { return knockDown_; }
    const std::string& badgeName() const { return badgeName_; }
    const std::string& frameName() const { return frameName_; }

private:
    std::shared_ptr<rt::Clip> button_, knockDown_;
    std::shared_ptr<rt::TextField> name_, levelLabel_, levelNum_, kill_, item_;
    std::shared_ptr<rt::Container> itemIcon_, img_, badge_, body_;
    std::shared_ptr<rt::Clip> stars_[3];
    std::int32_t enemyNo_ = 0, level_ = 0, index_ = 0;
    std::string badgeName_, frameName_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
