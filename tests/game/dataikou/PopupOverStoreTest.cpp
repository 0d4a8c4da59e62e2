// The transfer pop-up driving the real store and its transfer, with the server's answers
// scripted: what goes out, what the panels show, and what the save database holds afterwards.
#include <string>
#include <vector>

#include "runtime/system/Base64.h"
#include "tests/game/dataikou/PopupStoreFixture.h"

namespace game::test {
namespace {

// The key request's pair (stored), the upload reply's pair (shown), the pair of an import.
constexpr const char* kRequestKey = "Kq7Zr2Xw";
constexpr const char* kRequestId = "p3Lm";
constexpr const char* kUploadKey = "Up8Nd4Ky";
constexpr const char* kUploadId = "u5Rd";
constexpr const char* kImportKey = "Im9Pk3Ty";
constexpr const char* kImportId = "i2Dx";
constexpr const char* kOtherKey = "Ot4Hr6Ky";

// Tests script the server's answers first, then press buttons, wait until idle() holds, and
// finally compare panels, sent requests and database rows. The answers have to be in place before
// the press that sends the request.
class PopupOverStoreTest : public PopupStoreFixture {
protected:
    // Filled before the test body runs; TearDown() then searches the captured log lines for these
    // values.
    PopupOverStoreTest() { secrets = {kRequestKey, kRequestId, kUploadKey, kUploadId, kImportKey, kImportId, kOtherKey}; }

    // The server issues the request pair and echoes the upload pair, after `ticks` ticks each.
    void serveSend(int ticks = 0) {
        fake->on("get_savekey.php", ok({{"savekey", kRequestKey}, {"rand_id", kRequestId}}).afterTicks(ticks));
        fake->on("save_json.php", ok({{"savekey", kUploadKey}, {"rand_id", kUploadId}}).afterTicks(ticks));
    }
    // The server hands out a save whose "savekey" row is `rowKey`, and confirms the download.
    void serveImport(const std::string& rowKey, int ticks = 0) {
        // The reply around the file names kImportKey whatever `rowKey` is, so passing another key
        // yields a file that disagrees with its own reply. The file is binary SQLite data, hence
        // the base64 in a form field.
        const std::string save =
            saveBytes({{"savekey", rowKey}, {"rand_id", kImportId}, {"money", "777"}, {"dataikou", "0"}});
        fake->on("save_get.php",
                 ok({{"savekey", kImportKey}, {"rand_id", kImportId}, {"jsonStr", rt::base64Encode(save)}}).afterTicks(ticks));
        fake->on("save_check.php", ok().afterTicks(ticks));
        fake->on("save_comp.php", ok());
    }
    // Also true before a request starts, so ask only after the press that sends one. mc() is
    // dereferenced, so the pop-up must exist.
    bool idle() const { return !mc()->tushinchu->visible(); }

    void startSend() {
        DataIkouPop::resetInstance(); // a new run
        // A finished send leaves this flag at 1; it is put back before show() so that a repeated
        // run starts from the same state.
        so().set("dataikou", Value(0));
        DataIkouPop::show();
        press({"top_in", "okuruBtn"});
        press({"sousin_in", "sendBtn"});
    }
    // Returns void because the ASSERT_ macros leave by a plain return; that return ends this
    // helper, not the calling test.
    void toIssued() {
        startSend();
        ASSERT_TRUE(runUntil([&] { return idle(); }));
        ASSERT_EQ(shownParts(), Parts{"sousin2_in"});
    }
    // The import panel with the key (and a trailing blank) and the id pasted, then the import button.
    void startImport() {
        DataIkouPop::show();
        press({"top_in", "torikomuBtn"});
        // One clipboard serves both paste buttons, so it is loaded right before each press;
        // setting both values first would lose the key.
        clipboard->set(std::string(kImportKey) + " ");
        press({"jusin_in", "input_mc", "haritukeBtn"});
        clipboard->set(kImportId);
        press({"jusin_in", "input_mc", "haritukeBtn2"});
        press({"jusin_in", "jusinBtn"});
    }
    // The device's own save before an import.
    void ownSave() {
        // The served save has no "mine" row and holds 777 for "money", not 5, so after a restart
        // these two rows tell which database is in place. The flush puts them on file before the
        // import begins.
        so().set("mine", Value("yes"));
        so().set("money", Value(5));
        ASSERT_TRUE(so().flush());
    }
};

// The request pair and the upload pair have different values, so a mix-up between what is stored
// and what is shown fails here.
TEST_F(PopupOverStoreTest, SendUploadsTheIssuedKeyAndShowsTheUploadReplyWhileTheStoreKeepsTheRequestPair) {
    serveSend();
    so().set("money", Value(120));
    startSend();
    ASSERT_TRUE(runUntil([&] { return idle(); }));

    EXPECT_EQ(sentPaths(), (std::vector<std::string>{"get_savekey", "save_json"}));
    const auto upload = lastFields("save_json");
    // Keys are compared inside EXPECT_TRUE because EXPECT_EQ would print both values when they
    // differ.
    EXPECT_TRUE(upload.get("savekey") == kRequestKey && upload.get("rand_id") == kRequestId);
    const auto uploaded = rt::base64Decode(upload.get("jsonStr").value_or(""));
    ASSERT_TRUE(uploaded.has_value());
    // rowValue() opens a database by path, so the decoded bytes have to become a file first.
    const auto uploadedFile = appDir / "uploaded.db";
    ShellFixture::writeFile(uploadedFile, *uploaded);
    EXPECT_TRUE(rowValue(uploadedFile, "savekey") == kRequestKey) << "the upload carries the issued key";
    EXPECT_EQ(rowValue(uploadedFile, "dataikou"), "0") << "an imported save must not open the pop-up";
    EXPECT_EQ(rowValue(uploadedFile, "money"), "120");

    EXPECT_EQ(shownParts(), Parts{"sousin2_in"});
    EXPECT_FALSE(visible({"sousin2_in", "ng_mc"}));
    EXPECT_TRUE(text({"sousin2_in", "send_ok_mc", "savekey_txt"}) == kUploadKey);
    EXPECT_TRUE(text({"sousin2_in", "send_ok_mc", "rand_id_txt"}) == kUploadId);
    // The live store holds 1 while the uploaded copy above holds 0.
    EXPECT_EQ(so().get("dataikou").toInt(), 1);

    struct Copy {
        Path button;
        const char* copied;
    };
    // These buttons sit in the clip that shows the upload pair, yet the clipboard must receive the
    // stored request pair.
    for (const Copy& c : {Copy{{"sousin2_in", "send_ok_mc", "copyBtn"}, kRequestKey},
                          Copy{{"sousin2_in", "send_ok_mc", "copyBtn2"}, kRequestId}}) {
        SCOPED_TRACE(c.button.back());
        // Emptied so that a match can only come from this press.
        clipboard->set("");
        press(c.button);
        EXPECT_TRUE(clipboard->get() == c.copied) << "the stored value, from the key request";
    }

    // Reopened from the files, so these values were written out and not merely held in memory.
    const auto next = restartedStore();
    EXPECT_EQ(next->get("dataikou").toInt(), 1);
    EXPECT_TRUE(next->get("savekey").toString() == kRequestKey);
    EXPECT_TRUE(next->get("rand_id").toString() == kRequestId);
}

TEST_F(PopupOverStoreTest, OnlyACancelTheServerTookLeavesTheIssuedPanel) {
    struct Case {
        const char* name;
        rt::FakeCue answer;
        Parts shown;
        Path mark; // the mark of the panel that shows
        bool markShown;
        int dataikou;
        const char* savekey;
    };
    // An accepted cancel returns to sousin_in with the flag at 0; a refused one stays on
    // sousin2_in with its mark showing and the flag still 1.
    const Case cases[] = {
        {"ok", ok(), {"sousin_in"}, {"sousin_in", "ng_mc"}, false, 0, ""},
        {"ng", ng(), {"sousin2_in"}, {"sousin2_in", "ng_mc"}, true, 1, kRequestKey},
    };
    // Scripted once for both rounds; toIssued() resets the pop-up and the flag, so the cases don't
    // lean on each other.
    serveSend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toIssued();
        fake->on("save_can.php", c.answer, 1);
        press({"sousin2_in", "canBtn"});
        ASSERT_TRUE(runUntil([&] { return idle(); }));

        // lastFields() searches from the newest request back, so the second round reads its own
        // cancel and not the first one's.
        const auto cancel = lastFields("save_can");
        EXPECT_TRUE(cancel.get("savekey") == kRequestKey && cancel.get("rand_id") == kRequestId);
        EXPECT_EQ(cancel.get("app_id"), "231");
        EXPECT_EQ(shownParts(), c.shown);
        EXPECT_EQ(visible(c.mark), c.markShown);
        EXPECT_EQ(so().get("dataikou").toInt(), c.dataikou);
        // Read through a separate connection, which sees only what has been committed to the file.
        EXPECT_EQ(rowValue(dbFile(), "dataikou"), std::to_string(c.dataikou)) << "as flushed";
        EXPECT_TRUE(rowValue(dbFile(), "savekey") == c.savekey);
        EXPECT_TRUE(rowValue(dbFile(), "rand_id") == kRequestId) << "the id is kept";
    }
}

TEST_F(PopupOverStoreTest, PastedKeyImportsTheSaveWhichTheNextStartLoads) {
    ownSave();
    serveImport(kImportKey);
    startImport();
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    tick(4); // the commit notice goes out without being waited for

    EXPECT_EQ(shownParts(), Parts{"jusin2_in"});
    EXPECT_EQ(sentPaths(), (std::vector<std::string>{"save_get", "save_check", "save_comp"}));
    const auto fetch = lastFields("save_get");
    EXPECT_TRUE(fetch.get("savekey") == kImportKey) << "sent trimmed";
    EXPECT_TRUE(fetch.get("rand_id") == kImportId);
    EXPECT_TRUE(so().torikomiSaikidou);
    // The flag marks a finished import: set() can still be called, but flush() must refuse, or the
    // old session's rows would end up in the imported save.
    so().set("late", Value(1));
    EXPECT_FALSE(so().flush()) << "nothing is written over the imported save";

    // "money" is now 777 instead of 5, "mine" went with the replaced save, and "late" never
    // reached the file.
    const auto next = restartedStore();
    EXPECT_EQ(next->get("money").toString(), "777");
    EXPECT_TRUE(next->get("savekey").toString() == kImportKey);
    EXPECT_EQ(next->get("dataikou").toInt(), 0);
    EXPECT_FALSE(next->has("mine"));
    EXPECT_FALSE(next->has("late"));
}

TEST_F(PopupOverStoreTest, SaveOfAnotherKeyShowsTheImportFailureAndTheOwnSaveGoesOn) {
    ownSave();
    // The reply names kImportKey but the file's own row says kOtherKey, so the import has to stop
    // after save_get.
    serveImport(kOtherKey);
    startImport();
    ASSERT_TRUE(runUntil([&] { return idle(); }));

    EXPECT_EQ(shownParts(), Parts{"jusin_in"});
    EXPECT_TRUE(visible({"jusin_in", "ng_mc"}));
    EXPECT_EQ(sentPaths(), std::vector<std::string>{"save_get"}) << "a file that fails its check is never confirmed";
    // With the flag still down flush() keeps working, which the "after" row proves across the
    // restart below.
    EXPECT_FALSE(so().torikomiSaikidou);
    so().set("after", Value(1));
    EXPECT_TRUE(so().flush());

    const auto next = restartedStore();
    EXPECT_EQ(next->get("mine").toString(), "yes");
    EXPECT_EQ(next->get("after").toString(), "1");
    EXPECT_EQ(next->get("money").toString(), "5");
}

TEST_F(PopupOverStoreTest, IndicatorIsUpWhileEachRequestIsOutAndThePanelBeneathTakesNoPress) {
    // Long enough to press while a request is out: a press runs 2 ticks, so the three buttons of
    // the import panel take 6 of the 20.
    constexpr int kAnswerAfterTicks = 20;
    serveSend(kAnswerAfterTicks);
    fake->on("save_can.php", ok().afterTicks(kAnswerAfterTicks));
    serveImport(kImportKey, kAnswerAfterTicks);

    // While the request to `path` is out, presses on `beneath` change nothing and send nothing.
    const auto whileOut = [&](const std::string& path, const std::vector<Path>& beneath) {
        SCOPED_TRACE(path);
        // Waits until `path` is the newest transfer request, so calls must follow the order of
        // sending. The empty check comes first because back() needs an element.
        ASSERT_TRUE(runUntil([&] { return !sentPaths().empty() && sentPaths().back() == path; }));
        EXPECT_TRUE(visible({"tushinchu"}));
        // Taken before the presses, to be compared after them.
        const Parts shown = shownParts();
        const std::size_t sent = fake->requests().size();
        const std::string copied = clipboard->get();
        const std::string typedKey = text({"jusin_in", "input_mc", "savekey_txt"});
        for (const Path& button : beneath) {
            SCOPED_TRACE(button.back());
            // The hit test at the button's centre must find the indicator; the press after it
            // checks that nothing happens in practice either.
            EXPECT_EQ(input.targetAt(centreOf(button)), mc()->tushinchu);
            press(button);
        }
        // Counts all requests of the client, not just the transfer paths.
        EXPECT_EQ(fake->requests().size(), sent) << "no second request";
        EXPECT_TRUE(DataIkouPop::isShown());
        EXPECT_EQ(shownParts(), shown);
        EXPECT_EQ(clipboard->get(), copied);
        EXPECT_EQ(text({"jusin_in", "input_mc", "savekey_txt"}), typedKey);
    };

    const std::vector<Path> sendPanel = {{"sousin_in", "sendBtn"}, {"sousin_in", "closeBtn"}};
    startSend();
    whileOut("get_savekey", sendPanel);
    whileOut("save_json", sendPanel);
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    ASSERT_EQ(shownParts(), Parts{"sousin2_in"});

    press({"sousin2_in", "canBtn"});
    whileOut("save_can", {{"sousin2_in", "canBtn"}, {"sousin2_in", "send_ok_mc", "copyBtn"}});
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    ASSERT_EQ(shownParts(), Parts{"sousin_in"});

    // startImport() begins with show() and the top panel, so the send panel is closed first.
    press({"sousin_in", "closeBtn"});
    const std::vector<Path> importPanel = {
        {"jusin_in", "jusinBtn"}, {"jusin_in", "closeBtn"}, {"jusin_in", "input_mc", "haritukeBtn"}};
    startImport();
    // Set after startImport(), which loads the clipboard itself. The text differs from the pasted
    // key, so a haritukeBtn press that got through would change the key field and fail the
    // typedKey comparison.
    clipboard->set("pasted while busy");
    whileOut("save_get", importPanel);
    whileOut("save_check", importPanel);
    ASSERT_TRUE(runUntil([&] { return idle(); }));
    EXPECT_EQ(shownParts(), Parts{"jusin2_in"});
}

} // namespace
} // namespace game::test
