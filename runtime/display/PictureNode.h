/*
 * Puts a shared picture into the display tree. Bounds and hit tests are both taken from the
 * current picture's rectangle, which starts at 0,0 in local coordinates, so replacing the picture
 * changes both at once. Without a picture the bounds are empty and nothing is hit.
 */
#pragma once
#include <memory>

#include "runtime/display/Node.h"
#include "runtime/display/Picture.h"

namespace rt {

// Shows a shared Picture. Freeing the picture here drops this node's reference only.
class PictureNode : public Node {
public:
    PictureNode() = default;
    explicit PictureNode(std::shared_ptr<Picture> picture, bool smoothing = false)
        : picture_(std::move(picture)), smoothing_(smoothing) {}

    NodeKind kind() const override { return NodeKind::Picture; }
    const std::shared_ptr<Picture>& picture() const { return picture_; }
    void setPicture(std::shared_ptr<Picture> picture) { picture_ = std::move(picture); }
    void freePicture() { picture_.reset(); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool on) { smoothing_ = on; }
    bool pixelSnapping = false; // stored only

    Rect contentBounds() const override { return picture_ ? picture_->rect() : Rect{}; }
    // Tests the rectangle only; a transparent pixel inside it still counts as a hit.
    bool hitContent(Vec2 local) const override { return picture_ && picture_->rect().contains(local); }

private:
    std::shared_ptr<Picture> picture_;
    bool smoothing_ = false;
};

} // namespace rt
