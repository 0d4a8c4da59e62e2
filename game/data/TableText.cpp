/*
 * Turns the raw bytes of a data file into rows of string cells. parse drops the byte-order mark,
 * builds a copy with uniform line ends, trims it and passes each line to splitCells. The views
 * used on the way point into that local copy, and emplace_back makes each cell its own string
 * before the copy goes away.
 */
#include "game/data/TableText.h"

namespace game {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The tab is left out because it separates cells: a leading tab marks an empty first cell, which
// must stay visible to splitCells.
bool isTrimmed(char c) { return c == ' ' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isTrimmed(s.front())) s.remove_prefix(1);
    while (!s.empty() && isTrimmed(s.back())) s.remove_suffix(1);
    return s;
}

// from must not be empty, or pos would never advance. Replaced text is not searched again: turning
// "\r\n" into "\n" in "\r\r\n" leaves "\r\n".
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        const std::size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

TableText::Row splitCells(std::string_view line, std::string_view separator) {
    TableText::Row cells;
    if (separator.empty()) {
        if (!line.empty()) cells.emplace_back(line);
        return cells;
    }
    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t hit = line.find(separator, pos);
        const std::string_view piece = line.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
        if (piece.empty()) break;  // an empty cell ends the row
        cells.emplace_back(piece);
        if (hit == std::string_view::npos) break;
        pos = hit + separator.size();
    }
    return cells;
}

}  // namespace

std::string TableText::normalizeLineEnds(std::string_view text) {
    // The order matters: "\r\n\r" is one line end, as the files written on either system expect.
    return replaceAll(replaceAll(replaceAll(text, "\r\n", "\n"), "\n\r", "\n"), "\r", "\n");
}

TableText::Rows TableText::parse(std::string_view text, std::string_view separator) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    const std::string normalized = normalizeLineEnds(text);
    const std::string_view body = trim(normalized);

    Rows rows;
    if (body.empty()) return rows;
    std::size_t pos = 0;
    while (pos <= body.size()) {
        const std::size_t end = body.find('\n', pos);
        const std::string_view line = body.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Tested before trim: a line of spaces alone is not empty here, so it adds a row without
        // cells and the table goes on.
        if (line.empty()) break;  // the first empty line ends the table
        rows.push_back(splitCells(trim(line), separator));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return rows;
}

}  // namespace game
