#pragma once
// The picture book: four tabs (dishes, monsters, stories, characters) of which one is current,
// in front, lit and stepped each frame. Its owner polls the tabs' requests through the getters,
// which drop a request of a tab that is no longer current; a story tap writes its replay into
// Pro directly. Every opening shows the dish tab and refreshes the story tab. What the first
// opening's frame cannot afford (the monster cells, the cells' pictures) is made a share a
// frame while the dialog fades in, and all of it before the dialog takes input or a tab that
// still lacks some becomes current.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "game/shell/BasePop.h"

namespace game {

class tabCookingMC;
class tabEnemyMC;
class tabMainStoryMC;
class tabSubStoryMC;

class PicturebooklistPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "PicturebooklistPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    static constexpr std::int32_t TAB_COOKING = 1;
    static constexpr std::int32_t TAB_ENEMY = 2;
    static constexpr std::int32_t TAB_MAIN = 3;
    static constexpr std::int32_t TAB_SUB = 4;
    // Cells built or pictures drawn per frame of the fade-in.
    static constexpr int PREPARED_PER_FRAME = 45;

    PicturebooklistPop();

    void popOpen();
    void popClose();
    void play_loop() override;
    void remove() override;

    bool isOpenCookingDetail();
    void resetCookingDetail();
    bool isOpenEnemyDetail();
    void resetEnamyDetail();
    bool isOpenPersonDetail();
    void resetOpenPersonDetail();

    std::int32_t list = 0;

    const std::shared_ptr<tabCookingMC>& cookingTab() const { return cooking_; }
    const std::shared_ptr<tabEnemyMC>& enemyTab() const { return enemy_; }
    const std::shared_ptr<tabMainStoryMC>& mainTab() const { return main_; }
    const std::shared_ptr<tabSubStoryMC>& subTab() const { return sub_; }
    std::shared_ptr<rt::Container> tabButton(std::int32_t n) const;
    std::shared_ptr<rt::Clip> tabClip(std::int32_t n) const;
    const std::shared_ptr<rt::Container>& closeButtonClip() const { return closeButton; }

    // Whether every cell of every tab is built and drawn.
    bool prepared() const;

private:
    void selectTab(std::int32_t n, bool sound);
    void prepareSome();
    void prepareTab(std::int32_t n);
    void prepareAll();

    std::shared_ptr<tabCookingMC> cooking_;
    std::shared_ptr<tabEnemyMC> enemy_;
    std::shared_ptr<tabMainStoryMC> main_;
    std::shared_ptr<tabSubStoryMC> sub_;
    std::array<std::shared_ptr<rt::Container>, 5> buttons_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
