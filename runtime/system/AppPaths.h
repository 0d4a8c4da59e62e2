#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rt {

struct LaunchOptions;

// The two folders the game knows: the application directory (the install folder with the
// assets, textfile/ and the master database; read-only) and application storage (saves and
// the object file; made on first start).
struct AppPaths {
    std::filesystem::path appDir;
    std::filesystem::path storageDir;

    using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

    // appDir: options.appDir, else defaultAppDir(). storageDir: options.dataDir, else
    // $XDG_DATA_HOME/vantoro (only when that is an absolute path, as the XDG rules say), else
    // $HOME/.local/share/vantoro. The storage folder is created when missing. Returns nullopt,
    // after logging why, when no storage folder can be named, made or written to.
    static std::optional<AppPaths> resolve(const LaunchOptions& options, const EnvLookup& env = {});

    // Why no file can be made in `folder` (the system's reason), or nullopt when one can. It
    // makes and removes an empty file, so it answers for this process's rights and for a
    // read-only file system alike; it writes no byte, so a full disk still passes and is left
    // to the save's own free-space check.
    static std::optional<std::string> writeProblem(const std::filesystem::path& folder);

    // The storage folder resolve() would choose, without touching the disk.
    static std::optional<std::filesystem::path> storageDirFor(const std::string& dataDir, const EnvLookup& env = {});

    // Beside the executable: "app/" in the build tree, else "../share/vantoro" once installed;
    // the working directory's "assets/" as the last resort.
    static std::filesystem::path defaultAppDir();
};

} // namespace rt
