#pragma once
// PNG-ready captures of the stage (--screenshot, tests).
#include <memory>

namespace rt {

class Picture;
class Renderer;
class Stage;

// The whole stage at its logical size (640 x 1120).
std::shared_ptr<Picture> screenshot(const Stage& stage);
// The same through a renderer that lives on (its caches survive between shots).
std::shared_ptr<Picture> screenshot(Renderer& renderer, const Stage& stage);

} // namespace rt
