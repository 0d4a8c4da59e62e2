#include <gtest/gtest.h>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ShellFixture.h"

namespace game::test {
namespace {

class StartMoneyTest : public ShellFixture {};

// Mended: the header must not show 0 from start-up until a later scene copies the money again,
// as it would if the displayed money were copied before the save model had loaded.
TEST_F(StartMoneyTest, TheDisplayedMoneyIsTheSavedMoneyOnceTheTitleRuns) {
    store->data["ini"] = Value(1);
    store->data["money"] = Value("5000");  // scalars come back from the database as text
    startRoot();
    ASSERT_TRUE(tickUntil([&] { return titleStarted(); }));
    ASSERT_NE(root->dataTable, nullptr);
    EXPECT_EQ(root->saveDataManager->money(), 5000);
    EXPECT_EQ(root->dataTable->getNowMoney(), 5000);
}

}  // namespace
}  // namespace game::test
