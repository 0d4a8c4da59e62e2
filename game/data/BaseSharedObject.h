#pragma once
// The key-value store the whole game keeps its state in: one flat object `data` of named
// values. Read a value, change it, and call flush() when the change is to last. MySqlLite is
// the one implementation; this base answers as a store that keeps nothing (every transfer call
// fails).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/Value.h"

namespace game {

class BaseSharedObject {
public:
    BaseSharedObject() = default;
    virtual ~BaseSharedObject() = default;
    BaseSharedObject(const BaseSharedObject&) = delete;
    BaseSharedObject& operator=(const BaseSharedObject&) = delete;

    // Key to value. Keys are free texts, some dotted ("System.PlayTimeSec").
    ValueMap data;
    // True once a save import has replaced the database file: from then on flush() refuses to
    // write until the app is started again.
    bool torikomiSaikidou = false;

    // The value under key, or undefined when there is none (nothing is inserted).
    const Value& get(std::string_view key) const;
    bool has(std::string_view key) const;
    // data[key] = value. Set null to delete the key's row at the next flush.
    void set(std::string_view key, Value value);

    // Writes what changed since the last flush; false when nothing could be written.
    virtual bool flush() { return false; }

    // The save transfer to another device. Each call ends with exactly one call of its
    // callback, on a later tick; ok is 1 or 0.
    using SendCallback = std::function<void(int ok, const std::string& savekey, const std::string& randId)>;
    using ResultCallback = std::function<void(int ok)>;
    virtual void sendSaveCan(const std::string& savekey, const std::string& randId, ResultCallback callback);
    virtual void sendSaveData(SendCallback callback);
    virtual void getSaveData(const std::string& savekey, const std::string& randId, ResultCallback callback);

    // The copy of the database to its backup, asked for at every scene swap.
    virtual void backupEXE() {}

    // Statements with positional parameters (?1, ?2 ... or ?), run on the engine's read,
    // master and write connections. The rows of the last query are read with fetchRow().
    virtual void selectActionMaster(const std::string& sql, const std::vector<Value>& params = {});
    virtual void selectAction(const std::string& sql, const std::vector<Value>& params = {});
    virtual void execute(const std::string& sql, const std::vector<Value>& params = {});
    virtual int getResultLength() const { return -1; }
    // The next row of the last result (column name to value); false at its end.
    virtual bool fetchRow(ValueMap& row);

    virtual bool isDebug() const { return false; }
    static double spaceAvailable() { return -1; }
};

} // namespace game
