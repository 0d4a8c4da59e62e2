#pragma once
// A screenshot saved for a person to look at: <temp>/<folder>/<name>.png, its path printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Screenshot.h"

namespace rt::test {

inline void saveScreenshot(const rt::Stage& stage, const std::string& folder, const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(dir);
    const auto path = (dir / (name + ".png")).string();
    const auto shot = rt::screenshot(stage);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(shot->savePng(path));
    std::cout << "screenshot " << path << "\n";
}

} // namespace rt::test
