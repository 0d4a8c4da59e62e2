#include "game/data/BaseSharedObject.h"

namespace game {

namespace {
const Value kAbsent;
}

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

void BaseSharedObject::sendSaveCan(const std::string&, const std::string&, ResultCallback) {}
void BaseSharedObject::sendSaveData(SendCallback) {}
void BaseSharedObject::getSaveData(const std::string&, const std::string&, ResultCallback) {}
void BaseSharedObject::selectActionMaster(const std::string&, const std::vector<Value>&) {}
void BaseSharedObject::selectAction(const std::string&, const std::vector<Value>&) {}
void BaseSharedObject::execute(const std::string&, const std::vector<Value>&) {}
bool BaseSharedObject::fetchRow(ValueMap&) { return false; }

} // namespace game
