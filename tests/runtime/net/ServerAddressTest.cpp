/*
 * Checks the way from a server setting to the URLs requests go to, and which hosts count as this
 * machine. Text is parsed into scheme, host, port and base path, and serverUrl joins a path and
 * query onto those parts. fromSetting chooses between two sources and falls back to an unset
 * address, whose URLs are empty. The loopback checks are separate and work on bare host names.
 */
#include <gtest/gtest.h>

#include "runtime/net/RequestPolicy.h"
#include "runtime/net/ServerAddress.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

TEST(ServerAddressTest, ParsesSchemeHostPortAndBasePath) {
    // Port 0 means the text named none. The scheme is lowered but the host keeps its case, and an
    // IPv6 host keeps its brackets. A trailing slash is cut from the base path, so "/game/v1/"
    // becomes "/game/v1" and "/" becomes empty.
    const struct {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* base;
    } cases[] = {
        {"https://api.example.test", "https", "api.example.test", 0, ""},
        {"https://api.example.test/", "https", "api.example.test", 0, ""},
        {"HTTPS://API.example.test:8443/game/v1/", "https", "API.example.test", 8443, "/game/v1"},
        {"http://127.0.0.1:5000", "http", "127.0.0.1", 5000, ""},
        {"http://[::1]:81/x", "http", "[::1]", 81, "/x"},
    };
    for (const auto& c : cases) {
        const auto a = ServerAddress::parse(c.text);
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(a->scheme(), c.scheme) << c.text;
        EXPECT_EQ(a->host(), c.host) << c.text;
        EXPECT_EQ(a->port(), c.port) << c.text;
        EXPECT_EQ(a->basePath(), c.base) << c.text;
    }
}

TEST(ServerAddressTest, RejectsWhatIsNoServerUrl) {
    // A setting may hold no credentials, query or fragment, because serverUrl appends its own path
    // and query. Port 99999 is above the limit of 65535.
    for (const char* text : {"", "api.example.test", "ftp://h/", "file:///etc/passwd", "https://", "https://u:p@h/",
                             "https://h/?q=1", "https://h/#f", "https://h:99999/", "https://h b/"}) {
        std::string error;
        EXPECT_FALSE(ServerAddress::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ServerAddressTest, EveryServerUrlTakesSchemeHostAndPortFromTheSetting) {
    const auto a = ServerAddress::parse("https://h.test:8443/base");
    ASSERT_TRUE(a);
    // Exactly one slash joins base and path when the path has none; the next case brings its own
    // and gets no second.
    EXPECT_EQ(a->serverUrl("install/"), "https://h.test:8443/base/install/");
    EXPECT_EQ(a->serverUrl("/api_v1/get.php", "app_id=231&rnd=5"), "https://h.test:8443/base/api_v1/get.php?app_id=231&rnd=5");
    // The path is taken as given: a path ending in "?" keeps it.
    EXPECT_EQ(a->serverUrl("ikou/save.php?", "x=1"), "https://h.test:8443/base/ikou/save.php??x=1");
    // Text that looks like another authority stays inside the path.
    EXPECT_EQ(a->serverUrl("//evil.test/x"), "https://h.test:8443/base//evil.test/x");
    // Even with no base and an empty path, the URL ends in the root slash.
    EXPECT_EQ(ServerAddress::parse("https://h.test")->serverUrl(""), "https://h.test/");
}

class ServerSettingTest : public test::RuntimeFixture {};

TEST_F(ServerSettingTest, CommandLineWinsThenEnvironmentThenNone) {
    EXPECT_EQ(ServerAddress::fromSetting("https://cli.test", "https://env.test").host(), "cli.test");
    EXPECT_EQ(ServerAddress::fromSetting("", "https://env.test").host(), "env.test");
    // A null pointer, as getenv returns for an unset variable, and an empty string both count as
    // no setting. Neither is an error, so the log stays empty.
    EXPECT_FALSE(ServerAddress::fromSetting("", nullptr).isSet());
    EXPECT_FALSE(ServerAddress::fromSetting("", "").isSet());
    const ServerAddress none;
    EXPECT_EQ(none.serverUrl("install/", "a=1"), "");
    EXPECT_TRUE(logLines.empty());
}

TEST_F(ServerSettingTest, InvalidSettingIsLoggedAndCountsAsNone) {
    // A bad value does not stop the caller: it yields an unset address, and the log line is the
    // only trace of it.
    EXPECT_FALSE(ServerAddress::fromSetting("gopher://h.test", nullptr).isSet());
    EXPECT_TRUE(logged("server setting ignored"));
}

TEST(RequestPolicyTest, LoopbackHosts) {
    // The whole 127.x.x.x block counts, as does ::1 in short or long form, with or without
    // brackets.
    for (const char* host : {"localhost", "LOCALHOST", "127.0.0.1", "127.255.0.9", "::1", "[::1]", "[0:0:0:0:0:0:0:1]"}) {
        EXPECT_TRUE(isLoopbackHost(host)) << host;
    }
    // Matching is strict: a loopback name or address as a mere prefix fails, and so do the
    // IPv4-mapped and hexadecimal spellings.
    for (const char* host : {"", "128.0.0.1", "10.0.0.1", "localhost.evil.test", "127.0.0.1.evil.test", "[::2]",
                             "::ffff:127.0.0.1", "0x7f000001"}) {
        EXPECT_FALSE(isLoopbackHost(host)) << host;
    }
}

} // namespace
} // namespace rt
