#pragma once
// Placeholder of the story log until the story player lands: it keeps the pushed lines, opens
// on the log button, draws the separator a script asks for and reports its close button.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/standin/StandInPop.h"

namespace game {

class LogPop : public StandInPop {
public:
    static constexpr std::string_view CLASS_NAME = "LogPop";

    static constexpr std::string_view SEPARATOR = "------------------------------------";

    LogPop() : StandInPop(CLASS_NAME) {}

    void pushLogTxt(std::string_view name, std::string_view text, std::string_view /*textTags*/) {
        lines.push_back(std::string(name) + "「" + std::string(text) + "」");
    }
    void changeScenario() { lines.push_back(std::string(SEPARATOR)); }
    void resetLogTxt() { lines.clear(); }
    void changeContent(std::int32_t content) { contentNo = content; }

    std::int32_t notifyParentClose = 0;
    std::int32_t contentNo = 0;
    std::vector<std::string> lines;

protected:
    void onButton(std::int32_t code) override {
        if (code == BUTTON_CLOSE) notifyParentClose = 1;
    }
};

} // namespace game
