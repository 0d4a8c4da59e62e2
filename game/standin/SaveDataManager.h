#pragma once
// Stand-in until the save-data model lands: what start-up and the scenes' interruption call.
#include <cstdint>

namespace game {

class SaveDataManager {
public:
    SaveDataManager() = default;

    // Writes the defaults unless the store's "ini" is 1 (the stand-in only marks the store).
    void createSaveData();
    void loadStatData();
    void addToPlayData() {}
    // "chudanTime" = now in wall-clock milliseconds, without a flush.
    void chudanTime();

    std::int32_t money() const { return money_; }
    bool created() const { return created_; }
    bool loaded() const { return loaded_; }

private:
    std::int32_t money_ = 0;
    bool created_ = false;
    bool loaded_ = false;
};

} // namespace game
