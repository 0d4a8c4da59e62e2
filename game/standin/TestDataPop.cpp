#include "game/standin/TestDataPop.h"

#include "game/data/SaveDataManager.h"
#include "game/shell/Main.h"
#include "runtime/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Clipboard.h"

namespace game {

TestDataPop::TestDataPop() : StandInPop(CLASS_NAME) {
    // The close and copy buttons add their bit; the base's close handler would replace it.
    addButton("mc_closeButton", [this] { buttonFlg |= BIT_CLOSE; });
    addButton("mc_copyButton", [this] { buttonFlg |= BIT_COPY; });
}

void TestDataPop::startPop() {
    Main* m = Main::getInstance();
    text_ = "playTime=" + std::to_string(m && m->saveDataManager ? m->saveDataManager->_playTime : 0);
    if (auto text = textField("text_data")) text->setText(text_);
    openCommon();
}

void TestDataPop::copyTestDataText() {
    if (auto* clipboard = rt::Runtime::current().findService<rt::Clipboard>()) clipboard->set(text_);
}

} // namespace game
