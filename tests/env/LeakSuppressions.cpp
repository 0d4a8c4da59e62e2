// Fontconfig and Pango keep their font caches for the life of the process; LeakSanitizer
// reports them at exit. They are not ours to free. Linked into every test binary.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpangoft2-1.0.so\n";
}
