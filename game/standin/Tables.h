#pragma once
// Stand-in until the data tables land: keeps each data file's text by its file name.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

class Tables {
public:
    Tables() = default;

    void setTextData(const std::string& fileName, const std::string& fileText);
    // Copies the save model's money, as held in memory, into the displayed money.
    void loadSaveData();
    std::int32_t getNowMoney() const { return nowMoney_; }
    void setMoney(std::int32_t money) { nowMoney_ = money; }

    // The text stored under a file name, or none.
    const std::string* textData(std::string_view fileName) const;
    std::size_t fileCount() const { return texts_.size(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::int32_t nowMoney_ = 0;
};

} // namespace game
