#pragma once
// The editor-drawn clip of the save-transfer pop-up: its five panels, the busy indicator that
// covers the stage while a request is out, and the field that carries the embedded fonts.
// A part missing from the library is logged and replaced by an empty one, so the pop-up still
// opens and closes.
#include <memory>
#include <string_view>

#include "runtime/display/Clip.h"
#include "runtime/display/TextField.h"

namespace game {

class DataIkouPopMc : public rt::Clip {
public:
    static constexpr std::string_view CLASS_NAME = "DataIkouPopMc";

    DataIkouPopMc();

    // The named clip inside `owner`.
    static std::shared_ptr<rt::Clip> part(rt::Container& owner, std::string_view name);
    // The named text field inside `owner`.
    static std::shared_ptr<rt::TextField> textPart(rt::Container& owner, std::string_view name);

    std::shared_ptr<rt::Clip> top_in;     // first panel: send or import
    std::shared_ptr<rt::Clip> sousin_in;  // send
    std::shared_ptr<rt::Clip> sousin2_in; // issued key and id
    std::shared_ptr<rt::Clip> jusin_in;   // import
    std::shared_ptr<rt::Clip> jusin2_in;  // import done: restart notice
    std::shared_ptr<rt::Clip> tushinchu;  // busy indicator
    std::shared_ptr<rt::TextField> embeddedFonts;
};

} // namespace game
