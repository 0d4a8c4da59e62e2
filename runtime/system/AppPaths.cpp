/*
 * Chooses the application directory and the storage folder, then proves that the second is usable.
 * resolve names both, creates the storage folder and tries to make a file in it, in that order. A
 * missing application directory only logs a warning, while a storage problem ends in nullopt.
 * Environment reads go through a lookup function, so a caller can supply its own values.
 */
#include "runtime/system/AppPaths.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "runtime/backend/LaunchOptions.h"
#include "runtime/loop/LogSink.h"

namespace fs = std::filesystem;

namespace rt {

namespace {

AppPaths::EnvLookup processEnv() {
    return [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        if (!v || !*v) return std::nullopt;
        return std::string(v);
    };
}

} // namespace

std::optional<fs::path> AppPaths::storageDirFor(const std::string& dataDir, const EnvLookup& env) {
    // A given folder is used as it stands, relative or not, with no "vantoro" added.
    if (!dataDir.empty()) return fs::path(dataDir);
    const EnvLookup lookup = env ? env : processEnv();
    if (const auto xdg = lookup("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "vantoro";
    }
    // The test for an empty value is needed for a caller's own lookup, which may return one.
    if (const auto home = lookup("HOME"); home && !home->empty()) {
        return fs::path(*home) / ".local" / "share" / "vantoro";
    }
    return std::nullopt;
}

fs::path AppPaths::defaultAppDir() {
    std::error_code ec;
    // The link names the running binary whatever the working directory is, and the error_code
    // overload reports a failure without throwing.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path dir = exe.parent_path();
        for (const fs::path& candidate : {dir / "app", dir / ".." / "share" / "vantoro"}) {
            // Normalising removes the "..": /usr/bin/../share/vantoro becomes /usr/share/vantoro.
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal();
        }
    }
    return fs::current_path(ec) / "assets";
}

std::optional<AppPaths> AppPaths::resolve(const LaunchOptions& options, const EnvLookup& env) {
    AppPaths paths;
    paths.appDir = options.appDir.empty() ? defaultAppDir() : fs::path(options.appDir);
    std::error_code ec;
    if (!fs::is_directory(paths.appDir, ec)) {
        logWarning("application directory " + paths.appDir.string() + " does not exist");
    }

    const auto storage = storageDirFor(options.dataDir, env);
    if (!storage) {
        logError("no application storage: give --data-dir, or set XDG_DATA_HOME or HOME");
        return std::nullopt;
    }
    paths.storageDir = *storage;
    fs::create_directories(paths.storageDir, ec);
    // A second error_code keeps the folder test from overwriting the cause in ec, which the
    // message below needs.
    std::error_code dirEc;
    if (ec || !fs::is_directory(paths.storageDir, dirEc)) {
        logError("cannot create application storage " + paths.storageDir.string() + ": " +
                 (ec ? ec.message() : std::string("not a folder")));
        return std::nullopt;
    }
    // A folder the save cannot be written into fails here, with its cause, rather than later
    // behind the save's error screen, whose advice fits a damaged save and not a locked folder.
    if (const auto problem = writeProblem(paths.storageDir)) {
        logError("cannot write application storage " + paths.storageDir.string() + ": " + *problem);
        return std::nullopt;
    }
    return paths;
}

std::optional<std::string> AppPaths::writeProblem(const fs::path& folder) {
    std::string probe = (folder / ".write-check-XXXXXX").string();
    // mkstemp replaces the six X characters in place with an unused name, so no existing file is
    // touched and probe then holds the name to unlink.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return std::system_category().message(errno);
    ::close(fd);
    // A probe that cannot be removed is only a warning: making the file has already answered the
    // question.
    if (::unlink(probe.c_str()) != 0) {
        logWarning("cannot remove the write check " + probe + ": " + std::system_category().message(errno));
    }
    return std::nullopt;
}

} // namespace rt
