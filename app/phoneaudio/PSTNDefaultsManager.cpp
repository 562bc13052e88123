/*
 * Holds the remembered phone choices twice: as properties that observers can follow and as entries
 * in the user defaults. The constructor and start() load the stored values into the properties;
 * from then on the user* methods and reset() write both places, so a new setter has to do the same
 * or the next load brings back an old value. start() also ties the manager to the session: a
 * sign-in clears the call-me choices, and the profile phone can fill in an empty call-me number.
 * DialOutCountryCode passes through JSON on its way to and from the defaults.
 */
#include "app/phoneaudio/PSTNDefaultsManager.h"

#include "app/phoneaudio/PSTNDialOutUIManager.h"
#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

#include <nlohmann/json.hpp>

namespace app {

using Keys = common::CommonUserDefaultsKeys;

// Id 3 with code "+44" becomes {"countryCode":"+44","id":3}. The code must be valid UTF-8, because
// dump() throws on other bytes.
foundation::Data DialOutCountryCode::encoded() const
{
    nlohmann::json object = {{"id", id}, {"countryCode", countryCode}};
    return foundation::dataFromString(object.dump());
}

// Types are checked before get() runs, so an id stored as "3" or 3.0 gives nullopt instead of a
// conversion. Extra members are ignored.
std::optional<DialOutCountryCode> DialOutCountryCode::decode(const foundation::Data& data)
{
    auto parsed = foundation::parseJson(data);
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const auto& object = *parsed;
    auto id = object.find("id");
    auto code = object.find("countryCode");
    if (id == object.end() || !id->is_number_integer() || code == object.end() || !code->is_string())
        return std::nullopt;
    return DialOutCountryCode{id->get<std::int64_t>(), code->get<std::string>()};
}

// Two steps are needed because start() calls weak_from_this(), which yields an empty pointer until
// a shared_ptr owns the object.
std::shared_ptr<PSTNDefaultsManager>
PSTNDefaultsManager::create(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
                            std::shared_ptr<basecore::UserSessionProtocol> userSession)
{
    auto manager = std::shared_ptr<PSTNDefaultsManager>(
        new PSTNDefaultsManager(std::move(userDefaults), std::move(userSession)));
    manager->start();
    return manager;
}

// The stored number is read through the member, since the parameter has already been moved from.
// This relies on _userDefaults being declared before _mostRecentDialOutNumber.
PSTNDefaultsManager::PSTNDefaultsManager(std::shared_ptr<basecore::UserDefaultsProtocol> userDefaults,
                                         std::shared_ptr<basecore::UserSessionProtocol> userSession)
    : _userDefaults(std::move(userDefaults))
    , _userSession(std::move(userSession))
    , _mostRecentDialOutNumber(std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(
          _userDefaults->string(Keys::MostRecentDialOutNumber)))
{
    static const bool reflected = foundation::reflectClass(
        "PSTNDefaultsManager",
        foundation::StoredProperties<PSTNDefaultsManager>()
            .add("mostRecentDialInNumberId", &PSTNDefaultsManager::_mostRecentDialInNumberId)
            .add("mostRecentDialOutNumber", &PSTNDefaultsManager::_mostRecentDialOutNumber)
            .add("mostRecentDialOutCountryCode", &PSTNDefaultsManager::_mostRecentDialOutCountryCode));
    (void)reflected;
}

void PSTNDefaultsManager::start()
{
    // Only a previous value of false leads to a reset. With no previous value, as when the session
    // state first becomes known, the saved choices survive; a sign-out also leaves them alone.
    _updater.onTransition(_userSession->signedIn(), [this](const std::optional<bool>& previous, const bool&) {
        if (previous && !*previous) {
            LOG_DEBUG("Went from signed out to signed in, clearing saved phone number "
                      "and dropdown code.");
            reset();
        }
    });
    std::weak_ptr<PSTNDefaultsManager> weakSelf = weak_from_this();
    _updater.keepUpToDate({_userSession->phone()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->fillInFromProfilePhone();
    });
    // Zero stands for nothing stored, so the property then stays nullopt.
    if (auto id = _userDefaults->integer(Keys::MostRecentPSTNDialInNumberId); id != 0)
        _mostRecentDialInNumberId->setValue(static_cast<int>(id));
    if (auto data = _userDefaults->data(Keys::MostRecentPSTNDialOutCountryCode))
        _mostRecentDialOutCountryCode->setValue(DialOutCountryCode::decode(*data));
}

// Clearing the properties alone would not be enough: the stored entries would return at the next
// construction.
void PSTNDefaultsManager::reset()
{
    _mostRecentDialOutNumber->setValue(std::nullopt);
    _mostRecentDialOutCountryCode->setValue(std::nullopt);
    _userDefaults->set(std::nullopt, Keys::MostRecentDialOutNumber);
    _userDefaults->set(std::nullopt, Keys::MostRecentPSTNDialOutCountryCode);
}

// A remembered number that isn't empty wins over the profile. An empty string counts as missing,
// so a later change of the profile phone can still fill it.
void PSTNDefaultsManager::fillInFromProfilePhone()
{
    const auto& remembered = _mostRecentDialOutNumber->value();
    if (remembered && !remembered->empty())
        return;
    const auto& phone = _userSession->phone()->value();
    if (!phone)
        return;
    // Punctuation is dropped first because the US check counts characters: "+1 (202) 555-0123"
    // becomes "12025550123" and is then saved as "2025550123". A number that fails the check is
    // saved as "".
    std::string digits;
    for (char character : *phone) {
        if (character >= '0' && character <= '9')
            digits.push_back(character);
    }
    userUpdatedDialOutNumber(PSTNDialOutUIManager::attemptToFormatUSNumber(digits));
}

void PSTNDefaultsManager::userSelectedDialInNumber(const api::AllQVXNumbersInfo& number)
{
    _mostRecentDialInNumberId->setValue(number.id());
    _userDefaults->set(foundation::PropertyValue(number.id()), Keys::MostRecentPSTNDialInNumberId);
}

void PSTNDefaultsManager::userUpdatedDialOutNumber(const std::string& number)
{
    _mostRecentDialOutNumber->setValue(number);
    _userDefaults->set(foundation::PropertyValue(number), Keys::MostRecentDialOutNumber);
}

void PSTNDefaultsManager::userSelectedCountryCode(const DialOutCountryCode& code)
{
    _mostRecentDialOutCountryCode->setValue(code);
    _userDefaults->set(foundation::PropertyValue(code.encoded()), Keys::MostRecentPSTNDialOutCountryCode);
}

} // namespace app
