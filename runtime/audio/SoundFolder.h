#pragma once
// The sounds folder as a registry: scanned once, names map to files. A name never becomes a
// path of its own, so data can only reach files that are in the folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace rt {

// A name is a bare file stem: not empty, no '/', '\\', "..", or NUL.
bool isValidSoundName(std::string_view name);

class SoundFolder {
public:
    // Files named <name>.ogg or <name>.wav (extension in any case); .ogg wins when both exist.
    // A missing or unreadable folder gives an empty registry, logged.
    explicit SoundFolder(const std::filesystem::path& dir);

    std::optional<std::filesystem::path> find(std::string_view name) const;
    std::size_t size() const { return files_.size(); }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unordered_map<std::string, std::filesystem::path> files_;
};

} // namespace rt
