// clipcheck FOLDER [ART]: loads every clip library file in FOLDER (PNGs under ART, by default
// the "art" folder beside FOLDER), checks the library as a whole and prints every problem.
// --kind NAME accepts a symbol kind that game code plugs in; --pictures FILE also requires every
// picture name of a datacheck manifest (`datacheck DIR --manifest FILE`). Exit status: 0 clean, 1 problems
// found, 2 bad usage.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runtime/library/ClipLibrary.h"
#include "runtime/library/TextFieldKind.h"

int main(int argc, char** argv) {
    CLI::App app{"Checks a clip library folder: file syntax, fields, frames, labels, references, PNGs."};
    std::string folder;
    std::string art;
    app.add_option("FOLDER", folder, "folder of library files (*.json)")->required();
    std::vector<std::string> kinds;
    app.add_option("ART", art, "art folder the PNG names are relative to (default: FOLDER/../art)");
    app.add_option("--kind", kinds, "a symbol kind that game code plugs in (e.g. text); may repeat");
    std::string manifest;
    app.add_option("--pictures", manifest, "a datacheck picture manifest whose every name must be a picture");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::filesystem::path clips = std::filesystem::path(folder).lexically_normal();
    if (clips.filename().empty()) clips = clips.parent_path(); // "assets/clips/"
    const std::filesystem::path artFolder = art.empty() ? clips.parent_path() / "art" : std::filesystem::path(art);

    rt::Needs needs;
    if (!manifest.empty()) {
        std::ifstream in(manifest);
        if (!in) {
            std::fprintf(stderr, "clipcheck: cannot read %s\n", manifest.c_str());
            return 2;
        }
        // "name<TAB>where" lines after "#" comments
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == '#') continue;
            if (std::string name = line.substr(0, line.find('\t')); !name.empty()) needs.pictures.push_back(std::move(name));
        }
    }

    rt::ClipLibrary library;
    rt::registerTextFieldKind(library);
    // The tool builds no nodes; a plugged-in kind only has to be known.
    for (const std::string& kind : kinds) {
        if (kind == "clip" || kind == "picture" || kind == "shape" || kind == "text") continue;
        library.registerKind(kind, [](const nlohmann::json&, const rt::ClipLibrary&) { return nullptr; });
    }
    const auto loaded = library.loadFolder(clips, artFolder);
    // Loading already checked the references; validation repeats those, so print each once.
    std::vector<std::string> problems = loaded.errors;
    std::set<std::string> seen(problems.begin(), problems.end());
    for (std::string& p : library.validate(needs)) {
        if (seen.insert(p).second) problems.push_back(std::move(p));
    }
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "clipcheck: %zu problem%s in %s\n", problems.size(), problems.size() == 1 ? "" : "s",
                     folder.c_str());
        return 1;
    }
    std::fprintf(stderr, "clipcheck: %zu symbols in %d files, no problems\n", library.symbolNames().size(),
                 loaded.files);
    return 0;
}
