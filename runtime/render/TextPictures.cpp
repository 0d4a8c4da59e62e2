/*
 * Caches rendered text per owner, as a list of pictures that differ in look, transform, offset or
 * size. A request returns the match or paints a new surface at once on the calling thread. Owners
 * are held weakly, so the cache does not keep a text alive. Each frame must end with a sweep,
 * which advances the frame counter by which pictures age.
 */
#include "runtime/render/TextPictures.h"

#include <algorithm>

namespace rt {

std::optional<TextPictures::Shown> TextPictures::get(const std::shared_ptr<const void>& owner, const std::string& look,
                                                     const Matrix& m, const PixelRect& area,
                                                     const std::function<void(cairo_t*)>& paint) {
    // Checked before the map is touched, so a refused request leaves no entry behind.
    if (!owner || area.empty()) return std::nullopt;
    auto& places = entries_[owner.get()];
    // Another owner at the address of a dead one: none of its pictures are ours.
    if (!places.empty() && places.front().owner.lock() != owner) places.clear();
    // The transform relative to the picture's corner: equal for a text moved by whole pixels.
    const double fx = m.tx - area.x0, fy = m.ty - area.y0;
    const auto found = std::find_if(places.begin(), places.end(), [&](const Entry& e) {
        return e.look == look && e.a == m.a && e.b == m.b && e.c == m.c && e.d == m.d && e.fx == fx && e.fy == fy &&
               e.width == area.width() && e.height == area.height();
    });
    if (found != places.end()) {
        // Restarts the picture's age, so text shown in each frame outlasts the sweeps.
        found->usedFrame = frame_;
        return Shown{found->surface.get(), area};
    }
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width(), area.height()));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    {
        const CairoPtr cr(cairo_create(surface.get()));
        // Moves the area's corner to the surface's origin: with x0 at 40, a text at tx 42.5 is
        // painted at 2.5.
        const cairo_matrix_t cm = toCairo(Matrix::translation(-area.x0, -area.y0) * m);
        cairo_set_matrix(cr.get(), &cm);
        cairo_new_path(cr.get());
        paint(cr.get());
    }
    cairo_surface_flush(surface.get());
    ++builds_;
    if (places.size() >= kPlacesPerText) {
        places.erase(std::min_element(places.begin(), places.end(),
                                      [](const Entry& x, const Entry& y) { return x.usedFrame < y.usedFrame; }));
    }
    places.push_back(
        Entry{owner, look, m.a, m.b, m.c, m.d, fx, fy, area.width(), area.height(), std::move(surface), frame_});
    return Shown{places.back().surface.get(), area};
}

void TextPictures::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& places = it->second;
        // A picture last used in frame 10 survives the sweep of frame 57 (age 47) and goes in that
        // of frame 58 (age 48).
        std::erase_if(places, [&](const Entry& e) { return e.owner.expired() || frame_ - e.usedFrame >= kKeepFrames; });
        if (places.empty()) it = entries_.erase(it);
        else ++it;
    }
    // Advanced after the ages are checked, so pictures used in the frame now ending count as age
    // 0.
    ++frame_;
}

// Counts pictures, not owners: a text shown at three scales adds three.
std::size_t TextPictures::size() const {
    std::size_t n = 0;
    for (const auto& [owner, places] : entries_) n += places.size();
    return n;
}

} // namespace rt
