// The members of Picture that need Cairo: PNG coding and drawing into a picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "runtime/display/Picture.h"
#include "runtime/loop/LogSink.h"
#include "runtime/render/CairoHandles.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

// Cursor over bytes it borrows by reference, so the vector has to outlive the reader. The position
// moves forward only after a successful read.
struct ByteReader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

// Read callback for Cairo's PNG decoder, which asks for an exact number of bytes. A remainder that
// is too short is an error and copies nothing: with 30 bytes and at = 24, a request for 8 finds 6
// left and fails. Because at never passes the size, the subtraction cannot wrap.
cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<ByteReader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes.data() + r->at, length, out);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Cairo delivers the encoded file in pieces, in order, so appending each one builds the whole PNG.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// `what` names the source in the error lines (a path, or "PNG data").
// The size in the PNG header, read before decoding so that a hostile header cannot make the
// decoder allocate gigabytes. False when the bytes do not start like a PNG.
bool headerSize(const std::vector<std::uint8_t>& bytes, std::uint32_t* w, std::uint32_t* h) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The width sits at bytes 16 to 19 and the height at 20 to 23, after the signature, chunk
    // length and chunk type. The size test runs first and keeps all the reads below in range.
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    // PNG numbers are big-endian: 00 00 02 80 gives 640. Each byte is widened to unsigned before
    // the shift, so a top byte of 0x80 or more never reaches a sign bit.
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
               std::uint32_t(bytes[at + 3]);
    };
    *w = be32(16);
    *h = be32(20);
    return true;
}

std::shared_ptr<Picture> decode(const std::vector<std::uint8_t>& bytes, const std::string& what) {
    std::uint32_t headerW = 0, headerH = 0;
    if (!headerSize(bytes, &headerW, &headerH)) {
        logError("Picture: not a PNG: " + what);
        return nullptr;
    }
    if (headerW < 1 || headerH < 1 || headerW > std::uint32_t(Picture::kMaxSide) ||
        headerH > std::uint32_t(Picture::kMaxSide)) {
        logError("Picture: PNG " + what + " has an unsupported size " + std::to_string(headerW) + "x" +
                 std::to_string(headerH));
        return nullptr;
    }
    ByteReader reader{bytes};
    // On failure Cairo still returns a surface object, one in an error state, so the status is
    // tested and not the pointer.
    const SurfacePtr png(cairo_image_surface_create_from_png_stream(readBytes, &reader));
    if (const cairo_status_t st = cairo_surface_status(png.get()); st != CAIRO_STATUS_SUCCESS) {
        logError("Picture: cannot decode PNG " + what + ": " + cairo_status_to_string(st));
        return nullptr;
    }
    const int w = cairo_image_surface_get_width(png.get()), h = cairo_image_surface_get_height(png.get());
    // Picture's constructor throws for a side out of range; testing the decoded size here keeps
    // this failure a logged null like the others.
    if (w < 1 || h < 1 || w > Picture::kMaxSide || h > Picture::kMaxSide) {
        logError("Picture: PNG " + what + " has an unsupported size " + std::to_string(w) + "x" + std::to_string(h));
        return nullptr;
    }
    // Only RGB24 counts as opaque; a picture decoded to another format keeps its alpha.
    const bool transparent = cairo_image_surface_get_format(png.get()) != CAIRO_FORMAT_RGB24;
    auto picture = Picture::create(w, h, transparent, 0);
    // Painting converts whatever layout the decoder chose into premultiplied ARGB32.
    const SurfacePtr target = wrapPicture(*picture);
    const CairoPtr cr(cairo_create(target.get()));
    // SOURCE replaces colour and alpha instead of blending, so the result does not depend on the
    // fill the picture was created with.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), png.get(), 0, 0);
    cairo_paint(cr.get());
    // The flush finishes pending drawing into the pixel memory. The version is raised after it
    // because Cairo wrote the pixels without going through Picture's setters.
    cairo_surface_flush(target.get());
    picture->touch();
    return picture;
}

} // namespace

std::shared_ptr<Picture> Picture::decodePng(const std::vector<std::uint8_t>& bytes) { return decode(bytes, "data"); }

std::shared_ptr<Picture> Picture::loadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("Picture: cannot open PNG file " + path);
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        logError("Picture: cannot read PNG file " + path);
        return nullptr;
    }
    return decode(bytes, path);
}

// The surface borrows the pixels without copying them; the const_cast is there because Cairo takes
// a mutable pointer, while writing a PNG only reads. An empty result means failure, which savePng
// relies on.
std::vector<std::uint8_t> Picture::encodePng() const {
    // An opaque picture is written without an alpha channel.
    const SurfacePtr s(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data())),
        transparent_ ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width_, height_, stride()));
    std::vector<std::uint8_t> out;
    if (cairo_surface_write_to_png_stream(s.get(), appendBytes, &out) != CAIRO_STATUS_SUCCESS) {
        logError("Picture: PNG encoding failed");
        // Pieces may already have arrived in out before the error, so a fresh empty vector is
        // returned instead.
        return {};
    }
    return out;
}

bool Picture::savePng(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = encodePng();
    if (bytes.empty()) return false;
    // Written beside the target and renamed, so a failed write never leaves half a file.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing here pushes the buffered bytes out, so a full disk shows in the stream state
        // tested next; the destructor would hide that error. The one test also covers a failed
        // open or write, since the failure state sticks.
        out.close();
        if (!out) {
            logError("Picture: cannot write PNG file " + path);
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        logError("Picture: cannot write PNG file " + path);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

void Picture::draw(const Picture& source, const Matrix& matrix, const ColorAdjust* adjust, const Rect* clip,
                   bool smoothing) {
    // A matrix that is refused leaves both the pixels and the version as they were.
    if (!usableMatrix(matrix)) return;
    // A null clip means the whole picture, but an empty or non-finite one draws nothing.
    if (clip && (clip->isEmpty() || !std::isfinite(clip->x) || !std::isfinite(clip->y) ||
                 !std::isfinite(clip->width) || !std::isfinite(clip->height)))
        return;
    // Drawing a picture into itself reads a copy; an adjustment works on a copy too.
    std::shared_ptr<Picture> copy;
    // The clone keeps the caller's source unchanged by the adjustment. An identity adjustment
    // needs no copy unless the source is this picture.
    if (&source == this || (adjust && !adjust->isIdentity())) copy = source.clone();
    if (copy && adjust && !adjust->isIdentity()) copy->applyColorAdjust(copy->rect(), *adjust);
    const Picture& from = copy ? *copy : source;

    const SurfacePtr src = wrapPictureAsSource(from);
    const SurfacePtr dst = wrapPicture(*this);
    const CairoPtr cr(cairo_create(dst.get()));
    // The clip is set while the context still has its identity matrix, so it stays in this
    // picture's pixels: with a scale of 2, a clip at x = 10 and 20 wide still covers 10 to 30.
    if (clip) {
        cairo_rectangle(cr.get(), clip->x, clip->y, clip->width, clip->height);
        cairo_clip(cr.get());
    }
    const cairo_matrix_t m = toCairo(matrix);
    // This must come before the source is set, because Cairo fixes a source to the matrix in force
    // at that moment.
    cairo_set_matrix(cr.get(), &m);
    cairo_set_source_surface(cr.get(), src.get(), 0, 0);
    // Filter and extend belong to the source pattern, so they can only be set once it is in place.
    cairo_pattern_set_filter(cairo_get_source(cr.get()), smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    // Outside the source everything is transparent, so painting the whole clip changes nothing
    // there under Cairo's default operator.
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_NONE);
    cairo_paint(cr.get());
    cairo_surface_flush(dst.get());
    touch();
}

void Picture::draw(const Node& source, const Matrix& matrix, const ColorAdjust* adjust, const Rect* clip,
                   bool smoothing) {
    Renderer renderer;
    renderer.renderNode(source, *this, matrix, adjust, clip, smoothing);
}

} // namespace rt
