/*
 * Answers reads of single cells from parsed rows and gives a default instead of failing when a
 * cell is missing or is no number. The reading methods check the position with has() first, and
 * numbers pass through toReal, which marks anything unreadable as NaN. Each table logs at most one
 * missing cell and one bad number, using a flag for each, so a loop over a damaged file does not
 * flood the log. checkShape is the separate test for rows that are too short.
 */
#include "game/data/DataTable.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "game/shell/Log.h"
#include "runtime/system/TextUtil.h"

namespace game {
namespace {

// text() returns a reference, so the answer for a missing cell must be an object that outlives the
// call.
const std::string kEmpty;

}  // namespace

DataTable::DataTable(std::string fileName, Rows rows) : fileName_(std::move(fileName)), rows_(std::move(rows)) {}

std::size_t DataTable::cellCount(std::int64_t row) const {
    if (row < 0 || static_cast<std::uint64_t>(row) >= rows_.size()) return 0;
    return rows_[static_cast<std::size_t>(row)].size();
}

// A row out of range has a cell count of 0, so this one comparison rejects bad rows as well as bad
// cells.
bool DataTable::has(std::int64_t row, std::int64_t cell) const {
    return cell >= 0 && static_cast<std::uint64_t>(cell) < cellCount(row);
}

const std::string& DataTable::text(std::int64_t row, std::int64_t cell) const {
    if (!has(row, cell)) {
        logMiss(row, cell);
        return kEmpty;
    }
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(cell)];
}

// A missing cell is logged as a miss and ends here, so it is not reported as a bad number too. A
// cell that is not a number also gives 0.
std::int32_t DataTable::whole(std::int64_t row, std::int64_t cell) const {
    if (!has(row, cell)) return logMiss(row, cell), 0;
    const std::string& value = text(row, cell);
    checkNumber(row, cell, toReal(value));
    return toWhole(value);
}

// Unlike whole(), a missing or unreadable cell gives NaN, which callers can tell from a real 0.
double DataTable::real(std::int64_t row, std::int64_t cell) const {
    if (!has(row, cell)) return logMiss(row, cell), std::numeric_limits<double>::quiet_NaN();
    const double value = toReal(text(row, cell));
    checkNumber(row, cell, value);
    return value;
}

std::string DataTable::textWithBreaks(std::int64_t row, std::int64_t cell) const {
    return replaceBreaks(text(row, cell));
}

// Checks that every row from firstRow on has at least `width` cells; longer rows pass. With width
// 5, firstRow 1 and rows of 5, 5, 3 and 4 cells, the log names row 2 with its 3 cells and a total
// of 2 short rows.
bool DataTable::checkShape(std::size_t width, std::size_t firstRow, std::string_view op) const {
    if (rows_.empty()) {
        Log::logError("Tables", std::string(op) + "() @ " + fileName_ + " に行がない。");
        return false;
    }
    std::size_t shortRows = 0;
    std::size_t first = 0;
    for (std::size_t r = firstRow; r < rows_.size(); ++r) {
        if (rows_[r].size() >= width) continue;
        if (shortRows++ == 0) first = r;
    }
    if (shortRows == 0) return true;
    // The cell count appears twice because it is also the 0-based index of the first missing
    // column.
    Log::logError("Tables", std::string(op) + "() @ " + fileName_ + " の " + std::to_string(first) + " 行目はセルが " +
                                std::to_string(rows_[first].size()) + " 個で、" + std::to_string(rows_[first].size()) +
                                " 列目から先がない（" + std::to_string(width) + " 列必要、足りない行は全部で " +
                                std::to_string(shortRows) + " 行）。");
    return false;
}

// Cuts towards zero and clamps to the 32-bit range: "-2.9" gives -2 and "3000000000" gives
// 2147483647. The clamps must precede the cast, which is undefined for values out of range,
// infinities included.
std::int32_t DataTable::toWhole(std::string_view cell) {
    const double value = toReal(cell);
    if (std::isnan(value)) return 0;
    const double cut = std::trunc(value);
    if (cut >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (cut <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(cut);
}

double DataTable::toReal(std::string_view cell) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) cell.remove_prefix(1);
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) cell.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so "+5" would otherwise be refused.
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    if (cell.empty()) return kNaN;
    // Only plain decimal numbers: no words such as "inf" or "nan", which the files never mean.
    for (const char c : cell) {
        const bool numeric = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!numeric) return kNaN;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell must be used up: "12-3" stops after 12 and counts as no number.
    if (end != cell.data() + cell.size()) return kNaN;
    if (error == std::errc::result_out_of_range) {
        // Beyond a double: a negative exponent means a tiny number, anything else a huge one.
        const bool negative = cell.front() == '-';
        // from_chars leaves value unchanged when out of range, so the result is chosen here:
        // "1e-999" becomes 0 and "-1e999" becomes minus infinity.
        const bool tiny = cell.find("e-") != std::string_view::npos || cell.find("E-") != std::string_view::npos;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (error != std::errc{}) return kNaN;
    return value;
}

// Replaces both the half-width and the full-width sign, so "a@b＠c" with "/" gives "a/b/c". Other
// text is copied byte by byte; this cannot split a character or match inside one, since a UTF-8
// sequence never begins within another.
std::string DataTable::replaceBreaks(std::string_view cell, std::string_view replacement) {
    static constexpr std::string_view kHalf = "@";
    static constexpr std::string_view kFull = "＠";
    std::string out;
    out.reserve(cell.size());
    std::size_t i = 0;
    while (i < cell.size()) {
        if (cell.substr(i, kHalf.size()) == kHalf) {
            out += replacement;
            i += kHalf.size();
        } else if (cell.substr(i, kFull.size()) == kFull) {
            out += replacement;
            i += kFull.size();
        } else {
            out += cell[i++];
        }
    }
    return out;
}

void DataTable::checkNumber(std::int64_t row, std::int64_t cell, double value) const {
    // Row 0 is the header: a scan over every row reads its titles too, and they are no data.
    if (!std::isnan(value) || badNumberLogged_ || row == 0) return;
    // Both callers have tested has() already, so this read cannot log a miss.
    const std::string& raw = text(row, cell);
    const std::string_view trimmed = [&] {
        std::string_view v = raw;
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        return v;
    }();
    // Blank cells and these lone marks are accepted as "no value" and not logged; the reader still
    // gets the default.
    if (trimmed.empty() || trimmed == "│" || trimmed == "|" || trimmed == "-") return;
    badNumberLogged_ = true;
    Log::logError("Tables", "read() @ " + fileName_ + " の " + std::to_string(row) + " 行 " + std::to_string(cell) +
                                " 列「" + rt::cutUtf16(raw, 40) + "」は数値ではない。既定値で答える。");
}

void DataTable::logMiss(std::int64_t row, std::int64_t cell) const {
    if (missLogged_) return;
    missLogged_ = true;
    // A table without a file name is logged as not yet built.
    Log::logError("Tables", "read() @ " + (fileName_.empty() ? std::string("(未構築の表)") : fileName_) + " の " +
                                std::to_string(row) + " 行 " + std::to_string(cell) + " 列はない。既定値で答える。");
}

}  // namespace game
