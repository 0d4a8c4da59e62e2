#pragma once
// Lengths of sound files without decoding them, for the device that plays nothing: a WAV's
// data size over its byte rate, an Ogg Vorbis stream's last granule over its sample rate.
// The bytes come from files on disk, so every field is checked before it is used.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace rt {

// head: the file's first bytes (all of it, or enough to hold the chunks before "data");
// fileSize: the whole file's size when head is only its beginning.
std::optional<double> probeWavLengthMs(std::span<const std::uint8_t> head, std::size_t fileSize = 0);
// head holds the first page, tail the end of the stream (the same bytes for a small file).
std::optional<double> probeOggLengthMs(std::span<const std::uint8_t> head, std::span<const std::uint8_t> tail);
// By content, not by extension; nullopt when the file cannot be read or is neither.
std::optional<double> probeSoundLengthMs(const std::filesystem::path& file);

} // namespace rt
