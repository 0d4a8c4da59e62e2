#pragma once
// A runtime with what the root object's start-up needs: an application folder (descriptor and
// the twenty data files) in a temporary directory, the life-cycle events, the recording audio
// device, and a store that keeps a copy of the data at every flush.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/UniqueTempDir.h"
#include "support/FakeAdManager.h"
#include "game/GameClasses.h"
#include "game/data/BaseSharedObject.h"
#include "game/data/DataFileFormat.h"
#include "game/scenes/TitleScene.h"
#include "game/shell/SceneController.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"
#include "game/sound/SoundDG.h"
#include "runtime/audio/RecordingAudioDevice.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/system/AppPaths.h"
#include "runtime/system/FileSystem.h"
#include "runtime/system/Lifecycle.h"
#include "support/RuntimeFixture.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {

// Keeps what every flush wrote.
class RecordingStore : public BaseSharedObject {
public:
    bool flush() override {
        flushes.push_back(data);
        if (onFlush) onFlush();
        return true;
    }
    std::vector<ValueMap> flushes;
    // Runs after each flush is recorded, to see what the game holds at that moment.
    std::function<void()> onFlush;
};

inline const char* kDescriptor =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<application xmlns=\"urn:vantoro:app/runtime/0.9.4\">\n"
    "  <id>vantoro.game</id>\n"
    "  <versionNumber>2.3.1</versionNumber>\n"
    "</application>\n";

class ShellFixture : public rt::test::RuntimeFixture {
protected:
    ShellFixture() {
        appDir = ::test::uniqueTempDir("vantoro-shell");
        std::filesystem::create_directories(appDir / "textfile");
        writeFile(appDir / "app.xml", kDescriptor);
        for (const auto& name : Main::dataFileNames()) writeFile(appDir / "textfile" / name, dataFileText(name));
        rt().setService(std::make_shared<rt::AppPaths>(rt::AppPaths{appDir, appDir / "storage"}));
        // Reads on the calling thread, delivered on a later tick as the headless game does: a
        // loaded machine then cannot let the virtual clock run ahead of a file read.
        rt().setService(std::make_shared<rt::FileSystem>(rt().tasks(), true));
        lifecycle = std::make_shared<rt::Lifecycle>();
        rt().setService(lifecycle);
        rt::AudioOptions options;
        options.tryMixer = false;
        audio = std::make_shared<rt::RecordingAudioDevice>(rt().ticker(), options);
        rt().setService<rt::AudioDevice>(audio);
    }

    ~ShellFixture() override {
        dropRoot();
        std::error_code ec;
        std::filesystem::remove_all(appDir, ec);
    }

public:
    // A data file with its own header row and one row naming it.
    static std::string dataFileText(const std::string& name) {
        std::string text;
        for (const auto& title : *DataFileFormat::header(name)) text += (text.empty() ? "" : "\t") + title;
        return text + "\n1\t" + name + "\n";
    }

protected:
    // The data files the game ships, in place of the one-row stand-ins, for screens that read
    // real tables. Call before startRoot().
    void useShippedDataFiles(const std::filesystem::path& textfileDir) {
        for (const auto& name : Main::dataFileNames())
            std::filesystem::copy_file(textfileDir / name, appDir / "textfile" / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // The repository's whole clip library, bound to the game's classes and installed.
    void installGameClips() {
        const auto loaded = library->loadFolder(repoRoot() / "assets/clips", repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
    }
    // The game as it ships: its data files and its clips.
    void useShippedGame() {
        useShippedDataFiles(repoRoot() / "assets/textfile");
        installGameClips();
    }

    static void writeFile(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }

    // The root off the stage and the game's singletons gone, as when the app ends.
    void dropRoot() {
        if (root) root->removeFromParent();
        root.reset();
        Main::resetInstance();
        MainShori::resetInstance();
        SoundDG::resetInstance();
    }

    // Starts the root on the stage with the recording store and the fake ad facade.
    void startRoot(bool debug = false) {
        Main::Settings settings;
        settings.debug = debug;
        settings.openStore = [this](const std::string&) {
            openedWhileShoriExisted = Main::getInstance() && Main::getInstance()->mainShori != nullptr;
            return store;
        };
        settings.makeAdManager = [this] {
            const Main* m = Main::getInstance();
            adsMadeAfterShoriInit = m && m->so && m->mainShori->analytics && !m->sceneController;
            return ads;
        };
        root = Main::create(settings);
        stage().addChild(root);
        shori = root->mainShori.get();
        shori->setExitHook([this](int code) { exitCodes.push_back(code); });
    }

    // A pop-up made by hand and put on the root, above what the game shows.
    template <class T>
    std::shared_ptr<T> place() {
        auto pop = rt::make<T>();
        root->addChild(pop);
        return pop;
    }
    // Opens a pop-up and ticks through its opening.
    template <class T>
    void openFully(T& pop) {
        pop.popOpen();
        EXPECT_TRUE(tickUntil([&] { return !pop.isPlaying(); }, 60));
    }

    // Ticks (with a little real time for the file reads) until done() or the limit.
    bool tickUntil(const std::function<bool()>& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    bool titleStarted() const {
        return root->sceneController && root->sceneController->getStartClass() == titleClass();
    }
    static SceneClass titleClass() { return SceneClass::of<TitleScene>(); }
    int countLogged(const std::string& part) const {
        int n = 0;
        for (const auto& l : logLines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // Index of the first line containing part, or -1.
    int lineOf(const std::string& part) const {
        for (std::size_t i = 0; i < logLines.size(); ++i) {
            if (logLines[i].find(part) != std::string::npos) return static_cast<int>(i);
        }
        return -1;
    }

    std::filesystem::path appDir;
    std::shared_ptr<rt::Lifecycle> lifecycle;
    std::shared_ptr<rt::RecordingAudioDevice> audio;
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<FakeAdManager> ads = std::make_shared<FakeAdManager>();
    // Empty until a fixture loads clips into it.
    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
    std::shared_ptr<Main> root;
    MainShori* shori = nullptr;
    std::vector<int> exitCodes;
    bool openedWhileShoriExisted = false;
    bool adsMadeAfterShoriInit = false;
};

} // namespace game::test
