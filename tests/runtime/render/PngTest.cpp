/*
 * Sends pictures through PNG bytes in memory and through a file, then feeds in missing, damaged
 * and oversized input. Success is judged on size, transparency flag and stored pixels; failure has
 * to come back as a null picture or as false, and the fixture's log has to tell of it. Log lines
 * pile up within a test, so a check on their number starts from a count taken just before.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/UniqueTempDir.h"
#include "runtime/display/Picture.h"
#include "support/RuntimeFixture.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

class PngTest : public RuntimeFixture {
protected:
    static std::string dataPath(const std::string& name) {
        // Without the variable the path is relative, so the working directory must then be the one
        // that holds tests/data.
        const char* root = std::getenv("VANTORO_TEST_DATA");
        return (fs::path(root ? root : "tests/data") / "render" / name).string();
    }
    // A picture with opaque, translucent and fully transparent pixels.
    static std::shared_ptr<Picture> sample() {
        // Five alphas from 0xFF down to 0x01 are set; the other ten of the 15 pixels stay 0.
        auto pic = Picture::create(5, 3, true, 0);
        pic->setPixel32(0, 0, 0xFFFF0000);
        pic->setPixel32(1, 0, 0x8000FF00);
        pic->setPixel32(2, 0, 0x400000FF);
        pic->setPixel32(3, 1, 0x01FFFFFF);
        pic->setPixel32(4, 2, 0xC0123456);
        return pic;
    }
    static void expectSamePixels(const Picture& a, const Picture& b) {
        // Sizes come first because the loop walks b within a's bounds. A failed ASSERT leaves this
        // helper, not the test that called it.
        ASSERT_EQ(a.width(), b.width());
        ASSERT_EQ(a.height(), b.height());
        EXPECT_EQ(a.transparent(), b.transparent());
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                EXPECT_EQ(a.data()[y * a.width() + x], b.data()[y * b.width() + x]) << x << "," << y;
    }
};

TEST_F(PngTest, EncodeDecodeKeepsEveryPixel) {
    const auto original = sample();
    const auto decoded = Picture::decodePng(original->encodePng());
    ASSERT_TRUE(decoded);
    expectSamePixels(*original, *decoded);

    // The opaque flag must survive too: equal pixels in a picture decoded as transparent would
    // still fail.
    auto opaque = Picture::create(3, 2, false, 0xFF336699);
    opaque->setPixel(1, 1, 0xABCDEF);
    const auto decodedOpaque = Picture::decodePng(opaque->encodePng());
    ASSERT_TRUE(decodedOpaque);
    expectSamePixels(*opaque, *decodedOpaque);
}

TEST_F(PngTest, SaveAndLoadThroughAFile) {
    const fs::path dir = ::test::uniqueTempDir("vantoro-png");
    fs::create_directories(dir);
    const std::string path = (dir / "shot.png").string();
    const auto original = sample();
    ASSERT_TRUE(original->savePng(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    const auto loaded = Picture::loadPng(path);
    ASSERT_TRUE(loaded);
    expectSamePixels(*original, *loaded);

    EXPECT_FALSE(original->savePng((dir / "missing-folder" / "x.png").string()));
    EXPECT_TRUE(logged("missing-folder"));
    fs::remove_all(dir);
}

TEST_F(PngTest, BadInputGivesNoPictureAndALoggedError) {
    EXPECT_EQ(Picture::loadPng(dataPath("no-such-file.png")), nullptr);
    EXPECT_TRUE(logged("no-such-file.png"));

    EXPECT_EQ(Picture::loadPng(dataPath("garbage.png")), nullptr);
    EXPECT_TRUE(logged("garbage.png"));

    std::vector<std::uint8_t> truncated = sample()->encodePng();
    truncated.resize(truncated.size() / 2);
    const std::size_t before = logLines.size();
    EXPECT_EQ(Picture::decodePng(truncated), nullptr);
    EXPECT_EQ(Picture::decodePng({}), nullptr);
    // One line for the cut stream and one for the empty one.
    EXPECT_EQ(logLines.size(), before + 2);

    // A header that claims a huge picture is refused before anything is allocated for it.
    std::vector<std::uint8_t> huge = sample()->encodePng();
    // The width is stored big-endian from byte 16, after the signature (8 bytes), chunk length (4)
    // and chunk type (4), so this replaces its top byte.
    huge[16] = 0x7F; // width 0x7F000005
    EXPECT_EQ(Picture::decodePng(huge), nullptr);
    EXPECT_TRUE(logged("unsupported size"));
}

} // namespace
} // namespace rt::test
