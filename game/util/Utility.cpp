/*
 * Tells taps from scrolls, formats numbers, re-stacks children by height on screen, turns tables
 * and cuts pictures into tiles. The functions are independent of one another except in two places:
 * the tap rule measures with _absXY, and mcSlicer renders an object to one picture and leaves the
 * cutting to bitmapSlicer. Nothing is kept between calls; only sortY changes an object it is
 * given.
 */
#include "game/util/Utility.h"

#include <algorithm>
#include <cmath>

#include "game/shell/Log.h"
#include "game/util/Str.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/system/Numbers.h"

namespace game {

double Utility::_absXY(rt::Vec2 first, rt::Vec2 second) {
    const double dx = first.x - second.x, dy = first.y - second.y;
    return std::sqrt(dx * dx + dy * dy);
}

double Utility::_abs2pt(double a, double b) { return std::abs(a - b); }

bool Utility::isListTap(bool scrollerMoving, rt::Vec2 press, rt::Vec2 release, double pressMs, double releaseMs) {
    // Both limits are exclusive: a release exactly 30 pixels away, or exactly 500 ms later, is no
    // tap.
    return !scrollerMoving && _absXY(press, release) < MOVE_LENGTH && releaseMs - pressMs < TIME_LENGTH;
}

std::string Utility::numberFormat_precise(double number) {
    if (!std::isfinite(number)) return rt::formatNumber(number);
    const double whole = std::trunc(number);
    // Only the integer part is grouped; the fraction is copied from the plain text, so 1234.5
    // becomes "1,234" plus ".5". Truncating -0.5 loses its sign, which the next line puts back.
    std::string out = whole == 0 ? "0" : Str::numberFormat(whole);
    if (whole == 0 && number < 0) out = "-0";
    const std::string plain = rt::formatNumber(number);
    if (const auto dot = plain.find('.'); dot != std::string::npos) out += plain.substr(dot);
    else if (out == "-0") out = "0";
    return out;
}

void Utility::sortY(const std::vector<std::shared_ptr<rt::Node>>& children, rt::Container& container) {
    std::vector<std::shared_ptr<rt::Node>> mine;
    std::vector<int> slots;
    for (const auto& c : children) {
        if (!c) continue;
        const int index = container.getChildIndex(c.get());
        // Duplicates are dropped so that mine and slots stay equally long and each slot is held by
        // one node.
        if (index < 0 || std::find(mine.begin(), mine.end(), c) != mine.end()) continue;
        mine.push_back(c);
        slots.push_back(index);
    }
    // With A at index 4 and y 10, and B at index 1 and y 20, the slots are 1 and 4: A moves to 1
    // and B to 4. Children with equal y keep their order in the passed list.
    std::sort(slots.begin(), slots.end());
    std::stable_sort(mine.begin(), mine.end(), [](const auto& a, const auto& b) { return a->y() < b->y(); });
    // Swaps among the listed children only: a move by index would shift the others.
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto occupant = container.getChildAt(slots[i]);
        if (occupant != mine[i]) container.swapChildren(occupant.get(), mine[i].get());
    }
}

namespace {

// The empty table is tested first because it has no row 0 to measure.
std::size_t columnCount(const Value& table) { return table.size() == 0 ? 0 : table.at(0).size(); }

Value intCell(const Value& table, std::size_t row, std::size_t column) {
    return Value(table.at(row).at(column).toInt());
}

} // namespace

Value Utility::around2dArray(const Value& table) {
    const Value copy = clone(table);
    const std::size_t rows = copy.size(), columns = columnCount(copy);
    Value out = Value::list();
    for (std::size_t c = 0; c < columns; ++c) {
        Value row = Value::list();
        // Reading each column from the bottom row up gives the clockwise turn: [[1,2],[3,4]]
        // becomes [[3,1],[4,2]].
        for (std::size_t r = rows; r-- > 0;) row.push(intCell(copy, r, c));
        out.push(std::move(row));
    }
    return out;
}

Value Utility::around2dArrayReverse(const Value& table) {
    const Value copy = clone(table);
    const std::size_t rows = copy.size(), columns = columnCount(copy);
    Value out = Value::list();
    for (std::size_t c = 0; c < columns; ++c) {
        Value row = Value::list();
        // Columns are taken from the right and rows from the top: [[1,2],[3,4]] becomes
        // [[2,4],[1,3]].
        for (std::size_t r = 0; r < rows; ++r) row.push(intCell(copy, r, columns - 1 - c));
        out.push(std::move(row));
    }
    return out;
}

std::vector<std::shared_ptr<rt::PictureNode>> Utility::bitmapSlicer(const std::shared_ptr<rt::Picture>& picture,
                                                                    int columns, int rows) {
    std::vector<std::shared_ptr<rt::PictureNode>> out;
    if (!picture || columns < 1 || rows < 1) return out;
    // Integer division drops the remainder: a picture 10 wide in 4 columns gives pieces 2 wide,
    // and its last 2 pixel columns appear in none.
    const int w = picture->width() / columns, h = picture->height() / rows;
    if (w < 1 || h < 1) return out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto piece = rt::Picture::create(w, h, true, 0x00FFFFFF);
            piece->copyPixels(*picture, rt::Rect{double(c * w), double(r * h), double(w), double(h)}, {0, 0});
            auto node = rt::make<rt::PictureNode>(std::move(piece), true);
            node->setPosition(c * w, r * h);
            out.push_back(std::move(node));
        }
    }
    return out;
}

std::vector<std::shared_ptr<rt::PictureNode>> Utility::mcSlicer(const rt::Node& object, double width, double height,
                                                                int columns, int rows) {
    const double w = std::trunc(width), h = std::trunc(height);
    // Written as a negation so that NaN fails too, and placed before the casts to int below.
    if (!(w >= 1 && w <= rt::Picture::kMaxSide && h >= 1 && h <= rt::Picture::kMaxSide)) {
        Log::logError("Utility", "mcSlicer() @ no picture of " + rt::formatNumber(width) + " x " + rt::formatNumber(height));
        return {};
    }
    auto whole = rt::Picture::create(static_cast<int>(w), static_cast<int>(h), true, 0x00FFFFFF);
    const rt::Rect clip{0, 0, w, h};
    whole->draw(object, rt::Matrix{}, nullptr, &clip, false);
    return bitmapSlicer(whole, columns, rows);
}

std::uint32_t Utility::getDigit(double value) {
    const double a = std::abs(value);
    // NaN also ends here and gives 1. Beyond this point 12345 has a log10 of about 4.09, which
    // gives 5.
    if (!(a >= 10)) return 1;
    if (!std::isfinite(a)) return 309; // past the largest double's 309 digits
    return static_cast<std::uint32_t>(std::floor(std::log10(a))) + 1;
}

} // namespace game
