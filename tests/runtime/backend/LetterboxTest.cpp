/*
 * Checks how a 640 by 1120 stage is fitted into a window and how points travel between the two.
 * One scale serves both axes, and the spare room is split evenly into offsets, which the mapping
 * back to the stage has to undo. The last test covers the size a window opens with.
 */
#include <gtest/gtest.h>

#include "runtime/backend/Letterbox.h"

namespace rt {
namespace {

TEST(Letterbox, FitsAndCentresWithBarsOnTheSpareSide) {
    struct Case {
        int w, h;
        double scale, offsetX, offsetY;
    };
    // For 320 x 1120 the smaller ratio, 0.5, wins over 1; the stage is then 560 tall and the other
    // 560 pixels make two bars of 280.
    const Case cases[] = {
        {640, 1120, 1, 0, 0},
        {1280, 1120, 1, 320, 0},     // wide: bars left and right
        {640, 2240, 1, 0, 560},      // tall: bars top and bottom
        {320, 1120, 0.5, 0, 280},
        {1000, 800, 800.0 / 1120, (1000 - 640 * 800.0 / 1120) / 2, 0},
    };
    for (const auto& c : cases) {
        const Letterbox box = Letterbox::fit(c.w, c.h, 640, 1120);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(box.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(box.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPixelsMapBackToStagePoints) {
    const Letterbox box = Letterbox::fit(1000, 800, 640, 1120);
    for (const Vec2 p : {Vec2{0, 0}, Vec2{640, 1120}, Vec2{123.5, 777}}) {
        const Vec2 back = box.toStage(box.stageToPixels().apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // A click in the left bar lies left of the stage.
    EXPECT_LT(box.toStage({10, 400}).x, 0);
}

TEST(Letterbox, DegenerateWindowKeepsAUsableTransform) {
    const Letterbox box = Letterbox::fit(0, 0, 640, 1120);
    // A scale of 0 could not be undone by toStage, so an empty window gets 1.
    EXPECT_EQ(box.scale, 1);
    const Vec2 p = box.toStage({5, 5});
    EXPECT_EQ(p.x, 5);
}

TEST(Letterbox, DefaultWindowShrinksToTheScreenNeverGrows) {
    struct Case {
        int usableW, usableH, w, h;
    };
    // The limit is 90% of the usable size: 0.9 * 1040 is 936, and 936 * 640 / 1120 rounds to 535.
    const Case cases[] = {
        {1920, 1040, 535, 936},  // 90% of 1040 tall
        {3840, 2160, 640, 1120}, // big screen: 1:1
        {600, 2000, 540, 945},   // narrow screen: the width decides
        {0, 0, 640, 1120},       // unknown display
    };
    for (const auto& c : cases) {
        const WindowSize s = defaultWindowSize(c.usableW, c.usableH, 640, 1120);
        EXPECT_EQ(s.width, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.height, c.h) << c.usableW << "x" << c.usableH;
    }
}

} // namespace
} // namespace rt
