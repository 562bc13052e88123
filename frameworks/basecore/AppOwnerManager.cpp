#include "frameworks/basecore/AppOwnerManager.h"

#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"

namespace basecore {

namespace {

constexpr const char* kOwnerField = "owner";
constexpr const char* kFeatureNamesField = "features";

std::string ownerKey(const AppOwner& owner)
{
    std::string key = owner.cluster.storedName() + "/";
    if (owner.enterpriseID)
        return key + "enterprise:" + std::to_string(*owner.enterpriseID);
    if (owner.userID)
        return key + "user:" + std::to_string(*owner.userID);
    return key + "none";
}

// Answers reach the caller on the main queue, at a later turn than the request.
template <typename Function, typename... Arguments>
void answerLater(Function function, Arguments... arguments)
{
    foundation::DispatchQueue::main().async(
        [function = std::move(function), ... arguments = std::move(arguments)]() mutable {
            function(arguments...);
        });
}

} // namespace

std::shared_ptr<AppOwnerManager> AppOwnerManager::create(
    std::shared_ptr<UserSessionProtocol> userSession, std::shared_ptr<AppOwnerServiceProtocol> ownerService,
    std::shared_ptr<UserDefaultsProtocol> userDefaults, std::shared_ptr<Analytics> analytics)
{
    auto manager = std::make_shared<AppOwnerManager>(std::move(userSession), std::move(ownerService),
                                                     std::move(userDefaults), std::move(analytics));
    const auto& session = manager->_userSession;
    manager->_updater.keepUpToDate(
        {session->signedIn(), session->enterpriseID(), session->cluster(), session->userID()}, manager,
        &AppOwnerManager::updateOwner);
    return manager;
}

AppOwnerManager::AppOwnerManager(std::shared_ptr<UserSessionProtocol> userSession,
                                 std::shared_ptr<AppOwnerServiceProtocol> ownerService,
                                 std::shared_ptr<UserDefaultsProtocol> userDefaults,
                                 std::shared_ptr<Analytics> analytics)
    : _userSession(std::move(userSession))
    , _service(std::move(ownerService))
    , _defaults(std::move(userDefaults))
    , _analytics(std::move(analytics))
    , _loading(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _appOwner(std::make_shared<talvo::StoredProperty<std::optional<AppOwner>>>(std::nullopt))
{
    foundation::precondition(_userSession && _service && _defaults && _analytics,
                             "AppOwnerManager needs a session, its service, defaults and analytics");
    static const bool reflected =
        foundation::reflectClass("AppOwnerManager", foundation::StoredProperties<AppOwnerManager>()
                                                        .add("loading", &AppOwnerManager::_loading)
                                                        .add("appOwner", &AppOwnerManager::_appOwner)
                                                        .add("features", &AppOwnerManager::_features)
                                                        .add("generation", &AppOwnerManager::_generation));
    (void)reflected;
}

void AppOwnerManager::setAppOwner(std::optional<std::int64_t> enterpriseID, const Cluster& cluster)
{
    _configuredOwner = AppOwner{enterpriseID, cluster, std::nullopt};
    updateOwner();
}

void AppOwnerManager::updateOwner()
{
    std::optional<AppOwner> owner = _configuredOwner;
    const auto& cluster = _userSession->cluster()->value();
    if (_userSession->signedIn()->value() && cluster)
        owner = AppOwner{_userSession->enterpriseID()->value(), *cluster, _userSession->userID()->value()};
    if (owner == _appOwner->value())
        return;

    ++_generation;
    _features = owner ? rememberedFeatures(*owner) : std::nullopt;
    _appOwner->setValue(owner);
    _analytics->registerSuperProperty(
        AnalyticsProperty("enterprise_id", owner && owner->enterpriseID ? std::to_string(*owner->enterpriseID)
                                                                        : std::string("none")));
    if (owner) {
        loadFeatures();
    } else {
        _loading->setValue(false);
        auto pending = std::move(_pending);
        _pending.clear();
        for (auto& request : pending)
            request.onFailure(std::nullopt);
    }
    _events.appOwnerEnterpriseChanged.trigger();
}

void AppOwnerManager::loadFeatures()
{
    const auto& owner = _appOwner->value();
    if (!owner)
        return;
    _loading->setValue(true);
    auto generation = _generation;
    std::weak_ptr<AppOwnerManager> weakSelf = weak_from_this();
    _service->enabledFeatures(
        *owner,
        [weakSelf, generation](const std::vector<std::string>& features) {
            answerLater(
                [weakSelf, generation](const std::vector<std::string>& features) {
                    if (auto self = weakSelf.lock())
                        self->featuresLoaded(generation, features);
                },
                features);
        },
        [weakSelf, generation](const std::optional<foundation::ErrorValue>& error) {
            answerLater(
                [weakSelf, generation](const std::optional<foundation::ErrorValue>& error) {
                    if (auto self = weakSelf.lock())
                        self->featuresFailed(generation, error);
                },
                error);
        });
}

void AppOwnerManager::featuresLoaded(std::uint64_t generation, const std::vector<std::string>& features)
{
    if (generation != _generation)
        return;
    _features = features;
    foundation::PropertyArray names;
    for (const auto& feature : features)
        names.emplace_back(feature);
    _defaults->set(foundation::PropertyValue(foundation::PropertyDictionary{
                       {kOwnerField, foundation::PropertyValue(ownerKey(*_appOwner->value()))},
                       {kFeatureNamesField, foundation::PropertyValue(std::move(names))}}),
                   kFeaturesKey);
    _loading->setValue(false);
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& request : pending)
        request.onSuccess(features);
}

void AppOwnerManager::featuresFailed(std::uint64_t generation,
                                     const std::optional<foundation::ErrorValue>& error)
{
    if (generation != _generation)
        return;
    _loading->setValue(false);
    auto pending = std::move(_pending);
    _pending.clear();
    if (_features) {
        LOG_WARNING("Failed to load the app owner's features ({}); using the remembered ones",
                    error ? error->description() : "no reason given");
        for (auto& request : pending)
            request.onSuccess(*_features);
        return;
    }
    LOG_WARNING("Failed to load the app owner's features: {}",
                error ? error->description() : "no reason given");
    for (auto& request : pending)
        request.onFailure(error);
}

void AppOwnerManager::requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                             Failure onFailure)
{
    if (!_appOwner->value()) {
        answerLater(std::move(onFailure), std::optional<foundation::ErrorValue>());
        return;
    }
    if (_features && !_loading->value()) {
        answerLater(std::move(onSuccess), *_features);
        return;
    }
    _pending.push_back({std::move(onSuccess), std::move(onFailure)});
    if (!_loading->value())
        loadFeatures(); // the last load failed: try again
}

void AppOwnerManager::requestAttributes(const std::vector<AttributeName>& names,
                                        std::function<void(const AttributeInfo&)> onSuccess,
                                        Failure onFailure)
{
    const auto& owner = _appOwner->value();
    if (!owner) {
        answerLater(std::move(onFailure), std::optional<foundation::ErrorValue>());
        return;
    }
    _service->attributes(
        *owner, names,
        [onSuccess = std::move(onSuccess)](const AttributeInfo& info) { answerLater(onSuccess, info); },
        [onFailure = std::move(onFailure)](const std::optional<foundation::ErrorValue>& error) {
            answerLater(onFailure, error);
        });
}

std::optional<std::vector<std::string>> AppOwnerManager::rememberedFeatures(const AppOwner& owner) const
{
    auto stored = _defaults->object(kFeaturesKey);
    if (!stored)
        return std::nullopt;
    const auto* record = stored->dictionary();
    auto owned = record ? record->find(kOwnerField) : foundation::PropertyDictionary::const_iterator();
    auto names = record ? record->find(kFeatureNamesField) : foundation::PropertyDictionary::const_iterator();
    if (!record || owned == record->end() || names == record->end() || !owned->second.string() ||
        !names->second.array()) {
        LOG_ERROR("The remembered app owner features cannot be read; waiting for the service");
        return std::nullopt;
    }
    if (*owned->second.string() != ownerKey(owner))
        return std::nullopt;
    std::vector<std::string> features;
    for (const auto& name : *names->second.array()) {
        if (const auto* text = name.string())
            features.push_back(*text);
    }
    return features;
}

} // namespace basecore
