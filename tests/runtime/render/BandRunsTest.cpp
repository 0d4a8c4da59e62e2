// How a frame's rows are shared out between band threads: runs of whole strips that cover the
// target once, in order, each about as much work as the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/render/DrawList.h"

namespace rt {
namespace {

DrawList listOf(const std::vector<PixelRect>& bounds) {
    DrawList list;
    for (const PixelRect& b : bounds) {
        DrawOp op;
        op.kind = DrawOp::Kind::Paint;
        op.bounds = b;
        list.ops.push_back(op);
    }
    return list;
}

TEST(BandRunsTest, RunsCoverTheTargetInWholeStripsAndShareTheWork) {
    constexpr int W = 800, H = 1280;
    const PixelRect all{0, 0, W, H};
    struct Case {
        std::string name;
        std::vector<PixelRect> ops;
        std::vector<PixelRect> drawn;
        int height;
        int runs;
        std::vector<int> cuts; // empty: only the general rules are checked
    };
    const std::vector<Case> cases = {
        {"even work, even runs", {all}, {all}, H, 4, {0, 320, 640, 960, H}},
        // All the work in the top quarter: three runs there, the rest of the frame one.
        {"work at the top", {{0, 0, W, 320}, {0, 0, W, 320}, {0, 0, W, 320}}, {all}, H, 4, {0, 96, 192, 288, H}},
        // What is not drawn is no work, even under a large operation.
        {"damage at the bottom", {all}, {{0, 960, W, H}}, H, 2, {}},
        {"more runs than strips", {all}, {all}, 70, 8, {0, 32, 64, 70}},
        {"one run", {all}, {all}, H, 1, {0, H}},
        {"nothing to draw", {}, {}, H, 4, {}},
        {"a short last strip", {all}, {all}, 1000, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> cuts = balancedRuns(listOf(c.ops), c.drawn, W, c.height, c.runs);
        ASSERT_GE(cuts.size(), 2u);
        EXPECT_LE(int(cuts.size()) - 1, c.runs);
        EXPECT_EQ(cuts.front(), 0);
        EXPECT_EQ(cuts.back(), c.height);
        for (std::size_t i = 1; i < cuts.size(); ++i) {
            EXPECT_LT(cuts[i - 1], cuts[i]);
            if (i + 1 < cuts.size()) {
                EXPECT_EQ(cuts[i] % kStripRows, 0) << "cut " << cuts[i];
            }
        }
        if (!c.cuts.empty()) {
            EXPECT_EQ(cuts, c.cuts);
        }
    }
    // Damage at the bottom: the first run takes the idle rows above it in one.
    const std::vector<int> bottom = balancedRuns(listOf({all}), {{0, 960, W, H}}, W, H, 2);
    ASSERT_EQ(bottom.size(), 3u);
    EXPECT_GE(bottom[1], 960);
}

} // namespace
} // namespace rt
