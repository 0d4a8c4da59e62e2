// The depth order of the floors: y ascending, at equal y the larger x first, restacked above the
// lowest three children; on floor 1 the coins on top and the fixed back layers at the bottom.
#include "UpperFloorFixture.h"
#include "game/floor/DepthOrder.h"
#include "game/floor/coinAnimMC.h"
#include "runtime/display/Container.h"

namespace game::test {
namespace {

// Checks the stacking of moving clips, first with a bare sorter on hand-made containers and then
// on floors with guests walking. Child order is drawing order, so the tests compare child lists:
// the fixed back layers keep the lowest indexes, the sorted band follows without gaps, and other
// children come after it. The sorter is given the clips by add and the band's first index by sort.
// Clips at the same spot keep the order of the previous sort, which lets sorting run repeatedly
// without clips changing places.
struct Placed {
    const char* name;
    double x, y;
};

std::shared_ptr<rt::Container> named(const std::string& name) {
    auto node = std::make_shared<rt::Container>();
    node->setName(name);
    return node;
}

std::vector<std::string> namesOf(const rt::Container& parent) {
    std::vector<std::string> out;
    for (const auto& child : parent.children()) out.push_back(child->name());
    return out;
}

TEST(DepthOrderTest, SortsByHeightThenRightToLeftAboveTheThreeLowestChildren) {
    struct Case {
        const char* name;
        std::vector<Placed> band; // in the order they were added (and stand)
        std::vector<std::string> expected;
    };
    // In the mixed case y splits the clips into a and b at 100, then c and d at 900. Within each
    // pair the larger x goes first: a (500) before b (0), and d (20) before c (10).
    const std::vector<Case> cases = {
        {"LowerOnTheScreenInFront", {{"a", 0, 600}, {"b", 0, 400}}, {"back1", "back2", "back3", "b", "a", "other"}},
        {"AtOneHeightTheLeftOneInFront", {{"left", 100, 500}, {"right", 300, 500}},
         {"back1", "back2", "back3", "right", "left", "other"}},
        {"AStandstillKeepsItsOrder", {{"first", 200, 500}, {"second", 200, 500}},
         {"back1", "back2", "back3", "first", "second", "other"}},
        {"Mixed", {{"c", 10, 900}, {"a", 500, 100}, {"d", 20, 900}, {"b", 0, 100}},
         {"back1", "back2", "back3", "a", "b", "d", "c", "other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Container floor;
        DepthOrder depth;
        for (const char* back : {"back1", "back2", "back3"}) floor.addChild(named(back));
        // Added before the band and yet expected last, which shows that sort moves its clips down
        // to index 3 instead of sorting them where they stand.
        floor.addChild(named("other"));
        for (const Placed& p : c.band) {
            auto node = named(p.name);
            node->setPosition(p.x, p.y);
            floor.addChild(node);
            depth.add(node);
        }
        depth.sort(floor, 3);
        EXPECT_EQ(namesOf(floor), c.expected);
        depth.sort(floor, 3);
        EXPECT_EQ(namesOf(floor), c.expected) << "sorting again changes nothing";
    }
}

TEST(DepthOrderTest, TiesKeepTheLastFramesOrderWhenClipsMeet) {
    rt::Container floor;
    DepthOrder depth;
    for (const char* back : {"back1", "back2", "back3"}) floor.addChild(named(back));
    auto walker = named("walker");
    auto seat = named("seat");
    walker->setPosition(300, 100);
    seat->setPosition(300, 500);
    // The seat is added first on purpose. The first sort puts the walker behind it, so when both
    // reach the same spot, falling back to the order of adding would swap them and fail.
    for (const auto& n : {seat, walker}) {
        floor.addChild(n);
        depth.add(n);
    }
    depth.sort(floor, 3);
    EXPECT_EQ(namesOf(floor), (std::vector<std::string>{"back1", "back2", "back3", "walker", "seat"}));
    walker->setY(500); // reaches the seat's spot: same x and y
    depth.sort(floor, 3);
    EXPECT_EQ(namesOf(floor), (std::vector<std::string>{"back1", "back2", "back3", "walker", "seat"}));
}

using FloorDepth = UpperFloorFixture;

// True when the clips of `depth` stand contiguously from `from`, back to front, in depth order.
void expectBand(const rt::Container& floor, const DepthOrder& depth, int from) {
    const auto& order = depth.order();
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Compares the very objects, not their names. A fatal failure here leaves just this
        // helper, and the calling test goes on.
        ASSERT_EQ(floor.children()[static_cast<std::size_t>(from) + k].get(), order[k]) << "band position " << k;
        if (k > 0) {
            // Asks that no clip belongs behind the one before it. Two clips at the same spot pass,
            // as neither is behind the other.
            EXPECT_FALSE(DepthOrder::behind(*order[k], *order[k - 1])) << "band position " << k;
        }
    }
}

TEST_F(FloorDepth, FloorOneStacksBackLayersBandAndCoinsWhileGuestsMove) {
    plan({{5, 6, "50"}});
    openShop();
    run(200); // guests walking and seated
    // Without guests on the move the band would be checked on clips that never changed places.
    ASSERT_GT(activeWalkers(), 0);
    const std::vector<std::string> back = {"mc_floor",  "mc_base",   "mc_carpet",  "mc_door",         "mc_kitchen",
                                           "mc_player", "mc_catAnim", "mc_counter", "mc_counter_front"};
    const auto names = namesOf(*floor);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 9), back);
    expectBand(*floor, floor->depthOrder(), 9);
    EXPECT_EQ(floor->depthOrder().order().size(), 119u);
    // The coins on top: seat 1's payment coin lowest, seat 21's tap-bonus coin topmost.
    const int n = floor->numChildren();
    // Each of the 21 seats has two coins in the top group, 42 in total, so seat 1's payment coin
    // is at n - 42 and seat 21's bonus coin at n - 1.
    EXPECT_EQ(floor->getChildAt(n - 1).get(), floor->bonusCoin(21).get());
    EXPECT_EQ(floor->getChildAt(n - 42).get(), floor->coin(1).get());
}

TEST_F(FloorDepth, UpperFloorsSortAboveTheirThreeBackLayersAndUnderTheirCoins) {
    plan({{5, 6, "50"}});
    openShop();
    activeFloor = 2;
    // Floor 3 gets no count here but is checked in the loop below as well, so the layering must
    // hold there too.
    for (const std::int32_t n : {2, 4}) upper(n).setCount(29);
    run(100);
    for (const std::int32_t n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        const UpperFloor& f = upper(n);
        expectBand(f, f.depthOrder(), 3);
        const int firstCoin = f.getChildIndex(f.coin(1).get());
        // The right side is the index of the band's last clip. On floor 2 the band has 94 clips at
        // indexes 3 to 96, so its first coin must be at 97 or higher.
        EXPECT_GT(firstCoin, 3 + static_cast<int>(f.depthOrder().order().size()) - 1) << "coins above the band";
    }
    EXPECT_EQ(upper(2).depthOrder().order().size(), 64u + 16 + 8 + 4 + 2);
    EXPECT_EQ(upper(4).depthOrder().order().size(), 32u + 8 + 4 + 4);
}

} // namespace
} // namespace game::test
