#pragma once
// One serialised object in one file of application storage: write, append, read back the
// first value, test for and delete the file. Everything is synchronous.
//
// The file is a sequence of records, one per write: each record is self-describing and
// carries its own format version, so an appended record never depends on what came before.
//
//   record  = "VOF" version(1 byte, now 1) value
//   value   = tag payload
//     0x00 undefined   0x01 null   0x02 false   0x03 true
//     0x04 int         zigzag varint (32-bit)
//     0x05 uint        varint (32-bit)
//     0x06 number      8 bytes, IEEE 754 binary64, little-endian
//     0x07 text        varint byte length, bytes
//     0x08 list        varint count, values (no byte arrays)
//     0x0A byte array  varint byte length, bytes (a whole record only)
//     0x10..0x14 vector of int, uint, number, text, Boolean: varint count, then elements
//                untagged: zigzag varints, varints, 8-byte reals, text as (varint length + 1,
//                bytes) with 0 standing for null, Booleans as one byte 0 or 1
//     0x18..0x1C vector of those vectors: varint count, each element 0x01 (null) or an inner
//                vector with its own tag, which must be the matching 0x10..0x14
//   varint  = LEB128, at most 5 bytes, no value above 2^32 - 1
//
// Decoding checks every length and count against the bytes left before it allocates and
// limits nesting, so any input gives a value or a clean error.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/Value.h"

namespace rt {
class FileSystem;
}

namespace game {

class MyFile {
public:
    // A raw byte buffer (a PNG image, say): written as a byte array, read back as one.
    struct Bytes {
        std::vector<std::uint8_t> data;
        friend bool operator==(const Bytes&, const Bytes&) = default;
    };
    using Object = std::variant<Value, Bytes>;

    struct Decoded {
        std::optional<Object> value; // none on error
        std::string error;           // why, when there is no value
        std::size_t used = 0;        // bytes of the record read
    };

    static constexpr std::uint8_t FORMAT_VERSION = 1;
    static constexpr std::size_t MAX_DEPTH = 64;
    // Bigger files are not read (the game keeps screenshots here, a few hundred kilobytes).
    static constexpr std::uint64_t MAX_FILE_BYTES = 64u << 20;

    // None (with the reason in *error) for a value nested deeper than MAX_DEPTH or a text or
    // list too long for the format.
    static std::optional<std::string> encode(const Object& object, std::string* error = nullptr);
    // The first record of `data`.
    static Decoded decode(std::string_view data);

    // Resolves fileName (a plain file name) inside application storage; touches no file. A
    // name that is not plain, or no storage folder, leaves the object without a file: every
    // operation then logs an error and does nothing.
    explicit MyFile(std::string_view fileName);
    ~MyFile();
    MyFile(const MyFile&) = delete;
    MyFile& operator=(const MyFile&) = delete;

    // Replaces the file with one record. False (logged) when it could not be written; the old
    // file then stays as it was.
    bool write_new(const Object& object);
    // Adds one record after what the file holds (creating it when missing). The whole file is
    // rewritten through a temporary file, so a failure leaves it as it was.
    bool write_append(const Object& object);
    // The first record; none when the file is missing (nothing is created) and, logged, when
    // it cannot be read or holds no valid record.
    std::optional<Object> read() const;
    // Removes the file if it is there.
    void _delete();
    bool exists() const;

    // The file, or empty when the name was refused.
    const std::filesystem::path& fileUrl() const { return fileUrl_; }

private:
    rt::FileSystem* files() const;

    std::filesystem::path fileUrl_;
    std::unique_ptr<rt::FileSystem> ownFiles_; // when the runtime offers none
};

} // namespace game
