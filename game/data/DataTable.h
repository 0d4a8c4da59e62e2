#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/TableText.h"

namespace game {

// One parsed data file: rows of text cells, read by row and cell number. A read that falls outside
// the table or its row answers the conversion's default (empty text, 0, NaN) and logs the first such
// read of the table, so one bad file or id shows once in the log rather than failing the game. A
// number read from a cell that holds some other text ("abc") answers the default too, and the first
// such cell of the table is logged. An empty cell and the fillers ("│", "|", "-") read as the
// default without a word, as the files mean them; so do the header's titles, which a scan over
// every row reads too.
class DataTable {
public:
    using Row = TableText::Row;
    using Rows = TableText::Rows;

    DataTable() = default;
    DataTable(std::string fileName, Rows rows);

    const std::string& fileName() const { return fileName_; }
    std::size_t rowCount() const { return rows_.size(); }
    // 0 for a row past the end.
    std::size_t cellCount(std::int64_t row) const;
    bool has(std::int64_t row, std::int64_t cell) const;

    const std::string& text(std::int64_t row, std::int64_t cell) const;
    std::int32_t whole(std::int64_t row, std::int64_t cell) const;
    double real(std::int64_t row, std::int64_t cell) const;
    std::string textWithBreaks(std::int64_t row, std::int64_t cell) const;

    // Logs, once, the first row from `firstRow` on that holds fewer than `width` cells, and an empty
    // table; `op` names the loader in the log line. True when the shape is as expected.
    bool checkShape(std::size_t width, std::size_t firstRow, std::string_view op) const;

    // The conversions of a cell. A whole number is cut toward zero and held at the 32-bit limits
    // (a cell too big for 32 bits must not come back as some other, wrapped amount); anything that
    // is no decimal number reads 0 as a whole number and NaN as a real.
    static std::int32_t toWhole(std::string_view cell);
    static double toReal(std::string_view cell);
    // Every "@" and every "＠" replaced.
    static std::string replaceBreaks(std::string_view cell, std::string_view replacement = "\n");

private:
    void logMiss(std::int64_t row, std::int64_t cell) const;
    // Logs the first cell of the table that a number was asked of and that holds none.
    void checkNumber(std::int64_t row, std::int64_t cell, double value) const;

    std::string fileName_;
    Rows rows_;
    mutable bool missLogged_ = false;
    mutable bool badNumberLogged_ = false;
};

}  // namespace game
