// Every book pop-up of the library finds its children and runs its frame scripts: locked while
// it opens, live from its open frame, parked again at its last.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/book/CookingDetailPop.h"
#include "game/book/DetailALLPop.h"
#include "game/book/IllustratedBookPop.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/book/PicturebooklistPop.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

class BookClipTest : public BookFixture {};

TEST_F(BookClipTest, EveryPopFindsItsPartsOpensAndParksOnItsFrames) {
    // openEnd is the frame where the opening stops and the pop-up goes live, frameEnd the one it
    // rests on after closing. hasDialog says whether an mc_dialog child is expected at all.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BasePop>()> make;
        int openEnd, frameEnd;
        bool hasDialog;
    };
    pro().selectItemNo = pro().selectCooking = 1;
    // The makers are lambdas, so each pop-up is built inside the loop, after the log is cleared. A
    // missing child is then reported under the right case.
    const Case cases[] = {
        {"PicturebooklistPop", [this] { return std::static_pointer_cast<BasePop>(place<PicturebooklistPop>()); }, 11, 18, true},
        {"IllustratedBookPop", [this] { return std::static_pointer_cast<BasePop>(place<IllustratedBookPop>()); }, 11, 18, true},
        {"IngredientDetailsPop", [this] { return std::static_pointer_cast<BasePop>(place<IngredientDetailsPop>()); }, 15, 19, true},
        {"DetailALLPop", [this] { return std::static_pointer_cast<BasePop>(place<DetailALLPop>()); }, 15, 19, false},
        {"CookingDetailPop", [this] { return std::static_pointer_cast<BasePop>(place<CookingDetailPop>()); }, 15, 19, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        const auto pop = c.make();
        EXPECT_FALSE(anyMissingChild());
        const auto dialog = std::dynamic_pointer_cast<rt::Container>(pop->getChildByName("mc_dialog"));
        EXPECT_EQ(dialog != nullptr, c.hasDialog);
        // popOpen is called on the concrete class; a cast that does not match gives null and its
        // line is skipped.
        if (auto* p = dynamic_cast<PicturebooklistPop*>(pop.get())) p->popOpen();
        if (auto* p = dynamic_cast<IllustratedBookPop*>(pop.get())) p->popOpen();
        if (auto* p = dynamic_cast<IngredientDetailsPop*>(pop.get())) p->popOpen();
        if (auto* p = dynamic_cast<DetailALLPop*>(pop.get())) p->popOpen();
        if (auto* p = dynamic_cast<CookingDetailPop*>(pop.get())) p->popOpen();
        ASSERT_TRUE(pop->isDisp());
        if (dialog) {
            // Checked before any tick: the lock must be in place as soon as popOpen returns.
            EXPECT_FALSE(dialog->inputEnabled());
        }
        // The opening ends when the timeline stops by itself, with 60 ticks as the ceiling.
        // PicturebooklistPop, for example, stops on 11, and closing takes it on to 18.
        ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
        EXPECT_EQ(pop->frame(), c.openEnd);
        if (dialog) {
            EXPECT_TRUE(dialog->inputEnabled());
        }
        pop->closeCommon();
        ASSERT_TRUE(tickUntil([&] { return !pop->isDisp(); }, 60));
        EXPECT_EQ(pop->frame(), c.frameEnd);
        // A closed pop-up is not only hidden from isDisp but also moved to its parking place.
        EXPECT_DOUBLE_EQ(pop->x(), BasePop::PARKED_X);
        // Taken away so the next case starts without this pop-up.
        pop->remove();
    }
}

} // namespace
} // namespace game::test
