/*
 * Checks a JSON list of drawings and turns its entries into ArtItems, reporting faults to a
 * Problems list. item() finds the single drawing key, reads the frame range and hands over to
 * text(), to picture(), or to geometry() followed by paint(). These helpers mostly report and
 * carry on, so one pass can gather several faults; item() then compares the problem count before
 * and after and drops the entry if it grew. Names of picture symbols also go to the caller's
 * reference list.
 */
#include "runtime/library/ArtParser.h"

#include <array>
#include <string_view>

#include "runtime/library/JsonFields.h"

namespace rt {

using nlohmann::json;
using namespace libjson;

namespace {

struct GeometryKey {
    std::string_view key;
    ArtItem::Kind kind;
};

// Text and pictures stand beside the true geometry keys so that the rule of one drawing per item
// covers them too. "picture" and "png" share a kind; picture() tells them apart by the key.
constexpr std::array<GeometryKey, 10> kGeometry{{
    {"rect", ArtItem::Kind::Rect},
    {"roundRect", ArtItem::Kind::RoundRect},
    {"ellipse", ArtItem::Kind::Ellipse},
    {"circle", ArtItem::Kind::Circle},
    {"line", ArtItem::Kind::Line},
    {"polyline", ArtItem::Kind::Polyline},
    {"curve", ArtItem::Kind::Curve},
    {"text", ArtItem::Kind::Text},
    {"picture", ArtItem::Kind::Picture},
    {"png", ArtItem::Kind::Picture},
}};

bool isStroke(ArtItem::Kind k) {
    return k == ArtItem::Kind::Line || k == ArtItem::Kind::Polyline || k == ArtItem::Kind::Curve;
}

} // namespace

// A refused item is left out and the rest are still read, so the result can be shorter than the
// list. Messages use the index in the JSON list, not the one in the result.
std::vector<ArtItem> ArtParser::parse(const json& list, const std::string& path) {
    std::vector<ArtItem> items;
    if (!isArray(list, problems_, path)) return items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto it = item(list[i], element(path, i))) items.push_back(std::move(*it));
    }
    return items;
}

std::optional<ArtItem> ArtParser::item(const json& def, const std::string& path) {
    if (!isObject(def, problems_, path)) return std::nullopt;
    std::string key;
    // The loop runs on after a match to catch a second key: with "rect" and "circle" in one entry,
    // key becomes "rect", then "circle" is reported and the entry refused.
    for (const GeometryKey& g : kGeometry) {
        if (!def.contains(g.key)) continue;
        if (!key.empty()) {
            problems_.add(path, "both " + inQuotes(key) + " and " + inQuotes(g.key) + ": one drawing per item");
            return std::nullopt;
        }
        key = g.key;
    }
    if (key.empty()) {
        problems_.add(path, "no drawing: give one of rect, roundRect, ellipse, circle, line, polyline, curve, text, "
                            "picture, png");
        return std::nullopt;
    }
    ArtItem item;
    for (const GeometryKey& g : kGeometry) {
        if (g.key == key) item.kind = g.kind;
    }
    // Anything reported from here on discards the item, even by a helper that returns nothing.
    const std::size_t before = problems_.count();
    if (const auto it = def.find("frames"); it != def.end()) {
        if (frameCount_ == 0) {
            problems_.add(member(path, "frames"), "only the art of a clip has frame ranges");
        } else if (const auto range = frameRange(*it, frameCount_, problems_, member(path, "frames"))) {
            item.firstFrame = range->first;
            item.lastFrame = range->second;
        }
    }
    // paint() runs only once the points are accepted, so faults in the fill and outline fields
    // stay unreported while the geometry is wrong.
    if (item.kind == ArtItem::Kind::Text) text(item, def, path);
    else if (item.kind == ArtItem::Kind::Picture) picture(item, def, key, path);
    else if (geometry(item, def[key], member(path, key))) paint(item, def, path);
    if (problems_.count() != before) return std::nullopt;
    return item;
}

// Stores the points only when their count fits the kind, which is what lets ArtPainter index them
// unchecked.
bool ArtParser::geometry(ArtItem& item, const json& value, const std::string& field) {
    std::optional<std::vector<double>> pts;
    switch (item.kind) {
    case ArtItem::Kind::Rect:
    case ArtItem::Kind::Ellipse:
    case ArtItem::Kind::Line: pts = numbers(value, {4}, problems_, field); break;
    case ArtItem::Kind::RoundRect: pts = numbers(value, {5, 6}, problems_, field); break;
    case ArtItem::Kind::Circle: pts = numbers(value, {3}, problems_, field); break;
    case ArtItem::Kind::Polyline:
        // The empty list of sizes leaves the count open, and the test below settles it: 6 numbers
        // are three points and pass, 5 leave half a point, and 2 are a single point, too few for a
        // line.
        pts = numbers(value, {}, problems_, field);
        if (pts && (pts->size() < 4 || pts->size() % 2 != 0)) {
            problems_.add(field, "expected x, y pairs for two points or more, got " + std::to_string(pts->size()) +
                                     " numbers");
            return false;
        }
        break;
    case ArtItem::Kind::Curve:
        pts = numbers(value, {}, problems_, field);
        // Two numbers start the curve and each segment adds four: 6 and 10 pass, while 8 fails
        // because (8 - 2) % 4 is 2.
        if (pts && (pts->size() < 6 || (pts->size() - 2) % 4 != 0)) {
            problems_.add(field, "expected a start point then control and end points (2 + 4n numbers), got " +
                                     std::to_string(pts->size()));
            return false;
        }
        break;
    default: break;
    }
    // Returning false only skips paint(); item() drops the entry on the problem count, not on this
    // result.
    if (!pts) return false;
    item.points = std::move(*pts);
    return true;
}

void ArtParser::paint(ArtItem& item, const json& def, const std::string& path) {
    if (item.kind == ArtItem::Kind::Polyline) {
        onlyFields(def, {"polyline", "closed", "frames", "fill", "fillAlpha", "outline", "outlineColor", "outlineAlpha"},
                   problems_, path);
        if (const auto it = def.find("closed"); it != def.end()) {
            if (const auto b = boolean(*it, problems_, member(path, "closed"))) item.closed = *b;
        }
    } else {
        // The geometry key itself is allowed; a second geometry key was already refused.
        onlyFields(def, {"rect", "roundRect", "ellipse", "circle", "line", "curve", "frames", "fill", "fillAlpha",
                          "outline", "outlineColor", "outlineAlpha"},
                   problems_, path);
    }
    if (const auto it = def.find("fill"); it != def.end()) item.fill = colour(*it, problems_, member(path, "fill"));
    if (const auto it = def.find("fillAlpha"); it != def.end()) {
        if (const auto a = number(*it, problems_, member(path, "fillAlpha"))) item.fillAlpha = *a;
    }
    // Set before "outline" is read, so a width given in the file still wins.
    if (isStroke(item.kind)) item.lineWidth = 1; // a line with no outline would draw nothing
    if (const auto it = def.find("outline"); it != def.end()) {
        if (const auto w = number(*it, problems_, member(path, "outline"))) item.lineWidth = *w;
    }
    if (const auto it = def.find("outlineColor"); it != def.end()) {
        if (const auto c = colour(*it, problems_, member(path, "outlineColor"))) {
            item.lineColor = *c;
            // A colour alone asks for an outline, so the width becomes 1. An explicit "outline": 0
            // stays 0 even with a colour, hence the test for the field as well as for the width.
            if (item.lineWidth <= 0 && !def.contains("outline")) item.lineWidth = 1;
        }
    }
    if (const auto it = def.find("outlineAlpha"); it != def.end()) {
        if (const auto a = number(*it, problems_, member(path, "outlineAlpha"))) item.lineAlpha = *a;
    }
}

void ArtParser::text(ArtItem& item, const json& def, const std::string& path) {
    onlyFields(def, {"text", "box", "size", "color", "alpha", "align", "bold", "frames"}, problems_, path);
    TextRun& run = item.text;
    if (const auto s = string(def["text"], problems_, member(path, "text"))) run.text = *s;
    // Apart from the text itself, the box is the one required field; the others keep the TextRun
    // defaults when absent.
    if (const auto it = def.find("box"); it == def.end()) {
        problems_.add(path, "a text item needs a \"box\" [x, y, width, height]");
    } else if (const auto b = numbers(*it, {4}, problems_, member(path, "box"))) {
        run.box = Rect{(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
    }
    if (const auto it = def.find("size"); it != def.end()) {
        if (const auto s = number(*it, problems_, member(path, "size"))) {
            if (*s > 0) run.size = *s;
            else problems_.add(member(path, "size"), "a text size must be positive");
        }
    }
    if (const auto it = def.find("color"); it != def.end()) {
        if (const auto c = colour(*it, problems_, member(path, "color"))) run.color = *c;
    }
    if (const auto it = def.find("alpha"); it != def.end()) {
        if (const auto a = number(*it, problems_, member(path, "alpha"))) run.alpha = *a;
    }
    if (const auto it = def.find("align"); it != def.end()) {
        const auto a = string(*it, problems_, member(path, "align"));
        // When the value could not be read, a is empty: it equals none of the names, and the last
        // branch adds no message of its own.
        if (a == "left") run.align = 0;
        else if (a == "center") run.align = 1;
        else if (a == "right") run.align = 2;
        else if (a) problems_.add(member(path, "align"), inQuotes(*a) + " is not one of left, center, right");
    }
    if (const auto it = def.find("bold"); it != def.end()) {
        if (const auto b = boolean(*it, problems_, member(path, "bold"))) run.bold = *b;
    }
}

void ArtParser::picture(ArtItem& item, const json& def, const std::string& key, const std::string& path) {
    onlyFields(def, {"picture", "png", "box", "frames"}, problems_, path);
    const std::string field = member(path, key);
    if (key == "png") {
        if (const auto p = pngPath(def[key], artFolder_, problems_, field)) {
            item.pngPath = *p;
            // Reached only after pngPath() has read the value as a string; get() would throw on
            // another type.
            item.pngName = def[key].get<std::string>();
        }
    } else if (const auto s = string(def[key], problems_, field)) {
        item.pictureSymbol = *s;
        // The name is not looked up here. It is passed on with its field path, so a check over the
        // symbols can name the place.
        references_.push_back({SymbolReference::Kind::Picture, *s, field});
    }
    if (const auto it = def.find("box"); it != def.end()) {
        if (const auto b = numbers(*it, {2, 4}, problems_, member(path, "box"))) {
            // [x, y] keeps the picture's own size, known once it is loaded.
            item.box = b->size() == 4 ? Rect{(*b)[0], (*b)[1], (*b)[2], (*b)[3]} : Rect{(*b)[0], (*b)[1], -1, -1};
        }
    }
}

std::optional<std::filesystem::path> ArtParser::pngPath(const json& name, const std::filesystem::path& artFolder,
                                                        Problems& problems, const std::string& field) {
    const auto text = string(name, problems, field);
    if (!text) return std::nullopt;
    const std::filesystem::path rel(*text);
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so the same
    // name would mean different files.
    bool plain = !text->empty() && rel.is_relative() && text->find('\\') == std::string::npos;
    // Walks the parts of the path: "ui/a.png" passes, "../a.png" fails on its first part, and
    // "ui/" fails because a trailing separator yields an empty last part.
    for (const auto& part : rel) {
        if (part == ".." || part == "." || part.empty()) plain = false;
    }
    if (!plain) {
        problems.add(field, inQuotes(*text) + " must be a plain file name inside the art folder");
        return std::nullopt;
    }
    if (artFolder.empty()) {
        problems.add(field, inQuotes(*text) + ": no art folder was given");
        return std::nullopt;
    }
    const std::filesystem::path full = artFolder / rel;
    std::error_code ec;
    // The error_code form does not throw, so a file that cannot be examined is reported as
    // missing.
    if (!std::filesystem::is_regular_file(full, ec)) {
        problems.add(field, "missing PNG " + inQuotes(full.string()));
        return std::nullopt;
    }
    return full;
}

} // namespace rt
