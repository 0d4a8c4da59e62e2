// The device services through the built binary: a new save, the title left, the menu's share,
// review and messenger entries, the review day, the second area's unlock and a suspend, each
// against the stand-in app server as `--server`, and the menu once more without a server. On
// the desktop build no event, attribution or push request goes out: the server sees only the
// install reports, whatever the run does.
#include "tests/integration/runs/BinaryRunFixture.h"

#include <map>

#include "runtime/display/Picture.h"

namespace game::test {
namespace {

class ServerRuns : public BinaryRunFixture {
protected:
    // A new save (the game's own first start), then past every tutorial on `day`, main story 1
    // seen, nothing new to announce: home comes straight after the title.
    void prepareSave(int day) {
        const GameRun first = play("home.txt", "new-save", false);
        ASSERT_EQ(first.exitCode, 0) << first.log;
        const auto list = [](int n, int value, std::map<int, int> set = {}) {
            std::string out = "[\"\"";
            for (int i = 1; i <= n; ++i) out += ",\"" + std::to_string(set.count(i) ? set[i] : value) + "\"";
            return out + "]";
        };
        put({"openingFlg=0", "BattletutorialFlg=0", "Ep02Flg=0", "ReFacilitytutorialFlg=0", "MaintutorialFlg=0",
             "tutorialFlg=0", "tutokansyaFlg=0", "floorTutorial=0", "dayCount=" + std::to_string(day), "money=50000",
             "mainScenarioStats=" + list(15, 0, {{1, 1}}), "mainScenarioEndFlg=" + list(15, 0, {{1, 1}}),
             "newFoodPopFlgDatas=" + list(110, 0)});
    }
    // The stored list's items ("a,b" as the store holds it).
    std::vector<std::string> storedList(const std::string& key) const {
        std::string text = get(key);
        if (text.size() >= 2 && text.front() == '"') text = text.substr(1, text.size() - 2);
        std::vector<std::string> items;
        std::istringstream in(text);
        for (std::string item; std::getline(in, item, ',');) items.push_back(item);
        return items;
    }
    static bool holds(const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // A pop-up's cream dialog body covers the point of the run's last screenshot.
    bool dialogAt(const std::string& label, int x, int y) const {
        const auto picture = rt::Picture::loadPng((shots / (label + ".png")).string());
        if (!picture) {
            ADD_FAILURE() << "no screenshot " << label;
            return false;
        }
        const std::uint32_t p = picture->getPixel(x, y);
        return ((p >> 16) & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xF0 && (p & 0xFF) > 0xD0;
    }
};

TEST_F(ServerRuns, ANewSaveRecordsItsFirstStageEventAndRequestsNothing) {
    const GameRun run = play("home.txt", "new-save");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.count("イベント送信完了 Stage-First-000-Begin(Stage)"), 1u);
    EXPECT_EQ(get("System.SentUniqueStageEvents"), "\"F000B\"");
    EXPECT_EQ(get("System.SendWaitingEvents"), "\"\"") << "the exit's suspend saved the drained queue";
    const auto seen = reports();
    ASSERT_EQ(seen.size(), 1u) << "the new save's install report";
    EXPECT_NE(seen[0].query.find("mode=ini"), std::string::npos) << seen[0].query;
    expectOnlyInstallReports();
}

// The script's own debug lines ("file:N: move") mark the virtual time in the log: a pointer move
// into the empty corner every 50 ms brackets each line of the game's.
TEST_F(ServerRuns, LeavingTheTitleHandsTheDummyIdentifierToTheFacadeOnceASecondLater) {
    std::ifstream in(script("leave-title.txt"));
    std::vector<std::pair<int, std::string>> steps;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        int at = 0;
        if (!line.empty() && line[0] != '#' && words >> at) steps.emplace_back(at, line);
    }
    for (int at = 4000; at < 9000; at += 50) steps.emplace_back(at, std::to_string(at) + " move 4 1116");
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const fs::path marked = tmp / "leave-title-marked.txt";
    {
        std::ofstream out(marked);
        for (const auto& s : steps) out << s.second << "\n";
    }
    const GameRun run = play(marked.string(), "leave-title", true, 0, {"--debug"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The time of the last marker before `text`, and of the first after it.
    const auto bracket = [&](const std::string& text) -> std::pair<int, int> {
        const std::size_t at = run.find(text);
        if (at == std::string::npos) return {-1, -1};
        int before = -1, after = -1;
        std::istringstream lines(run.log);
        std::size_t offset = 0;
        for (std::string line; std::getline(lines, line); offset += line.size() + 1) {
            const auto colon = line.find("leave-title-marked.txt:");
            if (colon == std::string::npos || line.find(": move") == std::string::npos) continue;
            const int n = std::stoi(line.substr(colon + std::string("leave-title-marked.txt:").size()));
            const int time = steps[static_cast<std::size_t>(n - 1)].first;
            if (offset < at) before = time;
            else if (after < 0) after = time;
        }
        return {before, after};
    };
    const auto asked = bracket("call() @ オプトイン実行");
    // The facade hands the identifier to the ad driver, which starts (or skips) its SDK with it.
    const std::string heard = "initSDK() @ SDK 初期化開始。IDFA: Dumm…(10)";
    const auto told = bracket(heard);
    ASSERT_GE(asked.first, 0) << "the consent step starts after the title";
    ASSERT_GE(told.first, 0) << "the facade heard the identifier";
    EXPECT_GE(told.second - asked.first, 1000);
    EXPECT_LE(told.first - asked.second, 1000);
    EXPECT_LE(told.second - asked.first, 1150) << "about a second, not more";
    EXPECT_EQ(run.count(heard), 1u);
    EXPECT_EQ(run.count("IDFACompleteHandler() @ IDFA: Dumm…(10)"), 1u);
    EXPECT_EQ(run.find("Dummy_IDFA"), std::string::npos) << "the identifier is masked in the log";
    EXPECT_NE(run.find("ALL_COMPLETE"), std::string::npos);
    expectOnlyInstallReports();
}

TEST_F(ServerRuns, TheMenusShareReviewAndMessengerEntries) {
    prepareSave(3);
    const GameRun run = play("menu-services.txt", "menu", true, 24);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The share: not on this platform, so nothing shows and nothing suspends.
    EXPECT_EQ(run.count("[MyShare] この端末はサポートされていません。"), 2u) << "at the start and at the tap";
    EXPECT_EQ(run.count("アプリ中断。"), 1u) << "only the exit suspends";
    // The review's second yes and the messenger's add, each opened once.
    EXPECT_EQ(run.lines("URL recorded, not opened"),
              (std::vector<std::string>{"URL recorded, not opened (headless): " + url + "/api_v1/review.php",
                                        "URL recorded, not opened (headless): " + url + "/qv-friend"}));
    // The messenger pop stays open after its add; the review pop closed at its thanks step.
    EXPECT_TRUE(dialogAt("menu", 320, 600));
    const auto frame = [&](const char* name) { return rt::Picture::loadPng((shots / "menu" / name).string()); };
    const auto thanks = frame("frame-000456.png"); // 19 s: the thanks step, before its close
    const auto closed = frame("frame-000504.png"); // 21 s: the review pop gone, the menu's buttons again
    ASSERT_TRUE(thanks && closed);
    const auto cream = [](std::uint32_t p) { return ((p >> 16) & 0xFF) > 0xF0 && ((p >> 8) & 0xFF) > 0xF0; };
    EXPECT_TRUE(cream(thanks->getPixel(320, 600)));
    EXPECT_FALSE(cream(closed->getPixel(455, 460))) << "the review entry's button is in sight again";
    expectOnlyInstallReports();
}

TEST_F(ServerRuns, WithoutAServerTheMenuOpensNothing) {
    prepareSave(3);
    const GameRun run = play("menu-services.txt", "menu-no-server", false);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.lines("URL recorded").empty());
    EXPECT_EQ(run.count("openUrl() @ no app server is set: nothing opened"), 2u);
    EXPECT_TRUE(dialogAt("menu-no-server", 320, 600)) << "the messenger pop stays open all the same";
    expectOnlyInstallReports();
    EXPECT_EQ(hits().size(), 0u) << "no server, no install report either";
}

TEST_F(ServerRuns, TheReviewDayOffersTheReviewOnce) {
    prepareSave(4);
    ASSERT_EQ(get("reviewFlg"), "\"0\"");
    const GameRun first = play("home.txt", "review-day");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_TRUE(dialogAt("review-day", 320, 600)) << "the review pop over home";
    EXPECT_EQ(get("reviewFlg"), "\"1\"");
    const GameRun second = play("home.txt", "review-day-again");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_FALSE(dialogAt("review-day-again", 320, 600)) << "home alone";
    expectOnlyInstallReports();
}

TEST_F(ServerRuns, UnlockingTheSecondAreaRecordsItsUniqueEventOnly) {
    prepareSave(3);
    const GameRun run = play("unlock-area-2.txt", "unlock-area-2");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.count("イベント送信完了 UnlockMap-002(Unique)"), 1u);
    EXPECT_EQ(storedList("System.SentUniqueEvents"), (std::vector<std::string>{"UnlockMap-002"}));
    EXPECT_EQ(get("mapUnlookStats"), "[\"\",\"1\",\"1\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"]");
    EXPECT_EQ(get("money"), "\"47000\"") << "50,000 less the area's 3,000";
    expectOnlyInstallReports();
}

TEST_F(ServerRuns, ASuspendSavesTheQueueAndTheGameGoesOnAfterIt) {
    prepareSave(3);
    const GameRun run = play("suspend.txt", "suspend");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto suspended = run.find("deactivateCallback() @ アプリ中断。");
    ASSERT_NE(suspended, std::string::npos);
    EXPECT_NE(run.find("activateCallback() @ アプリ復帰。", suspended), std::string::npos);
    EXPECT_EQ(run.count("アプリ起動。"), 1u) << "no reboot after ten minutes";
    EXPECT_EQ(get("System.SendWaitingEvents"), "\"\"");
    // The exit's suspend is stamped on the headless wall clock (2026-01-01 00:00 UTC at the
    // start), ten minutes on from the jump.
    const std::string stamp = get("chudanTime");
    ASSERT_GE(stamp.size(), 3u);
    EXPECT_NEAR(static_cast<double>(std::stoll(stamp.substr(1))), 1767225600000.0 + 600000 + 13000, 100);
    EXPECT_TRUE(dialogAt("suspend", 320, 520)) << "the menu opened after the resume";
    expectOnlyInstallReports();
}

} // namespace
} // namespace game::test
