#pragma once
// A screenshot saved for a person to look at: <root>/<folder>/<name>.png, where the root is
// $VANTORO_DEMO_OUT (its path printed), else a folder of the test program's own, removed at its
// exit, so that two suites at once never write the same files.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Screenshot.h"
#include "support/UniqueTempDir.h"

namespace rt::test {

inline const ::test::ShotsDir& screenshotRoot() {
    static const ::test::ShotsDir root("vantoro-shots");
    return root;
}

inline void saveScreenshot(const rt::Stage& stage, const std::string& folder, const std::string& name) {
    const auto dir = screenshotRoot().path() / folder;
    std::filesystem::create_directories(dir);
    const auto path = (dir / (name + ".png")).string();
    const auto shot = rt::screenshot(stage);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(shot->savePng(path));
    if (screenshotRoot().kept()) std::cout << "screenshot " << path << "\n";
}

} // namespace rt::test
