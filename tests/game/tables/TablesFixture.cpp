/*
 * Reads the .txt files of one directory into a map from file name to content, once per process. An
 * app directory named by the environment is preferred if it has a textfile folder.
 */
#include "TablesFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/game/scenes/RepoRoot.h"

namespace game::test {
namespace {

std::filesystem::path textfileDir() {
    if (const char* app = std::getenv("VANTORO_APP_DIR"); app && *app) {
        const auto dir = std::filesystem::path(app) / "textfile";
        if (std::filesystem::is_directory(dir)) return dir;
    }
    return shippedTextfileDir();
}

}  // namespace

const std::map<std::string, std::string>& deliveredTexts() {
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(textfileDir())) {
            if (entry.path().extension() != ".txt") continue;
            // Binary mode keeps the bytes as they are on disk, line endings included, so the
            // parser sees them untranslated.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            out[entry.path().filename().string()] = text.str();
        }
        return out;
    }();
    return texts;
}

}  // namespace game::test
