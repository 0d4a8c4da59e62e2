// The base store keeps nothing, and keeps its promise: each transfer call ends with exactly one
// failed answer, on a later tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "support/RuntimeFixture.h"

namespace game::test {
namespace {

class BaseSharedObjectTest : public rt::test::RuntimeFixture {};

TEST_F(BaseSharedObjectTest, TransferCallsAnswerFailureOnceOnALaterTick) {
    std::vector<std::string> answers;
    {
        BaseSharedObject so;
        so.sendSaveData([&](int ok, const std::string& key, const std::string& id) {
            answers.push_back("send " + std::to_string(ok) + " [" + key + "] [" + id + "]");
        });
        so.sendSaveCan("key", "id", [&](int ok) { answers.push_back("cancel " + std::to_string(ok)); });
        so.getSaveData("key", "id", [&](int ok) { answers.push_back("import " + std::to_string(ok)); });
        so.getSaveData("key", "id", nullptr); // no callback: nothing to answer
        EXPECT_TRUE(answers.empty()) << "never within the call";
    } // the caller's store may be gone by then; the answer still comes
    tick();
    EXPECT_EQ(answers, (std::vector<std::string>{"send 0 [] []", "cancel 0", "import 0"}));
    tick(3);
    EXPECT_EQ(answers.size(), 3u);
}

} // namespace
} // namespace game::test
