/*
 * Exercises the binary store of script values at two levels. The codec tests pass values through
 * encode and decode in memory, then feed decode hand-built byte strings that must fail with a
 * particular message. The fixture tests put the same format on disk through MyFile, with the
 * runtime's path and file services pointed at a temporary directory, and compare the file's bytes
 * with what encode gives. Both levels lean on Decoded::used, the number of bytes one value took,
 * because appended values lie back to back in a file with nothing between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "game/data/MyFile.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"
#include "support/RuntimeFixture.h"
#include "support/UniqueTempDir.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using Object = MyFile::Object;

// A nested list with mixed item types, used both as an item of the samples and as the value
// appended in the file tests.
Value sampleRows() {
    return Value::list({Value::list({1, "a"}), Value::list({2, "b"})});
}

// Every kind of value the store holds, and a byte buffer.
std::vector<std::pair<std::string, Object>> samples() {
    // Nulls go in through push next to real items, so the vector of vectors and the text vector
    // below also show that a null element and an empty element stay apart.
    Value vv = Value::vector(Value::Kind::VecVecInt);
    vv.push(Value::intVector({1, -2}));
    vv.push(Value::null());
    vv.push(Value::intVector({}));
    Value texts = Value::stringVector({"a", "", "猫"});
    texts.push(Value::null());
    return {
        {"undefined", Value()},
        {"null", Value::null()},
        {"true", Value(true)},
        {"false", Value(false)},
        {"int min", Value(std::numeric_limits<std::int32_t>::min())},
        {"int", Value(-123456)},
        {"uint max", Value(std::numeric_limits<std::uint32_t>::max())},
        {"real", Value(0.1)},
        {"NaN", Value(std::nan(""))},
        {"infinity", Value(-std::numeric_limits<double>::infinity())},
        {"text", Value(std::string("行\n\t\0x", 7))},
        {"empty text", Value("")},
        {"list", Value::list({Value(), Value::null(), 1, "x", sampleRows()})},
        {"int vector", Value::intVector({0, -1, 2147483647})},
        {"uint vector", Value::uintVector({0, 4294967295u})},
        {"real vector", Value::numberVector({1.5, -0.0})},
        {"text vector", texts},
        {"bool vector", Value::boolVector({true, false})},
        {"vector of vectors", vv},
        {"vector of text vectors", Value::vector(Value::Kind::VecVecString, {Value::stringVector({"x"})})},
        {"bytes", MyFile::Bytes{{0x89, 'P', 'N', 'G', 0, 0xFF}}},
        {"no bytes", MyFile::Bytes{}},
    };
}

// The kind is compared separately from the value, so a result that compares equal but has changed
// kind still fails. The NaN row passes only while Object equality treats two NaN values as equal.
// Checking used against the full size shows that decode stops exactly at the end of a value, which
// reading a second appended value depends on.
TEST(MyFileCodec, EveryKindComesBackAsItWent) {
    for (const auto& [name, object] : samples()) {
        std::string error;
        const auto bytes = MyFile::encode(object, &error);
        ASSERT_TRUE(bytes) << name << ": " << error;
        const MyFile::Decoded back = MyFile::decode(*bytes);
        ASSERT_TRUE(back.value) << name << ": " << back.error;
        EXPECT_EQ(*back.value, object) << name;
        EXPECT_EQ(back.used, bytes->size()) << name;
        if (const Value* v = std::get_if<Value>(&object)) {
            EXPECT_EQ(std::get<Value>(*back.value).kind(), v->kind()) << name << ": the kind is kept";
        }
    }
}

// Writing through mutableItems puts a text and a real into an int vector as they are. The element
// type is applied on the way through the codec: "12" comes back as 12, and 3.7 as 3, cut rather
// than rounded.
TEST(MyFileCodec, VectorElementsAreStoredAsTheirType) {
    Value v = Value::intVector({});
    v.mutableItems().push_back(Value("12"));
    v.mutableItems().push_back(Value(3.7));
    const auto back = MyFile::decode(*MyFile::encode(v));
    ASSERT_TRUE(back.value);
    EXPECT_EQ(std::get<Value>(*back.value), Value::intVector({12, 3}));
}

// The header is four bytes, "VOF" and the version. Value(5) adds a tag and one byte, making 6; the
// vector adds a tag, a count and one byte per small element, making 4 + 1 + 1 + 3 = 9. A wider
// encoding of small numbers would fail here.
TEST(MyFileCodec, IsCompact) {
    EXPECT_EQ(MyFile::encode(Value(5))->size(), 6u) << "magic, version, tag, one byte";
    EXPECT_EQ(MyFile::encode(Value::intVector({1, 2, 3}))->size(), 9u);
}

TEST(MyFileCodec, BadInputGivesACleanError) {
    const std::string ok = *MyFile::encode(Value::list({1, "abc", Value::intVector({7})}));
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Lengths are passed explicitly because several inputs hold zero bytes, at which a plain C
    // string would stop. A 32-bit varint has at most five bytes of seven bits, and the fifth may
    // carry only four: ending in 0x0F gives 4294967295, ending in 0x1F is too large. The huge real
    // count asks for two reals, 16 bytes, but gets 15, so the length check must be exact to the
    // byte.
    const Case cases[] = {
        {"empty", "", "not an object file"},
        {"other file", "\x89PNG\r\n", "not an object file"},
        {"newer version", std::string("VOF\x02\x01", 5), "version 2"},
        {"no value", std::string("VOF\x01", 4), "ends"},
        {"cut short", ok.substr(0, ok.size() - 1), "past the end"},
        {"cut inside a real", std::string("VOF\x01\x06\x00\x00", 7), "ends inside a real"},
        {"unknown tag", std::string("VOF\x01\x7F", 5), "unknown value tag"},
        {"huge text length", std::string("VOF\x01\x07\xFF\xFF\xFF\xFF\x0F", 10), "runs past the end"},
        {"huge list count", std::string("VOF\x01\x08\xFF\xFF\xFF\xFF\x0F", 10), "runs past the end"},
        {"huge real count", std::string("VOF\x01\x12\x02", 6) + std::string(15, '\0'), "runs past the end"},
        {"varint too long", std::string("VOF\x01\x05\xFF\xFF\xFF\xFF\xFF\x01", 11), "32 bits"},
        {"varint above 32 bits", std::string("VOF\x01\x05\xFF\xFF\xFF\xFF\x1F", 10), "32 bits"},
        {"Boolean 2", std::string("VOF\x01\x14\x01\x02", 7), "neither 0 nor 1"},
        {"bytes in a list", std::string("VOF\x01\x08\x01\x0A\x00", 8), "byte array inside"},
        {"wrong inner vector", std::string("VOF\x01\x18\x01\x11\x00", 8), "not a vector of its kind"},
    };
    for (const Case& c : cases) {
        const MyFile::Decoded d = MyFile::decode(c.bytes);
        EXPECT_FALSE(d.value) << c.name;
        // Only a part of the message is matched, so the wording around it may change, but the key
        // words in the table must stay.
        EXPECT_NE(d.error.find(c.error), std::string::npos) << c.name << ": " << d.error;
    }
}

// The loop wraps the innermost empty list MAX_DEPTH times, so MAX_DEPTH + 1 lists in a row are
// still accepted and one more is refused.
TEST(MyFileCodec, NestingIsLimited) {
    Value deep = Value::list();
    for (std::size_t i = 0; i < MyFile::MAX_DEPTH; ++i) deep = Value::list({deep});
    EXPECT_TRUE(MyFile::encode(deep));
    std::string error;
    EXPECT_FALSE(MyFile::encode(Value::list({deep}), &error));
    EXPECT_NE(error.find("nested"), std::string::npos);

    // 100000 lists, one inside the other, with no value at the centre. The error must speak of
    // nesting and not of the input's end, which shows that the depth check stops decode long
    // before it reaches the last byte.
    std::string bomb("VOF\x01", 4);
    for (int i = 0; i < 100000; ++i) bomb += std::string("\x08\x01", 2);
    const MyFile::Decoded d = MyFile::decode(bomb);
    EXPECT_FALSE(d.value);
    EXPECT_NE(d.error.find("nested"), std::string::npos) << d.error;
}

class MyFileTest : public rt::test::RuntimeFixture {
protected:
    // The second path of AppPaths is where MyFile puts its files, as the fileUrl check in
    // MissingFile shows. The files member is already built here, since member initialisers run
    // before this body.
    MyFileTest() {
        dir = ::test::uniqueTempDir("vantoro-myfile");
        rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{dir / "app", dir}));
        rt().setService(files);
    }
    ~MyFileTest() override { fs::remove_all(dir); }

    // Binary mode keeps line-end bytes unchanged, so the result can be compared with encode byte
    // for byte. A file that cannot be opened gives an empty string.
    std::string contents(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
    // Kept as a member so that a test can set a fault hook on the very instance MyFile writes
    // through.
    std::shared_ptr<rt::FileSystem> files = std::make_shared<rt::FileSystem>(rt().tasks());
};

// A missing file is an ordinary state: read gives no value and logs nothing. The message with
// logLines.front() is evaluated only when the check fails, so it does not touch an empty list.
TEST_F(MyFileTest, MissingFile) {
    MyFile file("vantoro_1.png");
    EXPECT_EQ(file.fileUrl(), dir / "vantoro_1.png");
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(file.read());
    EXPECT_FALSE(fs::exists(dir / "vantoro_1.png")) << "read creates nothing";
    file._delete();
    EXPECT_FALSE(file.exists());
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(MyFileTest, WriteNewReplacesAndAppendKeepsTheFirstValue) {
    MyFile file("vantoro_1.png");
    ASSERT_TRUE(file.write_new(MyFile::Bytes{{1, 2, 3}}));
    ASSERT_TRUE(file.write_new(Value("second")));
    EXPECT_EQ(contents("vantoro_1.png"), *MyFile::encode(Value("second"))) << "only the second value";

    ASSERT_TRUE(file.write_append(sampleRows()));
    const std::string all = contents("vantoro_1.png");
    EXPECT_EQ(all, *MyFile::encode(Value("second")) + *MyFile::encode(sampleRows()));
    ASSERT_TRUE(file.read());
    EXPECT_EQ(*file.read(), Object(Value("second")));
    const MyFile::Decoded first = MyFile::decode(all);
    // first.used is the offset of the second value, so a reader can step through appended values
    // in this way while read() itself gives only the first.
    const MyFile::Decoded second = MyFile::decode(std::string_view(all).substr(first.used));
    ASSERT_TRUE(second.value);
    EXPECT_EQ(*second.value, Object(sampleRows()));

    file._delete();
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(fs::exists(dir / "vantoro_1.png"));
}

TEST_F(MyFileTest, AppendCreatesTheFile) {
    MyFile file("log.bin");
    ASSERT_TRUE(file.write_append(Value(7)));
    ASSERT_TRUE(file.read());
    EXPECT_EQ(*file.read(), Object(Value(7)));
}

// The write is made to fail at the Write step and then at the Rename step. In both cases write_new
// and write_append must report false and leave the bytes of the old file untouched, so an append
// may not change the file in place either.
TEST_F(MyFileTest, AFailedWriteLeavesTheOldFile) {
    MyFile file("keep.bin");
    ASSERT_TRUE(file.write_new(Value("old")));
    for (const rt::WriteStep failing : {rt::WriteStep::Write, rt::WriteStep::Rename}) {
        files->setFaultHook([failing](rt::WriteStep step, const fs::path&) { return step == failing; });
        EXPECT_FALSE(file.write_new(Value("new")));
        EXPECT_FALSE(file.write_append(Value("new")));
        // The hook is removed before the checks and before the next round sets its own.
        files->setFaultHook({});
        EXPECT_EQ(*file.read(), Object(Value("old")));
        EXPECT_EQ(contents("keep.bin"), *MyFile::encode(Value("old")));
    }
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(MyFileTest, ADamagedFileReadsAsNoneAndIsLogged) {
    // The text claims nine bytes but only two follow. Unlike a missing file, this one exists, and
    // its failed read is logged.
    std::ofstream(dir / "bad.bin", std::ios::binary) << std::string("VOF\x01\x07\x09zz", 8);
    MyFile file("bad.bin");
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.read());
    EXPECT_TRUE(logged("[MyFile] <ERROR> read() @"));
}

// A refused name leaves fileUrl empty, and the calls after it fail instead of touching the disk.
// The log is cleared in each round so that a message from an earlier name cannot satisfy the
// check.
TEST_F(MyFileTest, NamesThatAreNoPlainFileNameAreRefused) {
    for (const char* name : {"../escape.bin", "a/b.bin", "", ".."}) {
        logLines.clear();
        MyFile file(name);
        EXPECT_TRUE(file.fileUrl().empty()) << name;
        EXPECT_FALSE(file.write_new(Value(1))) << name;
        EXPECT_FALSE(file.read()) << name;
        EXPECT_FALSE(file.exists()) << name;
        EXPECT_TRUE(logged("not a plain file name")) << name;
    }
    // Looks one level above the temporary directory, where "../escape.bin" would have landed.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.bin"));
}

} // namespace
} // namespace game::test
