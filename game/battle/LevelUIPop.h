#pragma once
// The cat's level and experience bar of the hunt: the level, a fill for the progress within
// the level, the points still needed for the next one and, after a win, the points won. A win
// animates the gain level by level (a full bar, the badge and its sound for every level
// gained), then grows the fill to the new share; animEndFlg tells the victory when it has
// ended. It takes no input and has no clock: the scene steps it every frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BasePop.h"

namespace rt {
class TextField;
}

namespace game {

class LevelUIPop : public BasePop {
public:
    static constexpr std::string_view CLASS_NAME = "LevelUIPop";
    static constexpr int OPEN_END_FRAME = 11;
    static constexpr int FRAME_END_FRAME = 18;
    // Where the fill's left end stays, in the dialog.
    static constexpr double FILL_LEFT = -128;
    static constexpr std::uint32_t SEGMENT_FRAMES = 30;

    LevelUIPop();

    void Init();
    void popOpen();
    void popClose() { closeCommon(); }
    void getExpUI();
    // Starts the gain animation once; ignored until the next popOpen.
    void plusLevelPoint();
    void play_loop() override;
    // The level count from the saved level, keeping only the numbers.
    void DebuglevelUp();

    // The frames of one segment when n levels are gained (30 with none).
    static std::uint32_t segmentFrames(std::int32_t levelsGained);

    std::int32_t animEndFlg = 0;

    // --- what tests read ---------------------------------------------------------------------
    std::int32_t levelNum() const { return levelNum_; }
    std::int32_t percent() const { return percent_; }
    std::int32_t percentOld() const { return percentOld_; }
    std::int32_t expNum() const { return expNum_; }
    std::int32_t needLevelPoint() const { return needLevelPoint_; }
    std::uint32_t totalFrame() const { return totalFrame_; }
    std::int32_t levelUpNumMax() const { return levelUpNumMax_; }
    std::int32_t flg() const { return flg_; }
    double fillWidth() const { return fillWidth_; }
    double fullWidth() const { return fullWidth_; }
    std::string levelText() const;
    std::string remainingText() const;
    std::string gainText() const;
    const std::shared_ptr<rt::Clip>& badge() const { return levelUpUI_; }
    const std::shared_ptr<rt::Clip>& gainBox() const { return getExp_; }
    const std::shared_ptr<rt::Node>& fillMask() const { return barMask_; }

private:
    std::int32_t nextPoint(std::int32_t level) const;
    // The span of a level, or 0 (logged) for a span the data make empty or negative.
    std::int32_t span(std::int32_t level) const;
    std::int32_t savedPoints() const;
    std::int32_t countLevels(std::int32_t level);
    void compute(bool withFill);
    void setFill(double width);
    void setText(const std::shared_ptr<rt::TextField>& field, const std::string& text);

    std::shared_ptr<rt::TextField> levelText_, expText_, getExpText_;
    std::shared_ptr<rt::Node> barMask_;
    std::shared_ptr<rt::Clip> levelUpUI_, getExp_;
    double fullWidth_ = 0, maskScale_ = 1, fillWidth_ = 0;

    std::int32_t levelNum_ = 1;
    std::int32_t totalLevelPoint_ = 0;
    std::int32_t nextLevelPointMax_ = 0, prevLevelPointMax_ = 0;
    std::int32_t nowLevelPoint_ = 0, needLevelPoint_ = 0;
    std::int32_t percent_ = 0, percentOld_ = 0;
    std::int32_t expNum_ = 0, oldExpNum_ = 0;
    std::uint32_t nowFrame_ = 0, totalFrame_ = SEGMENT_FRAMES;
    std::int32_t levelUpNum_ = 1, levelUpNumMax_ = 0;
    std::int32_t flg_ = 0;
};

} // namespace game
