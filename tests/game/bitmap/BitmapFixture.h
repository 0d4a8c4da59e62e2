#pragma once
// A runtime with the small picture library of tests/data/game/bitmap installed, and an idle root
// for the cache to belong to.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/shell/BitmapDataMaster.h"
#include "game/shell/Main.h"
#include "game/shell/McInBmpDisposer.h"
#include "runtime/library/ClipLibrary.h"
#include "support/RuntimeFixture.h"

namespace game::test {

class BitmapFixture : public rt::test::RuntimeFixture {
protected:
    BitmapFixture() {
        const char* data = std::getenv("VANTORO_TEST_DATA");
        const auto folder = std::filesystem::path(data ? data : "tests/data") / "game" / "bitmap";
        const auto result = library->loadFolder(folder, folder);
        EXPECT_TRUE(result.ok()) << (result.errors.empty() ? "" : result.errors.front());
        rt::ClipLibrary::install(rt(), library);
    }

    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
    // Not started: the cache only needs its owner to exist.
    std::shared_ptr<Main> root = std::make_shared<Main>(Main::Settings{}, false);
    BitmapDataMaster cache{*root};
    McInBmpDisposer disposer;
};

} // namespace game::test
