/*
 * Ties the game's C++ classes to names in a clip library, so that the library can go from a name
 * to a class. One function does it all: it takes the library by reference and makes one bind call
 * per class, with the class as template argument and its name as text. It ends by passing the same
 * library to the runtime's text field registration. Nothing is kept here between calls; the result
 * lives in the library. The long include list is there because each class named in a bind call
 * must be declared, so a change to any of those headers rebuilds this file.
 */
#include "game/GameClasses.h"

#include "runtime/library/TextFieldKind.h"
#include "game/ads/AdFailurePop.h"
#include "game/ads/Appjisha.h"
#include "game/ads/DefaultVideoLoading.h"
#include "game/ads/InterAdMC.h"
#include "game/ads/Zengamen.h"
#include "game/battle/BattleAnim.h"
#include "game/battle/BattleHPbar.h"
#include "game/battle/BattlePop.h"
#include "game/battle/BattleResultLose.h"
#include "game/battle/BattleResultWin.h"
#include "game/battle/DamageEffectMC.h"
#include "game/battle/LevelMC.h"
#include "game/battle/LevelUIPop.h"
#include "game/battle/MapIconMC.h"
#include "game/battle/MapPop.h"
#include "game/battle/BattleCutInPop.h"
#include "game/battle/BattleStartPop.h"
#include "game/battle/EnemyList.h"
#include "game/battle/EnemyListPop.h"
#include "game/data/DataIkouPopMc.h"
#include "game/floor/GuestSitBackMC.h"
#include "game/floor/GuestSitCounterMC.h"
#include "game/floor/GuestSitFrontMC.h"
#include "game/floor/MainPop.h"
#include "game/floor/bodyMC.h"
#include "game/book/CookingDetailPop.h"
#include "game/book/DetailALLPop.h"
#include "game/book/IconCookingMC.h"
#include "game/book/IllustratedBookPop.h"
#include "game/book/IllustratedMC.h"
#include "game/book/IngredientDetailsPop.h"
#include "game/book/MainStoryMC.h"
#include "game/book/PicturebooklistPop.h"
#include "game/book/ProgressUi.h"
#include "game/book/SubStoryMC.h"
#include "game/book/cookingContainer.h"
#include "game/book/tabCookingMC.h"
#include "game/book/tabEnemyMC.h"
#include "game/book/tabListMC.h"
#include "game/book/tabMainStoryMC.h"
#include "game/book/tabSubStoryMC.h"
#include "game/business/ConfirmWorkPop.h"
#include "game/business/CookingListMC.h"
#include "game/floor/coinAnimMC.h"
#include "game/hud/HeartAnimMC.h"
#include "game/floor/headMC.h"
#include "game/hud/Footer.h"
#include "game/hud/Header.h"
#include "game/hud/HomeButtonAllMC.h"
#include "game/menu/MenuPop.h"
#include "game/menu/MenuTutorialPop.h"
#include "game/ranking/rankingDataMC.h"
#include "game/scenes/BattleScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/ReplayScene.h"
#include "game/scenes/TitleScene.h"
#include "game/story/ConversationWindow.h"
#include "game/facility/FloorUnlockMC.h"
#include "game/facility/HouchiBonusPop.h"
#include "game/story/EndingReviewPop.h"
#include "game/story/EndingTankPop.h"
#include "game/story/LogPop.h"
#include "game/story/ReplayTyudanPop.h"
#include "game/business/MainResultPop.h"
#include "game/services/LineAtPop.h"
#include "game/hud/MainUIPop.h"
#include "game/menu/MenuPop.h"
#include "game/floor/NekoAnimAll.h"
#include "game/book/NewFoodPop.h"
#include "game/opening/OpeningPop.h"
#include "game/facility/ReFacilityPop.h"
#include "game/profile/PersonDetailPop.h"
#include "game/profile/ProfilePop.h"
#include "game/ranking/RankingPop.h"
#include "game/opening/ScenarioTitleAnimPop.h"
#include "game/services/ReviewPop.h"
#include "game/services/SharePop.h"
#include "game/story/TalkStandingCharaPop.h"
#include "game/debug/TestDataPop.h"
#include "game/debug/TestSelectListMC.h"
#include "game/debug/TestSelectPop.h"
#include "game/opening/TutorialPop.h"
#include "game/opening/TyudanPop.h"
#include "game/facility/ShopUpdateAnimMC.h"
#include "game/facility/UpdateCheckPop.h"
#include "game/facility/UpdateResultPop.h"
#include "game/facility/WorkSkipPop.h"
#include "game/floor/SubFloor.h"
#include "game/floor/VipFloor.h"
#include "game/story/MainCutInPop.h"
#include "game/story/カットイン営業開始_298.h"
#include "game/story/猫紙吹雪アニメーション_560.h"
#include "game/shell/ConnectingPop.h"
#include "game/shell/EffectMC.h"
#include "game/shell/ErrorPop.h"
#include "game/shell/Loading.h"
#include "game/sound/SoundBgmSlider.h"
#include "game/sound/SoundSeSlider.h"
#include "runtime/library/ClipLibrary.h"

namespace game {

// To add a class, include its header above and add one bind line here. There is no branch and no
// return value: each call makes every binding in turn and reports nothing to the caller. Class
// names need no prefix because the function sits inside namespace game, while the library type and
// the text field call come from rt.
void bindGameClasses(rt::ClipLibrary& library) {
    // The type and the text are two separate arguments, and the compiler checks only the type. If
    // Loading were renamed, the template argument would stop compiling until changed, but the
    // string would go on saying "Loading" unless it is edited too.
    library.bind<Loading>("Loading");
    library.bind<TitleScene>("TitleScene");
    library.bind<MainScene>("MainScene");
    library.bind<BattleScene>("BattleScene");
    library.bind<ReplayScene>("ReplayScene");
    library.bind<MapPop>("MapPop");
    library.bind<MapIconMC>("MapIconMC");
    library.bind<BattlePop>("BattlePop");
    library.bind<BattleAnim>("BattleAnim");
    library.bind<BattleHPbar>("BattleHPbar");
    library.bind<DamageEffectMC>("DamageEffectMC");
    library.bind<LevelMC>("LevelMC");
    library.bind<LevelUIPop>("LevelUIPop");
    library.bind<BattleResultWin>("BattleResultWin");
    library.bind<BattleResultLose>("BattleResultLose");
    // EnemyList and EnemyListPop are different classes with nearly the same name. Swapping their
    // strings would still compile and would tie each name to the other class, so compare both
    // halves of a line when editing.
    library.bind<EnemyList>("EnemyList");
    library.bind<EnemyListPop>("EnemyListPop");
    library.bind<BattleStartPop>("BattleStartPop");
    library.bind<BattleCutInPop>("BattleCutInPop");
    // The two sliders are bound as separate types from separate headers, not as one class under
    // two names. Every type and every name in this list occurs once, so no line counts on
    // replacing an earlier one.
    library.bind<SoundBgmSlider>("SoundBgmSlider");
    library.bind<SoundSeSlider>("SoundSeSlider");
    library.bind<ErrorPop>("ErrorPop");
    library.bind<ConnectingPop>("ConnectingPop");
    library.bind<EffectMC>("EffectMC");
    // This name ends in "Mc", unlike the neighbours that end in "MC". The string copies the
    // class's exact spelling.
    library.bind<DataIkouPopMc>("DataIkouPopMc");
    library.bind<MainPop>("MainPop");
    library.bind<SubFloor>("SubFloor");
    library.bind<VipFloor>("VipFloor");
    library.bind<AdFailurePop>("AdFailurePop");
    library.bind<InterAdMC>("InterAdMC");
    library.bind<Zengamen>("Zengamen");
    library.bind<DefaultVideoLoading>("DefaultVideoLoading");
    library.bind<Appjisha>("Appjisha");
    library.bind<ConfirmWorkPop>("ConfirmWorkPop");
    library.bind<CookingListMC>("CookingListMC");
    library.bind<MainResultPop>("MainResultPop");
    library.bind<NewFoodPop>("NewFoodPop");
    library.bind<ReviewPop>("ReviewPop");
    library.bind<ReFacilityPop>("ReFacilityPop");
    library.bind<FloorUnlockMC>("FloorUnlockMC");
    library.bind<UpdateCheckPop>("UpdateCheckPop");
    library.bind<ShopUpdateAnimMC>("ShopUpdateAnimMC");
    library.bind<UpdateResultPop>("UpdateResultPop");
    library.bind<WorkSkipPop>("WorkSkipPop");
    library.bind<HouchiBonusPop>("HouchiBonusPop");
    library.bind<MenuPop>("MenuPop");
    library.bind<MenuTutorialPop>("MenuTutorialPop");
    library.bind<SharePop>("SharePop");
    library.bind<LineAtPop>("LineAtPop");
    library.bind<RankingPop>("RankingPop");
    // The lower-case first letter belongs to the class name and is repeated in the string. The
    // same goes for cookingContainer, the tab classes, headMC, bodyMC and coinAnimMC further down,
    // so don't capitalise them to match the rest.
    library.bind<rankingDataMC>("rankingDataMC");
    library.bind<ProfilePop>("ProfilePop");
    library.bind<PersonDetailPop>("PersonDetailPop");
    library.bind<PicturebooklistPop>("PicturebooklistPop");
    library.bind<CookingDetailPop>("CookingDetailPop");
    library.bind<IllustratedBookPop>("IllustratedBookPop");
    library.bind<IngredientDetailsPop>("IngredientDetailsPop");
    library.bind<DetailALLPop>("DetailALLPop");
    library.bind<IconCookingMC>("IconCookingMC");
    library.bind<IllustratedMC>("IllustratedMC");
    library.bind<MainStoryMC>("MainStoryMC");
    library.bind<ProgressUi>("ProgressUi");
    library.bind<SubStoryMC>("SubStoryMC");
    library.bind<cookingContainer>("cookingContainer");
    library.bind<tabCookingMC>("tabCookingMC");
    library.bind<tabEnemyMC>("tabEnemyMC");
    library.bind<tabListMC>("tabListMC");
    library.bind<tabMainStoryMC>("tabMainStoryMC");
    library.bind<tabSubStoryMC>("tabSubStoryMC");
    library.bind<ConversationWindow>("ConversationWindow");
    library.bind<TalkStandingCharaPop>("TalkStandingCharaPop");
    library.bind<LogPop>("LogPop");
    library.bind<OpeningPop>("OpeningPop");
    library.bind<TutorialPop>("TutorialPop");
    library.bind<TyudanPop>("TyudanPop");
    library.bind<ScenarioTitleAnimPop>("ScenarioTitleAnimPop");
    library.bind<EndingTankPop>("EndingTankPop");
    library.bind<EndingReviewPop>("EndingReviewPop");
    library.bind<ReplayTyudanPop>("ReplayTyudanPop");
    library.bind<TestDataPop>("TestDataPop");
    library.bind<TestSelectPop>("TestSelectPop");
    library.bind<TestSelectListMC>("TestSelectListMC");
    library.bind<Header>("Header");
    library.bind<Footer>("Footer");
    library.bind<HomeButtonAllMC>("HomeButtonAllMC");
    library.bind<MainUIPop>("MainUIPop");
    library.bind<MainCutInPop>("MainCutInPop");
    // Here and on the next line the name comes from the class's own CLASS_NAME constant instead of
    // a literal, so changing the constant changes the binding with it. The std::string built
    // around it is a temporary that lives until the bind call has finished.
    library.bind<カットイン営業開始_298>(std::string(カットイン営業開始_298::CLASS_NAME));
    // These two identifiers are written in Japanese, as are their header names, so the source has
    // to be saved in an encoding the compiler reads correctly. Re-encoding the file could break
    // both the includes and the type names.
    library.bind<猫紙吹雪アニメーション_560>(std::string(猫紙吹雪アニメーション_560::CLASS_NAME));
    library.bind<NekoAnimAll>("NekoAnimAll");
    // The three GuestSit classes differ only in the middle of their names (Back, Counter, Front),
    // so take care that type and string agree.
    library.bind<GuestSitBackMC>("GuestSitBackMC");
    library.bind<GuestSitCounterMC>("GuestSitCounterMC");
    library.bind<GuestSitFrontMC>("GuestSitFrontMC");
    library.bind<headMC>("headMC");
    library.bind<bodyMC>("bodyMC");
    library.bind<coinAnimMC>("coinAnimMC");
    library.bind<HeartAnimMC>("HeartAnimMC");
    // Unlike the lines above, this is a free function of the runtime, and it names no game class.
    // It receives the same library, so a caller of bindGameClasses() gets the text field
    // registration without a call of its own.
    rt::registerTextFieldKind(library);
}

} // namespace game
