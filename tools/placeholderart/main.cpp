// placeholderart: one drawn placeholder picture for every picture name the data files use, so
// every screen can show something until the real art lands. A name that another library file
// of the output's folder already draws gets no placeholder.
//
// Regenerate assets/clips/data-pictures.json after the data files change:
//   build/tools/datacheck assets/textfile --manifest /tmp/pictures.txt
//   build/tools/placeholderart /tmp/pictures.txt assets/clips/data-pictures.json
// The output is sorted and stable, so an unchanged manifest gives an unchanged file.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/placeholderart/LibraryNames.h"

namespace {

// The size of a picture and the upper limit of its caption's text size, in the units of the clip
// library.
struct Look {
    int width;
    int height;
    int textSize; // the largest; long names get smaller
};

constexpr Look kStill{400, 300, 32};
constexpr Look kIcon{96, 96, 16};
constexpr Look kPortrait{300, 400, 30};
constexpr Look kBackground{640, 480, 36};
constexpr Look kLabel{320, 64, 26};
constexpr Look kButton{200, 72, 22};

// Ties a name's beginning to a look and a fill colour. The first entry whose prefix matches wins,
// so a prefix that begins another one would have to stand after it.
struct Family {
    std::string_view prefix;
    Look look;
    std::string_view fill;
};

// Known families of the data files ("event_": the stories' event stills); any other name is a
// story speaker's portrait.
constexpr std::array kFamilies{
    Family{"food_", kStill, "#D9772E"},         Family{"event_", kStill, "#5A4A8A"},
    Family{"Deformed_", kIcon, "#E0983A"},      Family{"item_", kIcon, "#3C9A4A"},
    Family{"frame_", kIcon, "#5A6A8A"},         Family{"enemy_", kStill, "#C83C3C"},
    Family{"name_", kLabel, "#8A3030"},         Family{"battlehaikei_", kBackground, "#4A6A3A"},
    Family{"mapName_", kLabel, "#3A5A8A"},      Family{"counter_", kStill, "#8A6A4A"},
    Family{"floor_", kStill, "#7A5A3A"},        Family{"kitchen_", kStill, "#6A6A6A"},
    Family{"table_", kStill, "#9A7A50"},
};

// The length test comes first because the unsigned subtraction would wrap for a tail longer than
// s.
bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A mid-dark colour from the prefix, so white text reads on it and one family shares it.
std::string colourOf(std::string_view prefix) {
    // 32-bit FNV-1a, relying on unsigned wrap-around. Unlike std::hash, its result is fixed by the
    // algorithm, so the colours stay the same from one build to the next.
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : prefix) h = (h ^ c) * 16777619u;
    // An HSV-style conversion: hue lies in [0, 6) and its whole part picks the sector, while m
    // lifts all channels, so each ends between 51 and 165. An empty prefix leaves the hash at its
    // start value: 2166136261 % 360 = 61, hue is about 1.02, sector 1, and the colour is #A3A533.
    const double hue = (h % 360) / 60.0;
    const double c = 0.45, m = 0.2, x = c * (1 - std::abs(std::fmod(hue, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    // Exactly "#RRGGBB" and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>((r + m) * 255), static_cast<int>((g + m) * 255),
                  static_cast<int>((b + m) * 255));
    return text;
}

// Builds one symbol: a rounded rectangle in the family's colour with the picture's own name
// centred on it.
nlohmann::json placeholder(const std::string& name) {
    const auto family = std::find_if(kFamilies.begin(), kFamilies.end(),
                                     [&](const Family& f) { return name.rfind(f.prefix, 0) == 0; });
    // The suffix overrides the size but not the colour: a "food_..._Icon" name is 96 by 96 and
    // keeps the food fill.
    Look look = family != kFamilies.end() ? family->look : kPortrait;
    if (endsWith(name, "_Icon")) look = kIcon;
    if (endsWith(name, "_Button")) look = kButton;
    // For a name without "_", find() gives npos and adding 1 wraps to 0, so the prefix is empty
    // and all such names share one colour.
    const std::string fill =
        family != kFamilies.end() ? std::string(family->fill) : colourOf(name.substr(0, name.find('_') + 1));

    // The factor 1.6 allows about 0.625 of the text size per byte of the name. A 20-byte name on a
    // 400 by 300 still has margin 8 and inner width 384, so fit is 30 and the box 45 high. On an
    // icon, 30 bytes give 4, which is raised to 9, so a long name can be wider than its box.
    const int margin = std::max(2, look.width / 50);
    const int inner = look.width - 2 * margin;
    const int fit = static_cast<int>(1.6 * inner / std::max<std::size_t>(name.size(), 1));
    const int size = std::clamp(fit, 9, look.textSize);
    const int boxHeight = size * 3 / 2;
    // nlohmann/json reads a brace list as an object when every element is a pair starting with a
    // string, and as an array otherwise. The brace depth therefore matters: "art" has to become an
    // array of two objects.
    return {{"kind", "picture"},
            {"size", {look.width, look.height}},
            {"art",
             {{{"roundRect", {margin, margin, inner, look.height - 2 * margin, std::min(inner, look.height) / 8}},
               {"fill", fill},
               {"outline", 2},
               {"outlineColor", "#FFFFFF"}},
              {{"text", name},
               {"box", {margin, (look.height - boxHeight) / 2, inner, boxHeight}},
               {"size", size},
               {"color", "#FFFFFF"},
               {"align", "center"}}}}};
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a placeholder picture symbol for every name of a datacheck picture manifest."};
    std::string manifest;
    std::string output;
    app.add_option("manifest", manifest, "the file `datacheck <dir> --manifest FILE` wrote")->required();
    app.add_option("output", output, "the clip-library file to write (assets/clips/data-pictures.json)")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    std::ifstream in(manifest);
    if (!in) {
        std::cerr << "placeholderart: cannot read " << manifest << '\n';
        return 2;
    }
    // The set drops repeated names and sorts them, which gives the output its stable order.
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Accepts CRLF line ends, skips blank lines and "#" lines, and keeps only what stands
        // before the first tab.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find('\t'));
        if (!name.empty()) names.insert(name);
    }
    if (names.empty()) {
        std::cerr << "placeholderart: " << manifest << " names no picture\n";
        return 2;
    }
    std::size_t drawnElsewhere = 0;
    try {
        // erase() returns 1 when the name was wanted and 0 otherwise, so only names of the
        // manifest are counted.
        for (const std::string& taken : placeholderart::namesDefinedBeside(output))
            drawnElsewhere += names.erase(taken);
    } catch (const std::exception& e) {
        std::cerr << "placeholderart: " << e.what() << '\n';
        return 2;
    }

    // One symbol a line keeps the file short and its diffs readable.
    std::string text = "{\n  \"symbols\": {\n";
    // When other files draw every name, the loop adds nothing and the text is still valid JSON
    // with an empty "symbols" object.
    for (auto it = names.begin(); it != names.end(); ++it) {
        text += "    " + nlohmann::json(*it).dump() + ": " + placeholder(*it).dump();
        text += std::next(it) == names.end() ? "\n" : ",\n";
    }
    text += "  }\n}\n";

    // Written beside the output and renamed over it, so a failed write leaves the old library as
    // it was. The ".tmp" ending also keeps namesDefinedBeside from reading a leftover one as a
    // library.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here brings out errors of buffered writes before the rename; the block then
        // closes the file.
        if (!out.flush()) {
            std::cerr << "placeholderart: cannot write " << temporary << '\n';
            return 2;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::cerr << "placeholderart: cannot write " << output << ": " << error.message() << '\n';
        // This reuses error, so the rename's message has to be printed first.
        std::filesystem::remove(temporary, error);
        return 2;
    }
    std::cout << "placeholderart: " << names.size() << " pictures in " << output << " (" << drawnElsewhere
              << " drawn by other library files)\n";
    return 0;
}
