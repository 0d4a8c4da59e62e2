/*
 * Turns the JSON of one library file into symbol records, adding problems to a list shared with
 * the caller. parseFile hands each named definition to symbol, which picks the reader for its
 * kind; the readers fill one record and note its uses of other symbols without looking them up. In
 * a clip the order matters: frame count first, then labels, then actions and children, since later
 * steps check against what earlier ones stored. The cost of a fault varies: a wrong field often
 * just keeps its default, while a fault inside a child drops that whole child.
 */
#include "runtime/library/SymbolParser.h"

#include "runtime/display/Picture.h"
#include "runtime/library/ArtParser.h"
#include "runtime/library/JsonFields.h"

namespace rt {

using nlohmann::json;
using namespace libjson;

std::vector<SymbolRecord> SymbolParser::parseFile(const json& doc) {
    std::vector<SymbolRecord> records;
    // No symbol is given, so problems of the outer structure name only the file; symbol makes its
    // own Problems with the name added.
    Problems p(errors_, file_);
    if (!doc.is_object()) {
        p.add("", "expected an object {\"symbols\": {...}}, got " + quoteJson(doc));
        return records;
    }
    onlyFields(doc, {"symbols"}, p, "top level");
    const auto symbols = doc.find("symbols");
    if (symbols == doc.end()) {
        p.add("", "no \"symbols\" object");
        return records;
    }
    if (!isObject(*symbols, p, "symbols")) return records;
    for (const auto& [name, def] : symbols->items()) {
        if (auto r = symbol(name, def)) records.push_back(std::move(*r));
    }
    return records;
}

// Returns nothing only for an empty name, a definition that is not an object, or a kind that is
// not a string. Faults found later by the kind's reader are reported, but the record is still
// returned with what could be read.
std::optional<SymbolRecord> SymbolParser::symbol(const std::string& name, const json& def) {
    Problems p(errors_, file_, name);
    if (name.empty()) {
        Problems(errors_, file_).add("symbols", "a symbol with an empty name");
        return std::nullopt;
    }
    if (!isObject(def, p, "")) return std::nullopt;
    SymbolRecord r;
    r.name = name;
    r.file = file_;
    // A definition without a kind is a clip. A kind of the wrong type drops the symbol instead of
    // falling back to this, which would report clip problems for something else.
    r.kind = "clip";
    if (const auto it = def.find("kind"); it != def.end()) {
        const auto k = string(*it, p, "kind");
        if (!k) return std::nullopt;
        r.kind = *k;
    }
    if (r.isClip()) clip(r, def, p);
    else if (r.isPicture()) picture(r, def, p);
    else if (r.isShape()) shape(r, def, p);
    else r.def = def; // a kind for a builder that later code registers
    return r;
}

void SymbolParser::clip(SymbolRecord& r, const json& def, Problems& p) {
    onlyFields(def, {"kind", "class", "frames", "labels", "actions", "children", "art"}, p, "");
    Timeline& t = r.timeline;
    t.symbol = r.name;
    if (const auto it = def.find("class"); it != def.end()) {
        if (const auto c = string(*it, p, "class")) {
            if (c->empty()) p.add("class", "an empty class name");
            else t.className = *c;
        }
    }
    if (const auto it = def.find("frames"); it != def.end()) {
        // Must come before labels, actions, children and art, which all take their upper frame
        // limit from frameCount. If the value is refused, they are checked against the timeline's
        // default count.
        if (const auto n = integer(*it, 1, kMaxFrames, p, "frames")) t.frameCount = *n;
    }
    // Labels go before actions, because a goto action looks up its target label in this timeline
    // while it is parsed.
    if (const auto it = def.find("labels"); it != def.end()) labels(t, *it, p);
    if (const auto it = def.find("actions"); it != def.end()) actions(t, *it, p);
    if (const auto it = def.find("children"); it != def.end() && isArray(*it, p, "children")) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (auto track = child(r, (*it)[i], p, element("children", i))) t.tracks.push_back(std::move(*track));
        }
    }
    if (const auto it = def.find("art"); it != def.end()) {
        // The art parser gets the record's reference list, the same one the children add to, so
        // one later check covers both.
        r.art = ArtParser(p, artFolder_, t.frameCount, r.references).parse(*it, "art");
    }
}

void SymbolParser::picture(SymbolRecord& r, const json& def, Problems& p) {
    onlyFields(def, {"kind", "png", "size", "art", "transparent"}, p, "");
    const auto png = def.find("png");
    const auto art = def.find("art");
    if (png != def.end()) {
        // When both forms are given the conflict is reported and the PNG wins: the return below
        // leaves size, art and transparency unread.
        if (art != def.end() || def.contains("size")) {
            p.add("png", "a picture is either a PNG or art drawn at a size, not both");
        }
        if (const auto path = ArtParser::pngPath(*png, artFolder_, p, "png")) r.pngPath = *path;
        return;
    }
    if (art == def.end()) {
        p.add("", "a picture needs \"png\", or \"art\" and \"size\"");
        return;
    }
    const auto size = def.find("size");
    if (size == def.end()) {
        p.add("size", "a drawn picture needs a size [width, height]");
    } else if (isArray(*size, p, "size")) {
        if (size->size() != 2) {
            p.add("size", "expected [width, height]");
        } else {
            // Both sides are read before either is tested, so [0, 0] yields a problem for each.
            // The record takes the size only as a pair and otherwise keeps 0 by 0.
            const auto w = integer((*size)[0], 1, Picture::kMaxSide, p, element("size", 0));
            const auto h = integer((*size)[1], 1, Picture::kMaxSide, p, element("size", 1));
            if (w && h) {
                r.width = *w;
                r.height = *h;
            }
        }
    }
    if (const auto it = def.find("transparent"); it != def.end()) {
        if (const auto b = boolean(*it, p, "transparent")) r.transparent = *b;
    }
    // The art is parsed even when the size was missing or wrong, so its problems show up in the
    // same run. The 0 stands where a clip passes its frame count.
    r.art = ArtParser(p, artFolder_, 0, r.references).parse(*art, "art");
}

void SymbolParser::shape(SymbolRecord& r, const json& def, Problems& p) {
    onlyFields(def, {"kind", "art"}, p, "");
    if (const auto it = def.find("art"); it != def.end()) {
        r.art = ArtParser(p, artFolder_, 0, r.references).parse(*it, "art");
    }
}

// Stores labels by frame, at most one for each. The JSON object iterates in sorted key order, not
// file order: with {"start": 1, "begin": 1}, "begin" takes frame 1 and "start" is reported.
void SymbolParser::labels(Timeline& t, const json& def, Problems& p) {
    if (!isObject(def, p, "labels")) return;
    for (const auto& [label, value] : def.items()) {
        const std::string field = keyed("labels", label);
        if (label.empty()) {
            p.add("labels", "an empty label");
            continue;
        }
        const auto f = frame(value, t.frameCount, p, field);
        if (!f) continue;
        if (const std::string* other = t.labelAt(*f)) {
            p.add(field, "frame " + std::to_string(*f) + " already has the label " + inQuotes(*other));
            continue;
        }
        t.labels[*f] = label;
    }
}

// Reads the actions for each frame key. A faulty action is left out while the others of its frame
// stay, in their written order; a frame left with none gets no entry at all.
void SymbolParser::actions(Timeline& t, const json& def, Problems& p) {
    if (!isObject(def, p, "actions")) return;
    for (const auto& [key, value] : def.items()) {
        const std::string field = keyed("actions", key);
        const auto f = frameKey(key, t.frameCount, p, field);
        if (!f) continue;
        // A single action may stand for a list of one.
        const json list = value.is_array() ? value : json::array({value});
        std::vector<FrameAction> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The index appears in the path only if the file really has a list, so a message
            // points at what was written.
            const std::string at = value.is_array() ? element(field, i) : field;
            if (auto a = action(t, list[i], p, at)) out.push_back(std::move(*a));
        }
        if (!out.empty()) t.actions[*f] = std::move(out);
    }
}

// Accepts a bare word for an action without a target, or an object with exactly one key for a
// goto. A goto carries either a label or a frame number: {"gotoAndPlay": "end"} sets only the
// label, {"gotoAndPlay": 5} only the frame.
std::optional<FrameAction> SymbolParser::action(const Timeline& t, const json& def, Problems& p,
                                                const std::string& path) {
    static const std::pair<const char*, FrameActionKind> kSimple[] = {
        {"stop", FrameActionKind::Stop}, {"play", FrameActionKind::Play}, {"hide", FrameActionKind::Hide},
        {"show", FrameActionKind::Show}, {"remove", FrameActionKind::RemoveFromParent},
    };
    if (def.is_string()) {
        const std::string& name = def.get_ref<const std::string&>();
        for (const auto& [word, kind] : kSimple) {
            if (name == word) return FrameAction{kind};
        }
        p.add(path, "unknown action " + inQuotes(name) + " (stop, play, hide, show, remove, gotoAndPlay, gotoAndStop)");
        return std::nullopt;
    }
    if (!def.is_object() || def.size() != 1) {
        p.add(path, "expected an action: \"stop\" or {\"gotoAndPlay\": frame or label}, got " + quoteJson(def));
        return std::nullopt;
    }
    const std::string& name = def.begin().key();
    const json& target = def.begin().value();
    FrameAction a;
    if (name == "gotoAndPlay") a.kind = FrameActionKind::GotoAndPlay;
    else if (name == "gotoAndStop") a.kind = FrameActionKind::GotoAndStop;
    else {
        p.add(path, "unknown action " + inQuotes(name));
        return std::nullopt;
    }
    const std::string field = member(path, name);
    if (target.is_string()) {
        a.label = target.get<std::string>();
        // frameOfLabel gives 0 for a label the timeline lacks; frames count from 1, so 0 is free
        // to mean that.
        if (t.frameOfLabel(a.label) == 0 || a.label.empty()) {
            p.add(field, "unknown label " + inQuotes(a.label));
            return std::nullopt;
        }
        return a;
    }
    const auto f = frame(target, t.frameCount, p, field);
    if (!f) return std::nullopt;
    a.frame = *f;
    return a;
}

std::optional<ChildTrack> SymbolParser::child(SymbolRecord& r, const json& def, Problems& p,
                                              const std::string& path) {
    if (!isObject(def, p, path)) return std::nullopt;
    onlyFields(def, {"name", "symbol", "frames", "keys"}, p, path);
    // Marks the length of the shared problem list. If it has grown by the end, something in this
    // child was wrong and the track is dropped, yet parsing runs on in between to report further
    // faults.
    const std::size_t before = p.count();
    ChildTrack track;
    if (const auto it = def.find("name"); it != def.end()) {
        if (const auto n = string(*it, p, member(path, "name"))) track.instanceName = *n;
    }
    if (const auto it = def.find("symbol"); it == def.end()) {
        p.add(path, "a child needs a \"symbol\"");
    } else if (const auto s = string(*it, p, member(path, "symbol"))) {
        track.symbol = *s;
        // Recorded at once, so the symbol is still looked up later even if another fault drops
        // this track.
        r.references.push_back({SymbolReference::Kind::Child, *s, member(path, "symbol")});
    }
    // Without a valid range the child spans the whole clip. This must be settled before the keys
    // are read, as they are checked against both ends.
    track.firstFrame = 1;
    track.lastFrame = r.timeline.frameCount;
    if (const auto it = def.find("frames"); it != def.end()) {
        if (const auto range = frameRange(*it, r.timeline.frameCount, p, member(path, "frames"))) {
            track.firstFrame = range->first;
            track.lastFrame = range->second;
        }
    }
    if (const auto it = def.find("keys"); it != def.end()) {
        keys(r, track, *it, p, member(path, "keys"));
    }
    // A finished track has at least one key, so a child without keys gets one at its first frame
    // with default values.
    if (track.keys.empty()) track.keys.push_back(ChildKey{track.firstFrame});
    if (p.count() != before) return std::nullopt;
    return track;
}

// Appends keys in strictly rising frame order, all within the child's range. A bad frame or a key
// that is not an object ends the reading, since later keys build on it; other bad fields are
// reported and the key goes on. The caller relies on the problem count to drop the track, not on
// the returned bool.
bool SymbolParser::keys(SymbolRecord& r, ChildTrack& track, const json& list, Problems& p,
                        const std::string& path) {
    if (!isArray(list, p, path)) return false;
    // A key changes only what it names; the rest carries on from the key before.
    ChildKey previous{track.firstFrame};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = element(path, i);
        const json& def = list[i];
        if (!isObject(def, p, at)) return false;
        onlyFields(def, {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "childFrame", "tween"},
                   p, at);
        // Starts from the previous key: after {"x": 10}, a key {"frame": 5, "y": 20} has x 10 and
        // y 20. Tween and childFrame are cleared because they belong to the key that names them.
        ChildKey key = previous;
        key.tween = false;
        key.childFrame = 0;
        const auto f = def.find("frame");
        if (f == def.end()) {
            if (i > 0) {
                p.add(at, "a key after the first needs a \"frame\"");
                return false;
            }
            key.frame = track.firstFrame;
        } else {
            const auto n = frame(*f, r.timeline.frameCount, p, member(at, "frame"));
            if (!n) return false;
            key.frame = *n;
            // The first key must sit on the first frame, or the child would have no state until
            // that key. For a child on frames 3 to 10, keys at 3, 7 and 10 pass; 3, 7, 7 stops at
            // the third.
            if (i == 0 && key.frame != track.firstFrame) {
                p.add(member(at, "frame"), std::to_string(key.frame) + " is not the child's first frame " +
                                               std::to_string(track.firstFrame));
                return false;
            }
            if (key.frame > track.lastFrame) {
                p.add(member(at, "frame"), std::to_string(key.frame) + " is past the child's last frame " +
                                               std::to_string(track.lastFrame));
                return false;
            }
            if (i > 0 && key.frame <= previous.frame) {
                p.add(member(at, "frame"), std::to_string(key.frame) + " is not after the previous key's frame " +
                                               std::to_string(previous.frame));
                return false;
            }
        }
        // The pointers lead into this turn's `key`, so the table has to be rebuilt for each one.
        const std::pair<const char*, double*> reals[] = {{"x", &key.x},           {"y", &key.y},
                                                         {"scaleX", &key.scaleX}, {"scaleY", &key.scaleY},
                                                         {"rotation", &key.rotation}};
        for (const auto& [name, out] : reals) {
            if (const auto it = def.find(name); it != def.end()) {
                if (const auto v = number(*it, p, member(at, name))) *out = *v;
            }
        }
        if (const auto it = def.find("alpha"); it != def.end()) {
            if (const auto v = number(*it, p, member(at, "alpha"))) {
                if (*v < 0 || *v > 1) p.add(member(at, "alpha"), quoteJson(*it) + " is outside 0..1");
                else key.alpha = *v;
            }
        }
        if (const auto it = def.find("visible"); it != def.end()) {
            if (const auto v = boolean(*it, p, member(at, "visible"))) key.visible = *v;
        }
        if (const auto it = def.find("tween"); it != def.end()) {
            if (const auto v = boolean(*it, p, member(at, "tween"))) key.tween = *v;
        }
        if (const auto it = def.find("childFrame"); it != def.end()) {
            // Only the general limit applies here, as the child's symbol may sit in a file not yet
            // read. The reference added below lets ReferenceCheck compare the number with that
            // clip's real length.
            if (const auto v = integer(*it, 1, kMaxFrames, p, member(at, "childFrame"))) {
                key.childFrame = *v;
                r.references.push_back(
                    {SymbolReference::Kind::ChildFrame, track.symbol, member(at, "childFrame"), *v});
            }
        }
        track.keys.push_back(key);
        previous = key;
    }
    return true;
}

} // namespace rt
