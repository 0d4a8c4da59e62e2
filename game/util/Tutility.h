#pragma once
// The game's display helpers: the input lock (toEnabled), stopping and playing whole clip
// trees, snapshots of clips as pictures, a filled sector, numbers with thousands separators
// and pictures saved as PNG files in application storage.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {
class Clip;
class Container;
class Node;
class Picture;
} // namespace rt

namespace game {

class Main;

class Tutility {
public:
    static constexpr std::int32_t COMMA_DIVISORS[3] = {1000, 1000000, 1000000000};

    // Both input flags of the clip: false locks it and everything inside it, true unlocks
    // both. A missing clip: nothing to do.
    static void toEnabled(const std::shared_ptr<rt::Node>& clip, bool enabled);
    // Every timeline in the subtree, depth-first, plain containers included.
    static void _stopAllMovieClips(rt::Node& container);
    static void _playAllMovieClips(rt::Node& container);

    // For each direct child: a kept clip only stops its children taking input, any other
    // clip takes none at all, a text field stops taking input; other children stay as they are.
    static void mcExceptAllMouseEnaChildFalse(rt::Container& clip, const std::vector<std::shared_ptr<rt::Node>>& keep = {});

    // A transparent snapshot of the rectangle (x, y, width, height) of the clip's own space,
    // scaled and smoothed: width x scale by height x scale pixels (truncated). None, with a
    // logged error, for a size no picture can have.
    static std::shared_ptr<rt::Picture> mcToBitmapData(const rt::Node& clip, double x, double y, double width,
                                                       double height, double scale = 1);
    // A transparent copy scaled and smoothed; none for a size no picture can have.
    static std::shared_ptr<rt::Picture> bitmapDataResize(const rt::Picture& picture, double scale);

    // Evenly drawn from min to max inclusive.
    static std::int32_t getRandom(std::int32_t min, std::int32_t max);
    // A debugging aid that reports nothing.
    static void checkPlaying(const rt::Node& container);
    static void garbageCollectChecker() {}
    // The next frame, stopped; after the last frame, frame 1.
    static void mcNextFrame(rt::Clip& clip);

    // Writes the picture as "<prefix>_<n>.png" in application storage, sets element n of the
    // stored list "stageBitmapDataNo" to n (made when missing) and flushes the store. False,
    // with a logged error, when the file could not be written; the store is then untouched.
    static bool bitmapDataSave(Main& main, const rt::Picture& picture, std::int32_t n);
    // Deletes that file when it exists, removes element n of "album_maisu" and flushes.
    static void bitmapDataDelete(Main& main, std::int32_t n);
    // The file bitmapDataSave writes; empty when application storage is unknown.
    static std::string bitmapDataPath(const Main& main, std::int32_t n);

    // "," between groups of three digits; negative numbers get none.
    static std::string getCommaString(std::int32_t n);

    struct Line {
        std::uint32_t color = 0;
        double thickness = 0; // 0: no outline
    };
    struct Fill {
        std::uint32_t color = 0;
        std::int32_t opacity = 1;
    };
    // Clears the clip's drawing and draws a filled sector; angles in degrees from the positive
    // x axis, clockwise on screen; arcs in quadratic pieces of at most 2 degrees.
    static void ougiCircle(rt::Container& clip, double centerX, double centerY, double radius, double startAngle,
                           double sweepAngle, const Line& line, const Fill& fill);

    // Tints towards a colour ("0xRRGGBB" or decimal; unreadable text is 0) by the lightness,
    // replacing the colour adjustment; the opacity becomes full.
    static void changeColor(rt::Node& clip, std::string_view color, double lightness);
};

} // namespace game
