/*
 * Refreshes the name and rank lines from the save data when called; a missing field is skipped,
 * and without save data both keep their text.
 */
#include "game/standin/ProfilePop.h"

#include <string>

#include "game/data/SaveDataManager.h"
#include "game/shell/Main.h"
#include "runtime/display/TextField.h"

namespace game {

void ProfilePop::ProfileUpdateData() {
    Main* m = Main::getInstance();
    if (!m || !m->saveDataManager) return;
    if (auto name = textField("text_name")) name->setText(m->saveDataManager->playerName());
    if (auto rank = textField("text_rank")) rank->setText(std::to_string(m->saveDataManager->getRankingNum()) + "位");
}

} // namespace game
