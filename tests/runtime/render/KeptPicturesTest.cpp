// How long device pictures are kept: an unused one goes within a bounded number of frames, a used
// one stays (across the generations it moves through), the byte budget holds at the end of every
// frame, and a cache that keeps nothing keeps nothing past its frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/render/KeptPictures.h"

namespace rt {
namespace {

struct Entry {
    int id;
    std::shared_ptr<std::vector<std::uint32_t>> pixels;
    std::uint64_t usedFrame = 0;
};

using Kept = KeptPictures<int, Entry>;

Entry entry(int id, std::size_t words = 1) { return {id, std::make_shared<std::vector<std::uint32_t>>(words), 0}; }

bool has(Kept& kept, int id) {
    return kept.find(id, [&](const Entry& e) { return e.id == id; }) != nullptr;
}

TEST(KeptPicturesTest, UnusedPicturesGoWithinTheirFramesAndUsedOnesStay) {
    Kept kept(true, 1 << 20);
    kept.add(1, entry(1));
    kept.add(2, entry(2));
    kept.sweep();
    // 1 is used every frame; 2 never again.
    std::uint64_t goneAfter = 0;
    for (std::uint64_t frame = 1; frame < 4 * Kept::kKeepFrames && goneAfter == 0; ++frame) {
        ASSERT_TRUE(kept.find(1, [](const Entry& e) { return e.id == 1; }));
        kept.sweep();
        if (kept.size() == 1) goneAfter = frame;
    }
    EXPECT_GE(goneAfter, Kept::kKeepFrames - 1);
    EXPECT_LE(goneAfter, 2 * Kept::kKeepFrames);
    EXPECT_TRUE(has(kept, 1));
    EXPECT_FALSE(has(kept, 2));
    EXPECT_EQ(kept.bytes(), 4u);
}

TEST(KeptPicturesTest, TheBudgetHoldsAtTheEndOfEveryFrameKeepingThisFramesPictures) {
    // Room for three pictures of 256 words; the oldest go first.
    Kept kept(true, 3 * 1024);
    for (int id = 0; id < 6; ++id) {
        kept.add(id, entry(id, 256));
        kept.sweep();
        EXPECT_LE(kept.bytes(), 3u * 1024) << "after picture " << id;
        EXPECT_TRUE(has(kept, id));
    }
    EXPECT_FALSE(has(kept, 0));
    // A frame's own pictures stay even past the budget.
    for (int id = 10; id < 15; ++id) kept.add(id, entry(id, 256));
    kept.sweep();
    for (int id = 10; id < 15; ++id) EXPECT_TRUE(has(kept, id)) << id;
}

TEST(KeptPicturesTest, ACacheThatKeepsNothingIsEmptyAfterEveryFrame) {
    Kept kept(false, 1 << 20);
    for (int frame = 0; frame < 3; ++frame) {
        kept.add(frame, entry(frame));
        EXPECT_TRUE(has(kept, frame));
        kept.sweep();
        EXPECT_EQ(kept.size(), 0u);
        EXPECT_EQ(kept.bytes(), 0u);
    }
}

} // namespace
} // namespace rt
