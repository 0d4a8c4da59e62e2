#pragma once
// The names the other clip-library files beside the output define: a placeholder is written only
// for a name no other file draws, so the library never holds a name twice.
#include <filesystem>
#include <set>
#include <string>

namespace placeholderart {

// Every symbol name of the *.json files in the output's folder, the output itself left out.
// Throws std::runtime_error naming a file that cannot be read as a library file: without it
// the tool cannot tell which names are taken.
std::set<std::string> namesDefinedBeside(const std::filesystem::path& output);

} // namespace placeholderart
