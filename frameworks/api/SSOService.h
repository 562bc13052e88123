#pragma once

#include "frameworks/api/ServiceSupport.h"
#include "frameworks/api/Tokens.h"

#include "platform/foundation/URL.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace foundation {
class URLSession;
}

namespace basecore {
class ClusterProviderProtocol;
class UserSessionProviderProtocol;
} // namespace basecore

namespace api {

// How an account signs in. Raw values "PASSWORD", "SAML", "FB"; an unknown raw value is no login type.
enum class LoginType { PASSWORD, SAML, FB };
std::optional<LoginType> loginTypeFromRawValue(std::string_view raw);
std::string_view rawValue(LoginType type);

// An integer the service sends as a number or as its text.
struct StringToInt {
    std::int64_t value = 0;
    std::string text() const { return std::to_string(value); }
    bool operator==(const StringToInt&) const = default;
};

struct SecurityProfile {
    std::optional<LoginType> loginType;
    // The identity provider's sign-in page, for single sign-on.
    std::optional<std::string> idPURL;
    std::optional<StringToInt> enterpriseID;
};

// What the identity provider needs to know about a single sign-on; passed from the request for it to
// the identity-provider URL, and read by nobody else.
struct SAMLInfo {
    std::string samlRequest;
    std::string relayState;
};

// Single sign-on: which way an account signs in, and the identity-provider page that signs it in.
class SSOServiceProtocol {
public:
    virtual ~SSOServiceProtocol() = default;
    virtual void getSecurityProfile(const std::string& username, const AppToken& appToken,
                                    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                                    SuccessHandler<SecurityProfile> onSucceed, FailureHandler onFail) = 0;
    // `params` are the single sign-on's parameters ("enterprise", "mode", "redirectUri",
    // "generateRefreshToken", "access_token"), sent as they are.
    virtual void getSSOInfo(const std::map<std::string, std::string>& params, const AppToken& appToken,
                            std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                            SuccessHandler<SAMLInfo> onSucceed, FailureHandler onFail) = 0;
    // The page to open in the browser; absent when `idPURL` is no http(s) URL.
    virtual std::optional<foundation::URL> getIdPURL(const std::string& idPURL,
                                                     const SAMLInfo& samlInfo) const = 0;
};

class SSOService final : public SSOServiceProtocol {
public:
    SSOService(std::shared_ptr<foundation::URLSession> urlSession,
               std::shared_ptr<basecore::UserSessionProviderProtocol> userSessionProvider,
               std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider);

    void getSecurityProfile(const std::string& username, const AppToken& appToken,
                            std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                            SuccessHandler<SecurityProfile> onSucceed, FailureHandler onFail) override;
    void getSSOInfo(const std::map<std::string, std::string>& params, const AppToken& appToken,
                    std::shared_ptr<const basecore::ClusterProviderProtocol> clusterProvider,
                    SuccessHandler<SAMLInfo> onSucceed, FailureHandler onFail) override;
    std::optional<foundation::URL> getIdPURL(const std::string& idPURL,
                                             const SAMLInfo& samlInfo) const override;

private:
    std::shared_ptr<RESTClient> _client;
    std::weak_ptr<const basecore::ClusterProviderProtocol> _clusterProvider;
};

} // namespace api
