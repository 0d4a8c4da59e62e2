#pragma once
// The save-transfer pop-up under a real root on the title scene: the whole game library, real
// text, the real input dispatcher and click manager, a process clipboard, and a store whose
// transfer calls wait until the test answers them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFixture.h"
#include "game/GameClasses.h"
#include "game/data/DataIkouPop.h"
#include "game/shell/MyClickManager.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputDispatcher.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/render/PangoText.h"
#include "runtime/system/MemoryClipboard.h"
#include "tests/game/scenes/RepoRoot.h"

namespace game::test {

// Keeps every transfer call with its callback; the test answers them, as the server would on a
// later tick. An answered import sets the restart flag as the real store does.
class TransferStore : public RecordingStore {
public:
    struct Call {
        std::string savekey;
        std::string randId;
        ResultCallback callback;
    };

    void sendSaveData(SendCallback callback) override { sends.push_back(std::move(callback)); }
    void sendSaveCan(const std::string& savekey, const std::string& randId, ResultCallback callback) override {
        cancels.push_back({savekey, randId, std::move(callback)});
    }
    void getSaveData(const std::string& savekey, const std::string& randId, ResultCallback callback) override {
        imports.push_back({savekey, randId, std::move(callback)});
    }

    // The key request's reply lands in the store, then the upload's reply is reported.
    void answerSend(int ok, const std::string& requestKey = "", const std::string& requestId = "",
                    const std::string& replyKey = "", const std::string& replyId = "") {
        ASSERT_FALSE(sends.empty()) << "no send under way";
        auto callback = std::move(sends.back());
        sends.clear();
        if (!requestKey.empty()) {
            set("savekey", Value(requestKey));
            set("rand_id", Value(requestId));
            flush();
        }
        callback(ok, ok ? replyKey : "", ok ? replyId : "");
    }
    void answerCancel(int ok) {
        ASSERT_FALSE(cancels.empty()) << "no cancel under way";
        auto callback = std::move(cancels.back().callback);
        callback(ok);
    }
    void answerImport(int ok) {
        ASSERT_FALSE(imports.empty()) << "no import under way";
        auto callback = std::move(imports.back().callback);
        if (ok == 1) torikomiSaikidou = true;
        callback(ok);
    }

    std::vector<SendCallback> sends;
    std::vector<Call> cancels;
    std::vector<Call> imports;
};

class DataIkouFixture : public ShellFixture {
protected:
    DataIkouFixture() {
        rt::installPangoText(rt());
        const auto loaded = library->loadFolder(repoRoot() / "assets/clips", repoRoot() / "assets/art");
        for (const auto& e : loaded.errors) ADD_FAILURE() << e;
        bindGameClasses(*library);
        rt::ClipLibrary::install(rt(), library);
        rt().setService<rt::Clipboard>(clipboard);
        store = transfer;
        startRoot();
        EXPECT_TRUE(tickUntil([&] { return titleStarted() && !root->sceneController->isChanging(); }));
        tick(10); // the curtain opens
        logLines.clear();
    }
    ~DataIkouFixture() override { DataIkouPop::resetInstance(); }

    std::shared_ptr<DataIkouPopMc> mc() const {
        const auto pop = DataIkouPop::getInstance();
        return pop ? pop->mc() : nullptr;
    }
    // A node found by instance names from the pop-up's clip.
    std::shared_ptr<rt::Node> at(std::initializer_list<const char*> path) const {
        std::shared_ptr<rt::Node> node = mc();
        for (const char* name : path) {
            const auto container = std::dynamic_pointer_cast<rt::Container>(node);
            node = container ? container->getChildByName(name) : nullptr;
            if (!node) {
                ADD_FAILURE() << "no " << name;
                return std::make_shared<rt::Container>();
            }
        }
        return node;
    }
    std::shared_ptr<rt::TextField> field(std::initializer_list<const char*> path) const {
        auto f = std::dynamic_pointer_cast<rt::TextField>(at(path));
        if (!f) {
            ADD_FAILURE() << "not a text field";
            return rt::make<rt::TextField>();
        }
        return f;
    }
    bool visible(std::initializer_list<const char*> path) const { return at(path)->visible(); }
    // The centre of a node on the stage.
    rt::Vec2 centreOf(const rt::Node& node) const {
        const rt::Rect r = node.bounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Presses and releases on the node's centre, then lets the click manager's timer run.
    void press(std::initializer_list<const char*> path) { tapAt(centreOf(*at(path))); }
    void tapAt(rt::Vec2 p) {
        input.pointerDown(p);
        input.pointerUp(p);
        tick(2);
    }
    // Focuses the field with a press and types into it, as the keyboard would.
    void type(std::initializer_list<const char*> path, const std::string& text) {
        const rt::Vec2 p = centreOf(*at(path));
        input.pointerDown(p);
        input.pointerUp(p);
        input.textInput(text);
        tick(2);
    }
    // The panels and the indicator that show, by instance name.
    std::vector<std::string> shownParts() const {
        std::vector<std::string> shown;
        for (const char* name : {"top_in", "sousin_in", "sousin2_in", "jusin_in", "jusin2_in", "tushinchu"}) {
            if (mc()->getChildByName(name)->visible()) shown.emplace_back(name);
        }
        return shown;
    }
    bool onTop() const { return mc() && mc()->parent() == root.get() && root->getChildIndex(mc().get()) == root->numChildren() - 1; }
    // Every line logged so far is free of the given secrets.
    void expectNeverLogged(std::initializer_list<std::string> secrets) const {
        for (const auto& line : logLines) {
            for (const auto& secret : secrets) {
                EXPECT_EQ(line.find(secret), std::string::npos) << "a secret was logged";
            }
        }
    }
    const Value& stored(const char* key) const { return transfer->get(key); }
    // The value under key at the last flush.
    Value flushed(const char* key) const {
        if (transfer->flushes.empty()) return Value();
        const auto& last = transfer->flushes.back();
        const auto it = last.find(key);
        return it == last.end() ? Value() : it->second;
    }

    std::shared_ptr<rt::ClipLibrary> library = std::make_shared<rt::ClipLibrary>();
    std::shared_ptr<rt::MemoryClipboard> clipboard = std::make_shared<rt::MemoryClipboard>();
    std::shared_ptr<TransferStore> transfer = std::make_shared<TransferStore>();
    rt::InputDispatcher input{stage()};
};

} // namespace game::test
