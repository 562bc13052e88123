#pragma once

#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

// A defaults suite of its own for each test, emptied at the start.
inline std::shared_ptr<basecore::DefaultsStore> freshDefaults()
{
    static std::atomic<int> counter{0};
    auto store =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.shelltest" + std::to_string(++counter));
    store->removePersistentDomain(store->userDefaults()->suiteName());
    return store;
}

// A keychain in memory; `unavailable` makes every call fail as a keyring that does not answer.
class FakeKeychain final : public basecore::KeychainManager {
public:
    foundation::Result<std::optional<std::string>, foundation::ErrorValue>
    readPassword(const basecore::KeychainItem& item) const override
    {
        ++reads;
        if (unavailable)
            return failure();
        auto found = items.find(key(item));
        if (found == items.end())
            return std::optional<std::string>{};
        return std::optional<std::string>(found->second);
    }
    std::optional<foundation::ErrorValue> savePassword(const basecore::KeychainItem& item,
                                                       const std::string& secret) const override
    {
        if (unavailable)
            return failure();
        items[key(item)] = secret;
        return std::nullopt;
    }
    std::optional<foundation::ErrorValue> deletePassword(const basecore::KeychainItem& item) const override
    {
        if (unavailable)
            return failure();
        items.erase(key(item));
        return std::nullopt;
    }

    std::optional<std::string> secret(const basecore::KeychainItem& item) const
    {
        auto found = items.find(key(item));
        return found == items.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    bool unavailable = false;
    mutable std::map<std::string, std::string> items;
    mutable int reads = 0;

private:
    static std::string key(const basecore::KeychainItem& item) { return item.service + "/" + item.account; }
    static foundation::ErrorValue failure()
    {
        return foundation::ErrorValue("keyring", 1, "The keyring is locked");
    }
};

// Records what the app owner is told; feature requests are answered on the main queue as told.
class FakeAppOwnerManager final : public basecore::AppOwnerManagerProtocol {
public:
    FakeAppOwnerManager()
        : _loading(std::make_shared<talvo::StoredProperty<bool>>(false))
        , _appOwner(std::make_shared<talvo::StoredProperty<std::optional<basecore::AppOwner>>>(std::nullopt))
    {
    }

    struct OwnerCall {
        std::optional<std::int64_t> enterpriseID;
        basecore::Cluster cluster;
    };

    void setAppOwner(std::optional<std::int64_t> enterpriseID, const basecore::Cluster& cluster) override
    {
        ownerCalls.push_back({enterpriseID, cluster});
    }
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                Failure onFailure) override
    {
        ++featureRequests;
        auto features = this->features;
        foundation::DispatchQueue::main().async([features, onSuccess, onFailure] {
            if (features)
                onSuccess(*features);
            else
                onFailure(std::nullopt);
        });
    }
    void requestAttributes(const std::vector<basecore::AttributeName>&,
                           std::function<void(const basecore::AttributeInfo&)>, Failure onFailure) override
    {
        onFailure(std::nullopt);
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    std::shared_ptr<const talvo::Property<std::optional<basecore::AppOwner>>> appOwner() const override
    {
        return _appOwner;
    }
    const basecore::AppOwnerManagerEvents& events() const override { return _events; }

    std::vector<OwnerCall> ownerCalls;
    // The feature names answered; nothing makes the request fail.
    std::optional<std::vector<std::string>> features = std::vector<std::string>{};
    int featureRequests = 0;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _loading;
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::AppOwner>>> _appOwner;
    basecore::AppOwnerManagerEvents _events;
};

class FakeFeatureOverrideManager final : public basecore::FeatureOverrideManagerProtocol {
public:
    FakeFeatureOverrideManager()
        : _overrides(std::make_shared<talvo::StoredProperty<std::map<std::string, bool>>>(
              std::map<std::string, bool>{}))
    {
    }
    void setFeatureOverrides(const std::map<std::string, bool>& overrides) override
    {
        calls.push_back(overrides);
    }
    std::shared_ptr<const talvo::Property<std::map<std::string, bool>>> featureOverrides() const override
    {
        return _overrides;
    }
    std::optional<bool> featureOverride(std::string_view) const override { return std::nullopt; }
    bool isFeatureEnabled(std::string_view, bool serviceValue) const override { return serviceValue; }

    std::vector<std::map<std::string, bool>> calls;

private:
    std::shared_ptr<talvo::StoredProperty<std::map<std::string, bool>>> _overrides;
};

} // namespace shelltest

#include "frameworks/api/GDPRService.h"
#include "frameworks/basecore/ClusterProvider.h"
#include "frameworks/basecore/UserSessionProtocol.h"

namespace shelltest {

// A session whose signed-in flag and token the test sets directly.
class FakeUserSession final : public basecore::UserSessionProtocol {
public:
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
    std::shared_ptr<const talvo::Property<std::string>> fullName() const override { return _fullName; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> email() const override
    {
        return _text;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> phone() const override
    {
        return _text;
    }
    void setUserToken(std::shared_ptr<const basecore::ZelkUserToken> value) override
    {
        token->setValue(value);
    }
    void setUserID(std::optional<std::int64_t>) override {}
    void setEnterpriseID(std::optional<std::int64_t>) override {}
    void setCluster(std::optional<basecore::Cluster>) override {}
    void setFullName(std::string) override {}
    void setEmail(std::optional<std::string>) override {}
    void setPhone(std::optional<std::string>) override {}
    void storeDisplayName(std::string) override {}

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<std::int64_t>>> _userID =
        std::make_shared<talvo::StoredProperty<std::optional<std::int64_t>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::Cluster>>> _cluster =
        std::make_shared<talvo::StoredProperty<std::optional<basecore::Cluster>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::string>> _fullName =
        std::make_shared<talvo::StoredProperty<std::string>>(std::string());
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _text =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
};

// Answers on the main queue: `reviewed`, or a failure when it holds nothing.
class FakeGDPRService final : public api::GDPRServiceProtocol {
public:
    void logConsent(api::EmptySuccessHandler onSucceed, api::FailureHandler) override { onSucceed(); }
    void hasUserReviewedEmailMarketingPreferences(api::SuccessHandler<bool> onSucceed,
                                                  api::FailureHandler onFail) override
    {
        ++requests;
        auto answer = reviewed;
        foundation::DispatchQueue::main().async([answer, onSucceed, onFail] {
            if (answer)
                onSucceed(*answer);
            else
                onFail(
                    api::QACError{api::GenericError::networkFailure, std::nullopt, std::nullopt, "offline"});
        });
    }
    std::optional<bool> reviewed = false;
    int requests = 0;
};

class FakeClusterProvider final : public basecore::OutofMeetingClusterProviderProtocol {
public:
    explicit FakeClusterProvider(basecore::Cluster cluster)
        : value(std::make_shared<talvo::StoredProperty<basecore::Cluster>>(std::move(cluster)))
    {
    }
    std::shared_ptr<const talvo::Property<basecore::Cluster>> cluster() const override { return value; }
    foundation::URL serviceURL() const override { return value->value().serviceURL(); }
    std::shared_ptr<talvo::StoredProperty<basecore::Cluster>> value;
};

} // namespace shelltest
