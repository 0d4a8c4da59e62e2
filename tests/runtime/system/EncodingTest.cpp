/*
 * Checks three text codecs, Base64, percent-encoding and name=value lists, mostly with tables of
 * input and expected output. Malformed input must give an empty optional, never a partial result.
 * UrlVariables::decode can also fill an error text, and whatever it accepts must survive encode()
 * followed by another decode().
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/system/Base64.h"
#include "runtime/system/UrlEncoding.h"
#include "runtime/system/UrlVariables.h"

namespace rt {
namespace {

// Three bytes become four characters, so a tail of one or two bytes needs padding. "f" is
// 01100110: 011001 is 25, 'Z'; the remaining 10 is filled up to 100000, 32, 'g'; then "=="
// completes the group.
TEST(Base64, RoundTripsEveryTailLength) {
    // RFC 4648 test vectors, plus bytes outside ASCII.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},   {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain) << encoded;
    }
    std::string all;
    // 256 is 85 * 3 + 1, so this run also ends in a one-byte tail.
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(base64Decode(base64Encode(all)), all);
}

TEST(Base64, PaddingMayBeLeftOutButNotHalfGiven) {
    EXPECT_EQ(base64Decode("Zg"), "f");
    EXPECT_EQ(base64Decode("Zm8"), "fo");
    // "Z" and "Zm9vY" leave a single character, whose 6 bits make no byte. "Zh==" and "Zm9=" have
    // unused bits that are not zero: 'h' is 33, 100001, and its last four bits should be 0000.
    // "Zm-_" uses the URL-safe alphabet.
    for (const char* bad : {"Zg=", "Z", "Zm9vY", "Zg===", "====", "Zm=8", "Zm9v\n", " Zm9v", "Zm9v*", "Zh==",
                            "Zm9=", "Zm-_"}) {
        EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(UrlEncoding, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(urlEncode("黒猫の店"), "%E9%BB%92%E7%8C%AB%E3%81%AE%E5%BA%97");
    EXPECT_EQ(urlEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(urlEncode("a b+c&d=e/f?%"), "a%20b%2Bc%26d%3De%2Ff%3F%25");
    // Escapes are written in upper case but read in either case.
    EXPECT_EQ(urlDecode("%E9%BB%92%e7%8c%ab"), "黒猫");
    // '+' stays a plus unless the second argument asks for a space; the encoder writes %20, which
    // reads the same both ways.
    EXPECT_EQ(urlDecode("a+b"), "a+b");
    EXPECT_EQ(urlDecode("a+b", true), "a b");
}

// For a case with ok false, pairs is not compared.
struct DecodeCase {
    const char* name;
    std::string text;
    bool ok;
    std::vector<UrlVariables::Pair> pairs;
};

// The text is split at '&' and at the first '=' before unescaping, so an escaped separator stays
// inside its value. UTF-8 is checked after unescaping: C0 AF is a two-byte form of '/', and ED A0
// 80 is the surrogate U+D800.
TEST(UrlVariables, DecodesRepliesOrReportsFailure) {
    const DecodeCase cases[] = {
        {"empty reply", "", true, {}},
        {"one pair", "result=ok", true, {{"result", "ok"}}},
        {"order kept, duplicates kept", "b=2&a=1&b=3", true, {{"b", "2"}, {"a", "1"}, {"b", "3"}}},
        {"plus and escapes", "name=%E9%BB%92+%E7%8C%AB&x=a%2Bb", true, {{"name", "黒 猫"}, {"x", "a+b"}}},
        {"plain runs between escapes", "s=ab%2Bcd+ef%2F%3D", true, {{"s", "ab+cd ef/="}}},
        {"empty value", "key=&id=12", true, {{"key", ""}, {"id", "12"}}},
        {"equals inside a value", "key=QUJD==", true, {{"key", "QUJD=="}}},
        {"empty pieces skipped", "&a=1&&b=2&", true, {{"a", "1"}, {"b", "2"}}},
        {"raw UTF-8", "msg=店", true, {{"msg", "店"}}},
        {"piece without '='", "result=ok&broken", false, {}},
        {"bare word", "<html>error</html>", false, {}},
        {"empty name", "=value", false, {}},
        {"escape cut short", "a=%E", false, {}},
        {"escape not hex", "a=%G1", false, {}},
        {"lone percent", "a=100%", false, {}},
        {"escape in name", "%zz=1", false, {}},
        {"not UTF-8 after decoding", "a=%FF%FE", false, {}},
        {"overlong form", "a=%C0%AF", false, {}},
        {"surrogate", "a=%ED%A0%80", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const auto vars = UrlVariables::decode(c.text, &error);
        ASSERT_EQ(vars.has_value(), c.ok) << error;
        if (!vars) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(vars->pairs(), c.pairs);
        // Compares pairs, not text: "&a=1&&b=2&" loses its empty pieces, so the encoded text may
        // differ from the input.
        EXPECT_EQ(UrlVariables::decode(vars->encode())->pairs(), c.pairs);
    }
}

TEST(UrlVariables, LooksUpByName) {
    const auto vars = UrlVariables::decode("savekey=AB12CD34&rand_id=0042&savekey=other");
    ASSERT_TRUE(vars);
    // With duplicates, get() returns the first value.
    EXPECT_EQ(vars->get("savekey"), "AB12CD34");
    EXPECT_EQ(vars->getAll("savekey"), (std::vector<std::string>{"AB12CD34", "other"}));
    EXPECT_EQ(vars->get("rand_id"), "0042");
    EXPECT_FALSE(vars->has("missing"));
    EXPECT_EQ(vars->get("missing"), std::nullopt);
}

TEST(UrlVariables, ErrorTextNeverEchoesTheReply) {
    std::string error;
    // Pieces count from 1: the token is piece 1 and "%zz" is piece 2. The message gives the
    // position, since a reply may hold secrets that must not reach a log.
    EXPECT_FALSE(UrlVariables::decode("token=SECRET123&%zz", &error));
    EXPECT_EQ(error.find("SECRET123"), std::string::npos) << error;
    EXPECT_NE(error.find("piece 2"), std::string::npos) << error;
}

} // namespace
} // namespace rt
