#pragma once
// The cache of library pictures: each picture is made once per name and scale, kept for the
// whole run and handed to every caller as the same shared picture (callers show it, never
// change it). Also makes the grey and one-colour silhouette variants.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rt {
class Picture;
}

namespace game {

class Main;

class BitmapDataMaster {
public:
    static constexpr std::string_view VERSION = "1.0.0";

    explicit BitmapDataMaster(Main& main) : main_(&main) {}
    Main& main() const { return *main_; }

    // The picture of the library picture symbol `tag` at `scale`, or none. A name that the
    // library lacks (the empty one included) gives none and is looked up again next time, so
    // getGameBmp("") blanks a picture node.
    std::shared_ptr<rt::Picture> getGameBmp(const std::string& tag, double scale = 1);
    // The full size of `tag`'s picture, without drawing it where the library can tell; none for a
    // name the library lacks.
    std::optional<std::pair<int, int>> getGameBmpSize(const std::string& tag);
    // `tag`'s picture at `scale` (below 1), drawn at that size rather than scaled down from the
    // full picture: each side the full side times the scale, rounded up. Cached on its own.
    std::shared_ptr<rt::Picture> getGameBmpDrawnAt(const std::string& tag, double scale);
    // The grey variant of getGameBmp(tag, scale), cached on its own.
    std::shared_ptr<rt::Picture> getGameBmpColorFilter(const std::string& tag, double scale = 1);
    // getGameBmp(tag, scale) with every visible pixel in `color` (0xRRGGBB), alpha kept.
    std::shared_ptr<rt::Picture> getGameBmpSilhouette(const std::string& tag, std::uint32_t color,
                                                      double scale = 1);

    // A smoothed copy scaled to width * ws by height * hs, each rounded up (Picture::scaledSide);
    // `src` itself when both scales are 1. None (logged) for no source or a size no picture can have.
    static std::shared_ptr<rt::Picture> resizeBitmap(const std::shared_ptr<rt::Picture>& src, double ws, double hs);
    // A copy whose visible pixels take the truncated mean of their red, green and blue.
    static std::shared_ptr<rt::Picture> glayFilter(const std::shared_ptr<rt::Picture>& src);
    // A copy whose visible pixels take `color` (0xRRGGBB) brightened or darkened by `lightness`
    // (-1 black .. 0 the colour .. 1 white, the game's lightness rule), alpha kept.
    static std::shared_ptr<rt::Picture> colorFilter(const std::shared_ptr<rt::Picture>& src, std::uint32_t color,
                                                    double lightness);

private:
    static std::string sizeKey(const std::string& tag, double scale);
    std::shared_ptr<rt::Picture> cached(const std::string& key) const;

    Main* main_;
    // Entries are never removed; an entry holding none counts as missing.
    std::map<std::string, std::shared_ptr<rt::Picture>, std::less<>> cache_;
};

} // namespace game
