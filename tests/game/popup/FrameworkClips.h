#pragma once
// The test clip library of tests/data/game/framework and a pop-up subclass over its pop clips,
// shared by the pop-up tests and the headless demo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "game/shell/BasePop.h"
#include "runtime/Runtime.h"
#include "runtime/library/ClipLibrary.h"

namespace game::test {

inline std::filesystem::path frameworkClipFolder() {
    const char* data = std::getenv("VANTORO_TEST_DATA");
    return std::filesystem::path(data ? data : "tests/data") / "game" / "framework";
}

// Loads and installs the library on the runtime; every problem fails the test.
inline std::shared_ptr<rt::ClipLibrary> installFrameworkClips(rt::Runtime& runtime) {
    auto library = std::make_shared<rt::ClipLibrary>();
    const auto folder = frameworkClipFolder();
    const auto result = library->loadFolder(folder, folder);
    EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
    EXPECT_GT(result.symbols, 0) << folder;
    const auto problems = library->validate();
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    rt::ClipLibrary::install(runtime, library);
    return library;
}

// A pop as the game's subclasses make one from its editor clip: the library's action rests it,
// openEnd runs on the last opening frame, frameEnd on the last closing frame (0: none), and
// play_loop acts on the close request.
class LibraryPop : public BasePop {
public:
    LibraryPop(std::string className, int openEndFrame, int frameEndFrame)
        : BasePop(rt::Clip::ForClass{className}, className) {
        if (openEndFrame > 0) onFrame(openEndFrame, [this] { openEnd(); });
        if (frameEndFrame > 0) onFrame(frameEndFrame, [this] { frameEnd(); });
        haikeiMC = child<rt::Container>("mc_haikei");
        dialogMC = child<rt::Container>("mc_dialog");
        auto close = dialogMC ? dialogMC->child<rt::Container>("mc_closeButton") : child<rt::Container>("mc_closeButton");
        if (close) addCloseButton(close, closeHandler(), 0.9);
    }
    void popOpen() { openCommon(); }
    void play_loop() override {
        const std::int32_t flg = buttonFlg;
        buttonFlg = 0;
        if (flg == BUTTON_CLOSE) closeCommon();
    }
    using BasePop::buttonFlg;
    using BasePop::closeButton;
    using BasePop::dialogMC;
    using BasePop::haikeiMC;
};

// The four pop clips of the library and the frames their scripts sit on.
struct PopClip {
    const char* className;
    int restFrame, openFrame, openEndFrame, closeFrame, frameEndFrame; // 0: no such frame
    bool dialog;
};
inline constexpr PopClip kPop1118{"FwPop1118", 1, 2, 11, 12, 18, true};
inline constexpr PopClip kPopRest2{"FwPopRest2", 2, 3, 11, 12, 18, true};
inline constexpr PopClip kPopNoDialog{"FwPopNoDialog", 1, 2, 11, 12, 18, false};
inline constexpr PopClip kPopNoEnd{"FwPopNoEnd", 1, 2, 11, 0, 0, true};

inline std::shared_ptr<LibraryPop> makePop(const PopClip& c) {
    return rt::make<LibraryPop>(c.className, c.openEndFrame, c.frameEndFrame);
}

} // namespace game::test
