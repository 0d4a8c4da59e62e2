/*
 * Holds file texts by name and a displayed money amount that changes apart from the save model's.
 */
#include "game/standin/Tables.h"

#include "game/shell/Main.h"
#include "game/standin/SaveDataManager.h"

namespace game {

void Tables::setTextData(const std::string& fileName, const std::string& fileText) { texts_[fileName] = fileText; }

void Tables::loadSaveData() {
    const Main* main = Main::getInstance();
    if (main && main->saveDataManager) nowMoney_ = main->saveDataManager->money();
}

// The pointer refers into the map and stays valid as other files are added; storing the same name
// again changes the text behind it.
const std::string* Tables::textData(std::string_view fileName) const {
    const auto it = texts_.find(fileName);
    return it == texts_.end() ? nullptr : &it->second;
}

} // namespace game
