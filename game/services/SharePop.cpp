/*
 * Builds the share dialog from its library symbol, fills it on each popOpen and acts on the
 * recorded button code in play_loop. The constructor puts an empty picture node in the holder;
 * popOpen then sets the picture and text, and a share tap hands those same two to
 * SysUtil::openShare. popOpen has to come before sharing, since shareText_ is empty until then.
 */
#include "game/services/SharePop.h"

#include "game/services/ServiceHost.h"
#include "game/services/SysUtil.h"
#include "game/shell/BitmapDataMaster.h"
#include "game/shell/DialogParts.h"
#include "game/shell/Main.h"
#include "runtime/display/Clip.h"
#include "runtime/display/PictureNode.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {
constexpr std::string_view kCatchPhrase = "狩って、料理して、お店をもりあげよう！";
constexpr std::string_view kGameName = "「ヴァントロキッチン」";
constexpr std::string_view kLandingPath = "/qv-vantoro";
} // namespace

SharePop::SharePop() : ServicePop(CLASS_NAME) {
    const auto shareButton = part(*dialogMC, "mc_shareButton");
    text_ = dialog_parts::requireText(*dialogMC, "text_share", CLASS_NAME);
    holder_ = part(*dialogMC, "mc_shareImage");
    // The editor's stand-in art makes way for the picture.
    holder_->removeChildren();
    picture_ = std::make_shared<rt::PictureNode>(nullptr, true);
    holder_->addChild(picture_);
    addCloseButton(part(*dialogMC, "mc_closeButton"), closeHandler(), 0.9);
    bindButton(shareButton, BUTTON_SHARE, 1);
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
        // Centres the picture on the holder's origin: a 400 by 300 picture sits at (-200, -150).
        // Dividing by 2.0 keeps the half pixel of an odd size.
        picture_->setPosition(-picture->width() / 2.0, -picture->height() / 2.0);
    } else {
        logError("popOpen() @ no picture \"" + std::string(SHARE_PICTURE) + "\": the text is shared alone");
    }
    shareText_ = shareText();
    text_->setText(shareText_);
}

void SharePop::play_loop() {
    // Taking the code and clearing it first makes one tap act once, not on every later pass.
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
    ServicePop::remove();
}

} // namespace game
