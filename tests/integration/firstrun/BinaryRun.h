#pragma once
// The built game binary run headless (or in a window under a virtual X server) over a data
// folder of its own, and the rows of the save file it leaves there.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/sql/SqlConnection.h"
#include "runtime/sql/SqlStatement.h"
#include "support/ShellCommand.h"

namespace game::test {

struct BinaryOutcome {
    int exitCode = -1;
    std::string err;
};

using ::test::shellQuote;

// The game and its laid-out app folder, as the test environment names them; empty when not built.
inline std::string gameBinary() {
    const char* bin = std::getenv("VANTORO_BIN");
    return bin && *bin && std::filesystem::exists(bin) ? std::string(bin) : std::string();
}
inline std::string gameAppDir() {
    const char* app = std::getenv("VANTORO_APP_DIR");
    return app && *app ? std::string(app) : std::string();
}

// `prefix game args`, stdout dropped, stderr kept; the time limit only catches a hang.
inline BinaryOutcome runGame(const std::vector<std::string>& args, const std::filesystem::path& errFile,
                             const std::string& prefix = {}) {
    std::string cmd = prefix + " timeout 600 " + shellQuote(gameBinary());
    for (const auto& a : args) cmd += " " + shellQuote(a);
    cmd += " >/dev/null 2>" + shellQuote(errFile.string()) + " </dev/null";
    const int status = std::system(cmd.c_str());
    BinaryOutcome o;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.err = ::test::readWholeFile(errFile);
    return o;
}

// A row of the save file's key-value table, read past the game's own store.
inline std::string savedRow(const std::filesystem::path& dataDir, const std::string& key) {
    const auto file = dataDir / "vantoroDB.db";
    if (!std::filesystem::exists(file)) return "<no save at " + file.string() + ">";
    rt::SqlConnection db(file, rt::SqlConnection::Mode::ReadOnly, 0);
    rt::SqlStatement query("SELECT value FROM etc_data_vantoro WHERE key = ?1");
    if (!query.prepare(db)) return "<no table in " + file.string() + ">";
    query.bindText(1, key);
    return query.step() == rt::SqlStep::Row ? query.columnText(0) : "<no row " + key + ">";
}

} // namespace game::test
