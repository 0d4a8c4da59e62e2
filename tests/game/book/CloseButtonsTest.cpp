// Where the book's pop-ups stack, the close button on top either covers the one beneath exactly
// or keeps clear of it: a close peeking out from under another reads as two buttons.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "game/book/CookingDetailPop.h"
#include "game/book/DetailALLPop.h"
#include "game/book/IllustratedBookPop.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/book/PicturebooklistPop.h"
#include "game/business/ConfirmWorkPop.h"
#include "tests/game/book/BookFixture.h"

namespace game::test {
namespace {

class CloseButtons : public BookFixture {
protected:
    // The node at the end of `path` under `from`.
    static std::shared_ptr<rt::Node> at(const std::shared_ptr<rt::Container>& from,
                                        std::initializer_list<std::string_view> path) {
        // Walks down one name at a time. A node that is no container cannot be searched, so it
        // ends the walk just like a missing child, and the failure names the step that was not
        // found.
        std::shared_ptr<rt::Node> node = from;
        for (const std::string_view name : path) {
            const auto parent = std::dynamic_pointer_cast<rt::Container>(node);
            node = parent ? parent->getChildByName(name) : nullptr;
            // ADD_FAILURE records the problem without leaving the function. The ASSERT macros
            // return without a value and so cannot be used in a function that returns a pointer;
            // hence the separate return below.
            if (!node) ADD_FAILURE() << "no " << name;
            if (!node) return nullptr;
        }
        return node;
    }
    // Bounds are taken in stage space, so buttons with different parents can be compared. A null
    // node gives an empty rectangle, which the test then rejects.
    rt::Rect onStage(const std::shared_ptr<rt::Node>& node) { return node ? node->bounds(&stage()) : rt::Rect{}; }
};

TEST_F(CloseButtons, AStackedPopUpsCloseCoversTheOneBeneathOrKeepsClearOfIt) {
    const auto detail = place<CookingDetailPop>();
    const auto all = place<DetailALLPop>();
    const auto list = place<PicturebooklistPop>();
    const auto itemBook = place<IllustratedBookPop>();
    const auto ingredient = place<IngredientDetailsPop>();
    const auto preparation = place<ConfirmWorkPop>();
    // Where each stands while shown.
    const std::shared_ptr<rt::Node> pops[] = {detail, all, list, itemBook, ingredient, preparation};
    // All are brought to the same origin, so the comparison depends on where each layout puts its
    // button and not on where the pop-up was waiting.
    for (const auto& pop : pops) pop->setPosition(0, 0);
    const auto detailClose = at(detail, {"mc_dialog", "mc_closeButton"});
    // The still view lives inside the dish detail's own dialog, hence the longer path.
    const auto stillClose = at(detail, {"mc_dialog", "mc_stillPop", "mc_closeButton"});
    // DetailALLPop has a close button on each of its two faces, and both are checked against what
    // can lie beneath.
    const auto gridClose = at(all, {"pop_CookingList", "mc_closeCooking"});
    const auto monsterClose = at(all, {"pop_EnemyData", "mc_closeEnemy"});
    const auto listClose = at(list, {"mc_dialog", "mc_closeButton"});
    const auto itemBookClose = at(itemBook, {"mc_dialog", "mc_closeButton"});
    const auto ingredientClose = at(ingredient, {"mc_dialog", "mc_closeButton"});
    const auto preparationClose = at(preparation, {"mc_dialog", "mc_closeButton"});
    struct Case {
        const char* what;
        // upper belongs to the pop-up in front, lower to the one it covers.
        std::shared_ptr<rt::Node> upper, lower;
    };
    // Pairs are not limited to direct neighbours: the dish detail is also compared with the
    // ingredient detail and the ingredient book, which lie further down the same stack.
    const Case cases[] = {
        {"the dish detail over the picture book's dish tab", detailClose, listClose},
        {"the dish detail over the dishes of an ingredient", detailClose, gridClose},
        {"the dish detail over the ingredient detail beneath that grid", detailClose, ingredientClose},
        {"the dish detail over the ingredient book beneath both", detailClose, itemBookClose},
        {"the dish detail over the day preparation", detailClose, preparationClose},
        {"the still view over its dish detail", stillClose, detailClose},
        {"the dishes of an ingredient over its detail", gridClose, ingredientClose},
        {"the dishes of an ingredient over the ingredient book", gridClose, itemBookClose},
        {"the monster over the picture book's monster tab", monsterClose, listClose},
        {"the monster over the ingredient detail", monsterClose, ingredientClose},
        {"the monster over the ingredient book", monsterClose, itemBookClose},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::Rect upper = onStage(c.upper), lower = onStage(c.lower);
        // An empty rectangle overlaps nothing, so a button that was not found would pass the check
        // below; both must have an area first.
        ASSERT_FALSE(upper.isEmpty());
        ASSERT_FALSE(lower.isEmpty());
        // Exactly equal or fully apart passes, anything between fails. Two 60x60 buttons at the
        // same spot are fine, and so are two that stand 80 apart, but a shift of 10 leaves a strip
        // of the lower one showing.
        EXPECT_TRUE(upper == lower || upper.intersected(lower).isEmpty())
            << "upper " << upper.x << "," << upper.y << " " << upper.width << "x" << upper.height << ", lower "
            << lower.x << "," << lower.y << " " << lower.width << "x" << lower.height;
    }
}

} // namespace
} // namespace game::test
