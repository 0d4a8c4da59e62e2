// Screenshots of the three pop-ups over the home screen, for a person to look at: the share
// dialog with its picture and text, each step of the review questions, the messenger invitation.
#include <gtest/gtest.h>

#include <string>

#include "game/services/LineAtPop.h"
#include "game/services/ReviewPop.h"
#include "game/services/SharePop.h"
#include "support/SaveScreenshot.h"
#include "tests/game/services/ServicePopFixture.h"

namespace game::test {
namespace {

using ServicePopScreenshot = ServicePopFixture;

TEST_F(ServicePopScreenshot, ShareReviewStepsAndMessenger) {
    nothingToAnnounce();
    save().setReviewFlg(1);
    enter();
    ASSERT_GT(ticksUntilState(MainScene::STAT_MAIN, 2000), 0);
    tick(60);
    const auto shoot = [this](const std::string& name) { rt::test::saveScreenshot(stage(), "vantoro-services", name); };

    const auto share = place<SharePop>();
    openFully(*share);
    shoot("share");
    press(*share, "mc_closeButton");
    ASSERT_TRUE(closes(*share));

    const auto review = place<ReviewPop>();
    openFully(*review);
    shoot("review-1");
    press(*review, "button_fun");
    shoot("review-2");
    press(*review, "button_review");
    shoot("review-3");
    press(*review, "button_close");
    ASSERT_TRUE(closes(*review));

    const auto lineAt = place<LineAtPop>();
    openFully(*lineAt);
    shoot("messenger");
    EXPECT_EQ(opener->opened().size(), 1u) << "the review page only";
}

} // namespace
} // namespace game::test
