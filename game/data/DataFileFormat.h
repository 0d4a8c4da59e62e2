#pragma once
// What the game checks of a data file as it arrives, before any table is built from it: the
// text is UTF-8, and its header row (row 0) is the file's own. Both checks are cheap and read
// no row past the header. A file that fails them is damaged or is another file under its name,
// and would otherwise play on wrong values; single cells are checked where they are read, when
// their table is first used (DataTable).
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DataFileFormat {
public:
    // The header row of each of the game's twenty data files; null for any other name.
    static const std::vector<std::string>* header(std::string_view fileName);

    // What is wrong with `text` as the data file `fileName`, for the error screen and the log;
    // empty when both checks pass. A name without a known header gets the encoding check only.
    static std::string problemOf(std::string_view fileName, std::string_view text);
};

}  // namespace game
