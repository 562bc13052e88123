/*
 * Finds GLib's current quark table by scanning the library's writable memory for a pointer to it,
 * then has the leak checker ignore that block. The strings of quarks 1 and 2 serve as the
 * fingerprint that scanModule() and isQuarkTable() look for.
 */
#include "platform/media/LeakCheckerSupport.h"

#include <glib.h>
#include <link.h>

#include <cstdint>
#include <cstring>

extern "C" {
// The sanitizers' interface; absent (null) in builds without them.
void __lsan_ignore_object(const void* pointer) __attribute__((weak));
int __sanitizer_get_ownership(const volatile void* pointer) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer) __attribute__((weak));
}

namespace media::detail {

namespace {

// Carries the fingerprint into the dl_iterate_phdr callback and the match back out.
struct Search {
    const char* first = nullptr;
    const char* second = nullptr;
    const void* found = nullptr;
};

// A heap block of pointers whose entries 1 and 2 are the strings of quarks 1 and 2: GLib's table.
bool isQuarkTable(std::uintptr_t word, const Search& search)
{
    const void* block = reinterpret_cast<const void*>(word);
    // The order matters: the word may be any bit pattern, so the allocator must confirm a live
    // block of at least three pointers (24 bytes on a 64-bit system) before anything is read
    // through it.
    if (!word || word % alignof(char*) || !__sanitizer_get_ownership(block) ||
        __sanitizer_get_allocated_size(block) < 3 * sizeof(char*))
        return false;
    auto* const* entries = static_cast<const char* const*>(block);
    // Compares addresses, not text: g_quark_to_string returns the very pointers the table holds.
    return entries[1] == search.first && entries[2] == search.second;
}

int scanModule(dl_phdr_info* info, std::size_t, void* data)
{
    auto* search = static_cast<Search*>(data);
    if (search->found || !info->dlpi_name || !std::strstr(info->dlpi_name, "libglib-2.0.so"))
        return 0;
    for (int i = 0; i < info->dlpi_phnum && !search->found; ++i) {
        const auto& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_W))
            continue;
        auto begin = info->dlpi_addr + segment.p_vaddr;
        // p_memsz, unlike the size in the file, also covers zero-initialized statics.
        for (auto at = begin; at + sizeof(std::uintptr_t) <= begin + segment.p_memsz;
             at += sizeof(std::uintptr_t)) {
            std::uintptr_t word;
            std::memcpy(&word, reinterpret_cast<const void*>(at), sizeof word);
            if (isQuarkTable(word, *search)) {
                search->found = reinterpret_cast<const void*>(word);
                break;
            }
        }
    }
    // A nonzero result ends the walk over the loaded modules.
    return search->found ? 1 : 0;
}

} // namespace

void keepGLibQuarkTableFromLeakReports()
{
    // Weak functions that were not linked in have null addresses.
    if (!__lsan_ignore_object || !__sanitizer_get_ownership || !__sanitizer_get_allocated_size)
        return;
    Search search;
    search.first = g_quark_to_string(1);
    search.second = g_quark_to_string(2);
    if (!search.first || !search.second)
        return;
    dl_iterate_phdr(scanModule, &search);
    if (search.found)
        __lsan_ignore_object(search.found);
}

} // namespace media::detail
