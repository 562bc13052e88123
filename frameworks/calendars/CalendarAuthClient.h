#pragma once

#include "frameworks/api/QACError.h"
#include "frameworks/api/ServiceSupport.h"
#include "frameworks/calendars/CalendarProvider.h"
#include "platform/foundation/URL.h"

#include <memory>
#include <optional>
#include <string>

namespace api {
class RESTClient;
}
namespace foundation {
class URLSession;
}

namespace calendars {

// A calendar account's tokens, as the vendor's authorisation gives them. Secrets: never logged.
struct CalendarTokens {
    std::string accessToken;
    std::optional<std::string> refreshToken;
};

// The vendor's authorisation: the consent page and the exchange of its code, and refreshes.
class CalendarAuthProtocol {
public:
    virtual ~CalendarAuthProtocol() = default;
    virtual CalendarProvider provider() const = 0;
    // The page the browser opens; the vendor redirects to `redirectURI` with "code" and `state`.
    virtual foundation::URL authorizationURL(const std::string& redirectURI,
                                             const std::string& state) const = 0;
    virtual void exchangeCode(const std::string& code, const std::string& redirectURI,
                              api::SuccessHandler<CalendarTokens> onSucceed, api::FailureHandler onFail) = 0;
    virtual void refreshTokens(const std::string& refreshToken, api::SuccessHandler<CalendarTokens> onSucceed,
                               api::FailureHandler onFail) = 0;
};

class CalendarAuthClient : public virtual CalendarAuthProtocol {
public:
    CalendarAuthClient(CalendarProvider provider, std::shared_ptr<foundation::URLSession> urlSession);
    ~CalendarAuthClient() override;

    CalendarProvider provider() const override { return _provider; }
    foundation::URL authorizationURL(const std::string& redirectURI, const std::string& state) const override;
    void exchangeCode(const std::string& code, const std::string& redirectURI,
                      api::SuccessHandler<CalendarTokens> onSucceed, api::FailureHandler onFail) override;
    void refreshTokens(const std::string& refreshToken, api::SuccessHandler<CalendarTokens> onSucceed,
                       api::FailureHandler onFail) override;

private:
    CalendarProvider _provider;
    std::shared_ptr<api::RESTClient> _client;
};

} // namespace calendars
