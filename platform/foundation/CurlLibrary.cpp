#include "platform/foundation/CurlLibrary.h"

#include "platform/foundation/Log.h"

#include <dlfcn.h>

#include <fmt/format.h>

namespace foundation::detail {

namespace {

// Resolves one function into its typed slot; false, with the loader's words, when it is missing.
template <typename Function> bool resolve(void* library, const char* name, Function& slot, std::string& error)
{
    dlerror(); // clears an earlier error, so that the one read below is this look-up's
    void* symbol = dlsym(library, name);
    if (!symbol) {
        const char* reason = dlerror();
        error = fmt::format("libcurl lacks {}: {}", name, reason ? reason : "no such symbol");
        return false;
    }
    slot = reinterpret_cast<Function>(symbol);
    return true;
}

} // namespace

Result<CurlFunctions, std::string> CurlLibrary::load(const std::string& libraryName)
{
    dlerror();
    void* library = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        return fmt::format("cannot load {}: {}", libraryName, reason ? reason : "unknown reason");
    }
    // Never closed: libcurl keeps global state (and the transfer thread waits in it) to process end.
    CurlFunctions functions;
    std::string error;
    bool resolved = resolve(library, "curl_global_init", functions.global_init, error) &&
                    resolve(library, "curl_easy_init", functions.easy_init, error) &&
                    resolve(library, "curl_easy_setopt", functions.easy_setopt, error) &&
                    resolve(library, "curl_easy_getinfo", functions.easy_getinfo, error) &&
                    resolve(library, "curl_easy_cleanup", functions.easy_cleanup, error) &&
                    resolve(library, "curl_easy_strerror", functions.easy_strerror, error) &&
                    resolve(library, "curl_multi_init", functions.multi_init, error) &&
                    resolve(library, "curl_multi_add_handle", functions.multi_add_handle, error) &&
                    resolve(library, "curl_multi_remove_handle", functions.multi_remove_handle, error) &&
                    resolve(library, "curl_multi_perform", functions.multi_perform, error) &&
                    resolve(library, "curl_multi_info_read", functions.multi_info_read, error) &&
                    resolve(library, "curl_multi_poll", functions.multi_poll, error) &&
                    resolve(library, "curl_multi_wakeup", functions.multi_wakeup, error) &&
                    resolve(library, "curl_slist_append", functions.slist_append, error) &&
                    resolve(library, "curl_slist_free_all", functions.slist_free_all, error);
    if (!resolved)
        return error;
    return functions;
}

const Result<CurlFunctions, std::string>& CurlLibrary::shared()
{
    // The first caller loads and initialises, concurrent callers wait. Never destroyed: the transfer
    // thread still calls into libcurl while the process's statics are torn down at exit.
    static const auto* library =
        new Result<CurlFunctions, std::string>([]() -> Result<CurlFunctions, std::string> {
            auto loaded = load("libcurl.so.4");
            if (!loaded) {
                LOG_ERROR("Network transfers are unavailable: {}", loaded.error());
                return loaded;
            }
            if (CURLcode code = loaded->global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
                std::string error =
                    fmt::format("libcurl did not initialise: {}", loaded->easy_strerror(code));
                LOG_ERROR("Network transfers are unavailable: {}", error);
                return error;
            }
            return loaded;
        }());
    return *library;
}

} // namespace foundation::detail
