/*
 * Runs the save-transfer pop-up as a set of panels in one clip, of which the button handlers show
 * one at a time. A press leads to an on... handler, which raises the busy indicator and hands a
 * request to the store; the answer comes back through send_res, can_res or get_res, which lower
 * the indicator and pick the next panel or a failure mark. The stored "dataikou" flag links one
 * showing to the next: while it is 1, showPop goes straight to the issued key and id. Store and
 * click manager belong to the root, are looked up at each use and may be absent.
 */
#include "game/data/DataIkouPop.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "game/data/BaseSharedObject.h"
#include "game/shell/Main.h"
#include "game/shell/MyClickManager.h"
#include "game/services/SysUtil.h"
#include "game/util/Str.h"
#include "runtime/Runtime.h"
#include "runtime/system/Clipboard.h"
#include "runtime/system/Numbers.h"
#include "runtime/system/TextUtil.h"

namespace game {

namespace {

// The slot is a strong reference and keeps the pop-up alive while it is closed, so the panels keep
// their state between showings.
std::shared_ptr<DataIkouPop>& instanceSlot() {
    static std::shared_ptr<DataIkouPop> instance;
    return instance;
}

// Both lengths count UTF-16 units and apply to the trimmed input in onJusin.
constexpr std::size_t kKeyLength = 8;
constexpr std::size_t kIdLength = 4;

} // namespace

// The children the code works with, found once.
struct DataIkouPop::Parts {
    // Each part is looked up inside its own panel, because names such as closeBtn, ng_mc and
    // savekey_txt occur in more than one. The clip must have its panels before this runs, which is
    // why popMc is initialised ahead of parts.
    explicit Parts(DataIkouPopMc& mc) {
        using P = DataIkouPopMc;
        okuruBtn = P::part(*mc.top_in, "okuruBtn");
        torikomuBtn = P::part(*mc.top_in, "torikomuBtn");
        topCloseBtn = P::part(*mc.top_in, "closeBtn");

        sendBtn = P::part(*mc.sousin_in, "sendBtn");
        sendNg = P::part(*mc.sousin_in, "ng_mc");
        sendCloseBtn = P::part(*mc.sousin_in, "closeBtn");

        const auto sendOk = P::part(*mc.sousin2_in, "send_ok_mc");
        issuedKey = P::textPart(*sendOk, "savekey_txt");
        issuedId = P::textPart(*sendOk, "rand_id_txt");
        copyBtn = P::part(*sendOk, "copyBtn");
        copyBtn2 = P::part(*sendOk, "copyBtn2");
        copyMC = P::part(*sendOk, "copyMC");
        copyMC2 = P::part(*sendOk, "copyMC2");
        canBtn = P::part(*mc.sousin2_in, "canBtn");
        issuedNg = P::part(*mc.sousin2_in, "ng_mc");
        contactButton = P::part(*mc.sousin2_in, "contactButton");

        const auto input = P::part(*mc.jusin_in, "input_mc");
        inputKey = P::textPart(*input, "savekey_txt");
        inputId = P::textPart(*input, "rand_id_txt");
        haritukeBtn = P::part(*input, "haritukeBtn");
        haritukeBtn2 = P::part(*input, "haritukeBtn2");
        jusinBtn = P::part(*mc.jusin_in, "jusinBtn");
        jusinNg = P::part(*mc.jusin_in, "ng_mc");
        keyNg = P::part(*mc.jusin_in, "ng_mc2");
        idNg = P::part(*mc.jusin_in, "ng_mc3");
        jusinCloseBtn = P::part(*mc.jusin_in, "closeBtn");
    }

    std::shared_ptr<rt::Clip> okuruBtn, torikomuBtn, topCloseBtn;
    std::shared_ptr<rt::Clip> sendBtn, sendNg, sendCloseBtn;
    std::shared_ptr<rt::TextField> issuedKey, issuedId;
    std::shared_ptr<rt::Clip> copyBtn, copyBtn2, copyMC, copyMC2, canBtn, issuedNg, contactButton;
    std::shared_ptr<rt::TextField> inputKey, inputId;
    std::shared_ptr<rt::Clip> haritukeBtn, haritukeBtn2, jusinBtn, jusinNg, keyNg, idNg, jusinCloseBtn;
};

// ---- class operations -------------------------------------------------------------------

void DataIkouPop::show() {
    auto& instance = instanceSlot();
    if (!instance) instance = rt::make<DataIkouPop>();
    // Kept alive through the call: a handler may reset the slot.
    const std::shared_ptr<DataIkouPop> pop = instance;
    pop->showPop();
}

// The local copy keeps the object alive through closePop even if the slot is emptied meanwhile.
// Without an instance, or with a hidden one, nothing happens.
void DataIkouPop::close() {
    if (const std::shared_ptr<DataIkouPop> pop = instanceSlot(); pop && pop->showFlg) pop->closePop();
}

bool DataIkouPop::isShown() {
    const auto& instance = instanceSlot();
    return instance && instance->showFlg;
}

std::shared_ptr<DataIkouPop> DataIkouPop::getInstance() { return instanceSlot(); }

// The slot is emptied before closing, so code that runs during the close already finds no
// instance; the local pointer holds the object until the end.
void DataIkouPop::resetInstance() {
    const std::shared_ptr<DataIkouPop> pop = std::exchange(instanceSlot(), nullptr);
    if (pop) pop->closePop();
}

// ---- making -----------------------------------------------------------------------------

DataIkouPop::DataIkouPop()
    : BaseMovieClipClass(std::string(CLASS_NAME)), popMc(rt::make<DataIkouPopMc>()),
      parts(std::make_unique<Parts>(*popMc)) {
    popMc->embeddedFonts->setVisible(false);
    // Without a root, the fixed stage size stands in for the display size.
    const Main* root = Main::getInstance();
    const double width = root ? root->displayWidth : Main::stageWidth;
    const double height = root ? root->displayHeight : Main::stageHeight;
    popMc->tushinchu->setPosition(width / 2, height / 2);
    // The indicator takes every press while it shows, so nothing beneath it can be pressed.
    popMc->tushinchu->setChildrenInputEnabled(false);
}

DataIkouPop::~DataIkouPop() = default;

// Clears the slot only when it holds this very object, so an old instance cannot drop a newer one.
// The reset may release the last reference, so no member is touched after it.
void DataIkouPop::dispose() {
    if (instanceSlot().get() == this) instanceSlot().reset();
}

// ---- showing and closing ----------------------------------------------------------------

void DataIkouPop::showPop() {
    // A clip that still has a parent is taken off and added again, which puts it on top of
    // whatever was added since. Its listeners are still registered then; only a clip without a
    // parent gets them, or each handler would be added twice.
    if (popMc->parent()) {
        popMc->removeFromParent();
    } else {
        registerButtons();
    }
    showFlg = true;
    if (Main* root = Main::getInstance()) {
        root->addChild(popMc);
    } else {
        logWarning("show() @ no root to attach to");
    }

    const BaseSharedObject* so = store();
    // After an import the restart notice stays whatever happens.
    if (so && so->torikomiSaikidou) return;
    // The panels keep their visibility from the last showing, so all are cleared before one is
    // chosen.
    hideAll();
    // The flag is set to 1 by a successful send and back to 0 by a cancel or a new send. While it
    // is 1, the key and id come from the store, so they can be shown without a new request.
    if (so && so->get("dataikou").toInt() == 1) {
        showIssued(stored("savekey"), stored("rand_id"));
        parts->canBtn->setVisible(true);
        logInfo("show() @ 発行済みのキーとIDを表示する");
        return;
    }
    centre(*popMc->top_in);
    popMc->top_in->setVisible(true);
}

// Detaching the clip and removing its listeners belong together: showPop takes a missing parent as
// the sign that the buttons must be registered again.
void DataIkouPop::closePop() {
    popMc->removeFromParent();
    showFlg = false;
    if (MyClickManager* clicks = clickManager()) clicks->removeEventListenerAll(popMc);
}

// To be called only while the clip has no parent. Without a click manager the pop-up still
// appears, but its buttons do nothing.
void DataIkouPop::registerButtons() {
    MyClickManager* clicks = clickManager();
    if (!clicks) {
        logWarning("show() @ no click manager: the buttons take no presses");
        return;
    }
    // The click manager stores these handlers, so they hold the pop-up weakly and do not keep it
    // alive. lock() then gives a strong pointer for the length of one press, so a handler that
    // empties the slot does not destroy the object it runs on.
    const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(self());
    const auto on = [&](const std::shared_ptr<rt::Clip>& button, std::function<void(DataIkouPop&)> action) {
        clicks->addEventListener(button, [weak, action = std::move(action)](rt::Event&) {
            if (const auto pop = weak.lock()) action(*pop);
        });
    };
    const Parts& p = *parts;
    for (const auto& closeBtn : {p.topCloseBtn, p.sendCloseBtn, p.jusinCloseBtn}) {
        on(closeBtn, [](DataIkouPop& pop) { pop.closePop(); });
    }
    on(p.okuruBtn, [](DataIkouPop& pop) { pop.onOkuru(); });
    on(p.torikomuBtn, [](DataIkouPop& pop) { pop.onTorikomu(); });
    on(p.sendBtn, [](DataIkouPop& pop) { pop.onSend(); });
    on(p.canBtn, [](DataIkouPop& pop) { pop.onCan(); });
    on(p.jusinBtn, [](DataIkouPop& pop) { pop.onJusin(); });
    // The two copy buttons differ only in the store key they read and the notice clip they play,
    // the two paste buttons only in the field they fill.
    on(p.copyBtn, [](DataIkouPop& pop) { pop.onCopy("savekey", pop.parts->copyMC); });
    on(p.haritukeBtn, [](DataIkouPop& pop) { pop.onPaste(pop.parts->inputKey); });
    on(p.copyBtn2, [](DataIkouPop& pop) { pop.onCopy("rand_id", pop.parts->copyMC2); });
    on(p.haritukeBtn2, [](DataIkouPop& pop) { pop.onPaste(pop.parts->inputId); });
    on(p.contactButton, [](DataIkouPop& pop) { pop.onContact(); });
}

// The busy indicator is in the list too, so this also ends the blocking of presses after a request
// has been answered.
void DataIkouPop::hideAll() {
    for (const auto& panel : {popMc->top_in, popMc->sousin_in, popMc->sousin2_in, popMc->jusin_in, popMc->jusin2_in,
                              popMc->tushinchu}) {
        panel->setVisible(false);
    }
}

// Positions are cut to whole numbers: a panel 300 wide on a display 640 wide goes to x = 320 - 150
// = 170. The size is measured at each call, so a changed display size counts from the next showing
// on.
void DataIkouPop::centre(rt::Node& panel) const {
    const Main* root = Main::getInstance();
    const double width = root ? root->displayWidth : Main::stageWidth;
    const double height = root ? root->displayHeight : Main::stageHeight;
    panel.setPosition(rt::toInt32(width / 2 - panel.width() / 2), rt::toInt32(height / 2 - panel.height() / 2));
}

// Shows this panel without hiding the others; callers run hideAll first. The failure mark is
// cleared because an earlier cancel may have left it on.
void DataIkouPop::showIssued(const std::string& savekey, const std::string& rand_id) {
    centre(*popMc->sousin2_in);
    popMc->sousin2_in->setVisible(true);
    parts->issuedKey->setText(savekey);
    parts->issuedId->setText(rand_id);
    parts->issuedNg->setVisible(false);
}

// Like showIssued, relies on the caller having hidden the other panels.
void DataIkouPop::showSendPanel() {
    centre(*popMc->sousin_in);
    popMc->sousin_in->setVisible(true);
    parts->sendNg->setVisible(false);
}

// ---- buttons ----------------------------------------------------------------------------

void DataIkouPop::onOkuru() {
    hideAll();
    showSendPanel();
    parts->sendBtn->setVisible(true);
}

// Starts each import from a blank form: marks and texts left by an earlier attempt are cleared.
void DataIkouPop::onTorikomu() {
    hideAll();
    centre(*popMc->jusin_in);
    popMc->jusin_in->setVisible(true);
    for (const auto& mark : {parts->jusinNg, parts->keyNg, parts->idNg}) mark->setVisible(false);
    parts->inputKey->setText("");
    parts->inputId->setText("");
}

// The indicator goes up before anything else, so a second press cannot start another send while
// this one is out. It comes down again in send_res, which must therefore be reached on every path,
// the one without a store included.
void DataIkouPop::onSend() {
    popMc->tushinchu->setVisible(true);
    parts->sendNg->setVisible(false);
    logInfo("sendBtn @ キーの発行を始める");
    BaseSharedObject* so = store();
    if (!so) {
        logError("sendBtn @ no store");
        send_res(0, "", "");
        return;
    }
    // Stored before the upload, so the device that imports this save does not open the
    // pop-up after its restart.
    so->set("dataikou", Value(0));
    so->set("savekey", Value(""));
    so->set("rand_id", Value(""));
    so->flush();
    // The answer may come after the pop-up is gone; the weak pointer then turns it into nothing.
    const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(self());
    so->sendSaveData([weak](int ok, const std::string& savekey, const std::string& randId) {
        if (const auto pop = weak.lock()) pop->send_res(ok, savekey, randId);
    });
}

// Copies the stored value, not the text of the field on the panel. storeKey names the entry,
// "savekey" or "rand_id".
void DataIkouPop::onCopy(const char* storeKey, const std::shared_ptr<rt::Clip>& notice) {
    auto* clipboard = rt::Runtime::current().findService<rt::Clipboard>();
    if (!clipboard) {
        logWarning("copyBtn @ no clipboard");
    } else if (!clipboard->set(stored(storeKey))) {
        logWarning("copyBtn @ the clipboard took nothing");
    }
    notice->playFrom(2);
}

// Sends the stored key and id back to withdraw them. The store is left unchanged until can_res
// gets a 1, so a failed cancel loses nothing and can be tried again.
void DataIkouPop::onCan() {
    popMc->tushinchu->setVisible(true);
    BaseSharedObject* so = store();
    if (!so) {
        logError("canBtn @ no store");
        can_res(0);
        return;
    }
    const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(self());
    so->sendSaveCan(stored("savekey"), stored("rand_id"), [weak](int ok) {
        if (const auto pop = weak.lock()) pop->can_res(ok);
    });
}

void DataIkouPop::onContact() {
    // The opener's programming error must not end the program.
    try {
        SysUtil::openContact();
    } catch (const std::exception& e) {
        logError(std::string("contactButton @ ") + e.what());
    }
}

// Replaces the whole content of the field and does not check it; onJusin does that. Without a
// clipboard the field ends up empty.
void DataIkouPop::onPaste(const std::shared_ptr<rt::TextField>& field) {
    auto* clipboard = rt::Runtime::current().findService<rt::Clipboard>();
    if (!clipboard) logWarning("haritukeBtn @ no clipboard");
    field->setText(clipboard ? clipboard->get() : std::string());
}

// Checks in two stages, and each field has its own mark, so both can be flagged by one press. The
// first stage catches empty fields; the second trims and then counts. Three spaces pass the first
// stage but trim to length 0 and fail the second, while a key of 8 characters pasted with a space
// at each end passes.
void DataIkouPop::onJusin() {
    Parts& p = *parts;
    p.keyNg->setVisible(false);
    p.idNg->setVisible(false);
    const std::string keyText = p.inputKey->text();
    const std::string idText = p.inputId->text();
    if (keyText.empty()) p.keyNg->setVisible(true);
    if (idText.empty()) p.idNg->setVisible(true);
    if (keyText.empty() || idText.empty()) return;

    const std::string key = Str::trim(keyText);
    const std::string id = Str::trim(idText);
    const bool keyOk = rt::utf16Length(key) == kKeyLength;
    const bool idOk = rt::utf16Length(id) == kIdLength;
    p.keyNg->setVisible(!keyOk);
    p.idNg->setVisible(!idOk);
    if (!keyOk || !idOk) return;

    // The mark of an earlier failed import goes only now, when a new request is really about to
    // start.
    p.jusinNg->setVisible(false);
    popMc->tushinchu->setVisible(true);
    BaseSharedObject* so = store();
    if (!so) {
        logError("jusinBtn @ no store");
        get_res(0);
        return;
    }
    const std::weak_ptr<DataIkouPop> weak = std::static_pointer_cast<DataIkouPop>(self());
    // The trimmed key and id are sent, not the text as typed.
    so->getSaveData(key, id, [weak](int ok) {
        if (const auto pop = weak.lock()) pop->get_res(ok);
    });
}

// ---- results ----------------------------------------------------------------------------

void DataIkouPop::send_res(int ok, const std::string& savekey, const std::string& rand_id) {
    logInfo("send_res() @ ok:" + std::to_string(ok));
    if (ok != 1) {
        popMc->tushinchu->setVisible(false);
        parts->sendNg->setVisible(true);
        return;
    }
    // Takes down the send panel and the busy indicator together.
    hideAll();
    showIssued(savekey, rand_id);
    // Only the flag is written here, and flushed at once, so that later showings open on the
    // issued key and id.
    if (BaseSharedObject* so = store()) {
        so->set("dataikou", Value(1));
        so->flush();
    }
}

// On failure the issued panel stays, with its mark, and the key remains on display. On success the
// flag is cleared before the send panel returns, so a later show() does not open the issued panel
// again.
void DataIkouPop::can_res(int ok) {
    if (ok != 1) {
        popMc->tushinchu->setVisible(false);
        parts->issuedNg->setVisible(true);
        return;
    }
    logInfo("can_res() @ 引き継ぎを取り消した");
    if (BaseSharedObject* so = store()) {
        so->set("dataikou", Value(0));
        so->set("savekey", Value(""));
        so->flush();
    }
    hideAll();
    showSendPanel();
}

// A failure leaves the typed key and id in their fields for another try. After a success the
// restart notice is the only panel left; showPop leaves the panels untouched while
// torikomiSaikidou is set, so the notice survives being shown again.
void DataIkouPop::get_res(int ok) {
    popMc->tushinchu->setVisible(false);
    if (ok != 1) {
        parts->jusinNg->setVisible(true);
        return;
    }
    hideAll();
    centre(*popMc->jusin2_in);
    popMc->jusin2_in->setVisible(true);
}

// ---- the root's services ----------------------------------------------------------------

BaseSharedObject* DataIkouPop::store() {
    const Main* root = Main::getInstance();
    return root ? root->so.get() : nullptr;
}

MyClickManager* DataIkouPop::clickManager() {
    const Main* root = Main::getInstance();
    return root ? root->myClickManager.get() : nullptr;
}

// A null value becomes an empty string here instead of going through toString().
std::string DataIkouPop::stored(std::string_view key) {
    const BaseSharedObject* so = store();
    if (!so) return {};
    const Value& value = so->get(key);
    return value.isNull() ? std::string() : value.toString();
}

} // namespace game
