#pragma once
// The save transfer of one store: the send (key request, backup upload), the cancel, and the
// import (fetch, check of the downloaded file, server check, swap, commit notice), each a chain
// of steps run from the completions of the transport, the file worker and the engine's jobs on
// the frame thread. The backup copy, the encoding, the decoding, the checks and the swap run on
// the file worker.
//
// One chain at a time: a call made while a chain runs is refused with a failed callback on a
// later tick, and the running chain goes on. Every chain ends with exactly one call of the
// callback it was started with, also when a reply cannot be used, its handling throws, or the
// store goes away mid-chain. The key and the id are never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/data/BaseSharedObject.h"
#include "game/services/MyHTTP.h"

namespace rt {
class FileSystem;
struct HttpResult;
}

namespace game {

class MySqlLite;

class SaveTransfer {
public:
    static constexpr std::int32_t kAppId = 231; // when there is no root object to ask
    static constexpr int kUserIdLength = 16;

    explicit SaveTransfer(MySqlLite& store);
    ~SaveTransfer();
    SaveTransfer(const SaveTransfer&) = delete;
    SaveTransfer& operator=(const SaveTransfer&) = delete;

    void sendSaveData(BaseSharedObject::SendCallback callback);
    void sendSaveCan(const std::string& savekey, const std::string& randId, BaseSharedObject::ResultCallback callback);
    void getSaveData(const std::string& savekey, const std::string& randId, BaseSharedObject::ResultCallback callback);

    bool running() const { return chain_ != Chain::None; }

private:
    enum class Chain { None, Send, Cancel, Import };
    using Step = void (SaveTransfer::*)(const MyHTTP::Result&);

    // A call while a chain runs: answered with `answer` on a later tick, the chain left alone.
    void refuse(const char* operation, std::function<void()> answer);
    MyHTTP& transport();
    rt::FileSystem& files();
    std::string appId() const;
    // Sends the request; a refusal by the transport ends the chain.
    void request(const std::string& path, const MyHTTP::Fields& fields, Step step);
    // Reads the file and Base64-encodes it off the frame thread; the step gets the text.
    void readEncoded(const std::string& file, void (SaveTransfer::*step)(std::string base64));
    // A step taken from a completion of the store's jobs: nothing once the transfer is gone,
    // and an error raised in it ends the chain.
    template <class Fn>
    auto resume(Fn fn);
    // Refreshes the backup on the file worker, then takes the step; a failed copy ends the chain.
    void refreshBackup(void (SaveTransfer::*step)());
    // Ends the running chain (once): ok with the key and id for the send.
    void finish(int ok, const std::string& savekey = "", const std::string& randId = "");
    void fail(const std::string& why);

    void onKeyIssued(const MyHTTP::Result& reply);
    void onBackupRefreshed();
    void onBackupRead(std::string base64);
    void onUploaded(const MyHTTP::Result& reply);
    void onCancelled(const MyHTTP::Result& reply);
    void onFetched(const MyHTTP::Result& reply);
    void onImportBackedUp();
    void onWorkingCopyRead(std::string base64);
    void onChecked(const MyHTTP::Result& reply);
    void onSwapped(const std::string& failure);

    // An answer with status 2xx and res_stat ok.
    bool succeeded(const MyHTTP::Result& reply) const;
    // Why a reply is no success, for the log (never its fields).
    std::string describe(const MyHTTP::Result& reply) const;
    static std::string field(const MyHTTP::Result& reply, const char* name);
    // The fields of an upload or a check: the save's text, the key, the id and the app.
    MyHTTP::Fields saveFields(std::string base64) const;
    std::string makeUserId() const;

    MySqlLite& store_;
    std::unique_ptr<MyHTTP> transport_;
    std::unique_ptr<rt::FileSystem> ownFiles_;
    // Completions hold this weakly: none runs once the transfer is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

    Chain chain_ = Chain::None;
    const char* operation_ = "";
    BaseSharedObject::SendCallback sendCallback_;
    BaseSharedObject::ResultCallback resultCallback_;
    std::string savekey_;
    std::string randId_;
    std::string typedKey_;
    // The fetched save's Base64 text, while the backup is refreshed.
    std::string download_;
    // The downloaded save as it passed its full check; the swapped file must hold these bytes.
    std::string checkedBytes_;
};

} // namespace game
