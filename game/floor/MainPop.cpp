#include "game/floor/MainPop.h"

#include "runtime/display/Clip.h"

namespace game {

MainPop::MainPop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    setPosition(0, 0);
    setVisible(true);
}

MainPop::~MainPop() = default;

void MainPop::startInit() {}
void MainPop::play_loop() {}
void MainPop::gameSpeedChange() { magnification = magnification >= 3 ? 1 : magnification + 1; }
void MainPop::popClose() {}
void MainPop::skipSet() {}
void MainPop::timeUp() {}
bool MainPop::guestReturnALL() { return true; }
std::int32_t MainPop::callGuestFlg() const { return 0; }
void MainPop::guestSelectSeat() {}
void MainPop::tutorialGuestSelectSeat() {}
std::string_view MainPop::characterImageSet() { return {}; }
const std::vector<std::int32_t>& MainPop::init(std::int32_t, std::int32_t) { return ary; }
std::int32_t MainPop::CookingItemNo(std::int32_t) const { return 0; }

void MainPop::playerAnim_Loop(bool) {}
void MainPop::nekoAnim_Loop() {}
void MainPop::playerAnimChange(std::string_view) {}
void MainPop::catAnimChange(std::int32_t) {}
void MainPop::nekoAnimChange() {}
void MainPop::characterAnimChange(bool) {}
void MainPop::upgradeShopImage() {}
void MainPop::layerManager() {}

void MainPop::onTapAnim(rt::Event&) { catTapbuttonFlg = 1; }
void MainPop::departSetScenario() {}
void MainPop::homeSetScenario(std::int32_t) {}
void MainPop::homeSetScenarioShort(std::int32_t) {}
void MainPop::daySetScenario() {}
void MainPop::talkSetScenario() {}
void MainPop::tapSetScenario() {}
void MainPop::houtiSetScenario() {}
void MainPop::playerSetScenario() {}
bool MainPop::departPlay_Loop() { return false; }
bool MainPop::homePlay_Loop() { return false; }
bool MainPop::homeShortPlay_Loop() { return false; }
bool MainPop::DayPlay_Loop() { return false; }
bool MainPop::TalkPlay_Loop() { return false; }
bool MainPop::TapPlay_Loop() { return false; }
bool MainPop::houtiPlay_Loop() { return false; }
bool MainPop::S_RandamPlay_Loop() { return false; }
void MainPop::FlgReset() {}
void MainPop::talkSkip() {}
void MainPop::Move() {}

void MainPop::remove() { BasePop::remove(); }

std::int32_t MainPop::sitChairCount(std::int32_t seat) const {
    return seat >= 1 && seat <= Pro::seatsMax ? SITCHAIR_COUNT_ARR[static_cast<std::size_t>(seat)] : 0;
}
std::shared_ptr<GuestMoveMC> MainPop::moveChara(std::int32_t) const { return nullptr; }
std::shared_ptr<GuestSitBaseMC> MainPop::seat(std::int32_t) const { return nullptr; }
std::shared_ptr<coinAnimMC> MainPop::coin(std::int32_t) const { return nullptr; }
std::shared_ptr<coinAnimMC> MainPop::bonusCoin(std::int32_t) const { return nullptr; }
std::shared_ptr<SubFloor> MainPop::subFloorAt(std::int32_t) const { return nullptr; }

} // namespace game
