/*
 * Builds pictures from the library symbols and keeps them in one map, keyed by name, scale and
 * variant. The grey and silhouette variants start from getGameBmp, so asking for one also caches
 * the plain picture at that scale. A failed build is stored as null, which the lookup treats as a
 * miss, so the next call tries again. The static helpers work on a given picture and leave the
 * cache alone.
 */
#include "game/shell/BitmapDataMaster.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "game/shell/Log.h"
#include "runtime/Runtime.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Timeline.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/Numbers.h"

namespace game {

namespace {

constexpr std::string_view kClass = "BitmapDataMaster";

} // namespace

// The scale enters the key as a percentage: 0.5 is formatted as the number 50. Variants append
// their own suffix to this key.
std::string BitmapDataMaster::sizeKey(const std::string& tag, double scale) {
    return tag + "_SIZE_" + rt::formatNumber(scale * 100);
}

// Null means either no entry or an entry whose last build failed; callers build again in both
// cases.
std::shared_ptr<rt::Picture> BitmapDataMaster::cached(const std::string& key) const {
    const auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : it->second;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::getGameBmp(const std::string& tag, double scale) {
    const std::string key = sizeKey(tag, scale);
    if (auto hit = cached(key)) return hit;
    std::shared_ptr<rt::Picture> made;
    try {
        const rt::Runtime* runtime = rt::Runtime::currentOrNull();
        const rt::SymbolSource* library = runtime ? runtime->findService<rt::SymbolSource>() : nullptr;
        // The library logs an unknown name itself; an empty name never reaches it.
        auto picture = (library && !tag.empty()) ? library->createPicture(tag) : nullptr;
        // At scale 1 the library's picture is cached as it is, without a copy.
        if (picture) made = scale == 1 ? picture : resizeBitmap(picture, scale, scale);
    } catch (const std::exception& e) {
        Log::logError(kClass, "getGameBmp() @ " + tag + ": " + e.what());
        made = nullptr;
    }
    // Assignment rather than insertion, so a later success replaces a stored null.
    cache_[key] = made;
    return made;
}

namespace {

const rt::ClipLibrary* clipLibrary() {
    const rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->findService<rt::ClipLibrary>() : nullptr;
}

} // namespace

// Without a clip library the size comes from the full picture, which is then built and cached as a
// side effect.
std::optional<std::pair<int, int>> BitmapDataMaster::getGameBmpSize(const std::string& tag) {
    if (tag.empty()) return std::nullopt;
    if (const rt::ClipLibrary* library = clipLibrary()) return library->pictureSize(tag);
    const auto full = getGameBmp(tag);
    if (!full) return std::nullopt;
    return std::pair{full->width(), full->height()};
}

std::shared_ptr<rt::Picture> BitmapDataMaster::getGameBmpDrawnAt(const std::string& tag, double scale) {
    // Written as a negation so that NaN also lands here. A scale of 1 or more gives the full-size
    // picture, not an enlarged one: 1.5 returns the same picture as 1.
    if (!(scale > 0 && scale < 1)) return getGameBmp(tag);
    // The suffix keeps this picture apart from the one getGameBmp scales down for the same name
    // and scale.
    const std::string key = sizeKey(tag, scale) + "_DRAWN";
    if (auto hit = cached(key)) return hit;
    std::shared_ptr<rt::Picture> made;
    try {
        if (const rt::ClipLibrary* library = clipLibrary()) {
            if (!tag.empty()) made = library->createPictureScaled(tag, scale);
        } else {
            made = getGameBmp(tag, scale);
        }
    } catch (const std::exception& e) {
        Log::logError(kClass, "getGameBmpDrawnAt() @ " + tag + ": " + e.what());
        made = nullptr;
    }
    cache_[key] = made;
    return made;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::getGameBmpColorFilter(const std::string& tag, double scale) {
    const std::string key = sizeKey(tag, scale) + "_COLOR_FILTER_GLAY";
    if (auto hit = cached(key)) return hit;
    // The filter passes null through, so an unknown name needs no check here.
    auto made = glayFilter(getGameBmp(tag, scale));
    cache_[key] = made;
    return made;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::getGameBmpSilhouette(const std::string& tag, std::uint32_t color,
                                                                    double scale) {
    // The colour is written in decimal, so 0xFF0000 adds 16711680 to the key.
    const std::string key = sizeKey(tag, scale) + "_COLOR_SILHOUETTE_" + std::to_string(color);
    if (auto hit = cached(key)) return hit;
    std::shared_ptr<rt::Picture> made;
    if (const auto base = getGameBmp(tag, scale)) {
        // The base is shared with every caller of getGameBmp, so the paint must go on a clone.
        made = base->clone();
        rt::ColorAdjust paint;
        // With the multipliers at 0 the source colour drops out and the offsets alone decide the
        // result: 0x3366CC gives 51, 102, 204.
        paint.redMul = paint.greenMul = paint.blueMul = 0;
        paint.redOff = (color >> 16) & 0xFF;
        paint.greenOff = (color >> 8) & 0xFF;
        paint.blueOff = color & 0xFF;
        made->applyColorAdjust(made->rect(), paint); // alpha-0 pixels stay empty
    }
    cache_[key] = made;
    return made;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::resizeBitmap(const std::shared_ptr<rt::Picture>& src, double ws,
                                                            double hs) {
    if (!src) {
        Log::logError(kClass, "resizeBitmap() @ no picture");
        return nullptr;
    }
    // No copy is made here, so changing the result would change the source.
    if (ws == 1 && hs == 1) return src;
    const int width = rt::Picture::scaledSide(src->width(), ws);
    const int height = rt::Picture::scaledSide(src->height(), hs);
    if (width == 0 || height == 0) {
        Log::logError(kClass, "resizeBitmap() @ scale " + rt::formatNumber(ws) + " x " + rt::formatNumber(hs) +
                                  " of " + std::to_string(src->width()) + "x" + std::to_string(src->height()) +
                                  " gives no picture");
        return nullptr;
    }
    // The canvas starts fully transparent, so the see-through parts of the source stay see-through
    // after the draw.
    auto scaled = rt::Picture::create(width, height, true, 0x00FFFFFFu);
    scaled->draw(*src, rt::Matrix::scaling(ws, hs), nullptr, nullptr, true);
    return scaled;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::glayFilter(const std::shared_ptr<rt::Picture>& src) {
    if (!src) return nullptr;
    auto grey = src->clone();
    for (int y = 0; y < grey->height(); ++y) {
        for (int x = 0; x < grey->width(); ++x) {
            const std::uint32_t p = grey->getPixel32(x, y);
            if ((p >> 24) == 0) continue;
            // Integer division truncates: 200, 100, 52 sum to 352 and give 117. Alpha is carried
            // over unchanged in the next line.
            const std::uint32_t mean = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            grey->setPixel32(x, y, (p & 0xFF000000u) | (mean << 16) | (mean << 8) | mean);
        }
    }
    return grey;
}

std::shared_ptr<rt::Picture> BitmapDataMaster::colorFilter(const std::shared_ptr<rt::Picture>& src,
                                                           std::uint32_t color, double lightness) {
    if (!src) return nullptr;
    // std::clamp would hand NaN straight back, so it is turned into 0, the plain colour, first.
    const double l = std::isnan(lightness) ? 0.0 : std::clamp(lightness, -1.0, 1.0);
    // Negative values scale towards 0 and positive ones blend towards 255: for a channel of 200,
    // -0.5 gives 100 and 0.5 gives 227.5.
    auto channel = [l](std::uint32_t c) { return l < 0 ? c * (1 + l) : c * (1 - l) + 255 * l; };
    rt::ColorAdjust paint;
    paint.redMul = paint.greenMul = paint.blueMul = 0;
    paint.redOff = channel((color >> 16) & 0xFF);
    paint.greenOff = channel((color >> 8) & 0xFF);
    paint.blueOff = channel(color & 0xFF);
    auto tinted = src->clone();
    tinted->applyColorAdjust(tinted->rect(), paint);
    return tinted;
}

} // namespace game
