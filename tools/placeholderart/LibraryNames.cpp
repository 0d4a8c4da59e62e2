/*
 * Gathers the symbol names already taken in a folder by parsing each neighbouring JSON file and
 * merging the keys of its "symbols" object into one set.
 */
#include "tools/placeholderart/LibraryNames.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace placeholderart {

std::set<std::string> namesDefinedBeside(const std::filesystem::path& output) {
    std::set<std::string> names;
    // A bare file name has an empty parent path, so the current folder stands in.
    const std::filesystem::path folder = output.has_parent_path() ? output.parent_path() : ".";
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return names;
    // If the folder cannot be opened, this sets error and gives an end iterator; the check after
    // the loop reports it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& file = entry.path();
        if (file.extension() != ".json" || file.filename() == output.filename() || !entry.is_regular_file()) continue;
        std::ifstream in(file);
        // With exceptions off, unreadable or malformed input becomes a discarded value, caught
        // below.
        const nlohmann::json library = nlohmann::json::parse(in, nullptr, false);
        if (library.is_discarded() || !library.is_object() || !library.contains("symbols") ||
            !library["symbols"].is_object()) {
            throw std::runtime_error(file.string() + " is not a clip-library file");
        }
        for (const auto& [name, symbol] : library["symbols"].items()) names.insert(name);
    }
    if (error) throw std::runtime_error("cannot list " + folder.string() + ": " + error.message());
    return names;
}

} // namespace placeholderart
