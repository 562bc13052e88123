#pragma once

#include "frameworks/basecore/AppOwnerServiceProtocol.h"
#include "frameworks/basecore/PersonalMeetingServiceProtocol.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace basecoretest {

// Stands in for the REST client: keeps each request until the test answers it.
class FakePersonalMeetingService final : public basecore::PersonalMeetingServiceProtocol {
public:
    struct Request {
        std::function<void(const basecore::PersonalMeeting&)> onSuccess;
        std::function<void(const std::optional<foundation::ErrorValue>&)> onFailure;
    };
    void
    getPersonalMeeting(std::function<void(const basecore::PersonalMeeting&)> onSuccess,
                       std::function<void(const std::optional<foundation::ErrorValue>&)> onFailure) override
    {
        requests.push_back({std::move(onSuccess), std::move(onFailure)});
    }
    std::vector<Request> requests;
};

class FakeAppOwnerService final : public basecore::AppOwnerServiceProtocol {
public:
    struct FeatureRequest {
        basecore::AppOwner owner;
        std::function<void(const std::vector<std::string>&)> onSuccess;
        Failure onFailure;
    };
    struct AttributeRequest {
        basecore::AppOwner owner;
        std::vector<basecore::AttributeName> names;
        std::function<void(const basecore::AttributeInfo&)> onSuccess;
        Failure onFailure;
    };
    void enabledFeatures(const basecore::AppOwner& owner,
                         std::function<void(const std::vector<std::string>&)> onSuccess,
                         Failure onFailure) override
    {
        featureRequests.push_back({owner, std::move(onSuccess), std::move(onFailure)});
    }
    void attributes(const basecore::AppOwner& owner, const std::vector<basecore::AttributeName>& names,
                    std::function<void(const basecore::AttributeInfo&)> onSuccess, Failure onFailure) override
    {
        attributeRequests.push_back({owner, names, std::move(onSuccess), std::move(onFailure)});
    }
    std::vector<FeatureRequest> featureRequests;
    std::vector<AttributeRequest> attributeRequests;
};

} // namespace basecoretest
