/*
 * Blends premultiplied pixels row by row, four at a time with SSE2 and singly for the rest.
 * compositeOver() clips the source and hands each row to overRow(); compositeDevice() uses
 * measurements of the source to fill its uniform rectangle through fillOver(), copy long opaque
 * runs and skip columns outside each row's span. The vector and scalar helpers come in pairs that
 * must round and saturate identically, or a pixel's value would depend on its position in the row.
 */
#include "runtime/render/Composite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {

namespace {

// x * a / 255, rounded as Cairo's pixel code rounds it.
inline std::uint32_t mulByte(std::uint32_t x, std::uint32_t a) {
    // Divides by 255 without a division: for 200 * 128, t is 25728, adding t >> 8 (100) gives
    // 25828, and the final shift gives 100.
    const std::uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t scaled(std::uint32_t s, std::uint32_t m) {
    return mulByte(s >> 24, m) << 24 | mulByte((s >> 16) & 0xFF, m) << 16 | mulByte((s >> 8) & 0xFF, m) << 8 |
           mulByte(s & 0xFF, m);
}

// Source plus destination times the inverse of the source alpha, channel by channel. 0x80800000
// over 0xFF0000FF has an inverse alpha of 127 and gives 0xFF80007F. The cap matters only when a
// colour channel exceeds its alpha; without it the sum would carry into the next channel.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t ia = 255 - (s >> 24);
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = ((s >> shift) & 0xFF) + mulByte((d >> shift) & 0xFF, ia);
        out |= (c > 255 ? 255 : c) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Four pixels at once, in 16-bit lanes.
inline __m128i mul16(__m128i x, __m128i a) {
    // The largest sum, 255 * 255 + 128 = 65153, still fits an unsigned 16-bit lane. Taking the
    // high half of t * 257 equals (t + (t >> 8)) >> 8, so this matches mulByte().
    const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(x, a), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

inline __m128i alphas16(__m128i x) {
    // Lane 3 of each half holds a pixel's alpha; it is copied over that pixel's four lanes.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i scaled4(__m128i s, __m128i m16) {
    const __m128i zero = _mm_setzero_si128();
    return _mm_packus_epi16(mul16(_mm_unpacklo_epi8(s, zero), m16), mul16(_mm_unpackhi_epi8(s, zero), m16));
}

inline __m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(0xFF);
    // For a byte value, XOR with 0xFF is 255 minus it.
    const __m128i ilo = _mm_xor_si128(alphas16(_mm_unpacklo_epi8(s, zero)), full);
    const __m128i ihi = _mm_xor_si128(alphas16(_mm_unpackhi_epi8(s, zero)), full);
    const __m128i rest = _mm_packus_epi16(mul16(_mm_unpacklo_epi8(d, zero), ilo), mul16(_mm_unpackhi_epi8(d, zero), ihi));
    return _mm_adds_epu8(s, rest);
}
#endif

void overRow(const std::uint32_t* src, std::uint32_t* dst, int n, std::uint32_t force, std::uint32_t m) {
    int i = 0;
    if (force && m == 255) {
        // Opaque pixels at full strength replace what is there.
#if defined(__SSE2__)
        const __m128i f = _mm_set1_epi32(int(force));
        for (; i + 4 <= n; i += 4) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(s, f));
        }
#endif
        for (; i < n; ++i) dst[i] = src[i] | force;
        return;
    }
#if defined(__SSE2__)
    const __m128i forced = _mm_set1_epi32(int(force));
    const __m128i m16 = _mm_set1_epi16(short(m));
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        // The forced alpha goes in before scaling, so an opaque source at m = 128 ends up with
        // alpha 128, not 255.
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), forced);
        if (m != 255) s = scaled4(s, m16);
        const int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128()));
        // Four all-zero pixels would leave the target as it is, so it is neither read nor written.
        if (transparent == 0xFFFF) continue;
        const int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBits), alphaBits));
        __m128i* d = reinterpret_cast<__m128i*>(dst + i);
        // Only four solid pixels take the plain store. A mixed group goes through over4(), which
        // gives the same result for its solid and empty pixels.
        if (solid == 0xFFFF) _mm_storeu_si128(d, s);
        else _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
    }
#endif
    // Finishes the last zero to three pixels, or the whole row without SSE2.
    for (; i < n; ++i) {
        std::uint32_t s = src[i] | force;
        if (m != 255) s = scaled(s, m);
        if (s == 0) continue;
        dst[i] = s >> 24 == 255 ? s : over(s, dst[i]);
    }
}

} // namespace

// Taking the high byte truncates rather than rounds to the nearest of 255 steps: 0.5 becomes 32768
// and then 128, while 0.002 becomes 131 and then 0.
std::uint8_t alphaByte(double alpha) {
    // Cairo keeps a colour channel in 16 bits, of which its pixels take the high byte.
    const double clamped = alpha < 0 ? 0 : alpha > 1 ? 1 : alpha;
    return std::uint8_t(std::uint16_t(clamped * 65535.0 + 0.5) >> 8);
}

std::uint32_t premultipliedWord(const Rgba& c) {
    const double a = c.a < 0 ? 0 : c.a > 1 ? 1 : c.a;
    // Multiplies by alpha before reducing to a byte, so the value is quantised once and no channel
    // exceeds the alpha byte. Full red at alpha 0.5 gives 0x80800000.
    auto channel = [&](double v) { return std::uint32_t(alphaByte((v < 0 ? 0 : v > 1 ? 1 : v) * a)); };
    return std::uint32_t(alphaByte(a)) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

void compositeOver(const PixelView& source, bool opaque, int x, int y, std::uint8_t alpha, const PixelTarget& target,
                   const PixelRect& clip) {
    // The offset may be negative or reach past the target. With x = -3 and a source 10 wide, the
    // area starts at column 0 at the earliest, and the row pointer below then starts at source
    // column 3.
    const PixelRect area = PixelRect{x, y, x + source.width, y + source.height}
                               .intersected(clip)
                               .intersected({0, 0, target.width, target.height});
    if (area.empty() || alpha == 0) return;
    const std::uint32_t force = opaque ? 0xFF000000u : 0;
    for (int row = area.y0; row < area.y1; ++row) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(source.pixels) +
                                                                 std::size_t(row - y) * std::size_t(source.strideBytes)) +
                          (area.x0 - x);
        auto* dst = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                     std::size_t(row) * std::size_t(target.strideBytes)) +
                    area.x0;
        overRow(src, dst, area.width(), force, alpha);
    }
}

// Opaque runs shorter than this are blended with the rest of their row: a copy of its own costs more.
constexpr int kCopiedRun = 32;

void compositeDevice(const PixelView& source, const DevicePixels& measured, int x, int y, std::uint8_t alpha,
                     const PixelTarget& target, const PixelRect& clip) {
    // There must be one span per source row; any other count means the picture is not measured.
    if (measured.spans.size() != std::size_t(source.height)) {
        compositeOver(source, false, x, y, alpha, target, clip);
        return;
    }
    const PixelRect area = PixelRect{x, y, x + source.width, y + source.height}
                               .intersected(clip)
                               .intersected({0, 0, target.width, target.height});
    if (area.empty() || alpha == 0) return;
    const auto spans = [&](const PixelRect& piece) {
        for (int row = piece.y0; row < piece.y1; ++row) {
            const DevicePixels::Span span = measured.spans[std::size_t(row - y)];
            const int x0 = std::max(piece.x0, x + span.x0), x1 = std::min(piece.x1, x + span.x1);
            if (x0 >= x1) continue;
            // Rows of the source and the target, indexed by the source's columns.
            const auto* src = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(source.pixels) +
                                                                     std::size_t(row - y) * std::size_t(source.strideBytes));
            auto* dst = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                         std::size_t(row) * std::size_t(target.strideBytes)) +
                        x0;
            // From here on columns are the source's. The opaque run is clamped into the visible
            // part, so a run wholly outside it becomes empty instead of negative.
            const int s0 = x0 - x, s1 = x1 - x;
            // Opaque pixels at full strength replace what is there: a long run of them is copied.
            const int o0 = std::clamp(int(span.o0), s0, s1), o1 = std::clamp(int(span.o1), o0, s1);
            if (alpha != 255 || o1 - o0 < kCopiedRun) {
                overRow(src + s0, dst, s1 - s0, 0, alpha);
                continue;
            }
            // With columns 10 to 100 visible and 20 to 90 opaque, this blends 10 pixels, copies 70
            // and blends the last 10.
            if (o0 > s0) overRow(src + s0, dst, o0 - s0, 0, alpha);
            std::memcpy(dst + (o0 - s0), src + o0, std::size_t(o1 - o0) * 4);
            if (s1 > o1) overRow(src + o1, dst + (o1 - s0), s1 - o1, 0, alpha);
        }
    };
    const PixelRect& u = measured.uniform;
    const PixelRect inside = PixelRect{u.x0 + x, u.y0 + y, u.x1 + x, u.y1 + y}.intersected(area);
    if (inside.empty()) {
        spans(area);
        return;
    }
    // Each of its pixels scaled by the alpha, as overRow scales them.
    fillOver(alpha == 255 ? measured.uniformWord : scaled(measured.uniformWord, alpha), target, inside);
    // The rest of the area is cut into four pieces that do not overlap: full-width strips above
    // and below the filled rectangle, and the parts left and right of it on its own rows. An
    // overlap would blend translucent pixels twice.
    spans({area.x0, area.y0, area.x1, inside.y0});
    spans({area.x0, inside.y0, inside.x0, inside.y1});
    spans({inside.x1, inside.y0, area.x1, inside.y1});
    spans({area.x0, inside.y1, area.x1, area.y1});
}

void fillOver(std::uint32_t color, const PixelTarget& target, const PixelRect& rect) {
    const PixelRect area = rect.intersected({0, 0, target.width, target.height});
    if (area.empty() || color == 0) return;
    for (int row = area.y0; row < area.y1; ++row) {
        auto* dst = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(target.pixels) +
                                                     std::size_t(row) * std::size_t(target.strideBytes)) +
                    area.x0;
        int i = 0;
        const int n = area.width();
#if defined(__SSE2__)
        const __m128i s = _mm_set1_epi32(int(color));
        // One colour serves every pixel, so opacity is decided per row, not per group. The index
        // carries on into the scalar loop, which writes what is left.
        if (color >> 24 == 255) {
            for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        }
#endif
        if (color >> 24 == 255) {
            for (; i < n; ++i) dst[i] = color;
            continue;
        }
#if defined(__SSE2__)
        for (; i + 4 <= n; i += 4) {
            __m128i* d = reinterpret_cast<__m128i*>(dst + i);
            _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
        }
#endif
        for (; i < n; ++i) dst[i] = over(color, dst[i]);
    }
}

} // namespace rt
