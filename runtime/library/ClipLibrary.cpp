/*
 * Loads symbol records from JSON, then builds timelines, pictures and display nodes from them on
 * demand. A load parses the text, adds its records and links references over the whole set; links_
 * then holds the class names and cycles that the building methods consult. Building follows a
 * record's art through pictureFor(), which can lead back into createPicture() for nested pictures.
 * Timelines, drawings and full-size pictures are kept in caches that const methods fill, so later
 * calls share the same objects.
 */
#include "runtime/library/ClipLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"
#include "runtime/library/ArtPainter.h"
#include "runtime/library/JsonText.h"
#include "runtime/library/Problems.h"
#include "runtime/library/SymbolParser.h"
#include "runtime/loop/LogSink.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// "assets/clips/" -> "clips"
std::string folderName(const fs::path& folder) {
    fs::path p = folder.lexically_normal();
    if (p.filename().empty()) p = p.parent_path();
    return p.filename().string();
}

// Messages name a file by its last folder: "assets/clips/ui.json" becomes "clips/ui.json", while a
// bare "ui.json" has no parent folder and stays as it is.
std::string fileLabel(const fs::path& file) {
    const std::string folder = folderName(file.parent_path());
    return folder.empty() ? file.filename().string() : folder + "/" + file.filename().string();
}

// The size is checked before the file is opened, so an oversized one is refused without being read
// into memory. On failure error is set and text is left alone.
bool readFile(const fs::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read: " + ec.message();
        return false;
    }
    if (size > ClipLibrary::kMaxFileBytes) {
        error = "larger than " + std::to_string(ClipLibrary::kMaxFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open";
        return false;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        error = "cannot read";
        return false;
    }
    text = std::move(out).str();
    return true;
}

} // namespace

// Registers one object under two service types, so code that asks for a SymbolSource and code that
// asks for a ClipLibrary share its symbols and caches.
void ClipLibrary::install(Runtime& runtime, const std::shared_ptr<ClipLibrary>& library) {
    runtime.setService<SymbolSource>(library);
    runtime.setService<ClipLibrary>(library);
}

// Faults in one file do not stop the load: it is reported and skipped, and the others still add
// their symbols. Only a folder that is missing, cannot be listed or holds no library files ends
// the load early, before anything is added.
ClipLibrary::LoadResult ClipLibrary::loadFolder(const fs::path& folder, const fs::path& artFolder) {
    LoadResult result;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        result.errors.push_back(folderName(folder) + ": no such folder " + inQuotes(folder.string()));
        return result;
    }
    std::vector<fs::path> files;
    // The error_code forms report through ec instead of throwing. increment() sets ec anew at each
    // step, so after the loop it tells whether the listing was cut short.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) {
        result.errors.push_back(folderName(folder) + ": cannot list the folder: " + ec.message());
        return result;
    }
    if (files.empty()) {
        result.errors.push_back(folderName(folder) + ": no library files (*.json)");
        return result;
    }
    // Directory order is unspecified. Sorting fixes which file comes first and so which definition
    // add() keeps when two files define the same name.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string label = fileLabel(file);
        std::string text, error;
        if (!readFile(file, text, error)) {
            result.errors.push_back(label + ": " + error);
            continue;
        }
        // Counts files that could be read, including those whose JSON then turns out to be bad;
        // loadText() likewise reports 1 in that case.
        ++result.files;
        std::string jsonError;
        const auto doc = JsonText::parse(text, jsonError);
        if (!doc) {
            result.errors.push_back(label + ": bad JSON: " + jsonError);
            continue;
        }
        add(SymbolParser(label, artFolder, result.errors).parseFile(*doc), result);
    }
    // Linking waits until the files are all in, because a symbol may refer to one defined in a
    // later file.
    link(result.errors);
    return result;
}

ClipLibrary::LoadResult ClipLibrary::loadFile(const fs::path& file, const fs::path& artFolder) {
    std::string text, error;
    if (!readFile(file, text, error)) {
        LoadResult result;
        result.errors.push_back(fileLabel(file) + ": " + error);
        return result;
    }
    return loadText(text, fileLabel(file), artFolder);
}

ClipLibrary::LoadResult ClipLibrary::loadText(std::string_view text, const std::string& label,
                                              const fs::path& artFolder) {
    LoadResult result;
    result.files = 1;
    std::string jsonError;
    const auto doc = JsonText::parse(text, jsonError);
    if (!doc) {
        result.errors.push_back(label + ": bad JSON: " + jsonError);
        return result;
    }
    add(SymbolParser(label, artFolder, result.errors).parseFile(*doc), result);
    link(result.errors);
    return result;
}

// The first definition of a name wins, whether it came from this load or an earlier one; a later
// one is reported and dropped.
void ClipLibrary::add(std::vector<SymbolRecord> records, LoadResult& result) {
    for (SymbolRecord& r : records) {
        if (const auto it = symbols_.find(r.name); it != symbols_.end()) {
            Problems(result.errors, r.file, r.name).add("", "defined again (first in " + it->second.file + ")");
            continue;
        }
        // order_ grows only together with symbols_, which is why validate() can use the result of
        // find() without testing it.
        order_.push_back(r.name);
        // The key is a copy, so the record moved in beside it keeps its own name, which messages
        // and the drawings_ cache use.
        std::string name = r.name;
        symbols_.emplace(std::move(name), std::move(r));
        ++result.symbols;
    }
}

// Checks the whole set of symbols, not just the newest, and replaces the result of the previous
// load.
void ClipLibrary::link(std::vector<std::string>& problems) { links_ = ReferenceCheck::run(symbols_, order_, problems); }

// An empty factory removes the binding, after which createInstance() builds a plain Clip for that
// class.
void ClipLibrary::bindClass(std::string className, Factory factory) {
    if (factory) factories_[std::move(className)] = std::move(factory);
    else factories_.erase(className);
}

void ClipLibrary::registerKind(std::string kind, KindBuilder builder) {
    // createInstance() deals with the built-in kinds before it looks in kinds_, so a builder under
    // one of these names would not be reached.
    if (kind == "clip" || kind == "picture" || kind == "shape") {
        throw std::invalid_argument("ClipLibrary::registerKind: \"" + kind + "\" is built in");
    }
    if (builder) kinds_[std::move(kind)] = std::move(builder);
    else kinds_.erase(kind);
}

bool ClipLibrary::hasKind(std::string_view kind) const {
    return kind == "clip" || kind == "picture" || kind == "shape" || kinds_.count(kind) > 0;
}

const SymbolRecord* ClipLibrary::symbol(std::string_view name) const {
    const auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

// Collects problems to the end instead of stopping at the first, and changes nothing in the
// library. The reference check is repeated for its messages alone; its result is discarded and
// links_ stays as it was.
std::vector<std::string> ClipLibrary::validate(const Needs& needs) const {
    std::vector<std::string> problems;
    ReferenceCheck::run(symbols_, order_, problems);
    for (const std::string& name : order_) {
        const SymbolRecord& r = symbols_.find(name)->second;
        if (!hasKind(r.kind)) Problems(problems, r.file, r.name).add("kind", "unknown kind " + inQuotes(r.kind));
        if (needs.classBindings && r.isClip() && !r.timeline.className.empty() && !isBound(r.timeline.className)) {
            Problems(problems, r.file, r.name).add("class", inQuotes(r.timeline.className) + " is not bound to a C++ class");
        }
    }
    if (needs.classBindings) {
        for (const auto& [cls, factory] : factories_) {
            if (links_.classes.count(cls) == 0) problems.push_back("bound class " + inQuotes(cls) + " names no symbol");
        }
    }
    const auto need = [&](const std::string& name, std::string_view what) -> const SymbolRecord* {
        const SymbolRecord* r = symbol(name);
        if (!r) problems.push_back("needed " + std::string(what) + " " + inQuotes(name) + " is missing");
        return r;
    };
    // Returns null both for a missing symbol and for one that is not a clip, with the problem
    // already reported. Callers just skip their own check, so one fault does not give two
    // messages.
    const auto needClip = [&](const std::string& name, std::string_view why) -> const SymbolRecord* {
        const SymbolRecord* r = need(name, "symbol");
        if (r && !r->isClip()) {
            problems.push_back(r->file + ": symbol " + inQuotes(name) + ": is a " + r->kind + ", but " +
                               std::string(why) + " needs a clip");
            return nullptr;
        }
        return r;
    };
    for (const std::string& name : needs.symbols) need(name, "symbol");
    for (const Needs::Label& l : needs.labels) {
        const SymbolRecord* r = needClip(l.symbol, "the label " + inQuotes(l.label));
        // A result of 0 stands for a label the timeline does not have.
        if (r && r->timeline.frameOfLabel(l.label) == 0) {
            problems.push_back(r->file + ": symbol " + inQuotes(l.symbol) + ": needed label " + inQuotes(l.label) +
                               " is missing");
        }
    }
    for (const Needs::Frames& f : needs.frames) {
        const SymbolRecord* r = needClip(f.symbol, "a frame count");
        if (!r) continue;
        const int have = r->timeline.frameCount;
        // With 10 frames, "at least 8" passes because 10 < 8 is false, while "exactly 8" is
        // reported because 10 != 8.
        if (f.atLeast ? have < f.count : have != f.count) {
            problems.push_back(r->file + ": symbol " + inQuotes(f.symbol) + ": frames: " + std::to_string(have) +
                               (f.atLeast ? ", needed at least " : ", needed exactly ") + std::to_string(f.count));
        }
    }
    for (const std::string& name : needs.pictures) {
        const SymbolRecord* r = need(name, "picture");
        if (r && !r->isPicture()) {
            problems.push_back(r->file + ": symbol " + inQuotes(name) + ": is a " + r->kind + ", but a picture is needed");
        }
    }
    return problems;
}

// Built on first use and then shared as const. Null for an unknown name or a symbol that is not a
// clip; that answer is not cached.
std::shared_ptr<const Timeline> ClipLibrary::timelineOf(std::string_view name) const {
    if (const auto it = timelines_.find(name); it != timelines_.end()) return it->second;
    const SymbolRecord* r = symbol(name);
    if (!r || !r->isClip()) return nullptr;
    auto timeline = buildTimeline(*r);
    timelines_.emplace(std::string(name), timeline);
    return timeline;
}

// Goes from class to symbol name through links_, so it finds nothing until a load has linked.
std::shared_ptr<const Timeline> ClipLibrary::timelineOfClass(std::string_view className) const {
    const auto it = links_.classes.find(className);
    return it == links_.classes.end() ? nullptr : timelineOf(it->second);
}

std::shared_ptr<const Timeline> ClipLibrary::buildTimeline(const SymbolRecord& r) const {
    // Works on a copy of the record's timeline, so the layers added below do not reach the record.
    auto timeline = std::make_shared<Timeline>(r.timeline);
    // Consecutive items on the same frames share one layer.
    for (const ArtItem& item : r.art) {
        // Only the last layer is compared, which keeps the items in list order: frames 1-5, 1-5,
        // 6-9, 1-5 give three layers, not two.
        if (timeline->art.empty() || timeline->art.back().firstFrame != item.firstFrame ||
            timeline->art.back().lastFrame != item.lastFrame) {
            timeline->art.push_back(ArtLayer{item.firstFrame, item.lastFrame, {}});
        }
        ArtPainter::paint(item, timeline->art.back().graphics, [this](const ArtItem& i) { return pictureFor(i); });
    }
    return timeline;
}

// Paints a symbol's art once and keeps it by name. Callers append the result to the graphics of a
// Shape of their own rather than hand out the cached drawing.
std::shared_ptr<const Graphics> ClipLibrary::artOf(const SymbolRecord& r) const {
    if (const auto it = drawings_.find(r.name); it != drawings_.end()) return it->second;
    auto g = std::make_shared<Graphics>();
    for (const ArtItem& item : r.art) {
        ArtPainter::paint(item, *g, [this](const ArtItem& i) { return pictureFor(i); });
    }
    // Stored only after painting, which can itself add entries to drawings_ through nested
    // pictures; no iterator is held across it.
    drawings_.emplace(r.name, g);
    return g;
}

// A symbol name takes precedence over a PNG path. On null the painter leaves the item out.
std::shared_ptr<Picture> ClipLibrary::pictureFor(const ArtItem& item) const {
    if (!item.pictureSymbol.empty()) return createPicture(item.pictureSymbol);
    if (!item.pngPath.empty()) return png(item.pngPath);
    return nullptr;
}

std::shared_ptr<Picture> ClipLibrary::png(const fs::path& path) const {
    if (const auto it = pngs_.find(path); it != pngs_.end()) return it->second;
    auto picture = Picture::loadPng(path.string()); // logs its own failure
    pngs_.emplace(path, picture);                    // a broken file is reported once
    return picture;
}

std::shared_ptr<Picture> ClipLibrary::drawPicture(const SymbolRecord& r) const {
    if (r.width < 1 || r.height < 1) return nullptr; // its size was refused at load
    auto picture = Picture::create(r.width, r.height, r.transparent, r.transparent ? 0x00000000u : 0xFFFFFFFFu);
    Shape art;
    art.graphics().append(*artOf(r));
    picture->draw(art);
    return picture;
}

// Draws or loads a full-size picture once; later callers get the same object, so a change to it
// would show wherever it is used. A failed draw or PNG load is cached as null too, unlike the two
// refusals below.
std::shared_ptr<Picture> ClipLibrary::createPicture(std::string_view name) const {
    if (const auto it = pictures_.find(name); it != pictures_.end()) return it->second;
    const SymbolRecord* r = symbol(name);
    if (!r || !r->isPicture()) {
        logDebug("ClipLibrary: no picture symbol \"" + std::string(name) + "\"" +
                 (r ? " (it is a " + r->kind + ")" : std::string()));
        return nullptr;
    }
    // Must come before drawing: the art of a picture can call back here, and pictures_ is filled
    // only afterwards, so a picture inside itself would recurse without end.
    if (links_.cyclic.count(name) > 0) {
        logError("ClipLibrary: picture \"" + std::string(name) + "\" contains itself; not drawn");
        return nullptr;
    }
    auto picture = r->pngPath.empty() ? drawPicture(*r) : png(r->pngPath);
    pictures_.emplace(std::string(name), picture);
    return picture;
}

namespace {

// Drawn art, as opposed to a PNG, a cycle or a size refused at load.
bool drawnArt(const SymbolRecord* r, const ReferenceCheck::Result& links, std::string_view name) {
    return r && r->isPicture() && r->pngPath.empty() && r->width >= 1 && r->height >= 1 && links.cyclic.count(name) == 0;
}

} // namespace

std::optional<std::pair<int, int>> ClipLibrary::pictureSize(std::string_view name) const {
    const SymbolRecord* r = symbol(name);
    // For drawn art the record already holds the size, so nothing is drawn; otherwise the picture
    // has to be loaded first.
    if (drawnArt(r, links_, name)) return std::pair{r->width, r->height};
    const auto full = createPicture(name);
    if (!full) return std::nullopt;
    return std::pair{full->width(), full->height()};
}

std::shared_ptr<Picture> ClipLibrary::createPictureScaled(std::string_view name, double scale) const {
    // Written as !(scale > 0) so that NaN is caught as well. A scale of 1 or more gives the shared
    // full-size picture, never an enlarged one.
    if (!(scale > 0) || scale >= 1) return createPicture(name);
    const SymbolRecord* r = symbol(name);
    const bool art = drawnArt(r, links_, name);
    // Drawn art is painted again from its commands at the small scale, so its full-size picture is
    // not needed; a PNG has to be loaded and then shrunk. The scaled result is not cached: each
    // call makes a new picture.
    const auto full = art ? nullptr : createPicture(name);
    if (!art && !full) return nullptr;
    const int width = art ? r->width : full->width(), height = art ? r->height : full->height();
    // Keeps each side at one pixel or more, however small the scale.
    const auto side = [scale](int v) { return std::max(1, Picture::scaledSide(v, scale)); };
    const bool transparent = art ? r->transparent : full->transparent();
    auto picture = Picture::create(side(width), side(height), transparent, transparent ? 0x00000000u : 0xFFFFFFFFu);
    if (art) {
        Shape shape;
        shape.graphics().append(*artOf(*r));
        picture->draw(shape, Matrix::scaling(scale, scale));
    } else {
        picture->draw(*full, Matrix::scaling(scale, scale), nullptr, nullptr, true);
    }
    return picture;
}

std::shared_ptr<Node> ClipLibrary::createInstance(std::string_view name) const {
    const SymbolRecord* r = symbol(name);
    if (!r) {
        logDebug("ClipLibrary: no symbol \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (links_.cyclic.count(name) > 0) {
        logError("ClipLibrary: symbol \"" + std::string(name) + "\" contains itself; not built");
        return nullptr;
    }
    if (r->isClip()) {
        // A bound class is made by its factory, which is given neither name nor timeline;
        // timelineOfClass() can find the timeline from the class name. A clip without a class, or
        // with an unbound one, becomes a plain Clip.
        if (const auto f = factories_.find(r->timeline.className); !r->timeline.className.empty() && f != factories_.end()) {
            return f->second();
        }
        return std::make_shared<Clip>(timelineOf(name));
    }
    if (r->isPicture()) return std::make_shared<PictureNode>(createPicture(name));
    if (r->isShape()) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().append(*artOf(*r));
        return shape;
    }
    // The builder gets the symbol's definition and this library, through which it can create other
    // symbols.
    if (const auto k = kinds_.find(r->kind); k != kinds_.end()) return k->second(r->def, *this);
    logError("ClipLibrary: symbol \"" + std::string(name) + "\" is of kind \"" + r->kind + "\", which nothing builds");
    return nullptr;
}

} // namespace rt
