#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/ArtItem.h"
#include "runtime/library/Problems.h"
#include "runtime/library/SymbolRecord.h"

namespace rt {

// Reads the "art" list of a symbol. Items of a clip may carry a frame range; items of a shape
// or a drawn picture may not (frameCount 0).
class ArtParser {
public:
    ArtParser(Problems& problems, std::filesystem::path artFolder, int frameCount,
              std::vector<SymbolReference>& references)
        : problems_(problems), artFolder_(std::move(artFolder)), frameCount_(frameCount), references_(references) {}

    std::vector<ArtItem> parse(const nlohmann::json& list, const std::string& path);

    // A PNG named in the library: a plain relative path that stays inside the art folder and
    // names an existing file.
    static std::optional<std::filesystem::path> pngPath(const nlohmann::json& name,
                                                        const std::filesystem::path& artFolder, Problems& problems,
                                                        const std::string& field);

private:
    std::optional<ArtItem> item(const nlohmann::json& def, const std::string& path);
    bool geometry(ArtItem& item, const nlohmann::json& value, const std::string& field);
    void paint(ArtItem& item, const nlohmann::json& def, const std::string& path);
    void text(ArtItem& item, const nlohmann::json& def, const std::string& path);
    void picture(ArtItem& item, const nlohmann::json& def, const std::string& key, const std::string& path);

    Problems& problems_;
    std::filesystem::path artFolder_;
    int frameCount_;
    std::vector<SymbolReference>& references_;
};

} // namespace rt
