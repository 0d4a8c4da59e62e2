/*
 * Builds recoloured copies of pictures on demand and keeps them in a list ordered by use, with a
 * hash index of iterators into that list. get() looks up the picture's address and adjustment,
 * checks a hit against the live picture and its version, and otherwise builds a copy, inserts it
 * at the front and trims from the back. List, index and byte total must change together, so
 * removals go through erase().
 */
#include "runtime/render/AdjustedPictureCache.h"

#include <functional>

#include "runtime/display/Picture.h"

namespace rt {

namespace {

SurfacePtr buildAdjusted(const Picture& picture, const ColorAdjust& adjust) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width(), picture.height()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(s.get());
    unsigned char* out = cairo_image_surface_get_data(s.get());
    const int outStride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint32_t* src = picture.data() + std::size_t(y) * picture.width();
        auto* dst = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * outStride);
        for (int x = 0; x < picture.width(); ++x) {
            // Pictures hold premultiplied pixels while the adjustment works on straight colours,
            // hence the round trip. An opaque picture stays opaque whatever the adjustment does to
            // alpha: 0x80FF0000 becomes 0xFFFF0000.
            std::uint32_t v = adjust.apply(unpremultiply(src[x]));
            if (!picture.transparent()) v |= 0xFF000000u;
            dst[x] = premultiply(v);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

} // namespace

AdjustedPictureCache::AdjustedPictureCache(std::size_t maxEntries, std::size_t maxBytes)
    : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

std::size_t AdjustedPictureCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.picture);
    const double parts[8] = {k.adjust.redMul, k.adjust.greenMul, k.adjust.blueMul, k.adjust.alphaMul,
                             k.adjust.redOff, k.adjust.greenOff, k.adjust.blueOff, k.adjust.alphaOff};
    for (double d : parts) h = h * 1099511628211ull ^ std::hash<double>{}(d);
    return h;
}

void AdjustedPictureCache::erase(List::iterator it) {
    bytes_ -= it->bytes;
    // The index entry goes first, since its key is read from the list node that the next line
    // frees.
    index_.erase(it->key);
    entries_.erase(it);
}

cairo_surface_t* AdjustedPictureCache::get(const std::shared_ptr<Picture>& picture, const ColorAdjust& adjust) {
    if (!picture) return nullptr;
    const Key key{picture.get(), adjust};
    if (const auto found = index_.find(key); found != index_.end()) {
        const auto it = found->second;
        // Same address, but a picture that died and another made in its place is not ours.
        if (it->source.lock() == picture && it->version == picture->version()) {
            // Splicing moves the node without invalidating its iterator, so the index needs no
            // update.
            entries_.splice(entries_.begin(), entries_, it);
            return it->surface.get();
        }
        erase(it);
    }
    SurfacePtr surface = buildAdjusted(*picture, adjust);
    if (!surface) return nullptr;
    ++builds_;
    // The cast comes first so that the product is computed in size_t, not int; 100 by 50 pixels
    // count as 20000 bytes.
    const std::size_t bytes = std::size_t(picture->width()) * picture->height() * 4;
    entries_.push_front({key, picture, picture->version(), std::move(surface), bytes});
    index_.emplace(key, entries_.begin());
    bytes_ += bytes;
    trim();
    return entries_.front().surface.get();
}

void AdjustedPictureCache::trim() {
    // The newest entry stays even when it alone is over the byte budget: it is in use.
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || bytes_ > maxBytes_)) erase(std::prev(entries_.end()));
}

void AdjustedPictureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken before erase(), which invalidates the current iterator.
        const auto next = std::next(it);
        if (it->source.expired()) erase(it);
        it = next;
    }
}

} // namespace rt
