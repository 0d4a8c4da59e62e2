#pragma once
// RAII handles and small conversions shared by the Cairo/Pango code of the runtime.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>

#include "runtime/display/Matrix.h"

namespace rt {

class Picture;

struct CairoDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct GObjectDeleter {
    void operator()(void* object) const { g_object_unref(object); }
};

using CairoPtr = std::unique_ptr<cairo_t, CairoDeleter>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoDeleter>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, CairoDeleter>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, CairoDeleter>;
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectDeleter>;
using PangoLayoutPtr = std::unique_ptr<PangoLayout, GObjectDeleter>;

// A Cairo surface over caller-owned premultiplied ARGB32 pixels (no copy).
SurfacePtr wrapPixels(std::uint32_t* pixels, int width, int height, int strideBytes);
// A surface over a picture's pixels, for drawing into it.
SurfacePtr wrapPicture(Picture& picture);
// A surface over a picture's pixels used only as a paint source: Cairo never writes to a
// source, so the const view is kept.
SurfacePtr wrapPictureAsSource(const Picture& picture);

inline cairo_matrix_t toCairo(const Matrix& m) {
    cairo_matrix_t c;
    cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
    return c;
}

// Whether Cairo can take the matrix: a singular (or all but) or non-finite one puts a context into a
// permanent error state, and draws nothing visible anyway.
bool usableMatrix(const Matrix& m);

} // namespace rt
