#pragma once
#include <cstdlib>
#include <filesystem>

namespace game::test {

// The repository root, where the game's clip library lives.
inline std::filesystem::path repoRoot() {
    const char* data = std::getenv("VANTORO_TEST_DATA");
#ifdef VANTORO_TEST_DATA_DIR
    if (!data) data = VANTORO_TEST_DATA_DIR;
#endif
    // tests/data -> the repository root
    return data ? std::filesystem::path(data).parent_path().parent_path() : std::filesystem::path("..");
}

// The data files the game ships.
inline std::filesystem::path shippedTextfileDir() { return repoRoot() / "assets" / "textfile"; }

} // namespace game::test
