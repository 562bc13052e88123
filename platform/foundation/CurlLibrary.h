#pragma once

// libcurl, loaded when the first transfer needs it instead of at process start: it and the libraries
// it brings (TLS, Kerberos, LDAP, SSH, ...) cost start-up time and memory that nothing pays back
// before the first network transfer. For the transfer code only; include it nowhere else, since it
// brings in libcurl's header.

#include "platform/foundation/Result.h"

#include <curl/curl.h>

#include <string>

namespace foundation::detail {

// The libcurl functions the transfers call, with the library's own types (the variadic ones
// included, so that each call passes its arguments as libcurl reads them).
struct CurlFunctions {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
};

class CurlLibrary final {
public:
    // The process's libcurl ("libcurl.so.4"), loaded and globally initialised once, by the first
    // caller, on the first caller's thread (the one about to make the first handle). When the library
    // or one of its functions is missing, every call returns the same error text and it is logged
    // once. Any thread; the value lasts to process end, through exit.
    static const Result<CurlFunctions, std::string>& shared();

    // Loads the library of that name (or path) and resolves every function, without initialising it;
    // the error, with the loader's own words, when the library or a function is missing. The library
    // stays loaded for the life of the process.
    static Result<CurlFunctions, std::string> load(const std::string& libraryName);
};

} // namespace foundation::detail
