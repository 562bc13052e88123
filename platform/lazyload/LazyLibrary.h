#pragma once

// Libraries loaded on their first use. A program links a library's shim (corvana_lazy_libraries in
// cmake/CorvanaLazyLibraries.cmake) instead of the library: every function the library exports is then
// a trampoline of ours, and the first call of any opens the library by its soname, so that the dynamic
// loader neither maps nor relocates it at process start. The library is opened once, by the first
// caller on any thread (concurrent first callers wait for it), with the flags the dynamic loader gives
// the libraries a program names, and it stays loaded to process end.
//
// The library and each function it is asked for are hard dependencies, as if the program named the
// library: when one cannot be had, the program says which and ends with status 127, the dynamic
// loader's own status for a library it cannot find.

extern "C" {

// What a shim's trampolines call on the first call of each function: opens the library `soname` if
// `handle` does not hold it yet, resolves the function `name` into `slot` and returns its address.
// Never returns when the library or the function is missing. Hidden: each program or shared object
// that holds shims links a copy of its own.
__attribute__((visibility("hidden"))) void* lazy_library_resolve(const char* soname, void** handle,
                                                                 void** slot, const char* name);

// Where the fatal message goes: defined by a program that has a log (platform/foundation's), which then
// writes it there; without one, the message goes to standard error. Called on the thread that made the
// call, right before the program ends; it must not call into a library loaded on first use.
void lazy_library_report_fatal(const char* message);
}
