#pragma once

#include "frameworks/api/SignedInService.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace api {

// One dial-in number of the service, as the dial-in dropdown offers it.
class AllQVXNumbersInfo final {
public:
    AllQVXNumbersInfo(int id, std::string number, bool isDefault, bool custom, bool premium, bool tollfree,
                      int sortOrder);

    int id() const { return _id; }
    const std::string& number() const { return _number; }
    bool isDefault() const { return _isDefault; }
    bool custom() const { return _custom; }
    bool premium() const { return _premium; }
    bool tollfree() const { return _tollfree; }
    int sortOrder() const { return _sortOrder; }

    // ISO 3166 two-letter code ("US").
    std::optional<std::string> country;
    std::optional<std::string> countryName;
    std::optional<std::string> city;
    // Labels by language; "default" is the one to show when present.
    std::optional<std::map<std::string, std::string>> label;

private:
    int _id;
    std::string _number;
    bool _isDefault;
    bool _custom;
    bool _premium;
    bool _tollfree;
    int _sortOrder;
};

// A country that can be dialled out to.
struct DialOutCountryInfoAttribute {
    std::optional<std::string> country;
    std::optional<std::string> countryName;
    // The calling code without "+" ("1").
    std::optional<std::string> countryCode;
};

class PhoneNumberServiceProtocol {
public:
    virtual ~PhoneNumberServiceProtocol() = default;
    // The service's dial-in numbers, in its sort order.
    virtual void getAllNumbers(SuccessHandler<std::vector<AllQVXNumbersInfo>> onSucceed,
                               FailureHandler onFail) = 0;
};

class PhoneNumberService final : public PhoneNumberServiceProtocol, private SignedInService {
public:
    PhoneNumberService(std::shared_ptr<foundation::URLSession> urlSession,
                       std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
                       std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                       std::shared_ptr<BraskTokenRefreshHandler> tokenRefreshHandler);

    void getAllNumbers(SuccessHandler<std::vector<AllQVXNumbersInfo>> onSucceed,
                       FailureHandler onFail) override;
};

} // namespace api
