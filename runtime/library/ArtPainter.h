#pragma once
#include <functional>
#include <memory>

#include "runtime/display/Graphics.h"
#include "runtime/library/ArtItem.h"

namespace rt {

class Picture;

// Replays one art item as drawing commands. Pictures come from the caller (the library's
// caches); an item whose picture is missing draws nothing.
class ArtPainter {
public:
    using PictureLookup = std::function<std::shared_ptr<Picture>(const ArtItem&)>;
    static void paint(const ArtItem& item, Graphics& g, const PictureLookup& pictures);
};

} // namespace rt
