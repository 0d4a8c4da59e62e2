// The upper floors' clips in the game library: every part the code binds, the back layers under
// the sorted clips, the VIP room's door and base behind every seat, and route points placed so
// that every route row walks along one axis per leg and ends on its seat.
#include <string>
#include <vector>

#include "UpperFloorFixture.h"
#include "game/floor/GuestSitBaseMC.h"

namespace game::test {
namespace {

using UpperFloorClips = UpperFloorFixture;

// The clip names a floor must have. Floor 4, the VIP room, has 4 chair pairs and 23 points and
// makes 40 names; the other floors have 8 pairs and 32 points and make 66.
std::vector<std::string> partsOf(std::int32_t floorNo) {
    std::vector<std::string> names = {"mc_lockImage"};
    const int pairs = floorNo == 4 ? 4 : 8;
    const int points = floorNo == 4 ? 23 : 32;
    for (int k = 1; k <= pairs; ++k) {
        for (const char* stem : {"mc_frontChair_", "mc_sitChair_", "mc_sitChairBack_"}) names.push_back(stem + std::to_string(k));
    }
    // Points count from 0, unlike chairs and tables, so the last is point_31, or point_22 on the
    // VIP floor.
    for (int p = 0; p < points; ++p) names.push_back("point_" + std::to_string(p));
    if (floorNo == 4) {
        names.insert(names.end(), {"vip_Door", "mc_Vip_Table", "mc_tuitate", "mc_VIP_base"});
    } else {
        names.insert(names.end(), {"mc_floor", "mc_carpet", "mc_installation", "mc_Tuitate_Top", "mc_Tuitate_Bottom"});
        for (int t = 1; t <= 4; ++t) names.push_back("mc_table_" + std::to_string(t));
    }
    return names;
}

TEST_F(UpperFloorClips, EveryPartIsThereAndTheLowestThreeAreBackLayers) {
    for (const std::int32_t n : {2, 3, 4}) {
        SCOPED_TRACE(n);
        const UpperFloor& f = upper(n);
        for (const auto& name : partsOf(n)) EXPECT_TRUE(f.child<rt::Clip>(name)) << name;
        const auto& sorted = f.depthOrder().order();
        // Children 0 to 2 must be missing from the sorted list, or sorting by depth could move a
        // backdrop in front of the guests.
        for (int i = 0; i < 3; ++i) {
            const rt::Node* low = f.getChildAt(i).get();
            EXPECT_EQ(std::find(sorted.begin(), sorted.end(), low), sorted.end()) << "child " << i << " is sorted";
        }
    }
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
}

TEST_F(UpperFloorClips, TheVipDoorAndBaseSortBehindEverySeat) {
    const UpperFloor& vip = upper(4);
    for (const char* name : {"vip_Door", "mc_VIP_base"}) {
        const auto clip = vip.child<rt::Clip>(name);
        // A smaller y lies further back. The comparison is strict because an equal y would leave
        // the order of the two open.
        for (std::int32_t s = 1; s <= 8; ++s) EXPECT_LT(clip->y(), vip.seat(s)->y()) << name << " and seat " << s;
    }
}

TEST_F(UpperFloorClips, EveryRouteRowWalksAlongOneAxisPerLegToItsSeat) {
    // The Sub tables are asked by seat without a floor number, so one pass through them, on floor
    // 2, covers their rows.
    for (const std::int32_t n : {2, 4}) {
        const UpperFloor& f = upper(n);
        for (std::int32_t s = 1; s <= f.shape().seats; ++s) {
            SCOPED_TRACE("floor " + std::to_string(n) + " seat " + std::to_string(s));
            const auto cells = n == 4 ? tables().getMovePatternVip(s) : tables().getMovePatternSub(s);
            double x = 0, y = 0;
            bool first = true;
            for (const auto& cell : cells) {
                const std::int32_t p = std::stoi(cell);
                // 100 ends the row and is not a point, so it must be caught before the position
                // lookups.
                if (p == 100) break;
                const double px = n == 4 ? tables().getPointPosXVip(p) : tables().getPointPosXSub(p);
                const double py = n == 4 ? tables().getPointPosYVip(p) : tables().getPointPosYSub(p);
                // The first point has no leg leading to it. From the second on, x or y must equal
                // the previous point's exactly, which rules out a diagonal walk.
                if (!first) {
                    EXPECT_TRUE(px == x || py == y) << "the leg to point " << p << " runs along one axis";
                }
                x = px, y = py, first = false;
            }
            // After the loop x and y hold the last point before the end mark, which must be the
            // seat's own position.
            EXPECT_DOUBLE_EQ(x, f.seat(s)->x());
            EXPECT_DOUBLE_EQ(y, f.seat(s)->y());
        }
    }
}

} // namespace
} // namespace game::test
