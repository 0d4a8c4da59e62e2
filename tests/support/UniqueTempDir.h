#pragma once
// A folder of its own under the system's temporary folder (or another). Names made from the process id repeat
// across runs, and a folder left by a killed run (a pipe in it, say) would then be reused; a fixed
// name is shared by two suites run at once.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace test {

inline std::filesystem::path uniqueTempDir(const std::string& prefix,
                                           const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

// uniqueTempDir, removed with everything in it when this goes.
class UniqueTempDir {
public:
    explicit UniqueTempDir(const std::string& prefix) : path_(uniqueTempDir(prefix)) {}
    ~UniqueTempDir() {
        std::error_code ec;
        // A test may have taken the owner's rights away to make writes fail.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    UniqueTempDir(const UniqueTempDir&) = delete;
    UniqueTempDir& operator=(const UniqueTempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Where a run's screenshots and logs go: $VANTORO_DEMO_OUT, kept there for a person to look at,
// else a UniqueTempDir that goes with this.
class ShotsDir {
public:
    explicit ShotsDir(const std::string& prefix) {
        const char* out = std::getenv("VANTORO_DEMO_OUT");
        if (out && *out) {
            path_ = out;
            std::filesystem::create_directories(path_);
        } else {
            own_.emplace(prefix);
            path_ = own_->path();
        }
    }
    ShotsDir(const ShotsDir&) = delete;
    ShotsDir& operator=(const ShotsDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool kept() const { return !own_; }

private:
    std::optional<UniqueTempDir> own_;
    std::filesystem::path path_;
};

} // namespace test
