/*
 * Turns the meeting session's phone data into dropdown entries and keeps the chosen number. The
 * two subclass constructors read the session once, build entries with the helper's titles and
 * flags, and hand them to setEntries. After that a choice arrives as a value: select looks it up
 * with numberFor and stores the whole number, and the dropdown's own value is derived from that.
 * Nothing is preselected here, so the selection starts empty.
 */
#include "app/phoneaudio/PhoneNumberDropdownModels.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingSessionProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Text.h"

#include <cctype>

namespace app {

std::string PhoneNumberDropdownViewModelHelper::emojiFlag(const std::optional<std::string>& countryCode)
{
    if (!countryCode)
        return {};
    // The distance from "A" to the first regional indicator symbol.
    constexpr char32_t offset = 127397;
    std::string flag;
    // Country codes are ASCII; a byte beyond it is not a letter of one and is skipped.
    for (unsigned char character : *countryCode) {
        if (character >= 0x80)
            continue;
        // For "us", 'U' is 85 and gives 127482, 'S' is 83 and gives 127480; the two symbols side
        // by side are drawn as one flag. The sum is a regional indicator only for the letters A to
        // Z, which is why the case is raised first.
        foundation::Text::appendScalar(flag, static_cast<char32_t>(std::toupper(character)) + offset);
    }
    return flag;
}

std::string PhoneNumberDropdownViewModelHelper::label(
    const std::string& number, const std::optional<std::string>& country,
    const std::optional<std::string>& city, const std::optional<std::map<std::string, std::string>>& labels)
{
    // A map without a "default" key counts as no label at all and falls through to the country and
    // city.
    if (labels && !labels->empty()) {
        if (auto found = labels->find("default"); found != labels->end())
            return found->second;
    }
    const std::string countryText = country.value_or("");
    const std::string cityText = city.value_or("");
    if (cityText.empty() && countryText.empty())
        return number;
    if (cityText.empty())
        return countryText;
    if (countryText.empty())
        return cityText;
    return countryText + " (" + cityText + ")";
}

PhoneNumberDropdownViewModel::PhoneNumberDropdownViewModel()
{
    // Derived rather than stored, so the value the dropdown sees can't drift from the selected
    // number.
    _selectedValue = talvo::DerivedProperty<std::optional<SimpleDropdownValue>>::create(
        _selectedNumber, [](const std::optional<api::AllQVXNumbersInfo>& number) {
            return number ? std::optional<SimpleDropdownValue>(static_cast<std::int64_t>(number->id()))
                          : std::nullopt;
        });
    // The static's initialiser runs once, when the first model is made, so the class is registered
    // a single time however many dropdowns exist.
    static const bool reflected =
        foundation::reflectClass("PhoneNumberDropdownViewModel",
                                 foundation::StoredProperties<PhoneNumberDropdownViewModel>()
                                     .add("entriesProperty", &PhoneNumberDropdownViewModel::_entriesProperty)
                                     .add("selectedNumber", &PhoneNumberDropdownViewModel::_selectedNumber)
                                     .add("selectedValue", &PhoneNumberDropdownViewModel::_selectedValue));
    (void)reflected;
}

void PhoneNumberDropdownViewModel::setEntries(std::vector<std::shared_ptr<SimpleDropdownEntry>> entries)
{
    // The plain list goes first because numberFor searches it: whoever hears of the new entries
    // through the property can already look them up.
    _entries = std::move(entries);
    _entriesProperty->setValue(_entries);
}

std::optional<api::AllQVXNumbersInfo>
PhoneNumberDropdownViewModel::numberFor(const std::optional<SimpleDropdownValue>& value) const
{
    if (!value)
        return std::nullopt;
    for (const auto& entry : _entries) {
        auto phone = std::dynamic_pointer_cast<PhoneNumberDropdownEntry>(entry);
        // The first match wins, so an entry whose id repeats an earlier one could never be
        // selected; ids have to be unique within a list.
        if (phone && phone->value == *value)
            return phone->number;
    }
    return std::nullopt;
}

void PhoneNumberDropdownViewModel::select(const std::optional<SimpleDropdownValue>& value)
{
    // Because a missing or unknown value is ignored, this can't clear the selection; that has to
    // go through selectedNumberStore.
    if (auto number = numberFor(value))
        _selectedNumber->setValue(std::move(number));
}

DialInNumberDropdownViewModel::DialInNumberDropdownViewModel(basecore::Container& container)
{
    auto session = container.resolveRequired<clientcore::MeetingSessionProtocol>();
    std::vector<std::shared_ptr<SimpleDropdownEntry>> entries;
    for (const auto& number : session->phoneContactInfo().allQVXNumbersInfo) {
        entries.push_back(std::make_shared<DialInNumberDropdownEntry>(
            number,
            PhoneNumberDropdownViewModelHelper::label(number.number(), number.countryName, number.city,
                                                      number.label),
            PhoneNumberDropdownViewModelHelper::emojiFlag(number.country)));
    }
    setEntries(std::move(entries));
}

DialOutNumberDropdownViewModel::DialOutNumberDropdownViewModel(basecore::Container& container)
{
    auto session = container.resolveRequired<clientcore::MeetingSessionProtocol>();
    std::vector<std::shared_ptr<SimpleDropdownEntry>> entries;
    const auto& countries = session->attributeInfo().dialOutCountryInfo;
    if (countries) {
        int position = 0;
        for (const auto& country : *countries) {
            // The position serves as the id because calling codes are not unique: the United
            // States and Canada share "1", yet need different values to be told apart in
            // numberFor.
            api::AllQVXNumbersInfo value(position++, country.countryCode.value_or(""), false, false, false,
                                         false, 0);
            value.country = country.country;
            value.countryName = country.countryName.value_or("");
            entries.push_back(std::make_shared<DialOutNumberDropdownEntry>(
                value,
                PhoneNumberDropdownViewModelHelper::label("", country.countryName, std::nullopt,
                                                          std::nullopt),
                PhoneNumberDropdownViewModelHelper::emojiFlag(country.country),
                country.countryCode.value_or("")));
        }
    }
    setEntries(std::move(entries));
}

} // namespace app
