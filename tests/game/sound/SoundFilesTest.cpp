// Every name of the sound table has its placeholder file in the build's app folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/sound/SoundTable.h"
#include "runtime/audio/SoundFolder.h"

namespace game {
namespace {

TEST(SoundFilesTest, EveryTableNameResolvesToANonEmptyFile) {
    const char* appDir = std::getenv("VANTORO_APP_DIR");
    if (!appDir) GTEST_SKIP() << "VANTORO_APP_DIR is not set (run through ctest)";
    const rt::SoundFolder folder(std::filesystem::path(appDir) / "sounds");
    for (const auto& row : SOUND_TABLE) {
        const auto file = folder.find(row.name);
        ASSERT_TRUE(file.has_value()) << row.name;
        EXPECT_GT(std::filesystem::file_size(*file), 44u) << row.name; // more than a WAV header
    }
}

} // namespace
} // namespace game
