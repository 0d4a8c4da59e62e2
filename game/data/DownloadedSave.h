#pragma once
// The check a save database from the server must pass before it may replace the device's own:
// small enough, an SQLite file that reads whole and intact, holding nothing but the store's
// key-value table (no other tables, indexes of our own making, triggers or views), every row
// of a type the store knows, and the "savekey" row the player typed. The file is opened
// read-only on a connection of its own, in defensive mode and without trusting its schema, and
// never through the engine's statement runner (whose failures stop the game).
#include <cstdint>
#include <filesystem>
#include <string>

namespace game {

class DownloadedSave {
public:
    // Larger saves are refused before they are decoded or written.
    static constexpr std::uint64_t kMaxBytes = 10u * 1024u * 1024u;

    // Why the file cannot replace the save of the store `prefix`, or the empty text when it
    // can. The reason never holds the key.
    static std::string problemOf(const std::filesystem::path& file, const std::string& prefix,
                                 const std::string& expectedKey);
    // The light check of a file already known to hold the checked bytes: its "savekey" row,
    // decoded as the store's load decodes it, is the key typed.
    static std::string keyProblemOf(const std::filesystem::path& file, const std::string& prefix,
                                    const std::string& expectedKey);
};

} // namespace game
