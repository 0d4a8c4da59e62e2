// The share, review and messenger pop-ups: what each button leads to, when the dialog takes
// input, what is shared and which links open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameClasses.h"
#include "game/services/LineAtPop.h"
#include "game/services/ReviewPop.h"
#include "game/services/SharePop.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/util/Str.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"
#include "runtime/library/ClipLibrary.h"
#include "tests/game/scenes/RepoRoot.h"
#include "tests/game/services/ServicePopFixture.h"

namespace game::test {
namespace {

// Both links are built on the fixture's server and keep its port, unlike the address in the share
// text.
const std::string kReviewPage = "https://127.0.0.1:9443/api_v1/review.php?app_id=231";
const std::string kFriendPage = "https://127.0.0.1:9443/qv-friend?231-banner";

using ServicePopTest = ServicePopFixture;

// The review pop's answer buttons and close button that are shown.
std::vector<std::string> shownControls(const ReviewPop& pop) {
    // Names come out in the order of the list below, so a test can compare whole vectors. A part
    // that is missing counts as not shown.
    std::vector<std::string> shown;
    for (const char* name : {"button_boring", "button_fun", "button_dontReview", "button_review", "button_close"}) {
        const auto node = ServicePopFixture::part(pop, name);
        if (node && node->visible()) shown.emplace_back(name);
    }
    return shown;
}

int wordingFrame(const ReviewPop& pop) {
    // Frames count from 1, so the 0 returned for a missing clip matches no step.
    const auto wording = std::dynamic_pointer_cast<rt::Clip>(ServicePopFixture::part(pop, "mc_wording"));
    return wording ? wording->frame() : 0;
}

TEST_F(ServicePopTest, ReviewAnswersStepThroughTheQuestionsAndOnlyTwoYesesOpenTheReviewPage) {
    using Shown = std::vector<std::string>;
    // answers and shownAfter run in parallel: shownAfter[i] is what must be on screen once
    // answers[i] has been pressed, so both need the same length.
    struct Case {
        const char* name;
        std::vector<const char*> answers;
        std::vector<Shown> shownAfter; // after each answer
        std::vector<std::string> opened;
    };
    const Shown step2{"button_dontReview", "button_review"};
    const Shown step3{"button_close"};
    const std::vector<Case> cases = {
        {"fun, then review", {"button_fun", "button_review"}, {step2, step3}, {kReviewPage}},
        {"fun, then no review", {"button_fun", "button_dontReview"}, {step2, step3}, {}},
        {"boring", {"button_boring"}, {step3}, {}},
    };
    // One pop goes through all the cases, so each later case also shows that opening again takes
    // it back to the first question.
    const auto pop = place<ReviewPop>();
    std::size_t openedBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFully(*pop);
        EXPECT_EQ(pop->reviewStat(), ReviewPop::STAT_IS_FUN) << "every opening starts at the first question";
        EXPECT_EQ(shownControls(*pop), (Shown{"button_boring", "button_fun"}));
        EXPECT_EQ(wordingFrame(*pop), 1);
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            press(*pop, c.answers[i]);
            EXPECT_EQ(shownControls(*pop), c.shownAfter[i]) << c.answers[i];
            // The step's number is also the frame of the wording, so the text always belongs to
            // the question being asked.
            EXPECT_EQ(wordingFrame(*pop), pop->reviewStat());
        }
        EXPECT_EQ(pop->reviewStat(), ReviewPop::STAT_CLOSE);
        // The opener records links across all cases, so only those after openedBefore belong to
        // this one. After the first case the list holds one link and openedBefore is 1; the second
        // case adds none, so its slice is empty.
        const std::vector<std::string> opened(opener->opened().begin() + static_cast<std::ptrdiff_t>(openedBefore),
                                              opener->opened().end());
        EXPECT_EQ(opened, c.opened);
        openedBefore = opener->opened().size();
        EXPECT_TRUE(pop->isDisp()) << "the closing words stay until closed";
        // The pop must be fully closed before the loop comes round, because the next case opens
        // the same object again.
        press(*pop, "button_close");
        EXPECT_TRUE(closes(*pop));
    }
    EXPECT_EQ(root->so->get("reviewFlg").toNumber(), 0) << "the pop itself writes nothing to the store";
}

// Each pop's own button, pressed while the dialog fades in and while it fades out, does
// nothing; the same press once the dialog is open does what it should.
TEST_F(ServicePopTest, TheDialogsTakeNoInputWhileTheyOpenOrClose) {
    // acted returns a running total, which must read 0 after the early press, 1 after the press on
    // the open dialog and still 1 after the one during closing. settle does nothing unless a case
    // sets it.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<BasePop>()> open;
        const char* button;
        std::function<int(BasePop&)> acted; // how often the button has acted so far
        bool whileClosing;                  // the button is still shown while the pop closes
        std::function<void()> settle = [] {};
    };
    // Counting every opened link is enough here: sharing goes through the native extension, and
    // the review case stops at the second question, before any link.
    const auto links = [this](BasePop&) { return static_cast<int>(opener->opened().size()); };
    const std::vector<Case> cases = {
        {"share",
         [this] {
             // popOpen only starts the opening, whereas openFully would wait for its end; the test
             // needs the pop while it still animates.
             auto p = place<SharePop>();
             p->popOpen();
             return p;
         },
         "mc_shareButton", [this](BasePop&) { return static_cast<int>(natives.share->shared.size()); }, true,
         // The sheet suspends the game until it closes.
         [this] { natives.share->report(ShareNative::Report::Closed); }},
        {"messenger",
         [this] {
             auto p = place<LineAtPop>();
             p->popOpen();
             return p;
         },
         "button_add", links, true},
        {"review",
         [this] {
             // Reaching the second question is the sign that the press was taken. That step hides
             // button_fun, so this case cannot press it again during closing and leaves the loop
             // early.
             auto p = place<ReviewPop>();
             p->popOpen();
             return p;
         },
         "button_fun",
         [](BasePop& p) { return static_cast<ReviewPop&>(p).reviewStat() == ReviewPop::STAT_IS_REVIEW ? 1 : 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pop = c.open();
        // A few frames into the animation: opening has begun and is far from done.
        tick(4);
        ASSERT_TRUE(pop->isPlaying()) << "still opening";
        press(*pop, c.button);
        // The press takes frames of its own. If the opening had ended meanwhile, the press would
        // have met an open dialog and the check after this would prove nothing.
        ASSERT_TRUE(pop->isPlaying()) << "the press came before the dialog was open";
        EXPECT_EQ(c.acted(*pop), 0);
        // Waits for the animation to end, with a limit of 60 so that a pop that never settles
        // fails the test instead of hanging it.
        ASSERT_TRUE(tickUntil([&] { return !pop->isPlaying(); }, 60));
        press(*pop, c.button);
        EXPECT_EQ(c.acted(*pop), 1) << "the open dialog takes the press";
        // Has to come before the close button is pressed: with the share sheet still up the game
        // stands still and the pop could not close.
        c.settle();
        if (!c.whileClosing) continue;
        press(*pop, "mc_closeButton");
        ASSERT_TRUE(pop->isPlaying()) << "closing";
        press(*pop, c.button);
        EXPECT_EQ(c.acted(*pop), 1) << "the closing dialog takes no press";
        EXPECT_TRUE(closes(*pop));
    }
}

TEST_F(ServicePopTest, ShareSendsTheCentredPictureWithTheTextAndStaysOpen) {
    const auto pop = place<SharePop>();
    openFully(*pop);
    const auto holder = std::dynamic_pointer_cast<rt::Clip>(part(*pop, "mc_shareImage"));
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->numChildren(), 1);
    const auto shown = std::dynamic_pointer_cast<rt::PictureNode>(holder->getChildAt(0));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->smoothing());
    const auto picture = root->bitmapDataMaster->getGameBmp("share_Image");
    ASSERT_TRUE(picture);
    // Compares the pointers, not the pixels: the pop shows the cached picture itself and makes no
    // copy.
    EXPECT_EQ(shown->picture(), picture) << "the cached library picture";
    // Half the size to the left and up puts the middle of the picture on the holder's origin; a
    // picture 300 wide would sit at x -150.
    EXPECT_DOUBLE_EQ(shown->x(), -picture->width() / 2.0);
    EXPECT_DOUBLE_EQ(shown->y(), -picture->height() / 2.0);
    const auto text = std::dynamic_pointer_cast<rt::TextField>(part(*pop, "text_share"));
    ASSERT_TRUE(text);
    // The field gives its line breaks as \r while the share text uses \n, so they are made equal
    // before comparing.
    EXPECT_EQ(Str::replaceAll(text->text(), "\r", "\n"), SharePop::shareText());

    // The second round shows that the button works again once the sheet has reported that it
    // closed.
    for (int time = 1; time <= 2; ++time) {
        press(*pop, "mc_shareButton");
        ASSERT_EQ(natives.share->shared.size(), static_cast<std::size_t>(time));
        const auto& sent = natives.share->shared.back();
        EXPECT_EQ(sent.text, SharePop::shareText());
        EXPECT_EQ(sent.picture, picture);
        EXPECT_EQ(sent.url, "") << "no address beside the text";
        natives.share->report(ShareNative::Report::Closed);
        tick(30);
        EXPECT_TRUE(pop->isDisp()) << "open while the sheet is up and after it closes";
    }

    // The picture belongs to the cache, so the pop only takes its node out of the holder and must
    // leave the picture itself usable for the next pop.
    pop->remove();
    EXPECT_EQ(shown->parent(), nullptr) << "the picture leaves the holder";
    EXPECT_EQ(root->bitmapDataMaster->getGameBmp("share_Image"), picture) << "and stays in the cache";
}

TEST_F(ServicePopTest, TheShareTextNamesTheGameAndItsPageOnTheAppServer) {
    struct Case {
        const char* server;
        std::string text;
    };
    const std::string head = "狩って、料理して、お店をもりあげよう！\n「ヴァントロキッチン」";
    // The second case shows the rule: the address always starts with https and loses the port,
    // whatever the server setting says. With no server the whole last line goes, line break
    // included.
    for (const Case& c : {Case{kServer, head + "\nhttps://127.0.0.1/qv-vantoro"},
                          Case{"http://shop.example.invalid:8080", head + "\nhttps://shop.example.invalid/qv-vantoro"},
                          Case{"", head}}) {
        SCOPED_TRACE(c.server);
        // The domain is read on every call of shareText, so changing it between calls is enough.
        root->domain = c.server;
        EXPECT_EQ(SharePop::shareText(), c.text);
    }
}

TEST_F(ServicePopTest, WithoutTheSharePictureTheHolderStaysEmptyAndTheTextGoesAlone) {
    // The shipped library less the share picture.
    const auto clips = appDir / "clips";
    // Works on a copy in the test's own app folder, because the next step rewrites one of the
    // files and the shipped ones must stay as they are.
    std::filesystem::copy(repoRoot() / "assets/clips", clips);
    {
        std::ifstream in(clips / "services.json");
        // The whole file is in memory before it is opened again for writing, which empties it.
        std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The quotes are part of the search, so a longer name that merely contains share_Image
        // does not match.
        const std::size_t at = json.find("\"share_Image\"");
        ASSERT_NE(at, std::string::npos);
        // 13 is the length of "share_Image" with both quotes, 11 + 2. Renaming the entry keeps the
        // JSON valid, which cutting it out might not.
        json.replace(at, 13, "\"unused_Image\"");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before loadFolder reads it.
        std::ofstream(clips / "services.json", std::ios::binary | std::ios::trunc) << json;
    }
    auto bare = std::make_shared<rt::ClipLibrary>();
    (void)bare->loadFolder(clips, repoRoot() / "assets/art");
    // The classes are bound and the library installed before the pop is placed, since the pop's
    // clips come from the library that is installed at that moment.
    bindGameClasses(*bare);
    rt::ClipLibrary::install(rt(), bare);

    const auto pop = place<SharePop>();
    openFully(*pop);
    const auto holder = std::dynamic_pointer_cast<rt::Clip>(part(*pop, "mc_shareImage"));
    ASSERT_TRUE(holder);
    // The holder still gets its picture node; the node just has no picture. Code that looks at the
    // child therefore has to expect a null picture, not a missing child.
    ASSERT_EQ(holder->numChildren(), 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<rt::PictureNode>(holder->getChildAt(0))->picture());
    EXPECT_TRUE(logged("no picture \"share_Image\""));
    press(*pop, "mc_shareButton");
    ASSERT_EQ(natives.share->shared.size(), 1u);
    EXPECT_EQ(natives.share->shared[0].text, SharePop::shareText());
    EXPECT_FALSE(natives.share->shared[0].picture);
}

TEST_F(ServicePopTest, TheAddButtonOpensTheFriendPageAndLeavesThePopOpen) {
    const auto pop = place<LineAtPop>();
    openFully(*pop);
    press(*pop, "button_add");
    press(*pop, "button_add");
    EXPECT_EQ(opener->opened(), (std::vector<std::string>{kFriendPage, kFriendPage}));
    // Gives a closing animation time to run, so that a pop that had begun to close would be
    // noticed.
    tick(30);
    EXPECT_TRUE(pop->isDisp());
    press(*pop, "mc_closeButton");
    EXPECT_TRUE(closes(*pop));
    EXPECT_EQ(opener->opened().size(), 2u) << "closing opens nothing";
}

// A pressed button shrinks to its press scale while held; the share button keeps its size.
TEST_F(ServicePopTest, ButtonsShrinkWhileHeldExceptTheShareButton) {
    struct Case {
        const char* button;
        double scale;
    };
    // Returns the held scale relative to the scale at rest, so a button placed at 0.5 that shrinks
    // to 0.45 gives 0.9, like any other.
    const auto held = [this](const BasePop& pop, const char* name) {
        const auto button = part(pop, name);
        EXPECT_TRUE(button) << name;
        // 0 matches none of the expected scales. A plain return is used because ASSERT's own
        // return has no value and would not fit this lambda.
        if (!button) return 0.0;
        const double before = button->scaleX();
        const rt::Rect r = button->bounds(&stage());
        // The middle of the button stays inside it when it shrinks, so the press is not lost by
        // the shrinking itself.
        const rt::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        input.pointerDown(at);
        tick(3);
        const double scale = button->scaleX() / before;
        // Lets go outside the stage, so the press does not end on the button. The same pop can
        // then be used for its next button, the close button included.
        input.pointerUp({-100, -100});
        tick(3);
        return scale;
    };
    const auto share = place<SharePop>();
    openFully(*share);
    for (const Case& c : {Case{"mc_shareButton", 1}, Case{"mc_closeButton", 0.9}})
        EXPECT_DOUBLE_EQ(held(*share, c.button), c.scale) << c.button;
    const auto lineAt = place<LineAtPop>();
    openFully(*lineAt);
    for (const Case& c : {Case{"button_add", 0.9}, Case{"mc_closeButton", 0.9}})
        EXPECT_DOUBLE_EQ(held(*lineAt, c.button), c.scale) << c.button;
    const auto review = place<ReviewPop>();
    openFully(*review);
    // Only the first question's buttons are tried, as the others are hidden when the pop has just
    // opened.
    for (const Case& c : {Case{"button_boring", 0.9}, Case{"button_fun", 0.9}})
        EXPECT_DOUBLE_EQ(held(*review, c.button), c.scale) << c.button;
}

} // namespace
} // namespace game::test
