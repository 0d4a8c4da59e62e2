/*
 * Turns one pass over a directory into a map from file stem to path, which find() then answers
 * from without reading the folder again. Files added afterwards therefore go unnoticed. Names are
 * checked while the map is filled, so looking up an invalid name simply finds nothing.
 */
#include "runtime/audio/SoundFolder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "runtime/loop/LogSink.h"

namespace rt {

bool isValidSoundName(std::string_view name) {
    if (name.empty()) return false;
    // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
    // end before it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) return false;
    return name.find("..") == std::string_view::npos;
}

namespace {

std::string lower(std::string s) {
    // tolower is undefined for most negative values, hence the unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

SoundFolder::SoundFolder(const std::filesystem::path& dir) : dir_(dir) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        logWarning("audio: cannot read the sounds folder " + dir.string() + ": " + ec.message());
        return;
    }
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) {
            logWarning("audio: stopped reading the sounds folder " + dir.string() + ": " + ec.message());
            break;
        }
        std::error_code typeEc;
        if (!it->is_regular_file(typeEc)) continue;
        const std::string ext = lower(it->path().extension().string());
        if (ext != ".ogg" && ext != ".wav") continue;
        const std::string name = it->path().stem().string();
        if (!isValidSoundName(name)) continue;
        // Directory order is unspecified, so both orders must work: bell.wav is replaced when
        // bell.ogg follows, and bell.ogg is kept when bell.wav follows. The stem keeps its case,
        // so Bell.WAV is found as Bell but not as bell.
        const auto [slot, inserted] = files_.try_emplace(name, it->path());
        if (!inserted && ext == ".ogg") slot->second = it->path();
    }
}

std::optional<std::filesystem::path> SoundFolder::find(std::string_view name) const {
    const auto it = files_.find(std::string(name));
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

} // namespace rt
