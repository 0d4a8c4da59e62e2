// The transfer pop-up's states and buttons, pressed through the real input and click manager,
// with the transfer answered by the test.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/scenes/TitleScene.h"
#include "game/services/ServerAccessManager.h"
#include "game/services/SysUtil.h"
#include "tests/game/dataikou/DataIkouFixture.h"

namespace game::test {
namespace {

using Parts = std::vector<std::string>;

// The helpers bring the pop-up to a given state by pressing its buttons, so each test also relies
// on the panels before the one it is about.
class DataIkouPopTest : public DataIkouFixture {
protected:
    // The click manager's count shows whether buttons were registered twice or left behind after a
    // close.
    std::size_t registrations() const { return root->myClickManager->registrationCount(); }
    void toSendPanel() {
        DataIkouPop::show();
        press({"top_in", "okuruBtn"});
    }
    // Issued with the key request's key and id in the store and the upload's on the panel.
    void toIssued(const std::string& requestKey = "REQKEY01", const std::string& requestId = "rq01",
                  const std::string& replyKey = "UPLKEY02", const std::string& replyId = "up02") {
        // The request's pair and the reply's pair differ on purpose: a test can then tell whether
        // a value came from the store or from the upload's answer.
        toSendPanel();
        press({"sousin_in", "sendBtn"});
        transfer->answerSend(1, requestKey, requestId, replyKey, replyId);
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(shownParts(), Parts{"sousin2_in"});
    }
    void toImportPanel() {
        DataIkouPop::show();
        press({"top_in", "torikomuBtn"});
    }
    // The fields are emptied first because typing adds to what they hold. An empty argument skips
    // the typing, so that field stays blank without ever being pressed.
    void typeKeyAndId(const std::string& key, const std::string& id) {
        field({"jusin_in", "input_mc", "savekey_txt"})->setText("");
        field({"jusin_in", "input_mc", "rand_id_txt"})->setText("");
        if (!key.empty()) type({"jusin_in", "input_mc", "savekey_txt"}, key);
        if (!id.empty()) type({"jusin_in", "input_mc", "rand_id_txt"}, id);
    }
    // Runs a scene change of the real controller to its end.
    void changeScene() {
        root->sceneController->toScene<TitleScene>();
        ASSERT_TRUE(tickUntil([&] { return !root->sceneController->isChanging(); }));
        // The same wait as in the fixture's constructor, so that the curtain is open before the
        // next press.
        tick(10);
    }
};

// ---- showing and closing ------------------------------------------------------------------

TEST_F(DataIkouPopTest, ShowOnAShownPopUpMovesItToTheTopWithoutRegisteringTheButtonsAgain) {
    const std::size_t before = registrations();
    DataIkouPop::show();
    EXPECT_EQ(registrations(), before + 13) << "three close buttons and ten others";
    // A clip added afterwards takes the highest child index, so the pop-up is no longer on top
    // although it is still shown.
    auto later = rt::make<rt::Clip>();
    root->addChild(later);
    EXPECT_FALSE(onTop());

    DataIkouPop::show();
    EXPECT_TRUE(onTop());
    // A second registration would make one press run its handler twice, so the count must not
    // grow.
    EXPECT_EQ(registrations(), before + 13);
    press({"top_in", "okuruBtn"});
    EXPECT_EQ(shownParts(), Parts{"sousin_in"});
}

// Each case reaches its panel through a button on the first panel, so the loop also needs every
// show after a close to start there again, whichever panel was closed.
TEST_F(DataIkouPopTest, EveryCloseButtonAndCloseDetachAndDropTheButtonsWhichTheNextShowRegistersAgain) {
    struct Case {
        const char* name;
        std::function<void()> route;
        std::vector<const char*> closeBtn; // empty: the class operation close()
    };
    const Case cases[] = {
        {"first", [] {}, {"top_in", "closeBtn"}},
        {"send", [&] { press({"top_in", "okuruBtn"}); }, {"sousin_in", "closeBtn"}},
        {"import", [&] { press({"top_in", "torikomuBtn"}); }, {"jusin_in", "closeBtn"}},
        {"close()", [] {}, {}},
    };
    const std::size_t before = registrations();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataIkouPop::show();
        c.route();
        if (c.closeBtn.empty()) {
            DataIkouPop::close();
        } else {
            tapAt(centreOf(*at({c.closeBtn[0], c.closeBtn[1]})));
        }
        EXPECT_FALSE(DataIkouPop::isShown());
        EXPECT_EQ(mc()->parent(), nullptr);
        // The count is back to its value before the show: all 13 buttons were dropped.
        EXPECT_EQ(registrations(), before);
        DataIkouPop::close(); // closing a closed pop-up does nothing
        EXPECT_EQ(mc()->parent(), nullptr);
    }
    DataIkouPop::show();
    EXPECT_EQ(registrations(), before + 13);
    EXPECT_EQ(shownParts(), Parts{"top_in"}) << "a new show starts on the first panel";
    press({"top_in", "torikomuBtn"});
    EXPECT_EQ(shownParts(), Parts{"jusin_in"});
}

TEST_F(DataIkouPopTest, DisposeForgetsThePopUpButLeavesItsClipAndTheNextShowMakesAnother) {
    DataIkouPop::show();
    // Holding the clip here keeps it usable after the pop-up has been forgotten.
    const auto first = mc();
    DataIkouPop::getInstance()->dispose();
    EXPECT_EQ(DataIkouPop::getInstance(), nullptr);
    EXPECT_FALSE(DataIkouPop::isShown());
    // dispose drops the instance and its buttons but does not touch the display tree; only closing
    // detaches the clip.
    EXPECT_EQ(first->parent(), root.get()) << "not detached";
    tapAt(centreOf(*first->top_in->getChildByName("okuruBtn")));
    EXPECT_TRUE(first->top_in->visible()) << "a forgotten pop-up's buttons do nothing";

    DataIkouPop::show();
    // The old clip is still a child of the root, so the new one has to lie above it for the next
    // press to reach its button.
    EXPECT_NE(mc(), first);
    EXPECT_TRUE(onTop());
    press({"top_in", "okuruBtn"});
    EXPECT_EQ(shownParts(), Parts{"sousin_in"});
}

TEST_F(DataIkouPopTest, StoredFlagReadAsAnIntegerChoosesTheIssuedPanelWithTheStoredKeyAndId) {
    struct Case {
        Value dataikou;
        bool issued;
    };
    // The flag may be stored as a number or as text. "1" reads as 1 and opens the issued panel,
    // while an unset value and "x" count as 0 and open the first one.
    for (const Case& c : {Case{Value(1), true}, Case{Value("1"), true}, Case{Value(0), false}, Case{Value("0"), false},
                          Case{Value(), false}, Case{Value("x"), false}}) {
        SCOPED_TRACE(c.dataikou.toString());
        DataIkouPop::resetInstance(); // a new run
        transfer->set("dataikou", c.dataikou);
        // The key and id are stored in every case, so the flag alone decides which panel opens.
        transfer->set("savekey", Value("STORED01"));
        transfer->set("rand_id", Value("st01"));
        DataIkouPop::show();
        if (!c.issued) {
            EXPECT_EQ(shownParts(), Parts{"top_in"});
            continue;
        }
        EXPECT_EQ(shownParts(), Parts{"sousin2_in"});
        EXPECT_EQ(field({"sousin2_in", "send_ok_mc", "savekey_txt"})->text(), "STORED01");
        EXPECT_EQ(field({"sousin2_in", "send_ok_mc", "rand_id_txt"})->text(), "st01");
        EXPECT_TRUE(visible({"sousin2_in", "canBtn"}));
        EXPECT_FALSE(visible({"sousin2_in", "ng_mc"}));
        const auto& panel = *mc()->sousin2_in;
        EXPECT_DOUBLE_EQ(panel.x(), static_cast<int>(root->displayWidth / 2.0 - panel.width() / 2));
    }
    expectNeverLogged({"STORED01", "st01"});
}

TEST_F(DataIkouPopTest, IssuedAndImportDonePanelsOutliveSceneChangesWhileOtherStatesClose) {
    DataIkouPop::show();
    // Only the issued panel and the restart notice survive a change; the first panel stands for
    // the states that close.
    changeScene();
    EXPECT_FALSE(DataIkouPop::isShown()) << "the first panel closes with a scene change";

    toIssued();
    changeScene();
    EXPECT_TRUE(DataIkouPop::isShown());
    EXPECT_TRUE(onTop());
    EXPECT_EQ(shownParts(), Parts{"sousin2_in"}) << "a sending device stays on the issued panel";
    // Before the change this field held the upload's reply, UPLKEY02. Showing the pop-up again
    // refills it from the store, which holds the key request's REQKEY01.
    EXPECT_EQ(field({"sousin2_in", "send_ok_mc", "savekey_txt"})->text(), "REQKEY01") << "now the stored key";

    // The way out of the issued state: a successful cancel leads back to the send panel, and its
    // close button ends the pop-up. Only then can the import panel be reached from a fresh show.
    press({"sousin2_in", "canBtn"});
    transfer->answerCancel(1);
    press({"sousin_in", "closeBtn"});
    toImportPanel();
    typeKeyAndId("ABCDEFGH", "1234");
    press({"jusin_in", "jusinBtn"});
    transfer->answerImport(1);
    ASSERT_EQ(shownParts(), Parts{"jusin2_in"});
    // Two changes in a row show that the notice is not spared just once.
    for (int change = 0; change < 2; ++change) {
        changeScene();
        EXPECT_TRUE(DataIkouPop::isShown());
        EXPECT_TRUE(onTop());
        EXPECT_EQ(shownParts(), Parts{"jusin2_in"}) << "show() leaves the restart notice in place";
    }
}

// ---- send and cancel ----------------------------------------------------------------------

TEST_F(DataIkouPopTest, SendClearsTheStoreFirstThenShowsTheUploadReplyWhileCopyTakesTheStoredKey) {
    // Old values are put in the store so that the clearing can be seen. The flag is 0, otherwise
    // show would open the issued panel and there would be no okuruBtn to press.
    transfer->set("dataikou", Value(0));
    transfer->set("savekey", Value("OLDKEY00"));
    toSendPanel();
    EXPECT_EQ(shownParts(), Parts{"sousin_in"});
    EXPECT_TRUE(visible({"sousin_in", "sendBtn"}));
    EXPECT_FALSE(visible({"sousin_in", "ng_mc"}));

    press({"sousin_in", "sendBtn"});
    EXPECT_EQ(shownParts(), (Parts{"sousin_in", "tushinchu"}));
    ASSERT_EQ(transfer->sends.size(), 1u);
    // Checked before the send is answered: the cleared values must already be flushed while the
    // request is under way. The last flush is read, not just the store's current values.
    EXPECT_EQ(flushed("dataikou").toInt(), 0) << "the uploaded save must not open the pop-up after its import";
    EXPECT_EQ(flushed("savekey").toString(), "");
    EXPECT_EQ(flushed("rand_id").toString(), "");

    transfer->answerSend(1, "REQKEY01", "rq01", "UPLKEY02", "up02");
    EXPECT_EQ(shownParts(), Parts{"sousin2_in"});
    // The panel shows the upload's reply, although the store holds the key request's pair at this
    // moment.
    EXPECT_EQ(field({"sousin2_in", "send_ok_mc", "savekey_txt"})->text(), "UPLKEY02");
    EXPECT_EQ(field({"sousin2_in", "send_ok_mc", "rand_id_txt"})->text(), "up02");
    EXPECT_FALSE(visible({"sousin2_in", "ng_mc"}));
    EXPECT_EQ(flushed("dataikou").toInt(), 1);

    struct Copy {
        const char* button;
        const char* notice;
        const char* copied;
    };
    // Copying reads the store and not the field beside the button, so the clipboard gets REQKEY01
    // while the panel shows UPLKEY02.
    for (const Copy& c : {Copy{"copyBtn", "copyMC", "REQKEY01"}, Copy{"copyBtn2", "copyMC2", "rq01"}}) {
        SCOPED_TRACE(c.button);
        press({"sousin2_in", "send_ok_mc", c.button});
        EXPECT_EQ(clipboard->get(), c.copied) << "the stored value, from the key request";
        const auto notice = std::dynamic_pointer_cast<rt::Clip>(at({"sousin2_in", "send_ok_mc", c.notice}));
        EXPECT_TRUE(notice->visible());
        EXPECT_TRUE(notice->isPlaying());
        // The notice starts on frame 2, so this many ticks are enough to pass its last frame and
        // come to rest, hidden, on frame 1.
        tick(notice->frameCount());
        EXPECT_FALSE(notice->visible());
        EXPECT_EQ(notice->frame(), 1);
    }
}

TEST_F(DataIkouPopTest, FailedSendShowsItsMarkKeepsTheFlagAtZeroAndCanBeTriedAgain) {
    toSendPanel();
    press({"sousin_in", "sendBtn"});
    // With no key given, the answer writes nothing to the store, so the flag seen below is the one
    // left by the pop-up itself.
    transfer->answerSend(0);
    EXPECT_EQ(shownParts(), Parts{"sousin_in"});
    EXPECT_TRUE(visible({"sousin_in", "ng_mc"}));
    EXPECT_EQ(stored("dataikou").toInt(), 0);

    press({"sousin_in", "sendBtn"});
    EXPECT_FALSE(visible({"sousin_in", "ng_mc"})) << "the mark goes while the next try runs";
    // Answering a send empties the list, so one entry here means the second press made exactly one
    // new call.
    EXPECT_EQ(transfer->sends.size(), 1u);
}

TEST_F(DataIkouPopTest, CancelSendsTheStoredKeyAndIdAndOnlyASuccessLeavesTheIssuedPanel) {
    toIssued();
    press({"sousin2_in", "canBtn"});
    EXPECT_EQ(shownParts(), (Parts{"sousin2_in", "tushinchu"}));
    ASSERT_EQ(transfer->cancels.size(), 1u);
    // The cancel names the stored pair, not the reply pair shown on the panel.
    EXPECT_EQ(transfer->cancels[0].savekey, "REQKEY01");
    EXPECT_EQ(transfer->cancels[0].randId, "rq01");

    transfer->answerCancel(0);
    EXPECT_EQ(shownParts(), Parts{"sousin2_in"});
    EXPECT_TRUE(visible({"sousin2_in", "ng_mc"}));
    // A failed cancel leaves the flag at 1, so the transfer still counts as issued and a later run
    // opens this panel again.
    EXPECT_EQ(stored("dataikou").toInt(), 1);

    press({"sousin2_in", "canBtn"});
    // Answered cancels stay in the list and the newest is answered, so this reaches the second
    // press.
    transfer->answerCancel(1);
    EXPECT_EQ(shownParts(), Parts{"sousin_in"});
    EXPECT_FALSE(visible({"sousin_in", "ng_mc"}));
    EXPECT_EQ(flushed("dataikou").toInt(), 0);
    EXPECT_EQ(flushed("savekey").toString(), "");
    EXPECT_EQ(flushed("rand_id").toString(), "rq01") << "the id stays as it was";
}

// ---- import -------------------------------------------------------------------------------

TEST_F(DataIkouPopTest, ImportChecksBothFieldsTrimsThemAndSendsOnlyEightAndFour) {
    struct Case {
        const char* key;
        const char* id;
        bool keyMark, idMark;
        const char* sentKey; // nullptr: nothing sent
        const char* sentId;
    };
    // The checks run in two stages. If either field is empty, only the empty ones are marked:
    // "ABCDEFG" with no id marks the id alone, though the key is one short. Otherwise the trimmed
    // lengths must be 8 and 4, so " 12|4 " passes as "12|4". Characters are counted, not bytes:
    // the eight kana take 24 bytes in UTF-8. Ideographic spaces are trimmed too, and a key of
    // eight spaces is marked as missing.
    const Case cases[] = {
        {"", "", true, true, nullptr, nullptr},
        {"", "1234", true, false, nullptr, nullptr},
        {"ABCDEFG", "", false, true, nullptr, nullptr}, // empty fields stop before the lengths
        {"ABCDEFG", "1234", true, false, nullptr, nullptr},
        {"ABCDEFGH", "123", false, true, nullptr, nullptr},
        {"ABCDEFGHI", "12345", true, true, nullptr, nullptr},
        {"ABCDEFGH ", "1234", false, false, "ABCDEFGH", "1234"},
        {"\u3000ABCDEFGH ", " 12|4 ", false, false, "ABCDEFGH", "12|4"},
        {"あいうえおかきく", "ｱｲｳｴ", false, false, "あいうえおかきく", "ｱｲｳｴ"},
        {"        ", "1234", true, false, nullptr, nullptr},
    };
    toImportPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.id);
        // Cleared for each case, so that the count below covers this press alone.
        transfer->imports.clear();
        // A case that sends is never answered and would leave the indicator over the panel, where
        // it would take the next case's presses.
        mc()->tushinchu->setVisible(false);
        typeKeyAndId(c.key, c.id);
        EXPECT_EQ(field({"jusin_in", "input_mc", "savekey_txt"})->text(), c.key) << "typed whole, nothing capped";
        press({"jusin_in", "jusinBtn"});
        // The marks must match exactly in each round, so a mark from an earlier case has to vanish
        // once its field is right.
        EXPECT_EQ(visible({"jusin_in", "ng_mc2"}), c.keyMark);
        EXPECT_EQ(visible({"jusin_in", "ng_mc3"}), c.idMark);
        if (!c.sentKey) {
            EXPECT_TRUE(transfer->imports.empty());
            EXPECT_FALSE(visible({"tushinchu"}));
            continue;
        }
        ASSERT_EQ(transfer->imports.size(), 1u);
        EXPECT_EQ(transfer->imports[0].savekey, c.sentKey);
        EXPECT_EQ(transfer->imports[0].randId, c.sentId);
        EXPECT_TRUE(visible({"tushinchu"}));
    }
}

TEST_F(DataIkouPopTest, FailedImportMarkStaysWhileTheFieldsAreCorrectedAndASuccessShowsTheRestartNotice) {
    toImportPanel();
    EXPECT_EQ(shownParts(), Parts{"jusin_in"});
    for (const char* mark : {"ng_mc", "ng_mc2", "ng_mc3"}) EXPECT_FALSE(visible({"jusin_in", mark})) << mark;
    typeKeyAndId("ABCDEFGH", "1234");
    press({"jusin_in", "jusinBtn"});
    transfer->answerImport(0);
    EXPECT_EQ(shownParts(), Parts{"jusin_in"});
    EXPECT_TRUE(visible({"jusin_in", "ng_mc"}));
    // Only a successful import sets the restart flag.
    EXPECT_FALSE(transfer->torikomiSaikidou);

    typeKeyAndId("ABC", "1234");
    press({"jusin_in", "jusinBtn"});
    // ng_mc comes from the failed server call and ng_mc2 from the local length check. The
    // three-letter key stops the press before anything is sent, so the older mark remains beside
    // the new one.
    EXPECT_TRUE(visible({"jusin_in", "ng_mc"})) << "kept until a check passes";
    EXPECT_TRUE(visible({"jusin_in", "ng_mc2"}));

    typeKeyAndId("ABCDEFGH", "1234");
    press({"jusin_in", "jusinBtn"});
    // This time the check passes, and the mark goes as soon as the request starts, before its
    // answer.
    EXPECT_FALSE(visible({"jusin_in", "ng_mc"}));
    transfer->answerImport(1);
    EXPECT_EQ(shownParts(), Parts{"jusin2_in"});
    const auto& panel = *mc()->jusin2_in;
    EXPECT_DOUBLE_EQ(panel.y(), static_cast<int>(root->displayHeight / 2.0 - panel.height() / 2));

    // The tap lands where the hidden button lies. The notice has to stay, as leaving it would
    // bring back the import panel before the restart.
    press({"top_in", "torikomuBtn"}); // hidden now: nothing there to press
    EXPECT_EQ(shownParts(), Parts{"jusin2_in"});
}

TEST_F(DataIkouPopTest, PasteTakesTheClipboardTextAndAnEmptyClipboardLeavesTheFieldEmpty) {
    toImportPanel();
    press({"jusin_in", "closeBtn"});
    DataIkouPop::show();
    // The fields are filled while their panel is hidden, so finding them empty afterwards proves
    // that opening the panel clears them.
    field({"jusin_in", "input_mc", "savekey_txt"})->setText("left over");
    field({"jusin_in", "input_mc", "rand_id_txt"})->setText("left");
    press({"top_in", "torikomuBtn"});
    EXPECT_EQ(field({"jusin_in", "input_mc", "savekey_txt"})->text(), "") << "the import panel opens empty";
    EXPECT_EQ(field({"jusin_in", "input_mc", "rand_id_txt"})->text(), "");

    struct Case {
        const char* button;
        const char* field;
        const char* clipboardText;
    };
    // Pasting replaces the whole field with the raw clipboard text, trailing blank included. An
    // empty clipboard therefore wipes "typed" instead of keeping it.
    for (const Case& c : {Case{"haritukeBtn", "savekey_txt", "PASTED01 "}, Case{"haritukeBtn2", "rand_id_txt", "ps01"},
                          Case{"haritukeBtn", "savekey_txt", ""}, Case{"haritukeBtn2", "rand_id_txt", ""}}) {
        SCOPED_TRACE(std::string(c.button) + " <- \"" + c.clipboardText + "\"");
        clipboard->set(c.clipboardText);
        field({"jusin_in", "input_mc", c.field})->setText("typed");
        press({"jusin_in", "input_mc", c.button});
        EXPECT_EQ(field({"jusin_in", "input_mc", c.field})->text(), c.clipboardText);
    }
    clipboard->set("PASTED01 ");
    press({"jusin_in", "input_mc", "haritukeBtn"});
    clipboard->set("ps01");
    press({"jusin_in", "input_mc", "haritukeBtn2"});
    press({"jusin_in", "jusinBtn"});
    ASSERT_EQ(transfer->imports.size(), 1u);
    // The blank that was pasted along is trimmed only on sending: nine characters in the field
    // become the eight that pass the check.
    EXPECT_EQ(transfer->imports[0].savekey, "PASTED01");
}

// ---- the busy indicator -------------------------------------------------------------------

TEST_F(DataIkouPopTest, IndicatorTakesEveryPressMeantForThePanelBeneath) {
    toSendPanel();
    press({"sousin_in", "sendBtn"});
    ASSERT_TRUE(visible({"tushinchu"}));
    // The taps go to the centres of two buttons that are still visible. The dispatcher must name
    // the indicator as the target there, so neither button gets the press.
    for (const auto& path : {std::vector<const char*>{"sousin_in", "closeBtn"}, {"sousin_in", "sendBtn"}}) {
        const rt::Vec2 p = centreOf(*at({path[0], path[1]}));
        EXPECT_EQ(input.targetAt(p), mc()->tushinchu) << path[1];
        tapAt(p);
    }
    EXPECT_TRUE(DataIkouPop::isShown()) << "close was not pressed";
    EXPECT_EQ(transfer->sends.size(), 1u) << "no second send";
    // One pixel in from two opposite corners of the 640 by 1120 stage.
    for (const rt::Vec2 corner : {rt::Vec2{1, 1}, rt::Vec2{639, 1119}}) {
        EXPECT_EQ(input.targetAt(corner), mc()->tushinchu) << "it covers the whole stage";
    }
    // Even a failed answer has to hide the indicator, or the pop-up could no longer be closed by a
    // press.
    transfer->answerSend(0);
    press({"sousin_in", "closeBtn"});
    EXPECT_FALSE(DataIkouPop::isShown()) << "presses reach the panel again";

    toImportPanel();
    typeKeyAndId("ABCDEFGH", "1234");
    press({"jusin_in", "jusinBtn"});
    // The press that would focus the field hits the indicator instead, so the text that follows
    // must not reach the field.
    type({"jusin_in", "input_mc", "savekey_txt"}, "X");
    EXPECT_EQ(field({"jusin_in", "input_mc", "savekey_txt"})->text(), "ABCDEFGH") << "the field took no keyboard";
    press({"jusin_in", "jusinBtn"});
    EXPECT_EQ(transfer->imports.size(), 1u);
}

// ---- the contact button and the secrets -----------------------------------------------------

TEST_F(DataIkouPopTest, ContactButtonsErrorIsLoggedAndThePopUpGoesOn) {
    toIssued();
    press({"sousin2_in", "contactButton"});
    // The root has no server access layer here, so opening the contact page throws. The pop-up
    // catches the error and logs it under the button's name, and the panel stays as it was.
    EXPECT_TRUE(logged("[DataIkouPop] <ERROR> contactButton @ 問い合わせを使うには ServerAccessManager が必要。"));
    EXPECT_EQ(shownParts(), Parts{"sousin2_in"});
    press({"sousin2_in", "canBtn"});
    EXPECT_EQ(transfer->cancels.size(), 1u) << "the pop-up still answers";
}

TEST_F(DataIkouPopTest, ContactOpenerNeedsTheServerAccessLayer) {
    try {
        // Called directly, the opener lets its error out; in the test above the same message
        // appears only in the log.
        SysUtil::openContact();
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "問い合わせを使うには ServerAccessManager が必要。");
    }
    // The object merely has to exist on the root for the opener not to throw. It is taken away
    // again at the end.
    root->serverAccess = std::make_shared<ServerAccessManager>();
    EXPECT_NO_THROW(SysUtil::openContact());
    root->serverAccess.reset();
}

TEST_F(DataIkouPopTest, NeitherTheKeyNorTheIdIsEverLogged) {
    // Four different strings that would not turn up in ordinary log text, so a match in the log
    // means that a key or id was written there.
    const std::string key = "Q7x9K2mP", id = "z8Y1", replyKey = "R3pLyK3y", replyId = "w0Rd";
    toIssued(key, id, replyKey, replyId);
    press({"sousin2_in", "send_ok_mc", "copyBtn"});
    press({"sousin2_in", "canBtn"});
    // The cancel has to fail here: the flag and the stored pair survive, and the reopened pop-up
    // can fill its panel from the store.
    transfer->answerCancel(0);
    DataIkouPop::resetInstance(); // the next run shows the stored key
    DataIkouPop::show();
    ASSERT_EQ(field({"sousin2_in", "send_ok_mc", "savekey_txt"})->text(), key);
    press({"sousin2_in", "canBtn"});
    transfer->answerCancel(1);
    press({"sousin_in", "closeBtn"});
    toImportPanel();
    // The key is pasted and the id typed, so both ways of filling a field are covered by the log
    // check.
    clipboard->set(key);
    press({"jusin_in", "input_mc", "haritukeBtn"});
    type({"jusin_in", "input_mc", "rand_id_txt"}, id);
    press({"jusin_in", "jusinBtn"});
    transfer->answerImport(0);
    // The fields keep their contents after the failed import, so a second press sends the same
    // pair again.
    press({"jusin_in", "jusinBtn"});
    transfer->answerImport(1);

    // Without this check the test would also pass if nothing had been logged at all.
    EXPECT_TRUE(logged("[DataIkouPop]")) << "the pop-up did log its steps";
    expectNeverLogged({key, id, replyKey, replyId});
}

} // namespace
} // namespace game::test
