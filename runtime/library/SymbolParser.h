#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/Problems.h"
#include "runtime/library/SymbolRecord.h"

namespace rt {

// Reads one library file ({"symbols": {name: {...}}}) into symbol records. Every problem is
// reported and the faulty part left out, so one bad field never hides the problems after it;
// references to other symbols are recorded for the library to check once all files are in.
class SymbolParser {
public:
    static constexpr int kMaxFrames = 100000;

    SymbolParser(std::string file, std::filesystem::path artFolder, std::vector<std::string>& errors)
        : file_(std::move(file)), artFolder_(std::move(artFolder)), errors_(errors) {}

    std::vector<SymbolRecord> parseFile(const nlohmann::json& doc);

private:
    std::optional<SymbolRecord> symbol(const std::string& name, const nlohmann::json& def);
    void clip(SymbolRecord& r, const nlohmann::json& def, Problems& p);
    void picture(SymbolRecord& r, const nlohmann::json& def, Problems& p);
    void shape(SymbolRecord& r, const nlohmann::json& def, Problems& p);
    void labels(Timeline& t, const nlohmann::json& def, Problems& p);
    void actions(Timeline& t, const nlohmann::json& def, Problems& p);
    std::optional<FrameAction> action(const Timeline& t, const nlohmann::json& def, Problems& p,
                                      const std::string& path);
    std::optional<ChildTrack> child(SymbolRecord& r, const nlohmann::json& def, Problems& p, const std::string& path);
    bool keys(SymbolRecord& r, ChildTrack& track, const nlohmann::json& list, Problems& p, const std::string& path);

    std::string file_;
    std::filesystem::path artFolder_;
    std::vector<std::string>& errors_;
};

} // namespace rt
