#pragma once

#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/Data.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace api {
class AllQVXNumbersInfo;
}
namespace basecore {
class UserDefaultsProtocol;
class UserSessionProtocol;
} // namespace basecore

namespace app {

// The call-me country: the entry's position in the meeting's dial-out list and its calling code.
struct DialOutCountryCode {
    std::int64_t id = 0;
    std::string countryCode;
    bool operator==(const DialOutCountryCode&) const = default;

    // The stored form: a JSON object with exactly "id" (a number) and "countryCode" (a string).
    foundation::Data encoded() const;
    // Both members are required; anything else reads as none.
    static std::optional<DialOutCountryCode> decode(const foundation::Data& data);
};

// The phone choices remembered between meetings: the dial-in number, the call-me number and country.
class PSTNDefaultsManagerProtocol {
public:
    virtual ~PSTNDefaultsManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::optional<int>>> mostRecentDialInNumberId() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    mostRecentDialOutNumber() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<DialOutCountryCode>>>
    mostRecentDialOutCountryCode() const = 0;
    virtual void userSelectedDialInNumber(const api::AllQVXNumbersInfo& number) = 0;
    virtual void userUpdatedDialOutNumber(const std::string& number) = 0;
    virtual void userSelectedCountryCode(const DialOutCountryCode& code) = 0;
};

// Keeps the choices in the app's defaults. A change from signed out to signed in forgets the call-me
// number and country (the dial-in number stays); an empty call-me number is filled from the signed-in
// user's profile phone when it is a US number. App scope; main thread only.
class PSTNDefaultsManager final : public PSTNDefaultsManagerProtocol,
                                  public std::enable_shared_from_this<PSTNDefaultsManager> {
public:
    static std::shared_ptr<PSTNDefaultsManager>
    create(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
           std::shared_ptr<basecore::UserSessionProtocol> userSession);

    std::shared_ptr<const talvo::Property<std::optional<int>>> mostRecentDialInNumberId() const override
    {
        return _mostRecentDialInNumberId;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>>
    mostRecentDialOutNumber() const override
    {
        return _mostRecentDialOutNumber;
    }
    std::shared_ptr<const talvo::Property<std::optional<DialOutCountryCode>>>
    mostRecentDialOutCountryCode() const override
    {
        return _mostRecentDialOutCountryCode;
    }
    void userSelectedDialInNumber(const api::AllQVXNumbersInfo& number) override;
    void userUpdatedDialOutNumber(const std::string& number) override;
    void userSelectedCountryCode(const DialOutCountryCode& code) override;

private:
    PSTNDefaultsManager(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
                        std::shared_ptr<basecore::UserSessionProtocol> userSession);
    void start();
    void reset();
    void fillInFromProfilePhone();

    std::shared_ptr<basecore::UserDefaultsProtocol> _userDefaults;
    std::shared_ptr<basecore::UserSessionProtocol> _userSession;
    talvo::TalvoUpdater _updater;
    std::shared_ptr<talvo::StoredProperty<std::optional<int>>> _mostRecentDialInNumberId =
        std::make_shared<talvo::StoredProperty<std::optional<int>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> _mostRecentDialOutNumber;
    std::shared_ptr<talvo::StoredProperty<std::optional<DialOutCountryCode>>> _mostRecentDialOutCountryCode =
        std::make_shared<talvo::StoredProperty<std::optional<DialOutCountryCode>>>(std::nullopt);
};

} // namespace app
