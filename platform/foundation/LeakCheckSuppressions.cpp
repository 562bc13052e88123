// What the sanitizer builds' leak check leaves out at exit: memory that libraries below us keep for
// themselves until the process ends (or forever), never anything of ours. The checker's runtime asks
// for this list by name; one list serves every program, as only one definition of it counts.
//
// - Fontconfig keeps the font patterns Pango asks it for in caches only partly reachable from its
//   globals.
// - OpenSSL keeps per-thread state and caches that it frees in its own exit handler, or never.
// - libpulse keeps a few timing records of streams that end when their server goes away.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libcrypto.so\n"
           "leak:libpulse.so\n";
}
