/*
 * Turns one art item into calls on a Graphics. Text and pictures are placed whole and return
 * early; the other kinds set line and fill, trace their points, then end the fill and reset the
 * line. Points are indexed without a size check, so an item must carry the count that
 * ArtParser::geometry() enforces for its kind.
 */
#include "runtime/library/ArtPainter.h"

#include "runtime/display/Picture.h"

namespace rt {

void ArtPainter::paint(const ArtItem& item, Graphics& g, const PictureLookup& pictures) {
    const std::vector<double>& p = item.points;
    switch (item.kind) {
    case ArtItem::Kind::Text: g.drawText(item.text); return;
    case ArtItem::Kind::Picture: {
        const auto picture = pictures ? pictures(item) : nullptr;
        if (!picture) return;
        Rect dest = picture->rect();
        if (item.box) {
            dest.x = item.box->x;
            dest.y = item.box->y;
            // A negative width, which the parser sets for a two-number box, keeps the picture's
            // own size.
            if (item.box->width >= 0) {
                dest.width = item.box->width;
                dest.height = item.box->height;
            }
        }
        g.drawPicture(picture, dest);
        return;
    }
    default: break;
    }
    // Each item sets its own paint, so nothing leaks from the item before it.
    g.lineStyle(item.lineWidth, item.lineColor, item.lineAlpha);
    if (item.fill) g.beginFill(*item.fill, item.fillAlpha);
    switch (item.kind) {
    case ArtItem::Kind::Rect: g.drawRect(p[0], p[1], p[2], p[3]); break;
    case ArtItem::Kind::RoundRect: g.drawRoundRect(p[0], p[1], p[2], p[3], p[4], p.size() > 5 ? p[5] : -1); break;
    case ArtItem::Kind::Ellipse: g.drawEllipse(p[0], p[1], p[2], p[3]); break;
    case ArtItem::Kind::Circle: g.drawCircle(p[0], p[1], p[2]); break;
    case ArtItem::Kind::Line:
    case ArtItem::Kind::Polyline:
        g.moveTo(p[0], p[1]);
        for (std::size_t i = 2; i + 1 < p.size(); i += 2) g.lineTo(p[i], p[i + 1]);
        if (item.closed) g.lineTo(p[0], p[1]);
        break;
    case ArtItem::Kind::Curve:
        g.moveTo(p[0], p[1]);
        // Six numbers make one curve: the move uses p[0] and p[1], i = 2 passes as 5 < 6, and i =
        // 6 stops.
        for (std::size_t i = 2; i + 3 < p.size(); i += 4) g.curveTo(p[i], p[i + 1], p[i + 2], p[i + 3]);
        break;
    default: break;
    }
    if (item.fill) g.endFill();
    g.lineStyle(0);
}

} // namespace rt
