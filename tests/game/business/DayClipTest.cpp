// The preparation's and the result's clips in the game library: every part the code binds, of
// the kind it needs, where the code looks for it, and nothing reported missing when built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/business/ConfirmWorkPop.h"
#include "game/business/CookingListMC.h"
#include "game/business/MainResultPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/mainscene/MainSceneFixture.h"

namespace game::test {
namespace {

using DayClipTest = MainSceneFixture;

// Builds the two pop-up clips from the game library and checks that the named parts sit where the
// code looks for them. Each test writes its expectations as a table of Path entries, and walk()
// follows each path down from the pop-up or from one of its rows. The error log is read after the
// build as well, which also catches parts that were reported missing but are not in the table.
// Labels and frame counts are compared with the constants of the classes, and the last test
// measures the graph bars through their masks.
enum class Kind { Clip, Text, Any };
// An entry with names alone asks for a clip with any number of frames. The frame count matters for
// Kind::Clip alone, since the other two kinds are finished before it is read.
struct Path {
    std::vector<const char*> names;
    Kind kind = Kind::Clip;
    // 0: any frame count.
    int frames = 0;
};

// Uses EXPECT throughout, so one run lists each broken path instead of stopping at the first.
void walk(const std::shared_ptr<rt::Container>& top, const std::vector<Path>& paths) {
    for (const Path& path : paths) {
        std::shared_ptr<rt::Node> node = top;
        std::string where;
        for (const char* name : path.names) {
            where += std::string("/") + name;
            // Once a name is not found, or a node on the way is no container, node stays null for
            // the remaining names. The loop still runs to the end, so the failure message shows
            // the full path.
            const auto c = std::dynamic_pointer_cast<rt::Container>(node);
            node = c ? c->getChildByName(name) : nullptr;
        }
        if (path.kind == Kind::Any) {
            EXPECT_TRUE(node) << where;
            continue;
        }
        if (path.kind == Kind::Text) {
            EXPECT_TRUE(std::dynamic_pointer_cast<rt::TextField>(node)) << where << " is a text field";
            continue;
        }
        const auto clip = std::dynamic_pointer_cast<rt::Clip>(node);
        EXPECT_TRUE(clip) << where << " is a clip";
        // The check above does not stop the test, so a null clip has to be kept away from
        // frameCount().
        if (clip && path.frames > 0) {
            EXPECT_EQ(clip->frameCount(), path.frames) << where;
        }
    }
}

TEST_F(DayClipTest, ThePreparationHoldsEveryPartItBinds) {
    auto pop = rt::make<ConfirmWorkPop>();
    root->addChild(pop);
    const auto T = Kind::Text;
    walk(pop, {{{"mc_haikei"}, Kind::Any}, {{"mc_dialog"}},
               {{"mc_dialog", "mc_expectedRevenue"}},
               {{"mc_dialog", "mc_expectedRevenue", "text_gold"}, T}, {{"mc_dialog", "mc_expectedRevenue", "text_silver"}, T},
               {{"mc_dialog", "mc_expectedRevenue", "text_bronze"}, T},
               {{"mc_dialog", "mc_expectedRevenue", "mc_koukokuButton"}},
               {{"mc_dialog", "mc_cookingList", "mc_neko"}, Kind::Clip, 2}, {{"mc_dialog", "mc_cookingList", "mc_harigami"}},
               {{"mc_dialog", "mc_startButton"}}, {{"mc_dialog", "mc_closeButton"}},
               {{"mc_dialog", "mc_workskipPop", "mc_ok"}}, {{"mc_dialog", "mc_workskipPop", "mc_close"}},
               {{"mc_dialog", "mc_tutorial_1", "mc_tutorial_nextButton"}}, {{"mc_dialog", "mc_tutorial_3"}},
               {{"mc_dialog", "mc_tutorial_fade"}}});
    // Slots count from 1. The assertion stops at a missing row, which would otherwise fail once
    // more for each of its parts.
    for (std::int32_t k = 1; k <= ConfirmWorkPop::SLOT_MAX; ++k) {
        ASSERT_TRUE(pop->rows()[static_cast<std::size_t>(k)]) << "row " << k << " is a dish row";
        walk(pop->rows()[static_cast<std::size_t>(k)],
             {{{"mc_foodNumber"}}, {{"text_foodName"}, T}, {{"text_cookingNum"}, T}, {{"mc_foodImage"}},
              {{"mc_foodFrame"}}, {{"mc_moneyContainer"}}, {{"text_getMoney"}, T}, {{"mc_itemALL"}},
              {{"mc_newUI"}}, {{"mc_storyIcon"}}, {{"mc_recipeButton"}}});
    }
    EXPECT_EQ(pop->frameCount(), 30);
    EXPECT_EQ(pop->frameOfLabel("POP_OPEN"), 2);
    // The closing frames must begin after the last opening frame, or the two stretches would
    // overlap.
    EXPECT_GT(pop->frameOfLabel("POP_CLOSE"), ConfirmWorkPop::OPEN_END_FRAME);
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
    pop->removeFromParent();
}

TEST_F(DayClipTest, TheResultHoldsEveryPartItBinds) {
    auto pop = rt::make<MainResultPop>();
    root->addChild(pop);
    const auto T = Kind::Text;
    const std::vector<const char*> sales = {"mc_dialog", "mc_toDaySales"};
    // Takes the base by value, so sales, rev and graph stay unchanged and can be extended again:
    // in(rev, {"text_gold"}) yields mc_dialog, mc_toDaySales, mc_revenuePop, text_gold.
    auto in = [](std::vector<const char*> base, std::vector<const char*> rest) {
        base.insert(base.end(), rest.begin(), rest.end());
        return base;
    };
    const auto rev = in(sales, {"mc_revenuePop"});
    const auto graph = in(sales, {"mc_graphpop"});
    const std::vector<const char*> ranking = {"mc_dialog", "mc_StoreRanking"};
    const std::vector<const char*> rank = {"mc_dialog", "mc_rankpop"};
    // Names such as mc_neko, mc_StarFrame and mc_nextResultButton occur under several parents, so
    // the whole path is needed to tell which one is missing.
    walk(pop, {{in(sales, {"mc_nextResultButton"})},
               {rev}, {in(rev, {"text_gold"}), T}, {in(rev, {"text_silver"}), T}, {in(rev, {"text_bronze"}), T},
               {in(rev, {"mc_kansyaIcon"})}, {in(rev, {"mc_rewardBonus"}), Kind::Clip, 2},
               {in(rev, {"mc_bonusCalculation", "text_bonusGold"}), T}, {in(rev, {"mc_bonusCalculation", "text_bonusSilver"}), T},
               {in(rev, {"mc_bonusCalculation", "text_bonusGoldNum"}), T}, {in(rev, {"mc_bonusCalculation", "text_tapGestCnt"}), T},
               {in(graph, {"mc_textFrame", "mc_neko"})}, {in(graph, {"mc_textFrame", "txt_body"}), T},
               {in(graph, {"mc_yesterdayGraph"})}, {in(graph, {"mc_yesterdayGraphMask"})},
               {in(graph, {"mc_todayGraph"})}, {in(graph, {"mc_todayGraphMask"})},
               {in(graph, {"mc_yesterdayRevenue"}), Kind::Clip, 2}, {in(graph, {"mc_todayRevenue"}), Kind::Clip, 2},
               {in(graph, {"mc_yesterdayRevenue", "text_graphgoldNum"}), T}, {in(graph, {"mc_todayRevenue", "text_graphbronzeNum"}), T},
               {in(graph, {"uriage_Icon"}), Kind::Clip, 3},
               {in(graph, {"mc_rewardUI", "mc_rewardButton2"})}, {in(graph, {"mc_rewardUI", "mc_rewardButton5"})},
               {in(graph, {"mc_rewardUI", "mc_bonusDoubleUI"}), Kind::Clip, 2}, {in(graph, {"mc_rewardUI", "mc_unRewardButton"})},
               {{"mc_dialog", "mc_koukoku_dialog", "text_G"}, T}, {{"mc_dialog", "mc_koukoku_dialog", "text_B_new"}, T},
               {{"mc_dialog", "mc_koukoku_dialog", "mc_OKButton"}}, {{"mc_dialog", "mc_koukoku_dialog", "mc_cancelButton"}},
               {in(ranking, {"mc_StarFrame", "text_Ranking"}), T}, {in(ranking, {"mc_rankingTextFrame", "mc_neko"})},
               {in(ranking, {"mc_rankingTextFrame", "txt_body"}), T}, {in(ranking, {"mc_ranking", "ranking_mask"})},
               {in(ranking, {"mc_ranking", "testContainer"})}, {in(ranking, {"mc_nextResultButton"}), Kind::Clip, 2},
               {in(ranking, {"mc_tutoRankUP", "mc_tutoNextButton"})},
               {in(rank, {"mc_StarFrame", "mc_starAnim"})}, {in(rank, {"mc_StarFrame", "mc_syougou", "text_syougou"}), T},
               {in(rank, {"mc_StarFrame", "text_rankingNum"}), T}, {in(rank, {"mc_rankTextFrame", "mc_neko"})},
               {in(rank, {"mc_rankTextFrame", "txt_body"}), T}, {in(rank, {"mc_rankUpAnim"})}, {in(rank, {"mc_rankBar"})},
               {in(rank, {"mc_nextResultButton"}), Kind::Clip, 2}, {in(rank, {"mc_tutoRankUP", "mc_tutoUI"}), Kind::Clip, 4},
               {in(rank, {"mc_tutoRankUP", "mc_tutoUI", "mc_arrow"})}, {in(rank, {"mc_tutoRankUP", "mc_tutoNextButton"})},
               {{"mc_dialog", "mc_nextDay"}}});
    // The closing stretch ends on the clip's last frame; frames added to or cut from the clip
    // without changing the constant fail here.
    EXPECT_EQ(pop->frameCount(), MainResultPop::CLOSE_END_FRAME);
    EXPECT_EQ(pop->frameOfLabel("POP_OPEN"), 2);
    EXPECT_GT(pop->frameOfLabel("POP_CLOSE"), MainResultPop::OPEN_END_FRAME);

    // The star clip stops at the end of each class's animation.
    auto stars = pop->child<rt::Container>("mc_dialog")->child<rt::Container>("mc_rankpop")->child<rt::Container>("mc_StarFrame")->child<rt::Clip>("mc_starAnim");
    // Asserted because the loop below dereferences the clip.
    ASSERT_TRUE(stars);
    // The ticks must be enough to reach the end of the longest class animation. Once there the
    // clip has to hold: if it ran on, it would leave the RANK_k_END frame and the label would no
    // longer match.
    for (int k = 1; k <= 10; ++k) {
        const std::string label = "RANK_" + std::to_string(k);
        stars->playFrom(label);
        tick(30);
        EXPECT_EQ(stars->frameLabel(), label + "_END");
    }
    EXPECT_FALSE(logged("<ERROR>")) << "no part was missing";
    pop->removeFromParent();
    pop->remove();
}

// The bar masks: at 190 no bar shows, at -47 the whole bar does.
TEST_F(DayClipTest, BarMasksShowNothingAtTheBottomAndTheWholeBarAtTheTop) {
    auto pop = rt::make<MainResultPop>();
    root->addChild(pop);
    const auto graph = pop->child<rt::Container>("mc_dialog")->child<rt::Container>("mc_toDaySales")->child<rt::Container>("mc_graphpop");
    // Each bar is paired with its own mask, and both are looked up in the same graph clip, so the
    // mask's y and the measured bounds share one coordinate space.
    for (const auto& [bar, mask] : {std::pair{"mc_yesterdayGraph", "mc_yesterdayGraphMask"}, std::pair{"mc_todayGraph", "mc_todayGraphMask"}}) {
        const auto b = graph->getChildByName(bar);
        const auto m = graph->getChildByName(mask);
        // The mask comes off first, because bounds() counts just the part a mask lets through and
        // the full height is needed for comparison.
        b->setMask(nullptr);
        const rt::Rect whole = b->bounds(graph.get());
        // Without the mask back in place, both measurements below would return the full height.
        b->setMask(m);
        m->setY(MainResultPop::BAR_NONE);
        // One unit of tolerance, here and for the full bar, allows for edges that do not meet
        // exactly.
        EXPECT_LE(b->bounds(graph.get()).height, 1) << bar;
        m->setY(MainResultPop::BAR_FULL);
        EXPECT_NEAR(b->bounds(graph.get()).height, whole.height, 1) << bar;
    }
    pop->removeFromParent();
    pop->remove();
}

} // namespace
} // namespace game::test
