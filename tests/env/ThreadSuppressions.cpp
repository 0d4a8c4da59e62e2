// Races that ThreadSanitizer reports inside libraries that synchronise in ways it cannot see,
// since the libraries are not built with it. Not ours to change. Linked into every test binary;
// only a ThreadSanitizer build reads it.
//  - Pango starts fontconfig on a thread of its own and hands it over through GLib's futex locks.
//  - Cairo recycles its small objects (clips, patterns) through lock-free pools of atomic swaps,
//    so an object freed by one band's thread and reused by another looks unordered.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\n"
           "race:libcairo.so\n";
}
