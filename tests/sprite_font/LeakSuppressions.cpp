// Fontconfig loses a few blocks while it parses its configuration; nothing of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
