/*
 * Runs the wall clip from dressing to removal. The setup step finds the named children, fits them
 * to the display, builds the loader and leaves the clip parked off screen on the root; starting
 * brings it to the origin and starts the loader. The loader reports back through two callbacks
 * that record the outcome in stat_, which decides whether the next opening shows the loading
 * animation. Closing only parks the clip and stops the loader, while removal detaches it for good.
 */
#include "game/ads/Appjisha.h"

#include <algorithm>
#include <stdexcept>

#include "game/shell/Main.h"
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureNode.h"

namespace game {
namespace {
constexpr double PARKED = -3000;
// The wall's height stops this far below the stage's.
constexpr double MAX_EXTRA_HEIGHT = 160;

// Throws on a missing child, so setup fails before it has registered a listener or built the
// loader.
template <class T>
std::shared_ptr<T> need(const rt::Container& clip, std::string_view name) {
    auto found = clip.child<T>(name);
    if (!found) throw std::runtime_error("Appjisha: no child \"" + std::string(name) + "\"");
    return found;
}

std::shared_ptr<rt::PictureNode> pictureNode(std::shared_ptr<rt::Picture> picture) {
    auto node = rt::make<rt::PictureNode>(std::move(picture), true);
    node->pixelSnapping = true;
    return node;
}
} // namespace

Appjisha::Appjisha() : OwnAdClip(CLASS_NAME, "Appjisha") {}

Appjisha::~Appjisha() = default;

void Appjisha::setup(rt::Container& root, int /*mode*/, std::shared_ptr<rt::Picture> haikei,
                     std::shared_ptr<rt::Picture> closeButton, std::shared_ptr<rt::Picture> title, OwnAdHost host,
                     std::string language) {
    root_ = &root;
    language_ = std::move(language);
    mcHaikei_ = need<rt::Container>(*this, "mc_haikei");
    mcBlackCover_ = need<rt::Node>(*this, "mc_blackCover");
    mcMoji_ = need<rt::Container>(*this, "mc_moji");
    mcIn_ = need<rt::Node>(*this, "mc_in");
    buttonClose_ = need<rt::Container>(*this, "button_close");
    animLoading_ = need<rt::Clip>(*this, "anim_loading");

    if (haikei) {
        auto node = pictureNode(haikei);
        // Centres the picture on mcHaikei_'s origin: one of 800 by 1400 goes to (-400, -700).
        node->setPosition(-haikei->width() / 2.0, -haikei->height() / 2.0);
        mcHaikei_->addChild(node);
    }
    if (closeButton) buttonClose_->addChild(pictureNode(std::move(closeButton)));
    if (title) mcMoji_->addChild(pictureNode(std::move(title)));

    own_ad::DisplaySize display = own_ad::displaySize(host);
    // With a stage height of 1120, a display 1400 high is cut to 1280, which makes dy 80. The
    // close button then moves up by 80 and out to the right by dx; the title and inner area move
    // up and to the left.
    display.height = std::min(display.height, Main::stageHeight + MAX_EXTRA_HEIGHT);
    const double dx = (display.width - Main::stageWidth) / 2;
    const double dy = (display.height - Main::stageHeight) / 2;
    buttonClose_->setPosition(buttonClose_->x() + dx, buttonClose_->y() - dy);
    mcMoji_->setPosition(mcMoji_->x() - dx, mcMoji_->y() - dy);
    mcIn_->setPosition(mcIn_->x() - dx, mcIn_->y() - dy);
    mcIn_->setWidth(display.width - 20);
    mcIn_->setHeight(display.height - 120);
    mcHaikei_->setY(Main::stageHeight / 2.0);
    mcBlackCover_->setY(Main::stageHeight / 2.0);
    // Reads the position and height just given to mcIn_, so it has to follow them.
    animLoading_->setY(mcIn_->y() + mcIn_->height() / 2);

    AdAppJisha::Clip clip;
    clip.complete = [this] { _complete(); };
    clip.error = [this] { _error(); };
    adAppJisha_ = std::make_unique<AdAppJisha>(std::move(clip), std::move(host), static_cast<int>(display.width),
                                               static_cast<int>(display.height));
    useLoader(*adAppJisha_);
    closeListener_ = buttonClose_->addListener(rt::EventType::PointerUp, [this](rt::Event&) { onClose(); });
    setPosition(PARKED, PARKED);
    root.addChild(self());
    // An opened clip sits at (0, 0), so mcIn_'s own coordinates serve as root coordinates,
    // whatever the parked position; only the root's y is added.
    adAppJisha_->_set(mcIn_->x(), mcIn_->y() + root.y(), mcIn_->width(), mcIn_->height());
    animLoading_->stop();
}

void Appjisha::_start() {
    if (!adAppJisha_) throw std::logic_error("Appjisha: started before setup");
    if (rt::Container* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
    setPosition(0, 0);
    if (stat_ != STAT_SUCCESS) {
        animLoading_->setVisible(true);
        animLoading_->play();
    }
    adAppJisha_->_start();
}

// Leaves stat_ and the root's child list alone, so _start can open the wall again. The callback
// comes last, when the clip is already out of view.
void Appjisha::call_stop(int flg) {
    setPosition(PARKED, PARKED);
    adAppJisha_->_stop();
    if (stopCallback_) stopCallback_(flg);
}

void Appjisha::_remove() {
    if (closeListener_ && buttonClose_) buttonClose_->removeListener(closeListener_);
    closeListener_ = 0;
    if (rt::Container* p = parent(); p && p == root_) p->removeChild(this);
    if (adAppJisha_) adAppJisha_->_stop();
    dropCallbacks();
}

void Appjisha::_complete() {
    animLoading_->setVisible(false);
    animLoading_->stop();
    stat_ = STAT_SUCCESS;
    setPosition(0, 0);
    if (completeCallback_) completeCallback_();
}

// Leaves position and animation as they are; with stat_ no longer a success, the next _start plays
// the animation again.
void Appjisha::_error() {
    stat_ = STAT_FAILURE;
    if (failedCallback_) failedCallback_();
}

void Appjisha::onClose() { call_stop(0); }

} // namespace game
