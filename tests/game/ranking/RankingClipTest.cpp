// The ranking list's clip in the game library: every part the code uses, of the kind it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ranking/RankingPop.h"
#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"
#include "tests/game/battle/BattleFixture.h"

namespace game::test {
namespace {

using RankingClipTest = BattleFixture;

// A table of name paths is walked down from a freshly placed pop, and the node at the end of a
// path must be a TextField or a Clip as its row says. The list container, the pop's own frame
// count and the lookup record are then checked apart from the table.
TEST_F(RankingClipTest, TheListHoldsEveryFaceButtonAndText) {
    const auto pop = place<RankingPop>();
    struct Part {
        // Child names from the pop downwards; the row for the release text, for example, reports
        // itself as "/mc_dialog/mc_kaihou/text_kaihou" when it fails.
        std::vector<std::string> path;
        bool text;
    };
    const std::string d = "mc_dialog";
    const std::string list = "mc_scrollRanking";
    std::vector<Part> parts = {{{d, "text_Ranking"}, true},
                               {{d, "text_syougou"}, true},
                               {{d, "text_storyName"}, true},
                               {{d, "text_nextStoryRanking"}, true},
                               {{d, "mc_kaihou", "text_kaihou"}, true},
                               {{d, "mc_rankinngALL", "mc_rankGraph"}, false},
                               {{d, "mc_rankinngALL", "mc_rankBar"}, false},
                               {{d, list, "testContainer"}, false},
                               {{d, list, "mc_CloseButton"}, false},
                               {{d, "mc_CloseButton"}, false},
                               {{d, "mc_popChange"}, false},
                               {{d, "mc_Footer"}, false}};
    // The stars are numbered from 1, so the names run from mc_star1 to mc_star10.
    for (int i = 1; i <= 10; ++i) parts.push_back({{d, "mc_star" + std::to_string(i)}, false});
    for (const Part& p : parts) {
        std::shared_ptr<rt::Node> node = pop;
        std::string where;
        for (const auto& name : p.path) {
            where += "/" + name;
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            // A name that is not found, or a node that holds no children, makes node null, and it
            // stays null for the rest of the path. The cast after the loop then gives null too, so
            // a broken path fails its expectation with the full path instead of stopping the test.
            node = c ? c->getChildByName(name) : nullptr;
        }
        if (p.text) {
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(node)) << where << " is a text";
        } else {
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::Clip>(node)) << where << " is a clip";
        }
    }
    const auto container = pop->list();
    EXPECT_TRUE(container->getChildByName("mc_top"));
    EXPECT_TRUE(container->getChildByName("mc_bottom"));
    EXPECT_FALSE(container->getChildByName("dummy")) << "the editor's placeholder row is gone";
    // The table above only proves that mc_kaihou and its text exist; here it must also start
    // hidden.
    EXPECT_FALSE(pop->child<rt::Container>(d)->getChildByName("mc_kaihou")->visible());
    EXPECT_EQ(pop->frameCount(), RankingPop::FRAME_END_FRAME);
    EXPECT_FALSE(anyMissingChild());
}

} // namespace
} // namespace game::test
