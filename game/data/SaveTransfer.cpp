/*
 * Moves one store's save to and from the app server as a chain of asynchronous steps. A public
 * call claims chain_, keeps the callback and sends the first request; each completion then starts
 * the next step or calls fail(). A running chain ends in finish(), which resets the state before
 * it calls back. A send asks for a key, flushes it, refreshes the backup, then encodes and uploads
 * that file. An import fetches, refreshes the backup, decodes and checks, asks the server, swaps
 * the files and sends a notice.
 */
#include "game/data/SaveTransfer.h"

#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "game/data/DownloadedSave.h"
#include "game/data/DatabaseFile.h"
#include "game/data/MySqlLite.h"
#include "game/data/OneSQL.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/util/Random.h"
#include "runtime/Runtime.h"
#include "runtime/net/ServerAddress.h"
#include "runtime/system/Base64.h"
#include "runtime/system/FileSystem.h"

namespace game {

namespace {

constexpr std::string_view kName = "MySqlLite";

// The first two scripts serve the send, the third the cancel and the last three the import, each
// group in the order it is called.
constexpr const char* kKeyPath = "ikou_ver2/get_savekey.php";
constexpr const char* kUploadPath = "ikou_ver2/save_json.php";
constexpr const char* kCancelPath = "ikou_ver2/save_can.php";
constexpr const char* kFetchPath = "ikou_ver2/save_get.php";
constexpr const char* kCheckPath = "ikou_ver2/save_check.php";
constexpr const char* kCommitPath = "ikou_ver2/save_comp.php";

// On a later tick, whatever happens to the transfer meanwhile.
void later(std::function<void()> fn) {
    // Without a current runtime there is no ticker, and fn is dropped without being run.
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) runtime->ticker().callLater(0, std::move(fn));
}

// On a later tick, only while `owner` lives.
void later(std::weak_ptr<const void> owner, std::function<void()> fn) {
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        runtime->ticker().callLater(0, std::move(owner), std::move(fn));
    }
}

// The longest Base64 text that can decode to at most `bytes` bytes.
constexpr std::size_t base64Length(std::uint64_t bytes) { return static_cast<std::size_t>((bytes + 2) / 3 * 4); }

} // namespace

// The store is held by reference, so it must outlive the steps of a running chain.
SaveTransfer::SaveTransfer(MySqlLite& store) : store_(store) {}

SaveTransfer::~SaveTransfer() {
    // The store went away mid-chain: its caller still hears once.
    if (chain_ == Chain::Send && sendCallback_) {
        // The closure owns the callback and does not touch `this`, and it goes through the later()
        // that takes no owner: alive_ disappears with this object and would cancel it.
        later([callback = std::move(sendCallback_)] { callback(0, "", ""); });
    } else if (chain_ != Chain::None && resultCallback_) {
        later([callback = std::move(resultCallback_)] { callback(0); });
    }
}

// ---- plumbing

void SaveTransfer::refuse(const char* operation, std::function<void()> answer) {
    Log::logWarning(kName, std::string(operation) + " @ refused: another transfer is under way");
    // No owner is passed, so the refused caller gets its answer even if the transfer is destroyed
    // before that tick.
    later(std::move(answer));
}

// Built on first use and then kept, so the domain is looked up once. The root object's domain wins
// over the runtime's ServerAddress, and with neither the transport is still built, on an empty
// domain.
MyHTTP& SaveTransfer::transport() {
    if (!transport_) {
        std::string domain;
        if (const Main* root = Main::getInstance(); root && !root->domain.empty()) {
            domain = root->domain;
        } else if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
            if (const auto* address = runtime->findService<rt::ServerAddress>(); address && address->isSet()) {
                domain = address->origin() + address->basePath();
            }
        }
        if (domain.empty()) Log::logWarning(kName, "transport @ no app server is set; every request will fail");
        transport_ = std::make_unique<MyHTTP>(domain);
    }
    return *transport_;
}

rt::FileSystem& SaveTransfer::files() {
    if (auto* shared = rt::Runtime::current().findService<rt::FileSystem>()) return *shared;
    // Without the runtime's service (tests of the store alone) reads happen at once and still
    // arrive on a later tick.
    if (!ownFiles_) ownFiles_ = std::make_unique<rt::FileSystem>(rt::Runtime::current().tasks(), true);
    return *ownFiles_;
}

std::string SaveTransfer::appId() const {
    const Main* root = Main::getInstance();
    // The id is sent as text in a form field; with no root object it is "231".
    return std::to_string(root ? root->appID : kAppId);
}

void SaveTransfer::request(const std::string& path, const MyHTTP::Fields& fields, Step step) {
    // A reply can arrive after the transfer is destroyed, so the callback tests this weak pointer
    // before it uses `this`.
    const std::weak_ptr<int> alive = alive_;
    const bool sent = transport()._request(path, fields, [this, alive, step](const MyHTTP::Result& reply) {
        if (alive.expired()) return;
        try {
            (this->*step)(reply);
        } catch (...) {
            // A step that threw before finish() left its chain running, and fail() must end it so
            // that the caller hears. If the throw came out of the caller's own callback, finish()
            // had already cleared chain_ and given the answer, so the error is only logged.
            if (running()) {
                fail("an error was raised while its reply was handled");
            } else {
                Log::logError(kName, std::string(operation_) + " @ the callback raised an error");
            }
        }
    });
    if (!sent) {
        // Failing on a later tick lets the public method return before its callback runs. With
        // alive_ as the owner this is dropped if the transfer goes first; the destructor has then
        // scheduled the answer itself.
        later(alive_, [this] { fail("the transport refused the request"); });
    }
}

void SaveTransfer::readEncoded(const std::string& file, void (SaveTransfer::*step)(std::string base64)) {
    rt::FileSystem& fs = files();
    // A megabyte's encoding takes a good part of a frame: it runs on the file worker too.
    auto work = [&fs, path = std::filesystem::path(file)] {
        auto read = fs.read(path);
        // The encoded text takes the place of the raw bytes in the same FileValue, so a failed
        // read skips this and carries its error to the completion.
        if (read) read.value = rt::base64Encode(read.value);
        return read;
    };
    fs.runAsync(std::move(work), std::weak_ptr<const void>(alive_), [this, step](rt::FileValue<std::string> read) {
        if (!read) {
            fail("reading a file failed: " + read.error);
            return;
        }
        try {
            (this->*step)(std::move(read.value));
        } catch (...) {
            fail("an error was raised while a file was handled");
        }
    });
}

template <class Fn>
auto SaveTransfer::resume(Fn fn) {
    // The generic arguments let one wrapper serve the flush and backup completions, which pass a
    // bool, and the swap's, which passes a failure text. alive_ is tested before fn runs because
    // fn usually holds a raw `this`.
    return [this, alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](auto&&... args) {
        if (alive.expired()) return;
        try {
            fn(std::forward<decltype(args)>(args)...);
        } catch (...) {
            fail("an error was raised while a step of the store was handled");
        }
    };
}

void SaveTransfer::refreshBackup(void (SaveTransfer::*step)()) {
    // Both directions need this copy: the send uploads it, and the import wants it current before
    // the database is replaced.
    store_.engine().backupAsync(resume([this, step](bool ok) {
        if (!ok) return fail("the backup could not be refreshed");
        (this->*step)();
    }));
}

void SaveTransfer::finish(int ok, const std::string& savekey, const std::string& randId) {
    // While no chain runs this returns at once, so a repeated finish() gives no second answer.
    if (chain_ == Chain::None) return;
    // The chain state and both callbacks are taken out before either callback is called. The
    // callback therefore finds running() false and may start the next transfer from inside itself.
    const Chain chain = std::exchange(chain_, Chain::None);
    checkedBytes_.clear();
    // clear() alone keeps the capacity; shrink_to_fit() asks for the memory back, since these
    // strings can hold megabytes.
    checkedBytes_.shrink_to_fit();
    download_.clear();
    download_.shrink_to_fit();
    auto send = std::exchange(sendCallback_, nullptr);
    auto result = std::exchange(resultCallback_, nullptr);
    // Only a send hands over the key and id. The cancel and the import report just the number,
    // which is why they share resultCallback_.
    if (chain == Chain::Send) {
        if (send) send(ok, savekey, randId);
    } else if (result) {
        result(ok);
    }
}

void SaveTransfer::fail(const std::string& why) {
    // The steps' catch blocks may call this after the chain has ended; it then neither logs nor
    // calls back.
    if (chain_ == Chain::None) return;
    Log::logError(kName, std::string(operation_) + " @ " + why);
    finish(0);
}

// The status is read from the transport and not from the reply, so the steps ask this first,
// before they send another request. With no transport it counts as 0 and fails.
bool SaveTransfer::succeeded(const MyHTTP::Result& reply) const {
    // A server in trouble may still say ok in its body: only a 2xx answer counts.
    const int status = transport_ ? transport_->lastStatus() : 0;
    const auto stat = reply.find("as_stat");
    const auto res = reply.find("res_stat");
    // All conditions must hold: status 200 with as_stat complete but a res_stat other than "ok" is
    // still a failure. The end() tests come before each iterator is used, so a missing field fails
    // too.
    return status >= 200 && status < 300 && stat != reply.end() && stat->second.toInt() == MyHTTP::AS_COMPLETE &&
           res != reply.end() && res->second.toString() == "ok";
}

std::string SaveTransfer::field(const MyHTTP::Result& reply, const char* name) {
    const auto it = reply.find(name);
    // Missing and null fields both become an empty string, so the steps need only empty() to
    // notice that a key or id is absent.
    return it == reply.end() || it->second.isNull() ? std::string() : it->second.toString();
}

std::string SaveTransfer::describe(const MyHTTP::Result& reply) const {
    const int status = transport_ ? transport_->lastStatus() : 0;
    // The causes are tried from the connection inwards. Status 503 gives "HTTP status 503"; status
    // 0 falls through to the as_stat test, which gives "no answer (?)" when http_stat is missing
    // as well.
    if (status != 0 && (status < 200 || status >= 300)) return "HTTP status " + std::to_string(status);
    const auto stat = reply.find("as_stat");
    if (stat == reply.end() || stat->second.toInt() != MyHTTP::AS_COMPLETE) {
        const auto http = reply.find("http_stat");
        return "no answer (" + (http == reply.end() ? std::string("?") : http->second.toString()) + ")";
    }
    const auto res = reply.find("res_stat");
    return res == reply.end() ? "an answer without res_stat" : "res_stat " + res->second.toString();
}

MyHTTP::Fields SaveTransfer::saveFields(std::string base64) const {
    // Built by moving: a braced list would copy the megabyte of text on the frame thread.
    MyHTTP::Fields fields;
    fields.emplace_back("jsonStr", std::move(base64));
    // The pair must be in these members already: onKeyIssued() stores it before an upload,
    // onFetched() before a check.
    fields.emplace_back("savekey", savekey_);
    fields.emplace_back("rand_id", randId_);
    fields.emplace_back("app_id", appId());
    return fields;
}

std::string SaveTransfer::makeUserId() const {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id;
    for (int i = 0; i < kUserIdLength; ++i) {
        // The upper bound passed is the last index, 51 for the 52 letters; the loop adds
        // kUserIdLength letters, 16 in all.
        id.push_back(kLetters[static_cast<std::size_t>(Random::range(0, static_cast<std::int32_t>(kLetters.size()) - 1))]);
    }
    return id;
}

// ---- send

void SaveTransfer::sendSaveData(BaseSharedObject::SendCallback callback) {
    // Tested before any member or stored value changes, so a refused call leaves the running
    // chain's callback and key pair as they were.
    if (running()) {
        return refuse("sendSaveData()", [callback = std::move(callback)] {
            if (callback) callback(0, "", "");
        });
    }
    chain_ = Chain::Send;
    operation_ = "sendSaveData()";
    sendCallback_ = std::move(callback);
    savekey_.clear();
    randId_.clear();
    // The previous pair is emptied up front, so a send that fails before a key is issued does not
    // leave an old pair in the store's values.
    store_.set("savekey", Value(""));
    store_.set("rand_id", Value(""));
    // Null and empty both mean that no user id exists yet. Once made, the id stays in the store
    // and later sends use it again.
    const bool newUser = store_.get("qv_user_id").isNull() || store_.get("qv_user_id").toString().empty();
    if (newUser) store_.set("qv_user_id", Value(makeUserId()));
    // One flush for both, on the file worker, while the key is asked for: the request needs
    // only the id in hand, and the flush that keeps the issued key settles this one first.
    store_.flushAsync(resume([newUser](bool written) {
        // A failure here is only logged and the chain goes on; the flush in onKeyIssued() is the
        // one that must succeed.
        if (written) return;
        Log::logWarning(kName, newUser ? "sendSaveData() @ the emptied key and the new user id could not be written"
                                       : "sendSaveData() @ the emptied key could not be written");
    }));
    request(kKeyPath, {{"app_id", appId()}, {"qv_user_id", store_.get("qv_user_id").toString()}},
            &SaveTransfer::onKeyIssued);
}

void SaveTransfer::onKeyIssued(const MyHTTP::Result& reply) {
    if (!succeeded(reply)) return fail("the key request failed: " + describe(reply));
    const std::string savekey = field(reply, "savekey");
    const std::string randId = field(reply, "rand_id");
    if (savekey.empty() || randId.empty()) return fail("the key request's answer lacks the key or the id");
    // The pair is kept twice: the members feed saveFields(), while the store's values end up
    // inside the database file that is uploaded.
    savekey_ = savekey;
    randId_ = randId;
    store_.set("savekey", Value(savekey));
    store_.set("rand_id", Value(randId));
    // The backup starts from the flush's completion, never beside it, so that the copied file
    // already contains the new pair.
    store_.flushAsync(resume([this](bool written) {
        if (!written) return fail("the issued key could not be written");
        // The upload must carry the issued key: a backup that could not be refreshed is stale.
        refreshBackup(&SaveTransfer::onBackupRefreshed);
    }));
}

void SaveTransfer::onBackupRefreshed() {
    // The upload is made from the backup copy, so values set in the store after the refresh are
    // not part of it.
    readEncoded(store_.engine().dbFileBackup().string(), &SaveTransfer::onBackupRead);
}

void SaveTransfer::onBackupRead(std::string base64) {
    request(kUploadPath, saveFields(std::move(base64)), &SaveTransfer::onUploaded);
}

void SaveTransfer::onUploaded(const MyHTTP::Result& reply) {
    if (!succeeded(reply)) return fail("the upload failed: " + describe(reply));
    // The caller receives the pair from this answer, not the one kept since the key request. An
    // answer without either part fails the send even though its res_stat is ok.
    const std::string savekey = field(reply, "savekey");
    const std::string randId = field(reply, "rand_id");
    if (savekey.empty() || randId.empty()) return fail("the upload's answer lacks the key or the id");
    Log::logInfo(kName, "sendSaveData() @ the save was uploaded");
    finish(1, savekey, randId);
}

// ---- cancel

void SaveTransfer::sendSaveCan(const std::string& savekey, const std::string& randId,
                               BaseSharedObject::ResultCallback callback) {
    if (running()) {
        return refuse("sendSaveCan()", [callback = std::move(callback)] {
            if (callback) callback(0);
        });
    }
    chain_ = Chain::Cancel;
    operation_ = "sendSaveCan()";
    resultCallback_ = std::move(callback);
    // The arguments go straight into the request; savekey_, randId_ and the store's values are not
    // touched, as no later step needs them.
    request(kCancelPath, {{"savekey", savekey}, {"rand_id", randId}, {"app_id", appId()}}, &SaveTransfer::onCancelled);
}

void SaveTransfer::onCancelled(const MyHTTP::Result& reply) {
    if (!succeeded(reply)) return fail("the cancel failed: " + describe(reply));
    Log::logInfo(kName, "sendSaveCan() @ the transfer was cancelled");
    finish(1);
}

// ---- import

void SaveTransfer::getSaveData(const std::string& savekey, const std::string& randId,
                               BaseSharedObject::ResultCallback callback) {
    if (running()) {
        return refuse("getSaveData()", [callback = std::move(callback)] {
            if (callback) callback(0);
        });
    }
    chain_ = Chain::Import;
    operation_ = "getSaveData()";
    resultCallback_ = std::move(callback);
    // The key as passed in is kept apart because onFetched() overwrites savekey_ with the
    // server's. The local file checks get typedKey_, the later requests savekey_.
    typedKey_ = savekey;
    savekey_ = savekey;
    randId_ = randId;
    request(kFetchPath, {{"savekey", savekey}, {"rand_id", randId}, {"app_id", appId()}}, &SaveTransfer::onFetched);
}

void SaveTransfer::onFetched(const MyHTTP::Result& reply) {
    if (!succeeded(reply)) return fail("the fetch failed: " + describe(reply));
    const std::string savekey = field(reply, "savekey");
    const std::string randId = field(reply, "rand_id");
    const auto json = reply.find("jsonStr");
    // For the save only the field's presence is asked here; its content is judged in
    // onImportBackedUp().
    if (savekey.empty() || randId.empty() || json == reply.end()) {
        return fail("the fetch's answer lacks the key, the id or the save");
    }
    savekey_ = savekey;
    randId_ = randId;
    download_ = json->second.toString();
    // Copying back on a later failure must not lose what was written since the last copy.
    refreshBackup(&SaveTransfer::onImportBackedUp);
}

void SaveTransfer::onImportBackedUp() {
    // The text is taken out of the member and later moved into the job, so the large string is not
    // copied on the frame thread.
    std::string text = std::exchange(download_, std::string());
    OneSQL& engine = store_.engine();
    // Turns oversized text away before the decode. base64Length() rounds up to whole groups of
    // four: a limit of 4 bytes would give (4 + 2) / 3 * 4 = 8 characters, which can hold up to 6
    // bytes, so the exact size is tested again after decoding.
    if (text.size() > base64Length(DownloadedSave::kMaxBytes)) {
        return fail("the downloaded save is larger than " + std::to_string(DownloadedSave::kMaxBytes) + " bytes");
    }
    // The decode, the working copy and its full check take a 10 MB save well past a frame:
    // they run on the file worker, and only their outcome comes back to this thread.
    struct Prepared {
        std::string problem; // for the log; empty when the working copy passed
        std::string bytes;   // what was checked
    };
    // The job owns its text, path, prefix and key, so the worker reads no member of the transfer.
    auto work = [text = std::move(text), workingCopy = engine.dbFileTmp(), prefix = store_.appPrefix(), key = typedKey_] {
        Prepared out;
        auto bytes = rt::base64Decode(text);
        if (!bytes) {
            out.problem = "the downloaded save is no Base64 text";
            return out;
        }
        if (bytes->size() > DownloadedSave::kMaxBytes) {
            out.problem = "the downloaded save is larger than " + std::to_string(DownloadedSave::kMaxBytes) + " bytes";
            return out;
        }
        // A journal left beside an earlier working copy describes other contents and must not be
        // applied to the new file.
        DatabaseFile::removeJournals(workingCopy);
        if (!DatabaseFile::writeWhole(workingCopy, *bytes)) {
            out.problem = "the working copy could not be written";
        } else if (auto problem = DownloadedSave::problemOf(workingCopy, prefix, key); !problem.empty()) {
            out.problem = "the downloaded save cannot be used: " + problem;
        } else {
            out.bytes = std::move(*bytes);
            return out;
        }
        // Only the two failures above get here, as a passed check has returned. The rejected copy
        // is removed with its journals; an error from remove() is ignored because the problem to
        // report is already set.
        DatabaseFile::removeJournals(workingCopy);
        std::error_code ec;
        std::filesystem::remove(workingCopy, ec);
        return out;
    };
    files().runAsync(std::move(work), std::weak_ptr<const void>(alive_), [this](Prepared prepared) {
        if (!prepared.problem.empty()) return fail(prepared.problem);
        try {
            // Kept until the swap, where onChecked() hands a copy to the job that compares the
            // swapped file.
            checkedBytes_ = std::move(prepared.bytes);
            // The text is encoded anew from the working copy, so the server judges what the file
            // holds rather than the text that was fetched.
            readEncoded(store_.engine().dbFileTmp().string(), &SaveTransfer::onWorkingCopyRead);
        } catch (...) {
            fail("an error was raised while the checked save was handled");
        }
    });
}

void SaveTransfer::onWorkingCopyRead(std::string base64) {
    request(kCheckPath, saveFields(std::move(base64)), &SaveTransfer::onChecked);
}

void SaveTransfer::onChecked(const MyHTTP::Result& reply) {
    // Anything but ok leaves the working copy where it is; the next import replaces it.
    if (!succeeded(reply)) return fail("the server's check failed: " + describe(reply));
    OneSQL& engine = store_.engine();
    // The working copy passed the full check when it was written; the swapped file need only
    // prove it holds those bytes, read the way the store reads its key. The check runs on the
    // file worker, with its own copy of what it compares.
    auto check = [bytes = checkedBytes_, prefix = store_.appPrefix(), key = typedKey_](const std::filesystem::path& file) {
        // The bytes are compared first, so the key is read only from a file known to equal the
        // checked save. An empty string means that the file passed.
        if (!DatabaseFile::holdsBytes(file, bytes)) return std::string("it differs from the checked save");
        return DownloadedSave::keyProblemOf(file, prefix, key);
    };
    engine.replaceDatabaseAsync(engine.dbFileTmp(), std::move(check),
                                resume([this](const std::string& failure) { onSwapped(failure); }));
}

void SaveTransfer::onSwapped(const std::string& failure) {
    if (!failure.empty()) return fail("the swap failed: " + failure);
    // Set only after a successful swap and before finish(), so the caller's callback already sees
    // it.
    store_.torikomiSaikidou = true;
    // Removing a megabyte file can wait long for the disk's journal: the worker does it.
    files().runAsync(
        [workingCopy = store_.engine().dbFileTmp()] {
            // The error is returned as text for the completion to log. The swap is done by now, so
            // a working copy that cannot be removed does not turn the import into a failure.
            std::error_code ec;
            std::filesystem::remove(workingCopy, ec);
            return ec ? "remove " + workingCopy.string() + ": " + ec.message() : std::string();
        },
        std::weak_ptr<const void>(alive_), [](const std::string& error) {
            if (!error.empty()) Log::logError(kName, "getSaveData() @ " + error);
        });
    Log::logInfo(kName, "getSaveData() @ the save was imported; the app must start again");
    // Copied before finish(), because the callback may start another transfer that overwrites both
    // members, and the notice must name the save just imported.
    const std::string savekey = savekey_;
    const std::string randId = randId_;
    // The save is swapped: the caller hears so before the notice, whatever the notice meets.
    finish(1);
    // The notice belongs to no chain and its reply is ignored. An error leaving this block would
    // reach resume(), whose fail() would end any chain the callback had just started.
    try {
        (void)transport()._request(kCommitPath, {{"savekey", savekey}, {"rand_id", randId}, {"app_id", appId()}},
                                   [](const MyHTTP::Result&) {});
    } catch (...) {
        Log::logError(kName, "getSaveData() @ the completion notice raised an error");
    }
}

} // namespace game
