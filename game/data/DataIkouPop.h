#pragma once
// The pop-up that moves a save to another device. On the old device it issues a save key and
// an id, shows them with copy buttons and can cancel them; on the new device it takes key and
// id, typed or pasted, imports the save and then asks for a restart. One object for the whole
// run, attached directly to the root on top of everything. The scene controller shows it after
// every scene change while a key is issued or an import waits for the restart.
//
// The key and the id are secrets: nothing here logs them.
#include <memory>
#include <string>
#include <string_view>

#include "game/data/DataIkouPopMc.h"
#include "game/shell/BaseMovieClipClass.h"
#include "game/shell/IFDisposable.h"

namespace game {

class BaseSharedObject;
class MyClickManager;

class DataIkouPop : public BaseMovieClipClass, public IFDisposable {
public:
    static constexpr std::string_view CLASS_NAME = "DataIkouPop";

    // Makes the pop-up at its first use, then shows it on top of the root.
    static void show();
    // Closes it when it is shown.
    static void close();
    static bool isShown();
    // The pop-up made by the first show(), or none.
    static std::shared_ptr<DataIkouPop> getInstance();
    // Tests only: closes the pop-up and forgets it, so the next show() makes a new one.
    static void resetInstance();

    // Not for direct use: show() makes the one pop-up.
    DataIkouPop();
    ~DataIkouPop() override;
    DataIkouPop(const DataIkouPop&) = delete;
    DataIkouPop& operator=(const DataIkouPop&) = delete;

    // Forgets the class-wide instance; the clip stays where it is.
    void dispose() override;
    // The send's result.
    void send_res(int ok, const std::string& savekey, const std::string& rand_id);

    const std::shared_ptr<DataIkouPopMc>& mc() const { return popMc; }

private:
    struct Parts;

    void showPop();
    void closePop();
    void registerButtons();
    void hideAll();
    void centre(rt::Node& panel) const;
    void showIssued(const std::string& savekey, const std::string& rand_id);
    void showSendPanel();

    void onOkuru();
    void onTorikomu();
    void onSend();
    void onCopy(const char* storeKey, const std::shared_ptr<rt::Clip>& notice);
    void onCan();
    void onContact();
    void onPaste(const std::shared_ptr<rt::TextField>& field);
    void onJusin();
    void can_res(int ok);
    void get_res(int ok);

    static BaseSharedObject* store();
    static MyClickManager* clickManager();
    static std::string stored(std::string_view key);

    std::shared_ptr<DataIkouPopMc> popMc;
    std::unique_ptr<Parts> parts;
    bool showFlg = false;
};

} // namespace game
