#pragma once
// The progress bar every book tab carries: a caption picture, the count "n/m" and a mask whose
// width reveals n / m of the bar.
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"

namespace rt {
class PictureNode;
class TextField;
} // namespace rt

namespace game {

class ProgressUi : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "ProgressUi";

    ProgressUi();

    // Takes no input itself, remembers the bar's full width.
    void init();
    // The caption "BMP_PROGRESS_" + tab.
    void changeProgressName(std::int32_t tabNo);
    void updateProgress(std::int32_t currenScore, std::int32_t maxScore);
    void remove();

    const std::shared_ptr<rt::TextField>& countText() const { return num_; }
    const std::shared_ptr<rt::Container>& barMask() const { return mask_; }
    const std::shared_ptr<rt::PictureNode>& caption() const { return caption_; }
    double fullWidth() const { return fullWidth_; }

private:
    std::shared_ptr<rt::Container> name_, mask_;
    std::shared_ptr<rt::TextField> num_;
    std::shared_ptr<rt::Node> bar_;
    std::shared_ptr<rt::PictureNode> caption_;
    double fullWidth_ = 0;
};

} // namespace game
