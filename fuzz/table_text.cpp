// Data-file text: any bytes parse without a crash, and what comes out keeps the format's promises:
// no empty cell, no cell holding a tab or a line break, no more rows than lines, and a table that
// is already normalized parses to itself again when written back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/TableText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::TableText::Rows rows = game::TableText::parse(text);
    std::size_t lineEnds = 0;
    for (char c : text) lineEnds += c == '\n' || c == '\r';
    if (rows.size() > lineEnds + 1) std::abort();
    std::string written;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string& cell = row[c];
            if (cell.empty() || cell.find_first_of("\t\r\n") != std::string::npos) std::abort();
            written += cell;
            written += c + 1 < row.size() ? "\t" : "";
        }
        written += '\n';
    }
    // Rows without cells write as blank lines, which end a table, and a space before a row's
    // trailing tab would be trimmed once the tab is gone, so only such rows are left out.
    bool full = true;
    for (const auto& row : rows) full = full && !row.empty() && row.back().back() != ' ';
    if (full && !written.empty() && written.rfind("\xEF\xBB\xBF", 0) != 0 && game::TableText::parse(written) != rows) std::abort();
    return 0;
}
