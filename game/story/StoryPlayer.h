#pragma once
// The story player: loads a script out of the main or the side-story table, presents it row by
// row through the conversation window, the standing characters and the log, runs the tags of
// its six tag cells, and advances it by tap, skip, auto and the opening's dialogs. It lives in
// the scene that plays the story (StoryHost), which decides what follows the end of a script
// by its own state and whether the end is saved.
//
// A row is presented in this order: the window's settings reset, the placeholders replaced,
// the tag cells run (BGM, SE, text action, event, standing, still), the row logged, the name
// and text handed to the window, then the typing started (or held for a fade).
//
// A script runs from the first row whose id cell contains its id to the next row whose id
// cell is "end". Our choices for broken data: an id that no row holds loads an empty script
// (logged once per id), whose first row counts as its end when its state would present it;
// a script that runs off the table ends there (logged once).
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ConversationWindow;
class LogPop;
class StoryHost;
class TalkStandingCharaPop;

class StoryPlayer {
public:
    using Rows = std::vector<std::vector<std::string>>;

    // The ten columns of a script row.
    static constexpr std::int32_t SCENARIO_TAG = 0;
    static constexpr std::int32_t SCENARIO_CHARACTOR_TYPE = 1;
    static constexpr std::int32_t SCENARIO_CHARACTOR_NAME = 2;
    static constexpr std::int32_t SCENARIO_TEXT = 3;
    static constexpr std::int32_t SCENARIO_TEXTTAG = 4;
    static constexpr std::int32_t SCENARIO_SETAG = 5;
    static constexpr std::int32_t SCENARIO_BGMTAG = 6;
    static constexpr std::int32_t SCENARIO_EVENTTAG = 7;
    static constexpr std::int32_t SCENARIO_CHARATAG = 8;
    static constexpr std::int32_t SCENARIO_STILLTAG = 9;

    // What a scene plays differently (the replay writes nothing and grants nothing).
    struct Rules {
        bool logSeparator = true;      // "log_separator" draws a line in the log
        bool grantsMoney = true;       // "GET_Money_" adds to the displayed money
        bool opBlackFadeAtHome = true; // "op_blackfade" acts while the previous state is 1
    };

    struct Parts {
        std::shared_ptr<ConversationWindow> window;
        std::shared_ptr<TalkStandingCharaPop> charaPop;
        std::shared_ptr<LogPop> log;
    };

    explicit StoryPlayer(StoryHost& host);
    StoryPlayer(StoryHost& host, Rules rules);

    void bind(Parts parts) { parts_ = std::move(parts); }
    const Parts& parts() const { return parts_; }

    // --- loading -------------------------------------------------------------------------------
    // Loads the script of the main table (or the side-story table) unless it is the one loaded,
    // and finds its first row. False for an id that no row holds: the script is then empty.
    bool changescenarioData(std::string_view id);
    bool changescenarioDataSub(std::string_view id);

    // --- presenting ----------------------------------------------------------------------------
    // The window's typing started, then the current row (how a story state begins a script).
    void storyStart();
    void conversationNext();
    void scenarioEventSort(std::string_view cell, std::string_view speakerType);
    void checkScenarioTag(std::string_view tag);
    void conversationContinuationCheck();
    void conversationContinuationCheckOpening();
    void conversationEnd();

    // --- the per-frame steps of the story states -----------------------------------------------
    // States 50, 204, 205 and 302: tap, skip and auto.
    void storyStep();
    // State 201 while the opening holds nothing: tap only, then an opening dialog's advance.
    void openingStep();
    // State 202 while the opening holds nothing: tap, skip, auto, then (auto off) a dialog's.
    void episodeStep();

    // The end of a main or side story: its finished or seen flag and the main story's dishes,
    // each written to the store at once.
    void saveStoryEnd();

    // The player's name for every "＊＊＊＊＊＊" and the word for "I" for every "▲", in one pass:
    // a name that holds a "▲" keeps it.
    static std::string replacePlaceholders(std::string_view text, std::string_view name, std::string_view firstPerson);

    // --- state -----------------------------------------------------------------------------------
    std::int32_t conversationDelayFlg = 0;
    std::int32_t scenarioEndFlg = 0;
    std::int32_t talkshophaikeiFlg = 0;

    const Rows& stageScenarios() const { return stageScenarios_; }
    const std::string& stageScenarioTag() const { return stageScenarioTag_; }
    std::int32_t scenarioLengthY() const { return scenarioLengthY_; }
    std::int32_t scenarioIdx() const { return scenarioIdx_; }

private:
    bool load(std::string_view id, bool sub);
    bool findStart(std::string_view id);
    const std::vector<std::string>* row(std::int32_t index) const;
    std::string cell(const std::vector<std::string>& r, std::int32_t column) const;
    // Ends the script when its state meets a row it could not present; true when it did.
    bool takeEndPending();
    void startHeldLine();
    // Steps 3 to 5 of the story step; false when the step ends the frame early.
    bool advanceRules(bool allowSkipAndAuto);
    void dialogAdvance();
    void moveOn(bool opening);
    void logOnce(const std::string& what);

    StoryHost& host_;
    Rules rules_;
    Parts parts_;

    Rows stageScenarios_;
    std::string stageScenarioTag_;
    std::int32_t scenarioLengthY_ = 0;
    std::int32_t scenarioIdx_ = 0;
    bool endPending_ = false;
    std::set<std::string> logged_;
};

} // namespace game
