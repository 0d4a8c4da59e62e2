// Helper of the store's crash test: opens the store in the given folders and flushes in a loop
// until it is killed, reporting on stdout each step as it begins or completes:
//   "R 0"  the recovery of a damaged save from the backup has begun
//   "L n"  the store loaded with flush number n
//   "S n"  the flush of number n begins
//   "F n"  flush() returned true for flush number n
//   "C n"  the backup copy after flush n begins
//   "B n"  the backup copy after flush n is done
//   "E f"  the engine is in error state f (the test fails on it)
// Usage: storecrash STORAGE_DIR APP_DIR [MAX_FLUSHES]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "runtime/Runtime.h"

namespace {

void report(char what, long n) {
    char line[32];
    const int length = std::snprintf(line, sizeof line, "%c %ld\n", what, n);
    if (length > 0 && ::write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) < 0) std::_Exit(3);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: storecrash STORAGE_DIR APP_DIR [MAX_FLUSHES]\n");
        return 64;
    }
    const long maxFlushes = argc > 3 ? std::atol(argv[3]) : 100000;
    rt::Runtime runtime;
    // The engine says in its log when a recovery begins; the line is the only sign of it.
    runtime.log().setWriter([](rt::LogLevel, std::string_view line) {
        if (line.find("restoring the save database from its backup") != std::string_view::npos) report('R', 0);
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    auto options = std::make_shared<game::OneSQL::Options>();
    options->storageDir = argv[1];
    options->appDir = argv[2];
    options->freeSpace = [](const std::filesystem::path&) { return std::uint64_t{1} << 40; };
    runtime.setService(options);

    auto& so = *game::MySqlLite::getLocal("vantoro");
    if (so.engine().openErrFlg() != 0) {
        report('E', so.engine().openErrFlg());
        return 2;
    }
    long n = so.get("n").toInt();
    report('L', n);
    for (long i = 0; i < maxFlushes; ++i) {
        ++n;
        so.data["n"] = static_cast<std::int32_t>(n);
        so.data["n7"] = game::Value::intVector({static_cast<std::int32_t>(n), static_cast<std::int32_t>(n * 7)});
        // 50 of 400 keys change each time, so a flush is a transaction of some size.
        for (int k = 0; k < 50; ++k) {
            const int key = static_cast<int>((n * 50 + k) % 400);
            so.data["k" + std::to_string(key)] = game::Value::list({static_cast<std::int32_t>(n), std::string(40, 'x')});
        }
        report('S', n);
        if (!so.flush()) {
            report('E', so.engine().openErrFlg());
            return 2;
        }
        report('F', n);
        if (n % 3 == 0) {
            report('C', n);
            so.backupEXE();
            if (so.engine().backUpupdFlg() == 0) report('B', n);
        }
    }
    return 0;
}
