// Vorgaben der Sanitizer, in jedes Programm des Sanitizer-Baus gebunden: so gelten sie
// auch ohne Umgebungsvariablen, etwa fuer das von den Ende-zu-Ende-Tests gestartete Programm.

// Ohne strict_string_checks: libxkbcommon ruft strndup auf Namen ohne Nullbyte, was erlaubt ist.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1:abort_on_error=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" KETTENRUF_LECKAUSNAHMEN ":print_suppressions=0";
}
