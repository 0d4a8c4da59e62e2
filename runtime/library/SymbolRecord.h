#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/Timeline.h"
#include "runtime/library/ArtItem.h"

namespace rt {

// A use of another symbol, checked once every file is loaded.
struct SymbolReference {
    enum class Kind {
        Child,      // an editor child: any symbol that makes a node
        Picture,    // an art item showing a picture symbol
        ChildFrame, // a key resting a clip child on a frame
    };
    Kind kind = Kind::Child;
    std::string symbol;
    std::string field; // where it is written, for messages
    int frame = 0;     // ChildFrame
};

// One symbol as read from a library file (plain data; the library builds nodes from it).
struct SymbolRecord {
    std::string name;
    std::string file; // as shown in messages, e.g. "clips/ui.json"
    std::string kind; // "clip", "picture", "shape" or a kind plugged in by later code

    // clip: everything but the art, which is drawn when the timeline is first asked for
    Timeline timeline;
    // clip, shape and drawn picture
    std::vector<ArtItem> art;
    // picture: a PNG, or art drawn at a size
    std::filesystem::path pngPath;
    int width = 0;
    int height = 0;
    bool transparent = true;

    std::vector<SymbolReference> references;
    // The whole object, for kinds plugged in by later code.
    nlohmann::json def;

    bool isClip() const { return kind == "clip"; }
    bool isPicture() const { return kind == "picture"; }
    bool isShape() const { return kind == "shape"; }
    bool isBuiltIn() const { return isClip() || isPicture() || isShape(); }
};

} // namespace rt
