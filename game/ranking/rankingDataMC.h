#pragma once
// One row of a ranking list: a place and a shop name, in the player's look or a rival's. In the
// day result's climb a row the player passes slides one list step down and shows the next place.
//
// Children: `mc_playerUI` and `mc_tatenUI`, each with `text_number` and `text_rankingName`.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class TextField;
}

namespace game {

class rankingDataMC : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "rankingDataMC";
    // Rows stand this far apart in both lists.
    static constexpr double ROW_GAP = 15;
    static constexpr double SLIDE_STEP = 10;
    static constexpr std::string_view SHOP_NAME = "ねこの食堂";

    rankingDataMC();

    // Shows place `_rankingNo`; a rival's row names the rival of data place `_rankingNo - diff`.
    // The row's position now is where its slide starts from.
    void shopDataSet(std::int32_t _rankingNo, bool playerFlg, std::int32_t diff = 0);
    void slideAnimFlg() { slideFlg_ = 1; }
    // One frame of the slide; true while the row is not moving (also on the frame it arrives).
    // With `flg` it arrives at once.
    bool slideAnim(bool flg = false);
    bool sizeUpAnim() { return true; }
    bool sizeDownAnim() { return true; }
    void remove();

    // Writes a place into the shown look without changing the row's own place.
    void showPlace(std::int32_t place);
    std::int32_t rankingNo() const { return rankingNo_; }
    bool isSliding() const { return slideFlg_ != 0; }
    std::int32_t animEnd = 0;

private:
    void arrive();
    std::shared_ptr<rt::TextField> numberText() const;

    std::shared_ptr<rt::Container> playerUI_;
    std::shared_ptr<rt::Container> tatenUI_;
    bool player_ = false;
    std::int32_t rankingNo_ = 0;
    double baseX_ = 0;
    double baseY_ = 0;
    std::int32_t slideFlg_ = 0;
};

} // namespace game
