#include "game/data/BaseSharedObject.h"

#include <utility>

#include "runtime/Runtime.h"

namespace game {

namespace {

const Value kAbsent;

// A store that keeps nothing can transfer nothing: the answer is a failure, on a later tick as
// every transfer answer comes, so that a caller waiting for it is never left waiting.
void answerLater(std::function<void()> answer) {
    if (rt::Runtime* runtime = rt::Runtime::currentOrNull()) {
        runtime->ticker().callLater(0, std::move(answer));
    } else {
        rt::logError("BaseSharedObject @ no runtime to answer a transfer call on; its callback never runs");
    }
}

} // namespace

const Value& BaseSharedObject::get(std::string_view key) const {
    const auto it = data.find(key);
    return it == data.end() ? kAbsent : it->second;
}

bool BaseSharedObject::has(std::string_view key) const { return data.find(key) != data.end(); }

void BaseSharedObject::set(std::string_view key, Value value) {
    const auto it = data.find(key);
    if (it != data.end()) {
        it->second = std::move(value);
    } else {
        data.emplace(std::string(key), std::move(value));
    }
}

void BaseSharedObject::sendSaveCan(const std::string&, const std::string&, ResultCallback callback) {
    if (callback) answerLater([callback = std::move(callback)] { callback(0); });
}

void BaseSharedObject::sendSaveData(SendCallback callback) {
    if (callback) answerLater([callback = std::move(callback)] { callback(0, "", ""); });
}

void BaseSharedObject::getSaveData(const std::string&, const std::string&, ResultCallback callback) {
    if (callback) answerLater([callback = std::move(callback)] { callback(0); });
}

void BaseSharedObject::selectActionMaster(const std::string&, const std::vector<Value>&) {}
void BaseSharedObject::selectAction(const std::string&, const std::vector<Value>&) {}
void BaseSharedObject::execute(const std::string&, const std::vector<Value>&) {}
bool BaseSharedObject::fetchRow(ValueMap&) { return false; }

} // namespace game
