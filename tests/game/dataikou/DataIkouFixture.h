#pragma once
// The save-transfer pop-up under a real root on the title scene: the whole game library, real
// text, the real input dispatcher and click manager, a process clipboard, and a store whose
// transfer calls wait until the test answers them.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "PopupFixtureBase.h"
#include "game/shell/MyClickManager.h"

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

class DataIkouFixture : public PopupFixtureBase {
protected:
    DataIkouFixture() {
        installGameLibrary();
        store = transfer;
        startRoot();
        EXPECT_TRUE(tickUntil([&] { return titleStarted() && !root->sceneController->isChanging(); }));
        tick(10); // the curtain opens
        logLines.clear();
    }
    ~DataIkouFixture() override { DataIkouPop::resetInstance(); }

    // Focuses the field with a press and types into it, as the keyboard would.
    void type(const Path& path, const std::string& text) {
        const rt::Vec2 p = centreOf(path);
        input.pointerDown(p);
        input.pointerUp(p);
        input.textInput(text);
        tick(2);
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

    std::shared_ptr<TransferStore> transfer = std::make_shared<TransferStore>();
};

} // namespace game::test
