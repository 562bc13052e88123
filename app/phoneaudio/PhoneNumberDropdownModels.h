#pragma once

#include "app/ui/controls/SimpleDropdownEntry.h"
#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
}

namespace app {

// Flags and titles of the phone dropdowns' entries. Stateless.
class PhoneNumberDropdownViewModelHelper final {
public:
    // The regional-indicator pair of a two-letter code ("us" and "US" alike); "" without a code.
    static std::string emojiFlag(const std::optional<std::string>& countryCode);
    // The "default" label when there is one; else the country and city as "Country (City)", either
    // alone, or the number when both are empty.
    static std::string label(const std::string& number, const std::optional<std::string>& country,
                             const std::optional<std::string>& city,
                             const std::optional<std::map<std::string, std::string>>& labels);
};

// An entry of the phone dropdowns: its value is the number's id, `number` the number itself.
class PhoneNumberDropdownEntry : public SimpleDropdownEntry {
public:
    PhoneNumberDropdownEntry(api::AllQVXNumbersInfo number, std::string title, std::string emoji)
        : SimpleDropdownEntry(SimpleDropdownValue(static_cast<std::int64_t>(number.id())), std::move(title),
                              true)
        , number(std::move(number))
        , emoji(std::move(emoji))
    {
    }
    const api::AllQVXNumbersInfo number;
    const std::string emoji;
};

class DialInNumberDropdownEntry final : public PhoneNumberDropdownEntry {
public:
    using PhoneNumberDropdownEntry::PhoneNumberDropdownEntry;
};

class DialOutNumberDropdownEntry final : public PhoneNumberDropdownEntry {
public:
    DialOutNumberDropdownEntry(api::AllQVXNumbersInfo number, std::string title, std::string emoji,
                               std::string countryCode)
        : PhoneNumberDropdownEntry(std::move(number), std::move(title), std::move(emoji))
        , countryCode(std::move(countryCode))
    {
    }
    // The calling code without "+".
    const std::string countryCode;
};

// The entries of one phone dropdown, built once from the meeting session, and the selected number.
// The owner preselects; `select` takes the dropdown's reported value. Main thread only.
class PhoneNumberDropdownViewModel {
public:
    virtual ~PhoneNumberDropdownViewModel() = default;

    const std::vector<std::shared_ptr<SimpleDropdownEntry>>& numberEntries() const { return _entries; }
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>
    numberEntriesProperty() const
    {
        return _entriesProperty;
    }
    const std::shared_ptr<talvo::StoredProperty<std::optional<api::AllQVXNumbersInfo>>>&
    selectedNumberStore() const
    {
        return _selectedNumber;
    }
    // The selected number as the dropdown's value.
    std::shared_ptr<const talvo::Property<std::optional<SimpleDropdownValue>>> selectedNumber() const
    {
        return _selectedValue;
    }
    // The number of the entry with `value`; none for a value of no entry.
    std::optional<api::AllQVXNumbersInfo> numberFor(const std::optional<SimpleDropdownValue>& value) const;
    // Takes the number of the entry with `value`; anything else leaves the selection as it was.
    void select(const std::optional<SimpleDropdownValue>& value);

protected:
    void setEntries(std::vector<std::shared_ptr<SimpleDropdownEntry>> entries);

private:
    std::vector<std::shared_ptr<SimpleDropdownEntry>> _entries;
    std::shared_ptr<talvo::StoredProperty<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>
        _entriesProperty =
            std::make_shared<talvo::StoredProperty<std::vector<std::shared_ptr<SimpleDropdownEntry>>>>(
                std::vector<std::shared_ptr<SimpleDropdownEntry>>{});
    std::shared_ptr<talvo::StoredProperty<std::optional<api::AllQVXNumbersInfo>>> _selectedNumber =
        std::make_shared<talvo::StoredProperty<std::optional<api::AllQVXNumbersInfo>>>(std::nullopt);
    std::shared_ptr<talvo::DerivedProperty<std::optional<SimpleDropdownValue>>> _selectedValue;

protected:
    PhoneNumberDropdownViewModel();
};

// The meeting's dial-in numbers, in the order of its phone contact info.
class DialInNumberDropdownViewModel final : public PhoneNumberDropdownViewModel {
public:
    explicit DialInNumberDropdownViewModel(basecore::Container& container);
};

// The countries "Call me" can call; an entry's number is its calling code and its id its position.
class DialOutNumberDropdownViewModel final : public PhoneNumberDropdownViewModel {
public:
    explicit DialOutNumberDropdownViewModel(basecore::Container& container);
};

} // namespace app
