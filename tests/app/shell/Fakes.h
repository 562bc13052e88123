#pragma once

#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/basecore/FeatureOverrideManager.h"
#include "frameworks/basecore/KeychainManager.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/support/SessionFakes.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

using apptest::FakeClusterProvider;
using apptest::FakeKeychain;
using apptest::FakeUserSession;
using apptest::freshDefaults;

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

    // Only records the call. The `appOwner` property stays empty, so code that waits for it to
    // change will see nothing.
    void setAppOwner(std::optional<std::int64_t> enterpriseID, const basecore::Cluster& cluster) override
    {
        ownerCalls.push_back({enterpriseID, cluster});
    }
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                Failure onFailure) override
    {
        // Counted when asked, so a test can check the number before the queue runs.
        ++featureRequests;
        // The answer is fixed at the time of the request: changing `features` later affects only
        // later requests. The queued block holds copies and not `this`, so it can run after the
        // fake is gone.
        auto features = this->features;
        foundation::DispatchQueue::main().async([features, onSuccess, onFailure] {
            if (features)
                onSuccess(*features);
            else
                onFailure(std::nullopt);
        });
    }
    // Fails before returning, unlike the feature request, so callers must cope with a callback
    // during their own call.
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
    // Nothing in this class fires these events.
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
    // Recorded in `calls` only; `featureOverrides` keeps its empty map.
    void setFeatureOverrides(const std::map<std::string, bool>& overrides) override
    {
        calls.push_back(overrides);
    }
    std::shared_ptr<const talvo::Property<std::map<std::string, bool>>> featureOverrides() const override
    {
        return _overrides;
    }
    // Reports no override for any name, which agrees with `isFeatureEnabled` handing back the
    // service's value unchanged.
    std::optional<bool> featureOverride(std::string_view) const override { return std::nullopt; }
    bool isFeatureEnabled(std::string_view, bool serviceValue) const override { return serviceValue; }

    std::vector<std::map<std::string, bool>> calls;

private:
    std::shared_ptr<talvo::StoredProperty<std::map<std::string, bool>>> _overrides;
};

} // namespace shelltest

#include "frameworks/api/GDPRService.h"
#include "frameworks/basecore/UserSessionProtocol.h"

namespace shelltest {

// Answers on the main queue: `reviewed`, or a failure when it holds nothing.
class FakeGDPRService final : public api::GDPRServiceProtocol {
public:
    // Succeeds at once and is not counted in `requests`.
    void logConsent(api::EmptySuccessHandler onSucceed, api::FailureHandler) override { onSucceed(); }
    void hasUserReviewedEmailMarketingPreferences(api::SuccessHandler<bool> onSucceed,
                                                  api::FailureHandler onFail) override
    {
        ++requests;
        // Copied so that a queued answer keeps the value it had when asked, even if the test
        // changes `reviewed` or drops the fake.
        auto answer = reviewed;
        foundation::DispatchQueue::main().async([answer, onSucceed, onFail] {
            // Tests whether there is an answer, not what it is: a held false is a success that
            // reports false.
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

} // namespace shelltest
