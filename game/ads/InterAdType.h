#pragma once
#include <string_view>

namespace game {

// Why an interstitial is shown: after idling, on resume, at a scene change, or for any reason.
struct InterAdType {
    static constexpr std::string_view HOUCHI = "Houchi";
    static constexpr std::string_view CHUDAN = "Chudan";
    static constexpr std::string_view SCENE_CHANGE = "SceneChange";
    static constexpr std::string_view ANY = "Any";
};

} // namespace game
