#pragma once
// Makes a clip the game's standard button on top of the click manager: the whole rectangle is
// tappable, the clip shrinks while held, a press within 100 ms of the last accepted one (or of
// the registration) is swallowed with its release, and an accepted release runs the callback
// and then the button's sound. Entries hold their buttons weakly and go with them.
//
// Must be owned by a shared_ptr: the click handlers it hands out hold it weakly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/Event.h"

namespace rt {
class Clip;
class Container;
class Node;
} // namespace rt

namespace game {

class MyClickManager;

class ButtonManager : public std::enable_shared_from_this<ButtonManager> {
public:
    using Callback = std::function<void(rt::Event&)>;
    using ButtonPtr = std::shared_ptr<rt::Container>;

    // What the manager uses of the root: its click manager and its sound front.
    struct Host {
        std::function<MyClickManager*()> clickManager;
        std::function<void(const std::string&)> playSE;
    };
    // The root's managers, looked up at every use (none before the root exists).
    static Host rootHost();

    static constexpr std::int32_t NO_KEY = 99999;

    explicit ButtonManager(Host host = rootHost());
    ButtonManager(const ButtonManager&) = delete;
    ButtonManager& operator=(const ButtonManager&) = delete;

    // Hit area centred on the button's origin.
    void addEventListenerDownUp(const ButtonPtr& targetMC, Callback callBackFunction, double changeScale = 1,
                                std::int32_t setKey = NO_KEY);
    // Origin at the middle of the bottom, top, right or left edge.
    void addEventListenerDownStandard(const ButtonPtr& targetMC, Callback callBackFunction, double changeScale = 1,
                                      std::int32_t setKey = NO_KEY);
    void addEventListenerUpStandard(const ButtonPtr& targetMC, Callback callBackFunction, double changeScale = 1,
                                    std::int32_t setKey = NO_KEY);
    void addEventListenerRightStandard(const ButtonPtr& targetMC, Callback callBackFunction, double changeScale = 1,
                                       std::int32_t setKey = NO_KEY);
    void addEventListenerLeftStandard(const ButtonPtr& targetMC, Callback callBackFunction, double changeScale = 1,
                                      std::int32_t setKey = NO_KEY);

    // None: the standard sound; "": silent (no sound has the empty name).
    void changeSoundEfect(const ButtonPtr& targetMC, std::optional<std::string> seStr = std::nullopt);
    // The standard sound of later registrations.
    void setStandardSeStr(std::string seStr) { standardSe = std::move(seStr); }
    const std::string& standardSeStr() const { return standardSe; }
    // The clip shrinks in place of the button; its current scale becomes the standard scale.
    void setOtherReduction(const ButtonPtr& targetMC, const std::shared_ptr<rt::Node>& reductionMC);
    // Release time minus press time of the last accepted tap, in ms (0 while held or unknown).
    double getTimeSa(const ButtonPtr& targetMC) const;

    void removeEventListenerSingle(const ButtonPtr& targetMC);
    void removeEventListenerAll();

    // The sound the button plays after its callback; none for an unknown button.
    std::optional<std::string> soundOf(const ButtonPtr& targetMC) const;
    // Live registered buttons.
    std::size_t buttonCount() const;

private:
    enum class Anchor { Centre, Bottom, Top, Right, Left };
    struct Entry {
        std::weak_ptr<rt::Container> button;
        std::weak_ptr<rt::Clip> hitArea; // owned by the button
        Callback callback;
        double changeScale = 1;
        double stdScaleX = 1, stdScaleY = 1;
        std::string se;
        double downTime = 0;
        double timeSa = 0;
        double lastDownTime = 0;
        bool cancel = false;
        std::weak_ptr<rt::Node> otherReduction;
    };

    void regist(const ButtonPtr& targetMC, Callback callBackFunction, double changeScale, std::int32_t key,
                Anchor anchor);
    std::shared_ptr<Entry> find(const rt::Node* button) const;
    void pruneDead();
    void restoreScale(Entry& entry) const;
    void onDown(rt::Event& e);
    void onUp(rt::Event& e);
    void onOut(rt::Event& e);

    Host host;
    std::string standardSe = "SE_BUTTON";
    std::vector<std::shared_ptr<Entry>> entries;
};

} // namespace game
