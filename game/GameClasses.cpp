#include "game/GameClasses.h"

#include "runtime/library/TextFieldKind.h"
#include "game/data/DataIkouPopMc.h"
#include "game/floor/GuestSitBackMC.h"
#include "game/floor/GuestSitCounterMC.h"
#include "game/floor/GuestSitFrontMC.h"
#include "game/floor/MainPop.h"
#include "game/floor/bodyMC.h"
#include "game/floor/coinAnimMC.h"
#include "game/floor/headMC.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/scenes/TitleScene.h"
#include "game/standin/SubFloor.h"
#include "game/standin/VipFloor.h"
#include "game/shell/ConnectingPop.h"
#include "game/shell/EffectMC.h"
#include "game/shell/ErrorPop.h"
#include "game/shell/Loading.h"
#include "game/sound/SoundBgmSlider.h"
#include "game/sound/SoundSeSlider.h"
#include "runtime/library/ClipLibrary.h"

namespace game {

void bindGameClasses(rt::ClipLibrary& library) {
    library.bind<Loading>("Loading");
    library.bind<TitleScene>("TitleScene");
    library.bind<MainScene>("MainScene");
    library.bind<BattleScene>("BattleScene");
    library.bind<ReplayScene>("ReplayScene");
    library.bind<SoundBgmSlider>("SoundBgmSlider");
    library.bind<SoundSeSlider>("SoundSeSlider");
    library.bind<ErrorPop>("ErrorPop");
    library.bind<ConnectingPop>("ConnectingPop");
    library.bind<EffectMC>("EffectMC");
    library.bind<DataIkouPopMc>("DataIkouPopMc");
    library.bind<MainPop>("MainPop");
    library.bind<SubFloor>("SubFloor");
    library.bind<VipFloor>("VipFloor");
    library.bind<GuestSitBackMC>("GuestSitBackMC");
    library.bind<GuestSitCounterMC>("GuestSitCounterMC");
    library.bind<GuestSitFrontMC>("GuestSitFrontMC");
    library.bind<headMC>("headMC");
    library.bind<bodyMC>("bodyMC");
    library.bind<coinAnimMC>("coinAnimMC");
    rt::registerTextFieldKind(library);
}

} // namespace game
