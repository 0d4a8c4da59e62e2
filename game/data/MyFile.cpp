/*
 * Keeps objects in a file of the application's storage folder as compact binary records. encode
 * writes the "VOF" mark, a version byte, a tag and the payload, and decode takes them apart again.
 * Writer and Reader mirror each other tag by tag, so a change to one needs the same change to the
 * other, and a new FORMAT_VERSION if files already written would read differently. Inside the
 * codec an error travels as false or an empty optional plus a text; only the file methods log it.
 * The constructor settles the path once, and while it is empty no file method touches the disk.
 */
#include "game/data/MyFile.h"

#include <bit>
#include <cstring>
#include <limits>

#include "game/shell/Log.h"
#include "runtime/Runtime.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"

namespace game {

namespace {

constexpr std::string_view kName = "MyFile";
constexpr std::string_view kMagic = "VOF";

// These values are stored in files, so they must not be renumbered. The vector tags are a base
// plus an index: a vector of numbers is 0x10 + 2 = 0x12, a vector of such vectors 0x1A.
enum Tag : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInt = 0x04,
    kUint = 0x05,
    kNumber = 0x06,
    kText = 0x07,
    kList = 0x08,
    kBytes = 0x0A,
    kVector = 0x10,       // + 0..4: int, uint, number, text, Boolean
    kVectorOfVector = 0x18 // + 0..4
};

// Bounds both vector ranges when reading: 0x10 to 0x14 and 0x18 to 0x1C.
constexpr int kVectorKinds = 5;

// This and the next three functions turn a kind into its tag offset and back by plain arithmetic.
// They need the five vector kinds to stand side by side in Value::Kind in the order of the tags,
// int to Boolean, and the vectors of vectors likewise.
int vectorIndex(Value::Kind kind) { return static_cast<int>(kind) - static_cast<int>(Value::Kind::VecInt); }
int vectorOfVectorIndex(Value::Kind kind) {
    return static_cast<int>(kind) - static_cast<int>(Value::Kind::VecVecInt);
}
Value::Kind vectorKind(int index) {
    return static_cast<Value::Kind>(static_cast<int>(Value::Kind::VecInt) + index);
}
Value::Kind vectorOfVectorKind(int index) {
    return static_cast<Value::Kind>(static_cast<int>(Value::Kind::VecVecInt) + index);
}

// ---- writing ----------------------------------------------------------------------------

class Writer {
public:
    std::string out;
    // Set when a method returns false; `out` then holds a partial record, which encode drops.
    std::string error;

    void byte(std::uint8_t b) { out += static_cast<char>(b); }
    // Seven bits go into each byte, the lowest first, and 0x80 marks that more follow: 300 becomes
    // 0xAC 0x02, and anything below 128 takes one byte.
    void varint(std::uint32_t v) {
        while (v >= 0x80) {
            byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<std::uint8_t>(v));
    }
    // Moves the sign into the lowest bit so that small negative numbers stay short: -3 becomes 5
    // and 3 becomes 6. Written as plain 32 bits, -3 would take five bytes.
    void zigzag(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        varint((u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
    }
    // The lowest byte goes first on every machine: 1.0 gives six zero bytes, then 0xF0 and 0x3F.
    void real(double d) {
        const auto bits = std::bit_cast<std::uint64_t>(d);
        for (int i = 0; i < 8; ++i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    // `extra` shifts the stored length, which frees 0 to mean null. The limit is lowered by it
    // rather than n raised, so the test itself cannot overflow.
    bool length(std::size_t n, std::uint32_t extra = 0) {
        if (n > std::numeric_limits<std::uint32_t>::max() - extra) {
            error = "a text or list is too long to store";
            return false;
        }
        varint(static_cast<std::uint32_t>(n) + extra);
        return true;
    }
    bool text(std::string_view t) {
        if (!length(t.size())) return false;
        out.append(t);
        return true;
    }

    bool value(const Value& v, std::size_t depth);
    bool vector(const Value& v);
    bool element(const Value& item, Value::Kind element);
};

// Plain elements carry no tag, since the vector's own tag names their type. The item is therefore
// coerced to that type before it is written.
bool Writer::element(const Value& raw, Value::Kind element) {
    const Value item = Value::coerce(raw, element);
    switch (element) {
    case Value::Kind::Int: zigzag(item.intValue()); return true;
    case Value::Kind::Uint: varint(item.uintValue()); return true;
    case Value::Kind::Number: real(item.numberValue()); return true;
    case Value::Kind::Bool: byte(item.boolValue() ? 1 : 0); return true;
    case Value::Kind::String:
        // Null is stored as 0 and a text as its length plus one: "" as 1, "hi" as 3 and its two
        // bytes.
        if (item.isNull()) {
            varint(0);
            return true;
        }
        if (!length(item.stringValue().size(), 1)) return false;
        out.append(item.stringValue());
        return true;
    default:
        // An inner vector of a vector of vectors, or null.
        if (item.isNull()) {
            byte(kNull);
            return true;
        }
        return vector(item);
    }
}

bool Writer::vector(const Value& v) {
    byte(static_cast<std::uint8_t>(kVector + vectorIndex(v.kind())));
    if (!length(v.size())) return false;
    for (const Value& item : v.items()) {
        if (!element(item, v.elementKind())) return false;
    }
    return true;
}

bool Writer::value(const Value& v, std::size_t depth) {
    // Only lists add depth: the outermost value is at 0 and a list's items are one deeper than the
    // list. Reader applies the same limit, so nesting that can be written can also be read.
    if (depth > MyFile::MAX_DEPTH) {
        error = "the value is nested more than " + std::to_string(MyFile::MAX_DEPTH) + " deep";
        return false;
    }
    switch (v.kind()) {
    case Value::Kind::Undefined: byte(kUndefined); return true;
    case Value::Kind::Null: byte(kNull); return true;
    case Value::Kind::Bool: byte(v.boolValue() ? kTrue : kFalse); return true;
    case Value::Kind::Int:
        byte(kInt);
        zigzag(v.intValue());
        return true;
    case Value::Kind::Uint:
        byte(kUint);
        varint(v.uintValue());
        return true;
    case Value::Kind::Number:
        byte(kNumber);
        real(v.numberValue());
        return true;
    case Value::Kind::String: byte(kText); return text(v.stringValue());
    case Value::Kind::List:
        byte(kList);
        if (!length(v.size())) return false;
        for (const Value& item : v.items()) {
            if (!value(item, depth + 1)) return false;
        }
        return true;
    default: break;
    }
    // Must come before the plain vector case, because Writer::vector would work out its tag from
    // the wrong base.
    if (v.isVectorOfVectors()) {
        byte(static_cast<std::uint8_t>(kVectorOfVector + vectorOfVectorIndex(v.kind())));
        if (!length(v.size())) return false;
        for (const Value& item : v.items()) {
            if (!element(item, v.elementKind())) return false;
        }
        return true;
    }
    return vector(v);
}

// ---- reading ----------------------------------------------------------------------------

class Reader {
public:
    explicit Reader(std::string_view data) : data_(data) {}

    // Each read checks the remaining length before it moves pos_, so this subtraction cannot wrap.
    std::size_t left() const { return data_.size() - pos_; }
    std::size_t pos() const { return pos_; }
    const std::string& error() const { return error_; }

    // Keeps the first error, the one nearest the cause, with its offset behind the file header.
    // The false result lets a caller return it directly.
    bool fail(std::string why) {
        if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(pos_);
        return false;
    }
    bool byte(std::uint8_t& b) {
        if (left() < 1) return fail("the data ends inside a value");
        b = static_cast<std::uint8_t>(data_[pos_++]);
        return true;
    }
    bool varint(std::uint32_t& v) {
        v = 0;
        for (int i = 0; i < 5; ++i) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            // Four bytes have given 28 bits, so the fifth may add only four. A higher bit would be
            // lost or ask for a sixth byte.
            if (i == 4 && (b & 0xF0) != 0) return fail("a number does not fit 32 bits");
            v |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) return true;
        }
        return fail("a number does not fit 32 bits");
    }
    bool zigzag(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!varint(u)) return false;
        // An odd number has its half inverted: 5 gives 2, inverted -3. An even one is just halved,
        // 6 to 3.
        v = static_cast<std::int32_t>((u >> 1) ^ (0u - (u & 1)));
        return true;
    }
    bool real(double& d) {
        if (left() < 8) return fail("the data ends inside a real");
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(data_[pos_ + i])) << (8 * i);
        pos_ += 8;
        d = std::bit_cast<double>(bits);
        return true;
    }
    // Hands out a view into the input, not a copy, so it is valid only as long as that data is.
    bool bytes(std::uint32_t n, std::string_view& out) {
        if (n > left()) return fail("a length of " + std::to_string(n) + " runs past the end");
        out = data_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    // A count of items of at least `minBytes` each must fit in what is left.
    bool count(std::uint32_t& n, std::size_t minBytes) {
        if (!varint(n)) return false;
        // Tested before the caller reserves room, so a damaged count cannot ask for huge memory.
        // With 40 bytes left and 8 for each item, 5 passes and 6 fails.
        if (n > left() / minBytes) return fail("a count of " + std::to_string(n) + " runs past the end");
        return true;
    }

    std::optional<Value> value(std::uint8_t tag, std::size_t depth);
    std::optional<Value> vector(int index);
    std::optional<Value> vectorOfVectors(int index);

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    std::string error_;
};

std::optional<Value> Reader::vector(int index) {
    const Value::Kind kind = vectorKind(index);
    const Value::Kind element = Value::elementKindOf(kind);
    std::uint32_t n = 0;
    // A number takes exactly 8 bytes; every other element takes at least one, even a null text.
    if (!count(n, element == Value::Kind::Number ? 8 : 1)) return std::nullopt;
    Value v = Value::vector(kind);
    auto& items = v.mutableItems();
    items.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        switch (element) {
        case Value::Kind::Int: {
            std::int32_t x = 0;
            if (!zigzag(x)) return std::nullopt;
            items.emplace_back(x);
            break;
        }
        case Value::Kind::Uint: {
            std::uint32_t x = 0;
            if (!varint(x)) return std::nullopt;
            items.emplace_back(x);
            break;
        }
        case Value::Kind::Number: {
            double x = 0;
            if (!real(x)) return std::nullopt;
            items.emplace_back(x);
            break;
        }
        case Value::Kind::Bool: {
            std::uint8_t b = 0;
            if (!byte(b)) return std::nullopt;
            if (b > 1) {
                fail("a Boolean is neither 0 nor 1");
                return std::nullopt;
            }
            items.emplace_back(b == 1);
            break;
        }
        default: { // text
            std::uint32_t len = 0;
            if (!varint(len)) return std::nullopt;
            // Null must be handled before the subtraction below, where 0 - 1 would wrap to the
            // largest length.
            if (len == 0) {
                items.emplace_back(nullptr);
                break;
            }
            std::string_view t;
            if (!bytes(len - 1, t)) return std::nullopt;
            items.emplace_back(t);
            break;
        }
        }
    }
    return v;
}

std::optional<Value> Reader::vectorOfVectors(int index) {
    std::uint32_t n = 0;
    if (!count(n, 1)) return std::nullopt;
    Value v = Value::vector(vectorOfVectorKind(index));
    auto& items = v.mutableItems();
    items.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint8_t tag = 0;
        if (!byte(tag)) return std::nullopt;
        if (tag == kNull) {
            items.emplace_back(nullptr);
            continue;
        }
        // Each inner vector repeats its tag, which must match the outer one: inside 0x1A only 0x12
        // or null may stand.
        if (tag != kVector + index) {
            fail("an element of a vector of vectors is not a vector of its kind");
            return std::nullopt;
        }
        auto inner = vector(index);
        if (!inner) return std::nullopt;
        items.push_back(std::move(*inner));
    }
    return v;
}

// Expects the tag to be read already and takes the payload behind it. Lists call it again for each
// item, so the depth limit also bounds the stack that a damaged or odd file can use.
std::optional<Value> Reader::value(std::uint8_t tag, std::size_t depth) {
    if (depth > MyFile::MAX_DEPTH) {
        fail("values are nested more than " + std::to_string(MyFile::MAX_DEPTH) + " deep");
        return std::nullopt;
    }
    switch (tag) {
    case kUndefined: return Value();
    case kNull: return Value(nullptr);
    case kFalse: return Value(false);
    case kTrue: return Value(true);
    case kInt: {
        std::int32_t x = 0;
        if (!zigzag(x)) return std::nullopt;
        return Value(x);
    }
    case kUint: {
        std::uint32_t x = 0;
        if (!varint(x)) return std::nullopt;
        return Value(x);
    }
    case kNumber: {
        double x = 0;
        if (!real(x)) return std::nullopt;
        return Value(x);
    }
    case kText: {
        std::uint32_t len = 0;
        std::string_view t;
        if (!varint(len) || !bytes(len, t)) return std::nullopt;
        return Value(t);
    }
    case kList: {
        std::uint32_t n = 0;
        // Each item holds at least its tag byte.
        if (!count(n, 1)) return std::nullopt;
        std::vector<Value> items;
        items.reserve(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint8_t t = 0;
            if (!byte(t)) return std::nullopt;
            auto item = value(t, depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Value::list(std::move(items));
    }
    // A byte array exists only as the whole object, which decode handles before it calls this
    // method.
    case kBytes: fail("a byte array inside a list"); return std::nullopt;
    default: break;
    }
    if (tag >= kVector && tag < kVector + kVectorKinds) return vector(tag - kVector);
    if (tag >= kVectorOfVector && tag < kVectorOfVector + kVectorKinds) return vectorOfVectors(tag - kVectorOfVector);
    fail("unknown value tag " + std::to_string(tag));
    return std::nullopt;
}

} // namespace

// Answers the complete record or nothing; `error` may be null when the caller does not want the
// reason.
std::optional<std::string> MyFile::encode(const Object& object, std::string* error) {
    Writer w;
    w.out.append(kMagic);
    w.byte(FORMAT_VERSION);
    bool ok = true;
    if (const Bytes* bytes = std::get_if<Bytes>(&object)) {
        w.byte(kBytes);
        ok = w.length(bytes->data.size());
        if (ok) w.out.append(reinterpret_cast<const char*>(bytes->data.data()), bytes->data.size());
    } else {
        ok = w.value(std::get<Value>(object), 0);
    }
    if (!ok) {
        if (error) *error = w.error;
        return std::nullopt;
    }
    return std::move(w.out);
}

MyFile::Decoded MyFile::decode(std::string_view data) {
    Decoded out;
    // The size test includes the version byte, so reading it below stays in range.
    if (data.size() < kMagic.size() + 1 || data.substr(0, kMagic.size()) != kMagic) {
        out.error = "not an object file";
        return out;
    }
    const auto version = static_cast<std::uint8_t>(data[kMagic.size()]);
    if (version != FORMAT_VERSION) {
        out.error = "format version " + std::to_string(version) + " is not known";
        return out;
    }
    Reader r(data.substr(kMagic.size() + 1));
    std::uint8_t tag = 0;
    if (!r.byte(tag)) {
        out.error = r.error();
        return out;
    }
    if (tag == kBytes) {
        std::uint32_t len = 0;
        std::string_view raw;
        if (r.varint(len) && r.bytes(len, raw)) out.value = Bytes{std::vector<std::uint8_t>(raw.begin(), raw.end())};
    } else if (auto v = r.value(tag, 0)) {
        out.value = std::move(*v);
    }
    if (!out.value) {
        out.error = r.error();
        return out;
    }
    // Counts the header too, so a record appended behind this one starts at this offset of `data`.
    // Bytes left over are no error.
    out.used = kMagic.size() + 1 + r.pos();
    return out;
}

// ---- the file -----------------------------------------------------------------------------

MyFile::MyFile(std::string_view fileName) {
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    const rt::AppPaths* paths = runtime ? runtime->findService<rt::AppPaths>() : nullptr;
    // A runtime without a file service gets one that this object owns, and files() prefers it.
    if (runtime && !runtime->findService<rt::FileSystem>()) ownFiles_ = std::make_unique<rt::FileSystem>(runtime->tasks());
    if (!paths || paths->storageDir.empty()) {
        Log::logError(kName, "MyFile() @ no application storage folder is known");
        return;
    }
    // A name that childPath refuses leaves fileUrl_ empty, which the file methods take as having
    // no file.
    if (auto path = rt::childPath(paths->storageDir, fileName)) {
        fileUrl_ = std::move(*path);
    } else {
        Log::logError(kName, "MyFile() @ \"" + std::string(fileName) + "\" is not a plain file name");
    }
}

// Defined here, where rt::FileSystem is a complete type, as destroying ownFiles_ requires.
MyFile::~MyFile() = default;

rt::FileSystem* MyFile::files() const {
    if (ownFiles_) return ownFiles_.get();
    rt::Runtime* runtime = rt::Runtime::currentOrNull();
    return runtime ? runtime->findService<rt::FileSystem>() : nullptr;
}

bool MyFile::write_new(const Object& object) {
    rt::FileSystem* fs = files();
    if (fileUrl_.empty() || !fs) {
        Log::logError(kName, "write_new() @ there is no file to write");
        return false;
    }
    std::string why;
    // Encoded before the disk is touched, so an object that cannot be stored leaves the old file
    // as it was.
    const auto record = encode(object, &why);
    if (!record) {
        Log::logError(kName, "write_new() @ " + why);
        return false;
    }
    return fs->write(fileUrl_, *record).ok();
}

// Reads the whole file, adds the record behind it and writes everything back; a missing file
// counts as empty. If the old contents cannot be read, nothing is written, since that would lose
// the earlier records.
bool MyFile::write_append(const Object& object) {
    rt::FileSystem* fs = files();
    if (fileUrl_.empty() || !fs) {
        Log::logError(kName, "write_append() @ there is no file to write");
        return false;
    }
    std::string why;
    const auto record = encode(object, &why);
    if (!record) {
        Log::logError(kName, "write_append() @ " + why);
        return false;
    }
    std::string contents;
    if (fs->exists(fileUrl_)) {
        const auto size = fs->size(fileUrl_);
        if (!size || size.value > MAX_FILE_BYTES) {
            Log::logError(kName, "write_append() @ " + fileUrl_.string() + " is too big or unreadable; nothing added");
            return false;
        }
        auto old = fs->read(fileUrl_);
        if (!old) {
            Log::logError(kName, "write_append() @ " + old.error);
            return false;
        }
        contents = std::move(old.value);
    }
    contents += *record;
    return fs->write(fileUrl_, contents).ok();
}

// Gives the first record only, even when others were appended. A missing file is an ordinary case
// and answers nothing without a log line; the other failures are logged.
std::optional<MyFile::Object> MyFile::read() const {
    const rt::FileSystem* fs = files();
    if (fileUrl_.empty() || !fs) {
        Log::logError(kName, "read() @ there is no file to read");
        return std::nullopt;
    }
    if (!fs->exists(fileUrl_)) return std::nullopt;
    const auto size = fs->size(fileUrl_);
    if (!size) {
        Log::logError(kName, "read() @ " + size.error);
        return std::nullopt;
    }
    // Tested before reading, so that an oversized file is never loaded into memory.
    if (size.value > MAX_FILE_BYTES) {
        Log::logError(kName, "read() @ " + fileUrl_.string() + " holds " + std::to_string(size.value) +
                                 " bytes, more than is ever written; not read");
        return std::nullopt;
    }
    const auto contents = fs->read(fileUrl_);
    if (!contents) {
        Log::logError(kName, "read() @ " + contents.error);
        return std::nullopt;
    }
    Decoded decoded = decode(contents.value);
    if (!decoded.value) {
        Log::logError(kName, "read() @ " + fileUrl_.string() + ": " + decoded.error);
        return std::nullopt;
    }
    return std::move(decoded.value);
}

void MyFile::_delete() {
    rt::FileSystem* fs = files();
    if (fileUrl_.empty() || !fs) {
        Log::logError(kName, "_delete() @ there is no file to delete");
        return;
    }
    if (fs->exists(fileUrl_)) fs->remove(fileUrl_);
}

// Also false, without a log line, when there is no path or no file system.
bool MyFile::exists() const {
    const rt::FileSystem* fs = files();
    return !fileUrl_.empty() && fs && fs->exists(fileUrl_);
}

} // namespace game
