/*
 * Replaces the client's stores and session with objects whose state a test reaches through public
 * fields. The code under test goes through the overridden interface methods, while the test sets
 * or inspects the fields behind them. The session and the cluster provider hand out const views of
 * stored properties, so a value the test sets is what a holder of the property reads next. The
 * defaults are a real store under a suite name of its own.
 */
#pragma once

#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/OutOfMeetingClusterProviderProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The client base as the app's tests see it: defaults, keychain, user session and cluster, for the test
// executables of more than one app folder.
namespace apptest {

// A defaults suite of its own for each test, emptied at the start.
inline std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    // One counter serves the whole program, as a static in an inline function is shared by the
    // sources that include it: the first call gets a suite ending in 1, the next one ending in 2.
    // Being atomic, it gives calls on different threads different numbers.
    static std::atomic<int> counter{0};
    auto store = basecore::DefaultsStore::forSuite("com.corvananet.Zelk.apptest" + std::to_string(++counter));
    // The counter starts over with the process, so the same suite names come back on the next run;
    // clearing the domain keeps values saved by an earlier run out of this test.
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// A keychain in memory; `unavailable` makes every call fail as a keyring that does not answer.
class FakeKeychain final : public basecore::KeychainManager {
public:
    // The count goes up before the failure check, so reads of an unavailable keychain are counted
    // too.
    foundation::Result<std::optional<std::string>, foundation::ErrorValue>
    readPassword(const basecore::KeychainItem& item) const override
    {
        ++reads;
        if (unavailable)
            return failure();
        auto found = items.find(key(item));
        // A missing item is a success that holds an empty optional; an error is returned just for
        // `unavailable`, so callers can tell "nothing saved" from "no answer".
        if (found == items.end())
            return std::optional<std::string>{};
        return std::optional<std::string>(found->second);
    }
    // An empty result means the save went through. The hook runs before `unavailable` is looked
    // at, so a test can change that flag from inside the hook and decide the outcome of the very
    // write it is holding up.
    std::optional<foundation::ErrorValue> savePassword(const basecore::KeychainItem& item,
                                                       const std::string& secret) const override
    {
        if (beforeWrite)
            beforeWrite();
        if (unavailable)
            return failure();
        // Saving under a key already present replaces its secret.
        items[key(item)] = secret;
        return std::nullopt;
    }
    std::optional<foundation::ErrorValue> deletePassword(const basecore::KeychainItem& item) const override
    {
        if (beforeWrite)
            beforeWrite();
        if (unavailable)
            return failure();
        // Erasing a key that is not there does nothing, so deleting a missing item still reports
        // success.
        items.erase(key(item));
        return std::nullopt;
    }

    // Lets the test look at what is stored without adding to `reads` and without failing while
    // `unavailable` is set.
    std::optional<std::string> secret(const basecore::KeychainItem& item) const
    {
        auto found = items.find(key(item));
        return found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    bool unavailable = false;
    // Runs at the start of every save and delete, on the thread making it: a test holds a write up here.
    std::function<void()> beforeWrite;
    // Mutable because the interface's methods are const. No lock guards it, so a test that saves
    // on another thread must wait for that save to end before looking here.
    mutable std::map<std::string, std::string> items;
    mutable int reads = 0;

private:
    // Service "mail" and account "ada" give "mail/ada", the form to use when a test fills or
    // searches `items` directly.
    static std::string key(const basecore::KeychainItem& item) { return item.service + "/" + item.account; }
    static foundation::ErrorValue failure()
    {
        return foundation::ErrorValue("keyring", 1, "The keyring is locked");
    }
};

// A session whose signed-in flag, token and name the test sets directly.
class FakeUserSession final : public basecore::UserSessionProtocol {
public:
    // Independent of `token`: setting a token leaves this false, so a test that needs a signed-in
    // user with a token sets both.
    std::shared_ptr<talvo::StoredProperty<bool>> signedInFlag =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<const basecore::ZelkUserToken>>> token =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<const basecore::ZelkUserToken>>>(nullptr);

    std::shared_ptr<const talvo::Property<bool>> signedIn() const override { return signedInFlag; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<const basecore::ZelkUserToken>>>
    userToken() const override
    {
        return token;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> userID() const override
    {
        return _userID;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::int64_t>>> enterpriseID() const override
    {
        return _userID;
    }
    std::shared_ptr<const talvo::Property<std::optional<basecore::Cluster>>> cluster() const override
    {
        return _cluster;
    }
    std::shared_ptr<const talvo::Property<std::string>> fullName() const override { return name; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> email() const override
    {
        return _text;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> phone() const override
    {
        return phoneNumber;
    }
    void setUserToken(std::shared_ptr<const basecore::ZelkUserToken> value) override
    {
        token->setValue(value);
    }
    // The value is dropped, so userID() stays empty whatever the code under test sets.
    void setUserID(std::optional<std::int64_t>) override {}
    void setEnterpriseID(std::optional<std::int64_t>) override {}
    void setCluster(std::optional<basecore::Cluster> value) override { _cluster->setValue(std::move(value)); }
    void setFullName(std::string value) override { name->setValue(std::move(value)); }
    void setEmail(std::optional<std::string>) override {}
    void setPhone(std::optional<std::string> value) override { phoneNumber->setValue(std::move(value)); }
    // Writes the same property as setFullName, so watchers of fullName() see either call.
    void storeDisplayName(std::string value) override { name->setValue(std::move(value)); }
    // The fake's properties are its store: reading again changes nothing.
    void reloadFromStores() override { ++reloads; }
    int reloads = 0;

    std::shared_ptr<talvo::StoredProperty<std::string>> name =
        std::make_shared<talvo::StoredProperty<std::string>>(std::string("Ada Lovelace"));
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> phoneNumber =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<std::int64_t>>> _userID =
        std::make_shared<talvo::StoredProperty<std::optional<std::int64_t>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::Cluster>>> _cluster =
        std::make_shared<talvo::StoredProperty<std::optional<basecore::Cluster>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _text =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
};

// Needs a starting cluster, as the property has no empty state. The service address is worked out
// from the current cluster at the time of the call, so setting `value` changes both answers
// together.
class FakeClusterProvider final : public basecore::OutOfMeetingClusterProviderProtocol {
public:
    explicit FakeClusterProvider(basecore::Cluster cluster)
        : value(std::make_shared<talvo::StoredProperty<basecore::Cluster>>(std::move(cluster)))
    {
    }
    std::shared_ptr<const talvo::Property<basecore::Cluster>> cluster() const override { return value; }
    foundation::URL serviceURL() const override { return value->value().serviceURL(); }
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> value;
};

} // namespace apptest
