/*
 * Fills a Platform from uname() and the locale variables; whatever cannot be found out keeps a
 * default, so detect itself reports no failure.
 */
#include "runtime/system/Platform.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

namespace rt {

std::optional<std::string> Platform::languageOfLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    std::size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    // "C" (1 letter) and "POSIX" (5) fail here; "en-US" fails on the next line, as "-" is no
    // locale separator.
    if (n < 2 || n > 3) return std::nullopt;
    if (n < locale.size() && locale[n] != '_' && locale[n] != '.' && locale[n] != '@') return std::nullopt;
    std::string lang(locale.substr(0, n));
    for (auto& c : lang) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lang;
}

Platform Platform::detect(const EnvLookup& env) {
    // An empty env selects the process environment.
    const EnvLookup lookup = env ? env : EnvLookup([](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        if (!v) return std::nullopt;
        return std::string(v);
    });
    Platform p;
    utsname u{};
    if (uname(&u) == 0) {
        p.systemName = std::string(u.sysname) + " " + u.release + " " + u.machine;
        p.cpuArch = u.machine;
    } else {
        p.systemName = "unknown";
    }
    // POSIX precedence for messages: LC_ALL, then LC_MESSAGES, then LANG; the first one set
    // decides, even when it names no language ("C" means the default, English).
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = lookup(name);
        // A variable set to empty text counts as unset. LC_ALL "C" with LANG "ja_JP.UTF-8" gives
        // "en", since LANG is never reached.
        if (!value || value->empty()) continue;
        p.language = languageOfLocale(*value).value_or("en");
        break;
    }
    return p;
}

} // namespace rt
