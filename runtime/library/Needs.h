#pragma once
#include <string>
#include <vector>

namespace rt {

// What the game's code expects of the clip library, checked by ClipLibrary::validate. Each
// subsystem declares its own list; merge them before validating.
struct Needs {
    struct Label {
        std::string symbol;
        std::string label;
    };
    struct Frames {
        std::string symbol;
        int count = 1;
        bool atLeast = false; // false: exactly `count` frames
    };

    std::vector<std::string> symbols;  // any kind
    std::vector<Label> labels;         // a clip symbol with the label
    std::vector<Frames> frames;        // a clip symbol's frame count
    std::vector<std::string> pictures; // picture symbols
    // Every class named in the library is bound in the factory, and every bound class names
    // a symbol.
    bool classBindings = false;

    void merge(const Needs& other) {
        symbols.insert(symbols.end(), other.symbols.begin(), other.symbols.end());
        labels.insert(labels.end(), other.labels.begin(), other.labels.end());
        frames.insert(frames.end(), other.frames.begin(), other.frames.end());
        pictures.insert(pictures.end(), other.pictures.begin(), other.pictures.end());
        classBindings = classBindings || other.classBindings;
    }
};

} // namespace rt
