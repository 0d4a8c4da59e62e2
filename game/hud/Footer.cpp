#include "game/hud/Footer.h"

#include "game/data/Pro.h"
#include "game/shell/Main.h"
#include "game/shell/McInBmpDisposer.h"

namespace game {

Footer::Footer() : BaseMovieClipClass(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    // The scene places its editor children after making them: move once placed.
    onFrame(1, [this] {
        const Main* m = Main::getInstance();
        if (m && m->pro) setY(y() + m->pro->dispCorrectionY);
    });
}

void Footer::remove() {
    const Main* m = Main::getInstance();
    const McInBmpDisposer fallback;
    const McInBmpDisposer& disposer = m && m->mcInBmpDisposer ? *m->mcInBmpDisposer : fallback;
    if (auto self = weak_from_this().lock()) disposer.deleteDisplayObject(self);
}

} // namespace game
