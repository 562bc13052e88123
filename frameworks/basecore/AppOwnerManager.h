#pragma once

#include "frameworks/basecore/AppOwner.h"
#include "frameworks/basecore/AppOwnerServiceProtocol.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {

class Analytics;
class UserDefaultsProtocol;
class UserSessionProtocol;

class AppOwnerManagerEvents {
public:
    // The owner (its enterprise or cluster, or who is signed in) changed; late subscribers hear the
    // latest change at once.
    EventWithHistory appOwnerEnterpriseChanged;
};

// The account owner whose settings and features the app follows.
//
// Every answer arrives later, on the main thread, never inside the call; exactly one handler of a
// request runs. A failure carries the service's error when there is one.
class AppOwnerManagerProtocol {
public:
    virtual ~AppOwnerManagerProtocol() = default;

    using Failure = std::function<void(const std::optional<foundation::ErrorValue>&)>;

    // The owner while nobody is signed in (from the local configuration). The signed-in user's owner
    // always comes first.
    virtual void setAppOwner(std::optional<std::int64_t> enterpriseID, const Cluster& cluster) = 0;
    virtual void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                        Failure onFailure) = 0;
    virtual void requestAttributes(const std::vector<AttributeName>& names,
                                   std::function<void(const AttributeInfo&)> onSuccess,
                                   Failure onFailure) = 0;

    // True while the current owner's features are being loaded.
    virtual std::shared_ptr<const talvo::Property<bool>> loading() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<AppOwner>>> appOwner() const = 0;
    virtual const AppOwnerManagerEvents& events() const = 0;
};

// Finds the owner from the session (or the configured one), loads its feature names once per owner and
// answers feature requests from them; attribute requests go to the service each time. The feature
// names of the last owner are remembered in the defaults ("appOwnerFeatures"), so a start without the
// service still knows them; a remembered list of another owner is not used.
//
// The owner's enterprise is registered with analytics as the super property "enterprise_id" (the ID as
// text, or "none").
class AppOwnerManager final : public AppOwnerManagerProtocol,
                              public std::enable_shared_from_this<AppOwnerManager> {
public:
    static constexpr const char* kFeaturesKey = "appOwnerFeatures";

    static std::shared_ptr<AppOwnerManager> create(std::shared_ptr<UserSessionProtocol> userSession,
                                                   std::shared_ptr<AppOwnerServiceProtocol> ownerService,
                                                   std::shared_ptr<UserDefaultsProtocol> userDefaults,
                                                   std::shared_ptr<Analytics> analytics);

    void setAppOwner(std::optional<std::int64_t> enterpriseID, const Cluster& cluster) override;
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                Failure onFailure) override;
    void requestAttributes(const std::vector<AttributeName>& names,
                           std::function<void(const AttributeInfo&)> onSuccess, Failure onFailure) override;
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    std::shared_ptr<const talvo::Property<std::optional<AppOwner>>> appOwner() const override
    {
        return _appOwner;
    }
    const AppOwnerManagerEvents& events() const override { return _events; }

    AppOwnerManager(std::shared_ptr<UserSessionProtocol> userSession,
                    std::shared_ptr<AppOwnerServiceProtocol> ownerService,
                    std::shared_ptr<UserDefaultsProtocol> userDefaults, std::shared_ptr<Analytics> analytics);

private:
    struct PendingRequest {
        std::function<void(const std::vector<std::string>&)> onSuccess;
        Failure onFailure;
    };

    void updateOwner();
    void loadFeatures();
    void featuresLoaded(std::uint64_t generation, const std::vector<std::string>& features);
    void featuresFailed(std::uint64_t generation, const std::optional<foundation::ErrorValue>& error);
    std::optional<std::vector<std::string>> rememberedFeatures(const AppOwner& owner) const;

    std::shared_ptr<UserSessionProtocol> _userSession;
    std::shared_ptr<AppOwnerServiceProtocol> _service;
    std::shared_ptr<UserDefaultsProtocol> _defaults;
    std::shared_ptr<Analytics> _analytics;
    std::optional<AppOwner> _configuredOwner;
    std::shared_ptr<talvo::StoredProperty<bool>> _loading;
    std::shared_ptr<talvo::StoredProperty<std::optional<AppOwner>>> _appOwner;
    AppOwnerManagerEvents _events;
    std::optional<std::vector<std::string>> _features; // of the current owner, once loaded
    std::vector<PendingRequest> _pending;
    std::uint64_t _generation = 0;
    talvo::TalvoUpdater _updater;
};

} // namespace basecore
