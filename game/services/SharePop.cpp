#include "game/services/SharePop.h"

#include "game/services/ServiceHost.h"
#include "game/services/SysUtil.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
constexpr int kOpenEndFrame = 15;
constexpr int kFrameEndFrame = 30;
constexpr std::string_view kCatchPhrase = "狩って、料理して、お店をもりあげよう！";
constexpr std::string_view kGameName = "「ヴァントロキッチン」";
constexpr std::string_view kLandingPath = "/qv-vantoro";
} // namespace

SharePop::SharePop() : BasePop(rt::Clip::ForClass{CLASS_NAME}, std::string(CLASS_NAME)) {
    using dialog_parts::requireClip;
    if (frameCount() >= kFrameEndFrame) {
        onFrame(kOpenEndFrame, [this] { openEnd(); });
        onFrame(kFrameEndFrame, [this] { frameEnd(); });
    } else {
        logError("SharePop() @ fewer than 30 frames");
    }
    haikeiMC = requireClip(*this, "mc_haikei", CLASS_NAME);
    dialogMC = requireClip(*this, "mc_dialog", CLASS_NAME);
    const auto shareButton = requireClip(*dialogMC, "mc_shareButton", CLASS_NAME);
    text_ = dialog_parts::requireText(*dialogMC, "text_share", CLASS_NAME);
    holder_ = requireClip(*dialogMC, "mc_shareImage", CLASS_NAME);
    // The editor's stand-in art makes way for the picture.
    holder_->removeChildren();
    picture_ = std::make_shared<rt::PictureNode>(nullptr, true);
    holder_->addChild(picture_);
    addCloseButton(requireClip(*dialogMC, "mc_closeButton", CLASS_NAME), closeHandler(), 0.9);
    if (!main || !main->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    main->buttonManager->addEventListenerDownUp(shareButton, [this, alive](rt::Event&) {
        if (!alive.expired()) buttonFlg = BUTTON_SHARE;
    });
}

std::string SharePop::shareText() {
    std::string text = std::string(kCatchPhrase) + "\n" + std::string(kGameName);
    const ServiceHost host = ServiceHost::fromRoot();
    if (host.server.isSet()) text += "\nhttps://" + host.server.host() + std::string(kLandingPath);
    return text;
}

void SharePop::popOpen() {
    openCommon();
    const auto picture =
        main && main->bitmapDataMaster ? main->bitmapDataMaster->getGameBmp(std::string(SHARE_PICTURE)) : nullptr;
    picture_->setPicture(picture);
    if (picture) {
        picture_->setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
    } else {
        logError("popOpen() @ no picture \"" + std::string(SHARE_PICTURE) + "\": the text is shared alone");
    }
    shareText_ = shareText();
    text_->setText(shareText_);
}

void SharePop::play_loop() {
    const std::int32_t flg = buttonFlg;
    buttonFlg = 0;
    if (flg == BUTTON_CLOSE) {
        closeCommon();
    } else if (flg == BUTTON_SHARE) {
        SysUtil::openShare(shareText_, picture_->picture());
    }
}

void SharePop::popClose() { closeCommon(); }

void SharePop::remove() {
    // The picture stays in the cache for the next pop.
    if (picture_) picture_->removeFromParent();
    picture_.reset();
    holder_.reset();
    text_.reset();
    BasePop::remove();
    alive_.reset();
}

} // namespace game
