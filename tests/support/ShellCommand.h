#pragma once
// What the tests that run a command through the shell share: its words quoted, its output read
// back from the files it was sent to.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test {

// `s` as one shell word, whatever it holds.
inline std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The game binary: $VANTORO_BIN, else where the build puts it, beside the tests' folder (ctest
// passes only the first variable of a test's ENVIRONMENT list through gtest discovery); empty
// when there is neither.
inline std::filesystem::path builtGameBinary() {
    if (const char* bin = std::getenv("VANTORO_BIN"); bin && *bin) return bin;
    std::error_code ec;
    const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "vantoro";
    return !ec && std::filesystem::exists(beside) ? beside : std::filesystem::path();
}

// A file's bytes; empty when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace test
