/*
 * Allocates a picture of the stage's logical size and has a renderer draw the stage into it;
 * without a caller's renderer, a temporary one serves the single shot.
 */
#include "runtime/render/Screenshot.h"

#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

std::shared_ptr<Picture> screenshot(Renderer& renderer, const Stage& stage) {
    auto shot = Picture::create(stage.stageWidth(), stage.stageHeight(), false, 0xFF000000u);
    renderer.renderStage(stage, *shot);
    return shot;
}

std::shared_ptr<Picture> screenshot(const Stage& stage) {
    Renderer renderer;
    return screenshot(renderer, stage);
}

} // namespace rt
