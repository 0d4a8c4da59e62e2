#pragma once
// The story test selector of the debug title: a scrolled list of story rows (main list: rows 4
// to 15; side list: side stories 1 to 21). A tap on a row writes the story into Pro's
// testScenarioNo / testScenarioType and marks that row alone; a drag, a hold or a tap while the
// list still moves chooses nothing. The title shows and hides it by visibility only and steps it
// every tick; at most one row report is handled a tick, and every report is consumed.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/shell/BasePop.h"
#include "game/util/ListTouch.h"

namespace game {

class MyScroll;
class TestSelectListMC;

class TestSelectPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "TestSelectPop";
    static constexpr std::int32_t TYPE_MAIN = 1;
    static constexpr std::int32_t TYPE_SUB = 2;
    static constexpr std::int32_t MAIN_FIRST = 4;
    static constexpr std::int32_t MAIN_LAST = 15;
    static constexpr std::int32_t SUB_FIRST = 1;
    static constexpr std::int32_t SUB_LAST = 21;
    static constexpr double ROW_TOP = 35;
    static constexpr double ROW_PITCH = 80;
    static constexpr double MOVE_LENGTH = 30;
    static constexpr double TIME_LENGTH = 500;

    TestSelectPop();
    ~TestSelectPop() override;

    // The main list; the side list. Either replaces a list built before.
    void init();
    void init2();
    void play_loop() override;
    void remove() override;

    void showSelector() { setVisible(true); }
    void hideSelector() { setVisible(false); }
    bool isShown() const { return visible(); }
    std::int32_t scenarioType() const { return type_; }
    // A release on row `stageNo`'s button, as its button handler reports it (for input scripts).
    void pick(std::int32_t stageNo);

    // --- what tests read ---------------------------------------------------------------------
    std::int32_t stageMax() const { return stageMax_; }
    // The row of that number; none outside the list.
    std::shared_ptr<TestSelectListMC> row(std::int32_t stageNo) const;
    const std::shared_ptr<MyScroll>& scroller() const { return listScroll; }
    const std::shared_ptr<rt::Container>& container() const { return listContainer; }
    const std::shared_ptr<rt::Container>& mask() const { return listMask; }

private:
    void build(std::int32_t type);
    void releaseList();
    std::int32_t firstNo() const { return type_ == TYPE_SUB ? SUB_FIRST : MAIN_FIRST; }

    std::shared_ptr<rt::Container> listMask, listContainer;
    std::shared_ptr<MyScroll> listScroll;
    std::int32_t stageMax_ = 0;
    std::int32_t type_ = TYPE_MAIN;
    std::vector<std::shared_ptr<TestSelectListMC>> listLetters;
    ListTouch touch_;
};

} // namespace game
