#pragma once
// Colour-adjusted copies of pictures, so that many clips tinted the same way share one copy
// and nothing is recomputed per frame. Bounded (least recently used go first); holds the
// source pictures weakly and drops copies of pictures that died or changed.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "runtime/display/ColorAdjust.h"
#include "runtime/render/CairoHandles.h"

namespace rt {

class Picture;

class AdjustedPictureCache {
public:
    explicit AdjustedPictureCache(std::size_t maxEntries = 256, std::size_t maxBytes = std::size_t(64) << 20);

    // The picture with `adjust` applied, as a premultiplied ARGB32 surface owned by the cache
    // (valid until the next call). None for an empty picture.
    cairo_surface_t* get(const std::shared_ptr<Picture>& picture, const ColorAdjust& adjust);
    // Drops the copies whose picture is gone.
    void sweep();

    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    // How many copies were computed since the cache was made (tests and benchmarks).
    std::uint64_t builds() const { return builds_; }

private:
    struct Key {
        const Picture* picture;
        ColorAdjust adjust;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        std::weak_ptr<Picture> source;
        std::uint64_t version;
        SurfacePtr surface;
        std::size_t bytes;
    };
    using List = std::list<Entry>;

    void erase(List::iterator it);
    void trim();

    std::size_t maxEntries_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::uint64_t builds_ = 0;
    List entries_; // most recently used first
    std::unordered_map<Key, List::iterator, KeyHash> index_;
};

} // namespace rt
