#pragma once
// The home floor's short talks from the talk table: the cat's balloon (riding on the floor cat)
// and the master's at the counter. One set and one play operation per kind; the cat's kinds share
// one loaded flag, counter and ended flag, the master has his own. Each kind keeps its own copy of
// the table, reloaded only when its load id changes (the homecomings share one copy).
//
// Our choices where the table is at fault: a talk id the table lacks, or a talk that runs into the
// next talk or off the table without its "end" row, is logged once and ends its pair.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "game/data/Tables.h"

namespace rt {
class Clip;
class TextField;
} // namespace rt

namespace game {

class NekoAnimAll;

class TalkBalloons {
public:
    enum class Kind { None, Depart, Home, Day, Talk, Tap, Houti, Player };
    static constexpr double TALK_DELAY = 1.7;
    static constexpr std::int32_t REST_FRAME = 15;
    static constexpr std::string_view OPEN_LABEL = "open_UI";
    static constexpr std::int32_t LOW_SPIRITS_CHAPTER = 7;

    // `tapAnimFlg` and `nekoTalkFlg` are the floor's public flags, which the scenes read and clear.
    TalkBalloons(std::shared_ptr<NekoAnimAll> cat, std::shared_ptr<rt::Clip> masterBalloon,
                 std::int32_t& tapAnimFlg, std::int32_t& nekoTalkFlg);

    // The talk drawn for a kind: `chapters` main stories started, `thanksDay` for a thanks day,
    // `newDishes` for the homecomings (0: the plain one). Homecomings give the searched id.
    static std::string drawTalkId(Kind kind, std::int32_t chapters, bool thanksDay, std::int32_t newDishes = 0);

    void departSetScenario();
    void homeSetScenario(std::int32_t n);
    void homeSetScenarioShort(std::int32_t n);
    void daySetScenario();
    void talkSetScenario();
    void tapSetScenario();
    void houtiSetScenario();
    void playerSetScenario();
    bool departPlay_Loop();
    bool homePlay_Loop();
    bool homeShortPlay_Loop();
    bool DayPlay_Loop();
    bool TalkPlay_Loop();
    bool TapPlay_Loop();
    bool houtiPlay_Loop();
    bool S_RandamPlay_Loop();
    void FlgReset();
    void talkSkip();
    // The cat's walk and the balloon's follow; `tapped` is the tap the click handler raised.
    void Move(bool tapped);

    // --- read-only views, for tests ----------------------------------------------------------------
    std::int32_t talkLoadFlg() const { return talkLoadFlg_; }
    std::int32_t talkEndFlg() const { return talkEndFlg_; }
    std::int32_t houtitalkLoadFlg() const { return houtitalkLoadFlg_; }
    std::int32_t nekoAnimCnt() const { return nekoAnimCnt_; }
    std::int32_t playerAnimCnt() const { return playerAnimCnt_; }
    std::int32_t animEndFlg() const { return animEndFlg_; }
    Kind catLoaded() const { return catLoaded_; }
    const std::string& loadTag(Kind kind) const { return copy(kind).tag; }
    std::size_t currentRow(Kind kind) const { return copy(kind).idx; }
    const std::shared_ptr<rt::Clip>& catBalloon() const { return catBalloon_; }
    const std::shared_ptr<rt::Clip>& masterBalloon() const { return masterBalloon_; }
    std::string catText() const;
    std::string masterText() const;

private:
    struct Copy {
        Tables::Rows rows;
        std::string tag;    // the load id of the rows
        std::size_t idx = 0;
        std::size_t first = 0; // the talk's first row
    };
    enum class Style { Both, One };

    Copy& copy(Kind kind);
    const Copy& copy(Kind kind) const;
    std::int32_t chapterCount() const;
    bool thanksDay() const;
    double lineFrames() const;
    // Loads `searchId` under `loadId` into the kind's copy; false (logged once) when it is missing.
    bool load(Kind kind, std::string_view loadId, std::string_view searchId);
    // True when the row ends the talk: "end", past the copy, or the start of another talk.
    bool endsTalk(const Copy& c, std::size_t idx);
    // Shows the kind's current row; an ending row marks the talk ended instead.
    void showRow(Kind kind, Style style);
    void runTags(std::string_view cell);
    // The due-step rule of the stepped kinds; false on the step that ended the talk.
    bool stepLines(Kind kind, bool counting);
    void showBalloons(bool cat, bool master);
    void hideBalloons(bool cat, bool master);
    void endCatTalk(bool cat, bool master);
    // The drowsy talk turned the cat's taps off; whatever unloads it turns them on.
    void unloadDrowsyTalk();
    void logOnce(const std::string& what);

    std::shared_ptr<NekoAnimAll> cat_;
    std::shared_ptr<rt::Clip> catBalloon_, masterBalloon_;
    std::shared_ptr<rt::TextField> text_neko, text_player;
    std::int32_t& tapAnimFlg_;
    std::int32_t& nekoTalkFlg_;

    std::array<Copy, 8> copies_{};
    Kind catLoaded_ = Kind::None;
    std::int32_t talkLoadFlg_ = 0;
    std::int32_t talkEndFlg_ = 0;
    std::int32_t nekoAnimCnt_ = 0;
    std::int32_t animEndFlg_ = 0;
    std::int32_t talkAnimFlg_ = 0;
    std::int32_t houtitalkLoadFlg_ = 0;
    std::int32_t houtitalkEndFlg_ = 0;
    std::int32_t playerAnimCnt_ = 0;
    std::int32_t nekoSEflg_ = 0;
    std::set<std::string> logged_;
};

} // namespace game
