// Fontconfig and Pango keep their font caches for the life of the process (snapshots render
// through them). They are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpangoft2-1.0.so\n";
}
