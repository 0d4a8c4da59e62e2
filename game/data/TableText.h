#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// The text format shared by the twenty data files: UTF-8, one row per line, cells split on single
// tabs, row 0 the header. There is no quoting, so a row ends at its first empty cell and the table
// at its first empty line; that is why the files put a filler ("│", "|", "-") in every empty cell.
// Fillers, "@" line-break marks and numbers all come out as the text they are: converting is the
// lookups' business.
class TableText {
public:
    using Row = std::vector<std::string>;
    using Rows = std::vector<Row>;

    // Any bytes in, never a failure: a leading byte-order mark is dropped, LF, CR LF, LF CR and a
    // lone CR all end a line, spaces and line ends around the whole text and around each line are
    // trimmed (tabs and U+3000 are kept). Text with no rows (empty, or blank up to its first empty
    // line) gives an empty table. An empty separator leaves each line whole as one cell.
    static Rows parse(std::string_view text, std::string_view separator = "\t");

    // The line-end rule alone: every CR LF, then every LF CR, then every remaining CR becomes LF.
    static std::string normalizeLineEnds(std::string_view text);
};

}  // namespace game
