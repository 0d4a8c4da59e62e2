/*
 * Checks percent-encoding of single strings, then of whole forms, and finally the POST request
 * built from such a form. Encoding works on bytes, so one character may become several escapes.
 */
#include <gtest/gtest.h>

#include "runtime/net/FormEncoding.h"
#include "runtime/system/UrlEncoding.h"
#include "runtime/net/HttpRequest.h"

namespace rt {
namespace {

TEST(FormEncodingTest, PercentEncodesEverythingButTheUnreservedSet) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"&=?/#%", "%26%3D%3F%2F%23%25"},
        {"ヴァ", "%E3%83%B4%E3%82%A1"},
        {"\xF0\x9F\x8D\xA3", "%F0%9F%8D%A3"}, // outside the BMP: four bytes, never split
        {"\r\n", "%0D%0A"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(urlEncode(c.in), c.out) << c.in;
    // The explicit length keeps the zero byte in the view; a plain C string would end at "a".
    EXPECT_EQ(urlEncode(std::string_view("a\0b", 3)), "a%00b");
}

TEST(FormEncodingTest, FormKeepsFieldOrderAndEncodesNamesAndValues) {
    // Fields stay in the order given, "z" before "a b", and an empty value still keeps its equals
    // sign.
    EXPECT_EQ(formEncode({{"z", "1"}, {"a b", "x&y=z"}, {"empty", ""}}), "z=1&a%20b=x%26y%3Dz&empty=");
    EXPECT_EQ(formEncode({}), "");

    const HttpRequest post = HttpRequest::formPost("https://h/p", {{"k", "v w"}}, 5000);
    EXPECT_EQ(post.method, HttpMethod::Post);
    EXPECT_EQ(post.body, "k=v%20w");
    EXPECT_EQ(post.timeoutMs, 5000);
    ASSERT_EQ(post.headers.size(), 1u);
    EXPECT_EQ(post.headers[0].value, "application/x-www-form-urlencoded");
}

} // namespace
} // namespace rt
