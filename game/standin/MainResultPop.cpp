#include "game/standin/MainResultPop.h"

#include <string>

#include "game/data/Pro.h"
#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Numbers.h"

namespace game {

MainResultPop::MainResultPop() : StandInPop(CLASS_NAME) { addButton("mc_nextButton", BUTTON_NEXT); }

void MainResultPop::popOpen() {
    if (isDisp()) return;
    openCommon();
    book();
}

void MainResultPop::DebugResultDataSave() { book(); }

void MainResultPop::book() {
    Main* m = Main::getInstance();
    if (!m || !m->pro || !m->saveDataManager) return;
    Pro& pro = *m->pro;
    SaveDataManager& save = *m->saveDataManager;
    const std::int64_t total = static_cast<std::int64_t>(pro.revenue.value()) + pro.tapGuestRevenue.value();
    pro.dayCount = save.dayCount();
    save.SetdayCount();
    save.setMoney(total);
    pro.yesterdayRevenue = save.yesterdayRevenue();
    save.setYesterdayRevenue(rt::clampToInt32(total));
    save.setRevenueALL(total);
    pro.rankingNum = save.getRankingNum();
    save.dayDataSave();
    if (m->dataTable) m->dataTable->loadSaveData();
    if (auto text = textField("text_result"))
        text->setText(std::to_string(pro.revenue.value()) + " + " + std::to_string(pro.tapGuestRevenue.value()));
}

void MainResultPop::onButton(std::int32_t code) {
    if (code == BUTTON_NEXT) notifyParentNext = 1;
}

} // namespace game
