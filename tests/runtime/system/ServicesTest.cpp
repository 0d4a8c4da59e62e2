/*
 * Checks the services between the runtime and the desktop: opening web pages, the clipboard, the
 * platform strings, the storage folder and the application descriptor. Tests on the ServicesTest
 * fixture can also ask logged() whether a refusal left its message. Environment variables come in
 * through a lookup function made by envOf(), so locale and folder rules are tried without touching
 * the real environment. Two tests need more than plain calls: one brings SDL video up and down
 * again, the other forks a child without root's rights.
 */
#include <SDL2/SDL.h> // only to bring SDL video up for the clipboard test
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "TempFolder.h"
#include "runtime/backend/LaunchOptions.h"
#include "runtime/system/AppDescriptor.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/MemoryClipboard.h"
#include "runtime/system/Platform.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "runtime/system/SdlClipboard.h"
#include "support/RuntimeFixture.h"

namespace fs = std::filesystem;

namespace rt::test {
namespace {

class ServicesTest : public RuntimeFixture {};

TEST_F(ServicesTest, UrlOpenerOpensOnlyWebPages) {
    RecordingUrlOpener opener;
    // The scheme is matched without regard to case, and a port, query and fragment are allowed.
    for (const char* good : {"https://example.org/privacy", "http://127.0.0.1:8080/a?b=c#d", "HTTPS://Example.org"}) {
        EXPECT_TRUE(opener.open(good)) << good;
    }
    // Besides other schemes, these fail for a missing host, a missing "//", a blank or control
    // character inside, or a blank in front: the address is not trimmed first.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "ftp://host/x", "https://",
                            "https:///path", "http:example.org", "https://a b", "https://host/\n-x", "",
                            "mailto:a@b.c", " https://lead.example"}) {
        EXPECT_FALSE(opener.open(bad)) << bad;
    }
    // Accepted addresses are kept in order and exactly as given, upper case and fragment included;
    // refused ones leave no entry.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/privacy", "http://127.0.0.1:8080/a?b=c#d",
                                                         "HTTPS://Example.org"}));
    EXPECT_TRUE(logged("javascript:alert(1)"));
    EXPECT_TRUE(logged("https://host/?-x")); // control characters never reach the log
    // A recorded page is logged, its query (which may carry the player's ids) left out.
    EXPECT_TRUE(logged("URL recorded, not opened (headless): http://127.0.0.1:8080/a"));
    EXPECT_FALSE(logged("b=c"));
}

TEST_F(ServicesTest, MemoryClipboardHoldsText) {
    MemoryClipboard clipboard;
    EXPECT_EQ(clipboard.get(), "");
    EXPECT_TRUE(clipboard.set("AB12CD34"));
    EXPECT_EQ(clipboard.get(), "AB12CD34");
    EXPECT_TRUE(clipboard.set("店の名前"));
    EXPECT_EQ(clipboard.get(), "店の名前");
}

TEST_F(ServicesTest, SdlClipboardNeedsVideo) {
    SdlClipboard clipboard;
    // The first half needs SDL video to be down, so the test stops here if something earlier left
    // it running.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(clipboard.get(), "");
    EXPECT_FALSE(clipboard.set("x"));
    EXPECT_TRUE(logged("SDL video is not initialised"));

    // The dummy driver needs no display. The hint has to come before the initialisation, which is
    // when SDL picks its driver. The clipboard object made before then works afterwards, so it
    // looks at the state of SDL on each call.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    EXPECT_TRUE(clipboard.set("0042"));
    EXPECT_EQ(clipboard.get(), "0042");
    // Takes video down again, so that the assertion at the top also holds when the test is
    // repeated in the same process.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The returned function owns its copy of the variables and may outlive the argument. An unset
// variable gives nullopt and an empty one "", a difference the language cases rely on.
Platform::EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        const auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Platform, StringsNameTheDesktopBuild) {
    const Platform p = Platform::detect(envOf({}));
    // The game's tests: "iOS" and "Android" in the manufacturer, "Windows" in the OS string.
    EXPECT_NE(p.osString.find("Windows"), std::string::npos);
    EXPECT_NE(p.manufacturer.find("Windows"), std::string::npos);
    EXPECT_EQ(p.manufacturer.find("iOS"), std::string::npos);
    EXPECT_EQ(p.manufacturer.find("Android"), std::string::npos);
    EXPECT_EQ(p.osString.find("iPadOS"), std::string::npos);
    EXPECT_NE(p.systemName.find("Linux"), std::string::npos);
    EXPECT_FALSE(p.cpuArch.empty());
    EXPECT_EQ(p.language, "en");
    EXPECT_EQ(p.screenWidth, 640);
    EXPECT_EQ(p.screenHeight, 1120);
}

TEST(Platform, LanguageFollowsLocalePrecedence) {
    // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty variable counts as unset, so
    // LANG decides in the fourth case. The language is the part before the country, "de" from
    // "de_DE@euro". "C", "POSIX" and values that hold no language code give "en".
    const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, "fr"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "de_DE@euro"}}, "de"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", ""}}, "ja"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "EN_us"}}, "en"},
        {{{"LANG", "x"}}, "en"},
        {{{"LANG", "../../ja"}}, "en"},
    };
    for (const auto& [env, language] : cases) {
        EXPECT_EQ(Platform::detect(envOf(env)).language, language) << (env.count("LANG") ? env.at("LANG") : "");
    }
}

TEST_F(ServicesTest, StorageFolderChoiceAndCreation) {
    TempFolder dir;
    // A folder given outright is used as it is, while the XDG folder gets the application's name
    // appended. A relative XDG path is ignored and HOME takes over; with neither variable there is
    // no answer.
    EXPECT_EQ(AppPaths::storageDirFor("/given", envOf({{"XDG_DATA_HOME", "/xdg"}})), fs::path("/given"));
    EXPECT_EQ(AppPaths::storageDirFor("", envOf({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}})), fs::path("/xdg/vantoro"));
    EXPECT_EQ(AppPaths::storageDirFor("", envOf({{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}})),
              fs::path("/home/u/.local/share/vantoro"));
    EXPECT_EQ(AppPaths::storageDirFor("", envOf({})), std::nullopt);

    LaunchOptions options;
    options.appDir = dir.path().string();
    // Neither "xdg" nor the folder below it exists yet, so resolve() has to create both levels.
    const auto made = AppPaths::resolve(options, envOf({{"XDG_DATA_HOME", (dir / "xdg").string()}}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->storageDir, dir / "xdg" / "vantoro");
    EXPECT_TRUE(fs::is_directory(made->storageDir));
    EXPECT_EQ(made->appDir, dir.path());

    // A regular file in the middle of the path makes creation fail for root too, so this part
    // needs no change of user.
    std::ofstream(dir / "file") << "x";
    options.dataDir = (dir / "file" / "sub").string();
    EXPECT_FALSE(AppPaths::resolve(options));
    EXPECT_TRUE(logged("cannot create application storage"));
}

// Runs `check` as a user without root's rights (in a child process when this one is root, since
// root writes into any folder); its answer, or nullopt when no such user can be had.
std::optional<bool> asUnprivilegedUser(const std::function<bool()>& check) {
    // Without root's rights the check runs right here, in the same process.
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The groups have to go before the user, as after setuid() the right to change them is
        // gone. Supplementary groups are dropped because they could still open the folder. Exit
        // code 77 keeps "could not change user" apart from the two answers 0 and 1.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) std::_Exit(77);
        // _Exit() ends the child without exit handlers or static destructors, and without
        // returning into the test, where it would run the rest a second time.
        std::_Exit(check() ? 0 : 1);
    }
    int status = 0;
    // Code 77 and a child that did not end normally both become nullopt, which the caller turns
    // into a skip.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 77) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

TEST_F(ServicesTest, StorageThatCannotBeWrittenIsRefusedWithItsCause) {
    TempFolder dir;
    // Others need to read and enter the parent folder; otherwise the unprivileged user would be
    // stopped here and never reach the storage folder under test.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const fs::path storage = dir / "storage";
    fs::create_directories(storage);
    LaunchOptions options;
    options.appDir = dir.path().string();
    options.dataDir = storage.string();

    ASSERT_TRUE(AppPaths::resolve(options)) << "a writable folder passes";
    EXPECT_TRUE(fs::is_empty(storage)) << "and the check leaves nothing behind";

    // Write permission is taken away only after the folder has passed once, so the refusal below
    // can only be due to the permissions.
    fs::permissions(storage, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The log is read inside the check because after a fork the messages exist only in the child's
    // memory; just the yes or no comes back. resolve() stands first, since it writes the message
    // that logged() looks for.
    const auto refused = asUnprivilegedUser([&] {
        return !AppPaths::resolve(options) &&
               logged("cannot write application storage " + storage.string() + ": Permission denied") &&
               AppPaths::writeProblem(storage) == std::optional<std::string>("Permission denied");
    });
    if (!refused) GTEST_SKIP() << "no unprivileged user to try the folder as";
    EXPECT_TRUE(*refused);
}

fs::path assetsDir() {
    // The environment variable wins; otherwise the path climbs three folders from this source file
    // to the root of the tree.
    if (const char* app = std::getenv("VANTORO_APP_DIR")) return app;
    return fs::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";
}

TEST_F(ServicesTest, AppDescriptorNamesVersionsAndPushEnvironment) {
    const auto text = AppDescriptor::readText(assetsDir());
    ASSERT_TRUE(text) << assetsDir();
    EXPECT_EQ(AppDescriptor::versionNumber(*text), "1.0.0");
    // The namespace ends in the runtime's version, after its last "/".
    const auto ns = text->find("xmlns=\"");
    // Stops here if nothing was found, as npos + 7 would wrap round to a small index. The 7 is the
    // length of xmlns=" with its quote.
    ASSERT_NE(ns, std::string::npos);
    const auto nsEnd = text->find('"', ns + 7);
    const std::string uri = text->substr(ns + 7, nsEnd - ns - 7);
    EXPECT_EQ(uri.substr(uri.rfind('/') + 1), AppDescriptor::runtimeVersion());
    EXPECT_NE(text->find("<string>production</string>"), std::string::npos);

    EXPECT_FALSE(AppDescriptor::readText("/no/such/folder"));
    EXPECT_TRUE(logged("application descriptor"));
}

TEST(AppDescriptor, VersionNumberIsMatchedOnOneLine) {
    // The first match wins, and the number has to stand between both tags on one line; a miss
    // gives an empty string, not an error.
    EXPECT_EQ(AppDescriptor::versionNumber("<a>\n  <versionNumber>2.3.4</versionNumber>\n</a>"), "2.3.4");
    EXPECT_EQ(AppDescriptor::versionNumber("<versionNumber>1</versionNumber><versionNumber>2</versionNumber>"), "1");
    EXPECT_EQ(AppDescriptor::versionNumber("<versionNumber>1.0\n</versionNumber>"), "");
    EXPECT_EQ(AppDescriptor::versionNumber("<versionLabel>1.0</versionLabel>"), "");
    EXPECT_EQ(AppDescriptor::versionNumber("<versionNumber>1.0"), "");
}

} // namespace
} // namespace rt::test
