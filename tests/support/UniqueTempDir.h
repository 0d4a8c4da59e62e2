#pragma once
// A folder of its own under the system's temporary folder. Names made from the process id repeat
// across runs, and a folder left by a killed run (a pipe in it, say) would then be reused.
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace test {

inline std::filesystem::path uniqueTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    return pattern;
}

} // namespace test
