#pragma once
// Distances between points (the list screens tell a tap from a scroll with them), plus list
// and picture helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Value.h"
#include "runtime/Runtime.h"
#include "runtime/display/Geometry.h"

namespace rt {
class Container;
class Node;
class Picture;
class PictureNode;
} // namespace rt

namespace game {

class Utility {
public:
    // Straight-line distance between two points.
    static double _absXY(rt::Vec2 first, rt::Vec2 second);
    // |a - b|.
    static double _abs2pt(double a, double b);

    // The list screens' tap rule: a touch on a row is a tap only when the scroller is still,
    // the release lies less than MOVE_LENGTH pixels from the press and came less than
    // TIME_LENGTH ms after it.
    static constexpr double MOVE_LENGTH = 30;
    static constexpr double TIME_LENGTH = 500;
    static bool isListTap(bool scrollerMoving, rt::Vec2 press, rt::Vec2 release, double pressMs, double releaseMs);

    // The integer part (truncated) with thousands separators, then "." and the digits behind
    // the point of the number's plain text when it has any: 1000 -> "1,000", 0.25 -> "0.25".
    // Numbers between -1 and 0 keep their sign ("-0.5").
    static std::string numberFormat_precise(double number);

    // Re-stacks the listed children of `container` so that a larger y is drawn in front; their
    // stacking positions are kept as a set and handed out by ascending y. Nodes that are not
    // children of the container are left out.
    static void sortY(const std::vector<std::shared_ptr<rt::Node>>& children, rt::Container& container);

    // A table (list of rows) turned a quarter clockwise / anticlockwise, elements as 32-bit
    // integers. The first row's length is the column count: longer rows are cut, shorter rows
    // read 0 where they end. The input is not changed.
    static Value around2dArray(const Value& table);
    static Value around2dArrayReverse(const Value& table);

    // Cuts a picture into columns x rows smoothed pieces (width / columns by height / rows
    // pixels, truncated), row by row from the top left, each placed at its offset in the
    // source. Nothing when a piece would be smaller than one pixel.
    static std::vector<std::shared_ptr<rt::PictureNode>> bitmapSlicer(const std::shared_ptr<rt::Picture>& picture,
                                                                      int columns = 4, int rows = 4);
    // Draws the object at its own origin into a transparent width x height picture, then cuts
    // it as bitmapSlicer. Nothing (with a logged error) for a size no picture can have.
    static std::vector<std::shared_ptr<rt::PictureNode>> mcSlicer(const rt::Node& object, double width, double height,
                                                                  int columns = 4, int rows = 4);

    // A list of the elements 0 to size - 1 of any indexable sequence.
    template <class Sequence>
    static auto toArray(const Sequence& sequence) {
        std::vector<std::decay_t<decltype(sequence[0])>> out;
        out.reserve(sequence.size());
        for (std::size_t i = 0; i < sequence.size(); ++i) out.push_back(sequence[i]);
        return out;
    }

    // A random permutation drawn from the runtime's random source; the input is not changed.
    template <class T>
    static std::vector<T> shuffle(const std::vector<T>& list) {
        std::vector<T> work = list;
        std::vector<T> out;
        out.reserve(work.size());
        while (!work.empty()) {
            auto i = static_cast<std::size_t>(rt::Runtime::current().random().next() * static_cast<double>(work.size()));
            if (i >= work.size()) i = work.size() - 1;
            out.push_back(std::move(work[i]));
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return out;
    }

    // A deep copy of a plain data value.
    static Value clone(const Value& value) { return value; }

    // The integer part of log10(|value|) plus 1: the digit count of the integer part, and 1
    // for everything below 10 (0 and fractions included).
    static std::uint32_t getDigit(double value);
};

} // namespace game
