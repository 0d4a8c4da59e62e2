#pragma once
// One tab of the ingredient book: the discovered ingredients of one type in ascending number.
// Stocked ingredients are marked discovered on the way (in the store's data, not flushed). The
// rows are made at the first fill and refilled later; a fill that lists more adds the rows it
// lacks, one that lists fewer hides the rest.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/book/BookTab.h"

namespace rt {
class PictureNode;
}

namespace game {

class IllustratedMC;

class tabListMC : public BookTab {
public:
    static constexpr std::string_view CLASS_NAME = "tabListMC";
    static constexpr std::int32_t ITEM_MAX = 53;
    // Neighbouring rows overlap by this much.
    static constexpr double ROW_OVERLAP = 16;

    tabListMC();

    void tabInit(std::int32_t tabNum);
    void TabActive(std::int32_t tabNum, bool openFlg);
    void play_loop();

    std::int32_t stat = 0;
    std::int32_t itemNumMax = 0;

    // Rows 1 to itemNumMax.
    std::shared_ptr<IllustratedMC> row(std::int32_t k) const;
    const std::vector<std::int32_t>& listed() const { return listed_; }
    std::int32_t tabNo() const { return tabNum_; }
    const std::shared_ptr<rt::PictureNode>& framePicture() const { return framePicture_; }

private:
    using BookTab::tabInit;

    std::shared_ptr<rt::Container> tabFrame_;
    std::shared_ptr<rt::PictureNode> framePicture_;
    std::vector<std::shared_ptr<IllustratedMC>> rows_;
    std::vector<std::int32_t> listed_;
    std::int32_t tabNum_ = 0;
    bool firstFill_ = true;
    double lastRowHeight_ = 0;
};

} // namespace game
