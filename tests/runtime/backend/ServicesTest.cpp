/*
 * Checks which services a headless runtime ends up with after installServices has read the launch
 * options and paths. Each test fills both by hand, installs once and then asks the fixture's
 * runtime for the services by type.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/audio/AudioDevice.h"
#include "runtime/backend/Services.h"
#include "runtime/net/HttpClient.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/RecordingUrlOpener.h"
#include "runtime/system/UrlOpener.h"
#include "support/RuntimeFixture.h"

namespace rt {
namespace {

class ServicesTest : public test::RuntimeFixture {};

// The command line reaches the services a headless run gets: the server setting, the storage
// folder's file service, silent audio and the stand-ins for clipboard and browser.
TEST_F(ServicesTest, HeadlessRunGetsItsServicesFromTheLaunchOptions) {
    LaunchOptions options;
    options.headless = true;
    options.server = "https://127.0.0.1:8443/base";
    AppPaths paths;
    // The app folder need not exist for the services to be installed.
    paths.appDir = std::filesystem::temp_directory_path() / "no-such-app-folder";
    paths.storageDir = std::filesystem::temp_directory_path();

    installServices(rt(), options, paths);

    const auto& server = rt().service<ServerAddress>();
    ASSERT_TRUE(server.isSet());
    EXPECT_EQ(server.host(), "127.0.0.1");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(server.serverUrl("/ikou_ver2/get_savekey.php").rfind("https://127.0.0.1:8443/", 0), 0u);
    EXPECT_EQ(rt().service<AudioDevice>().kind(), "silent");
    // The cast is made on a pointer, so another kind of opener gives null and a failed check
    // instead of an exception.
    EXPECT_NE(dynamic_cast<RecordingUrlOpener*>(&rt().service<UrlOpener>()), nullptr);
    EXPECT_TRUE(rt().service<Clipboard>().set("key"));
    EXPECT_EQ(rt().service<Clipboard>().get(), "key");
    EXPECT_NE(rt().findService<HttpClient>(), nullptr);
    EXPECT_NE(rt().findService<FileSystem>(), nullptr);
}

TEST_F(ServicesTest, NoServerSettingMeansNoServer) {
    LaunchOptions options;
    options.headless = true;
    AppPaths paths;
    paths.appDir = std::filesystem::temp_directory_path();
    paths.storageDir = std::filesystem::temp_directory_path();
    // Keeps a value set in the developer's shell out of the result. This changes the environment
    // of the whole test process and is not undone.
    unsetenv("VANTORO_SERVER");
    installServices(rt(), options, paths);
    EXPECT_FALSE(rt().service<ServerAddress>().isSet());
}

} // namespace
} // namespace rt
