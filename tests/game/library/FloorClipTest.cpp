// The main floor's clip as the floor's code and the route table need it: every editor child by
// its instance name and class, the door's resting labels, the upper floors' pages, and route
// points placed so that every route of the shipped table walks legs along one axis to its seat.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/GameClasses.h"
#include "game/floor/MainPop.h"
#include "runtime/display/Timeline.h"
#include "runtime/library/ClipLibrary.h"
#include "support/RuntimeFixture.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tools/datacheck/Check.h"

namespace game::test {
namespace {

// Loads the shipped clip folder and checks the main floor's timeline against the names, classes,
// positions and frame labels expected of it. The constructor fills the library and picks out the
// floor; the tests then look children up by instance name and follow a child's symbol back into
// the library for its own timeline. Positions come from a child's first key. The route test joins
// these positions with the seat types in the code and the rows of the guest movement table, so a
// change to one of the three can fail it.
class FloorClip : public rt::test::RuntimeFixture {
protected:
    FloorClip() {
        const auto loaded = library->loadFolder(repoRoot() / "assets/clips", repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        floor = library->timelineOf("MainPop");
    }
    // The child's track in a clip symbol, or none.
    const rt::ChildTrack* track(const rt::Timeline& clip, const std::string& name) const {
        for (const auto& t : clip.tracks) {
            if (t.instanceName == name) return &t;
        }
        return nullptr;
    }
    // Gives an empty string when the symbol has no timeline, so a wrong kind of symbol shows up as
    // a class mismatch instead of a null access.
    std::string classOf(const rt::ChildTrack& t) const {
        const auto timeline = library->timelineOf(t.symbol);
        return timeline ? timeline->className : "";
    }
    struct Place {
        double x, y;
        // Compares doubles exactly, without tolerance: points meant to share an axis or a seat
        // need identical coordinates in the clip.
        friend bool operator==(const Place&, const Place&) = default;
    };
    // A missing child or one without keys is recorded as a failure and yields 0,0, so the test
    // runs on. The fatal ASSERT macros cannot be used here because the function returns a value.
    Place placeOf(const std::string& name) const {
        const rt::ChildTrack* t = track(*floor, name);
        if (!t || t->keys.empty()) {
            ADD_FAILURE() << "no " << name;
            return {0, 0};
        }
        return {t->keys.front().x, t->keys.front().y};
    }

    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
    std::shared_ptr<const rt::Timeline> floor;
};

TEST_F(FloorClip, HoldsEveryChildTheFloorBindsWithItsClass) {
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->className, "MainPop");
    // Maps instance name to class. An empty class means that only the child's presence and its
    // having a timeline are checked.
    std::map<std::string, std::string> named{{"pop_floor_2", "SubFloor"}, {"pop_floor_3", "SubFloor"},
                                             {"pop_floor_Vip", "VipFloor"}};
    for (int i = 1; i <= 5; ++i) named["mc_sitChairCounter_" + std::to_string(i)] = "GuestSitCounterMC";
    for (int i = 1; i <= 8; ++i) {
        named["mc_sitChair_" + std::to_string(i)] = "GuestSitFrontMC";
        named["mc_sitChairBack_" + std::to_string(i)] = "GuestSitBackMC";
        named["mc_frontChair_" + std::to_string(i)] = "";
    }
    for (int i = 1; i <= 4; ++i) named["mc_table_" + std::to_string(i)] = "";
    for (int i = 0; i < MainPop::POINT_MAX; ++i) named["point_" + std::to_string(i)] = "";
    for (const char* plain : {"mc_door", "mc_player", "mc_catAnim", "mc_catAnimALL", "mc_tutorial", "mc_tutorialBonus",
                              "mc_base", "mc_floor", "mc_carpet", "mc_kitchen", "mc_counter", "mc_counter_front",
                              "mc_Tuitate_Bottom", "mc_installation", "mc_playerTalkUIAnim", "mc_closeShopButton",
                              "mc_tutorial_closeShop"}) {
        named[plain] = "";
    }
    std::set<std::string> seen;
    // Lookup by name returns the first match, so a second child of the same name would stay
    // hidden. Unnamed children count too: two empty names fail as a duplicate.
    for (const auto& t : floor->tracks) EXPECT_TRUE(seen.insert(t.instanceName).second) << t.instanceName << " twice";
    for (const auto& [name, cls] : named) {
        const rt::ChildTrack* t = track(*floor, name);
        ASSERT_TRUE(t) << name;
        if (!cls.empty()) {
            EXPECT_EQ(classOf(*t), cls) << name;
        }
        EXPECT_TRUE(library->timelineOf(t->symbol)) << name << " is a clip";
    }
    // Looks: ten levels each; the partition and the installation one frame further on.
    for (const auto& [name, frames] : std::map<std::string, int>{{"mc_floor", 10}, {"mc_base", 10}, {"mc_kitchen", 10},
                                                                 {"mc_counter", 10}, {"mc_counter_front", 10},
                                                                 {"mc_table_1", 10}, {"mc_frontChair_1", 10},
                                                                 {"mc_Tuitate_Bottom", 11}, {"mc_installation", 11}}) {
        // The track is used without a null check because the loop above has already asserted each
        // of these names; a name added here belongs in that map as well.
        EXPECT_GE(library->timelineOf(track(*floor, name)->symbol)->frameCount, frames) << name;
    }
}

TEST_F(FloorClip, TheDoorRestsOpenAndClosedAndTheUpperFloorsLieOnPagesBelow) {
    const auto door = library->timelineOf(track(*floor, "mc_door")->symbol);
    ASSERT_TRUE(door);
    // Only the first action on the label's frame is looked at, so a stop placed behind another
    // action does not count as a rest.
    const auto rests = [&](const char* label) {
        const int f = door->frameOfLabel(label);
        const auto it = door->actions.find(f);
        return it != door->actions.end() && it->second.front().kind == rt::FrameActionKind::Stop;
    };
    EXPECT_TRUE(rests("OPEN_END"));
    EXPECT_TRUE(rests("CLOSE_END"));
    EXPECT_LT(door->frameOfLabel("OPEN_DOOR"), door->frameOfLabel("OPEN_END"));
    EXPECT_LT(door->frameOfLabel("CLOSE_DOOR"), door->frameOfLabel("CLOSE_END"));
    EXPECT_FALSE(rests("OPEN_DOOR") || rests("CLOSE_DOOR")) << "the door plays on from the starts of its runs";

    // The pages are 1420 apart straight down: 1420, 2840 and 4260.
    EXPECT_EQ(placeOf("pop_floor_2"), (Place{0, 1420}));
    EXPECT_EQ(placeOf("pop_floor_3"), (Place{0, 2840}));
    EXPECT_EQ(placeOf("pop_floor_Vip"), (Place{0, 4260}));
}

TEST_F(FloorClip, EveryRouteWalksLegsAlongOneAxisDownOrAcrossFirstAndEndsOnItsSeat) {
    const auto data = datacheck::DataSet::fromDirectory(repoRoot() / "assets/textfile");
    const datacheck::DataFile* routes = data.find("GuestMovePatternData.txt");
    ASSERT_TRUE(routes);
    // Seat numbers index the rows directly and row 0 is skipped. The 5 counter, 8 front and 8 back
    // seats make 21, plus row 0 gives 22.
    ASSERT_GE(routes->rows.size(), 22u);
    std::map<std::string, std::string> seatClip;
    int back = 0, front = 0, counter = 0;
    for (int s = 1; s <= Pro::seatsMax; ++s) {
        // Seats are numbered across all kinds, clips within their own kind. Types back, front,
        // back in a row would give mc_sitChairBack_1, mc_sitChair_1, mc_sitChairBack_2.
        switch (MainPop::SITCHAIR_TYPE_ARR[static_cast<std::size_t>(s)]) {
        case MainPop::TYPE_BACK: seatClip[std::to_string(s)] = "mc_sitChairBack_" + std::to_string(++back); break;
        case MainPop::TYPE_FRONT: seatClip[std::to_string(s)] = "mc_sitChair_" + std::to_string(++front); break;
        default: seatClip[std::to_string(s)] = "mc_sitChairCounter_" + std::to_string(++counter); break;
        }
    }
    for (int s = 1; s <= Pro::seatsMax; ++s) {
        SCOPED_TRACE("seat " + std::to_string(s));
        const auto& row = routes->rows[static_cast<std::size_t>(s)];
        std::vector<Place> legs;
        // Points stand in columns 2 to 9, and 100 ends the route early: cells 4, 9, 100 give two
        // places, point_4 and point_9.
        for (std::size_t c = 2; c < row.size() && c <= 9 && row[c] != "100"; ++c) {
            const int point = std::stoi(row[c]);
            ASSERT_GE(point, 0);
            ASSERT_LT(point, MainPop::POINT_MAX);
            legs.push_back(placeOf("point_" + std::to_string(point)));
        }
        // Guards the reads of the second and last place below.
        ASSERT_GE(legs.size(), 2u);
        // y grows downward, so an equal y, a first leg going across, passes too.
        EXPECT_GE(legs[1].y, legs[0].y) << "the first leg is not upward";
        for (std::size_t i = 1; i < legs.size(); ++i) {
            // Exactly one coordinate may change. From 100,200 a leg to 100,350 passes; one to
            // 160,350 is diagonal and fails, as does a repeated point, which has no length.
            const bool across = legs[i].y == legs[i - 1].y && legs[i].x != legs[i - 1].x;
            const bool along = legs[i].x == legs[i - 1].x && legs[i].y != legs[i - 1].y;
            EXPECT_TRUE(across || along) << "leg " << i << " walks one axis and has a length";
        }
        EXPECT_EQ(legs.back(), placeOf(seatClip[std::to_string(s)])) << "ends on its seat";
    }
}

} // namespace
} // namespace game::test
