/*
 * Works out a sound's playing time from its container fields alone. probeSoundLengthMs reads up to
 * 64 KiB from the start of the file, picks a parser by the first four bytes, and for an Ogg stream
 * also reads the same amount from the end. The parsers see only byte spans, and a failed check
 * ends in nullopt instead of an estimate.
 */
#include "runtime/audio/AudioProbe.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace rt {

namespace {

// Shifts make the result independent of the host's byte order and of alignment. There is no bounds
// check: the caller must already know that at + 4 bytes fit.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint64_t le64(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint64_t>(le32(b, at)) | static_cast<std::uint64_t>(le32(b, at + 4)) << 32;
}

bool tagAt(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    // Comparing at with the size first keeps the unsigned subtraction from wrapping.
    return at <= b.size() && b.size() - at >= n && std::memcmp(b.data() + at, tag, n) == 0;
}

constexpr std::size_t kOggHeader = 27;

} // namespace

std::optional<double> probeWavLengthMs(std::span<const std::uint8_t> bytes, std::size_t fileSize) {
    // The default of 0 becomes the span's own size, so fileSize - body further down cannot wrap.
    fileSize = std::max(fileSize, bytes.size());
    if (!tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) return std::nullopt;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    // at never passes the end here: the two tags prove 12 bytes, and each step is checked again
    // below.
    while (bytes.size() - at >= 8) {
        const std::uint32_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16 || available < 16) return std::nullopt;
            byteRate = le32(bytes, body + 8);
        } else if (tagAt(bytes, at, "data")) {
            if (byteRate == 0) return std::nullopt;
            // A streamed file may claim more data than it holds: count what is there.
            const std::size_t dataBytes = std::min<std::size_t>(size, fileSize - body);
            // With a byte rate of 176400, 88200 data bytes give 500 ms.
            return static_cast<double>(dataBytes) * 1000.0 / byteRate;
        }
        if (size > available) return std::nullopt;
        // RIFF pads odd chunks to an even size: a size of 5 moves on by 8 + 5 + 1 = 14 bytes. The
        // pad byte may lie past the end, hence the next check.
        at = body + size + (size & 1u);
        if (at > bytes.size()) return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> probeOggLengthMs(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> tail) {
    // First page: the Vorbis identification packet carries the sample rate.
    if (!tagAt(bytes, 0, "OggS") || bytes.size() < kOggHeader) return std::nullopt;
    const std::size_t segments = bytes[26];
    const std::size_t packet = kOggHeader + segments;
    if (!tagAt(bytes, packet, "\x01vorbis") || bytes.size() < packet + 16) return std::nullopt;
    const std::uint32_t rate = le32(bytes, packet + 12);
    if (rate == 0) return std::nullopt;
    // Last page: its granule position is the stream's length in samples.
    if (tail.size() < kOggHeader) return std::nullopt;
    // Searches backwards so the last usable page wins. The test comes before the decrement, so
    // position 0 is tried too: a 27-byte tail starts with at = 1 and looks at 0.
    for (std::size_t at = tail.size() - kOggHeader + 1; at-- > 0;) {
        if (!tagAt(tail, at, "OggS")) continue;
        const std::uint64_t granule = le64(tail, at + 6);
        if (granule == ~std::uint64_t{0}) continue; // a page on which no packet ends
        return static_cast<double>(granule) * 1000.0 / rate;
    }
    return std::nullopt;
}

std::optional<double> probeSoundLengthMs(const std::filesystem::path& file) {
    // Only the ends of the file are read: a long track costs no more than a short one.
    constexpr std::size_t kWindow = 64 * 1024;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff end = in.tellg();
    if (end <= 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(end);
    const auto readAt = [&in](std::size_t offset, std::size_t count) {
        std::vector<std::uint8_t> out(count);
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
        // A short read keeps just the bytes that arrived; clear() then lifts the failure so a
        // later seek works.
        out.resize(in ? count : static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        in.clear();
        return out;
    };
    const std::vector<std::uint8_t> head = readAt(0, std::min(size, kWindow));
    if (tagAt(head, 0, "RIFF")) return probeWavLengthMs(head, size);
    if (tagAt(head, 0, "OggS")) {
        const std::size_t tailStart = size > kWindow ? size - kWindow : 0;
        const std::vector<std::uint8_t> tail = readAt(tailStart, size - tailStart);
        return probeOggLengthMs(head, tail);
    }
    return std::nullopt;
}

} // namespace rt
