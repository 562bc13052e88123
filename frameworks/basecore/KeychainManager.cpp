#include "frameworks/basecore/KeychainManager.h"

#include "platform/foundation/DispatchQueue.h"

#include <libsecret/secret.h>

#include <map>
#include <mutex>
#include <utility>

namespace basecore {

namespace {

// Items are matched by their service and account alone (not by schema name), so the items other tools
// make with the same attributes are the same items.
const SecretSchema* keychainSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema made{};
        made.name = "com.corvananet.Keychain";
        made.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        made.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        made.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return made;
    }();
    return &schema;
}

foundation::ErrorValue takeError(GError* error)
{
    auto value = foundation::ErrorValue::fromGError(error);
    g_error_free(error);
    return value;
}

using ReadResult = foundation::Result<std::optional<std::string>, foundation::ErrorValue>;

// The answers fetched ahead, by service and account, each taken by the first read of its item.
struct Prefetched {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, std::shared_future<ReadResult>> answers;

    static Prefetched& shared()
    {
        static auto* prefetched = new Prefetched; // left at exit: a background read may still finish
        return *prefetched;
    }
    std::optional<std::shared_future<ReadResult>> take(const KeychainItem& item)
    {
        std::lock_guard lock(mutex);
        auto found = answers.find({item.service, item.account});
        if (found == answers.end())
            return std::nullopt;
        auto answer = std::move(found->second);
        answers.erase(found);
        return answer;
    }
    void drop(const KeychainItem& item)
    {
        std::lock_guard lock(mutex);
        answers.erase({item.service, item.account});
    }
};

ReadResult lookUp(const KeychainItem& item)
{
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(keychainSchema(), nullptr, &error, "service", item.service.c_str(),
                                    "account", item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    if (!secret)
        return std::optional<std::string>();
    std::optional<std::string> result(secret);
    secret_password_free(secret);
    return result;
}

} // namespace

std::shared_future<void> KeychainManager::prefetchInBackground(std::vector<KeychainItem> items)
{
    auto& prefetched = Prefetched::shared();
    std::vector<std::shared_future<ReadResult>> answers;
    {
        std::lock_guard lock(prefetched.mutex);
        for (auto& item : items) {
            auto task = std::make_shared<std::packaged_task<ReadResult()>>([item] { return lookUp(item); });
            answers.push_back(task->get_future().share());
            prefetched.answers[{item.service, item.account}] = answers.back();
            foundation::DispatchQueue::global().async([task] { (*task)(); });
        }
    }
    return std::async(std::launch::deferred,
                      [answers = std::move(answers)] {
                          for (const auto& answer : answers)
                              answer.wait();
                      })
        .share();
}

foundation::Result<std::optional<std::string>, foundation::ErrorValue>
KeychainManager::readPassword(const KeychainItem& item) const
{
    if (auto answer = Prefetched::shared().take(item))
        return answer->get();
    return lookUp(item);
}

std::optional<foundation::ErrorValue> KeychainManager::savePassword(const KeychainItem& item,
                                                                    const std::string& secret) const
{
    Prefetched::shared().drop(item);
    GError* error = nullptr;
    // One item per service and account, as in a keychain: the Secret Service replaces only an item with
    // exactly these attributes, so one another program stored (without our schema's name) would stay
    // beside it and a read could answer either.
    secret_password_clear_sync(keychainSchema(), nullptr, &error, "service", item.service.c_str(), "account",
                               item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    gboolean stored = secret_password_store_sync(
        keychainSchema(), SECRET_COLLECTION_DEFAULT, item.label.c_str(), secret.c_str(), nullptr, &error,
        "service", item.service.c_str(), "account", item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    if (!stored)
        return foundation::ErrorValue("com.corvananet.Keychain", 1,
                                      "the Secret Service did not store the item");
    return std::nullopt;
}

std::optional<foundation::ErrorValue> KeychainManager::deletePassword(const KeychainItem& item) const
{
    Prefetched::shared().drop(item);
    GError* error = nullptr;
    secret_password_clear_sync(keychainSchema(), nullptr, &error, "service", item.service.c_str(), "account",
                               item.account.c_str(), nullptr);
    if (error)
        return takeError(error);
    return std::nullopt;
}

} // namespace basecore
