#include <gtest/gtest.h>

#include "game/data/SaveDataManager.h"
#include "game/data/Tables.h"
#include "game/shell/ShellFixture.h"

namespace game::test {
namespace {

class StartMoneyTest : public ShellFixture {};

// Mended: start-up copied the displayed money before the save model had loaded, so the header
// showed 0 until a later scene copied it again.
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
