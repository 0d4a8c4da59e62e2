/*
 * Fills a masked container with one row per story, lets a scroller move it and turns a row's
 * report into the chosen story in Pro. init() and init2() share build(), which first takes down
 * any earlier list. play_loop() steps the scroller, then looks for a report and asks touch_
 * whether the release was a tap.
 */
#include "game/debug/TestSelectPop.h"

#include <string>

#include "game/data/Pro.h"
#include "game/debug/TestSelectListMC.h"
#include "game/shell/Main.h"
#include "game/util/MyScroll.h"

namespace game {

TestSelectPop::TestSelectPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    dialogMC = child<rt::Container>("mc_dialog");
    listMask = dialogMC ? dialogMC->child<rt::Container>("mc_mask") : nullptr;
    listContainer = dialogMC ? dialogMC->child<rt::Container>("mc_container") : nullptr;
    if (!dialogMC || !listMask || !listContainer) logError("TestSelectPop() @ mc_dialog, mc_mask or mc_container is missing");
    // Shown and hidden by its owner alone, never by an opening.
    setX(0);
    setVisible(true);
}

TestSelectPop::~TestSelectPop() {
    // The scroller listens on the stage until it is released.
    if (listScroll) listScroll->_remove();
}

void TestSelectPop::init() { build(TYPE_MAIN); }
void TestSelectPop::init2() { build(TYPE_SUB); }

void TestSelectPop::build(std::int32_t type) {
    // Has to come before assign() below, which would otherwise drop the old rows without their
    // remove() and leave them in the container.
    releaseList();
    type_ = type;
    stageMax_ = type == TYPE_SUB ? SUB_LAST : MAIN_LAST;
    // One slot more than the last number makes a story number its own index. The main list has 16
    // slots, of which 0 to 3 stay null.
    listLetters.assign(static_cast<std::size_t>(stageMax_) + 1, nullptr);
    if (!listContainer) return;
    // Main row 4 sits at y 35 and row 15 at 35 + 11 * 80 = 915; side row 1 sits at 115.
    for (std::int32_t n = firstNo(); n <= stageMax_; ++n) {
        auto r = rt::make<TestSelectListMC>();
        listContainer->addChild(r);
        // The side list starts one row lower than the main list.
        r->setY(ROW_TOP + (type == TYPE_SUB ? n : n - MAIN_FIRST) * ROW_PITCH);
        r->setList(n, type);
        listLetters[static_cast<std::size_t>(n)] = r;
    }
    listScroll = MyScroll::create(listContainer);
    if (listMask) listContainer->setMask(listMask);
    listScroll->checkMySize();
    listScroll->_start();
    listScroll->play_loop();
    // Touches are followed only if a shared_ptr already owns the pop, so the list is to be built
    // after construction, not from within it.
    if (const auto self = weak_from_this().lock()) touch_.listen(self);
}

// A number inside the vector can still give null, such as 2 in the main list, so callers check the
// result.
std::shared_ptr<TestSelectListMC> TestSelectPop::row(std::int32_t stageNo) const {
    if (stageNo < 0 || static_cast<std::size_t>(stageNo) >= listLetters.size()) return nullptr;
    return listLetters[static_cast<std::size_t>(stageNo)];
}

void TestSelectPop::pick(std::int32_t stageNo) {
    if (const auto r = row(stageNo)) r->notifyParentDetailOpen = stageNo;
}

void TestSelectPop::play_loop() {
    // While the pop's own timeline plays, the scroller is not stepped and a report simply waits in
    // its row.
    if (isPlaying()) return;
    if (listScroll) listScroll->play_loop();
    // The search runs upward, so of two waiting reports the lower number is handled now and the
    // other keeps its value for the next tick.
    for (std::int32_t n = firstNo(); n <= stageMax_; ++n) {
        const auto& r = listLetters[static_cast<std::size_t>(n)];
        if (!r || r->notifyParentDetailOpen <= 0) continue;
        if (touch_.wasTap(listScroll.get())) {
            if (Main* m = Main::getInstance(); m && m->pro) {
                m->pro->testScenarioNo = n;
                m->pro->testScenarioType = type_;
            }
            // The previous choice is not remembered here, so each row's frame is set anew.
            for (std::int32_t k = firstNo(); k <= stageMax_; ++k) {
                if (const auto& other = listLetters[static_cast<std::size_t>(k)]) other->changeWaku(k == n);
            }
        }
        // Cleared even if the release was no tap; otherwise the same report would be tested again
        // on the next tick.
        r->notifyParentDetailOpen = 0;
        break;
    }
}

// Also works when no list was built, which is why build() can call it the first time.
void TestSelectPop::releaseList() {
    touch_.clear();
    for (auto& r : listLetters) {
        if (r) r->remove();
        r.reset();
    }
    listLetters.clear();
    if (listContainer) listContainer->setMask(nullptr);
    if (listScroll) {
        listScroll->_stop();
        listScroll->_remove();
        listScroll.reset();
    }
}

void TestSelectPop::remove() {
    // Runs while listContainer is still set, as releaseList() needs it to take off the mask.
    releaseList();
    listMask.reset();
    listContainer.reset();
    BasePop::remove();
}

} // namespace game
