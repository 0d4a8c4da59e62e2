/*
 * Takes a snapshot of the root's settings and gives the services access to its store that
 * tolerates a missing one. The store pointer is shared with the root, while the addresses, app id
 * and version are copies that later changes don't reach. An address that fails to parse stays at
 * its default.
 */
#include "game/services/ServiceHost.h"

#include "game/data/BaseSharedObject.h"
#include "game/shell/Main.h"
#include "game/shell/MainShori.h"

namespace game {

ServiceHost ServiceHost::fromRoot() {
    ServiceHost host;
    if (const Main* main = Main::getInstance()) {
        host.store = main->so;
        host.appId = main->appID;
        if (auto parsed = rt::ServerAddress::parse(main->domain)) host.server = *parsed;
        if (auto parsed = rt::ServerAddress::parse(main->push_domain)) host.pushServer = *parsed;
    }
    if (const MainShori* shori = MainShori::instance()) host.vNo = shori->vNo;
    return host;
}

Value ServiceHost::read(std::string_view key, const Value& fallback) const {
    if (!store) return fallback;
    const Value& v = store->get(key);
    return v.isNull() ? fallback : v;
}

void ServiceHost::write(std::string_view key, Value value, bool doFlush) const {
    if (!store) return;
    store->set(key, std::move(value));
    if (doFlush) store->flush();
}

void ServiceHost::flush() const {
    if (store) store->flush();
}

std::string maskId(std::string_view id) {
    // Whole characters: a multi-byte letter is never cut.
    std::size_t end = 0;
    // The inner loop takes in UTF-8 continuation bytes (10xxxxxx), so four three-byte letters show
    // as 12 bytes. The count is in bytes too: "abcdef" gives "abcd…(6)".
    for (int shown = 0; shown < 4 && end < id.size(); ++shown) {
        ++end;
        while (end < id.size() && (static_cast<unsigned char>(id[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(id.substr(0, end)) + "…(" + std::to_string(id.size()) + ")";
}

} // namespace game
