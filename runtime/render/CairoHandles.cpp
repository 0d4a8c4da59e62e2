/*
 * Wraps existing pixel memory as Cairo surfaces that neither copy nor own it, so the pixels must
 * outlive the surface, and tests whether a matrix can be handed to Cairo.
 */
#include "runtime/render/CairoHandles.h"

#include <cmath>

#include "runtime/display/Picture.h"

namespace rt {

SurfacePtr wrapPixels(std::uint32_t* pixels, int width, int height, int strideBytes) {
    return SurfacePtr(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                          CAIRO_FORMAT_ARGB32, width, height, strideBytes));
}

SurfacePtr wrapPicture(Picture& picture) {
    return wrapPixels(picture.data(), picture.width(), picture.height(), picture.stride());
}

SurfacePtr wrapPictureAsSource(const Picture& picture) {
    return wrapPixels(const_cast<std::uint32_t*>(picture.data()), picture.width(), picture.height(),
                      picture.stride());
}

// Finite entries can still overflow the determinant, so it is checked too: scales of 1e200 on both
// axes give infinity, while scales of 1e-8 give 1e-16 and count as singular.
bool usableMatrix(const Matrix& m) {
    const double det = m.determinant();
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::fabs(det) > 1e-14;
}

} // namespace rt
