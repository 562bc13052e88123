/*
 * Keeps a learned ranking of devices next to a list of configured ones and derives from the two
 * the combined list shown to observers. Nearly every operation goes through bestMatch, so an entry
 * stored earlier still stands for a device whose object, or even identifier, has changed. Changes
 * copy the learned list, edit the copy and store it once, so observers don't see a half-finished
 * order. Entries and device arguments are dereferenced unchecked and must not be null.
 */
#include "app/devices/DevicePriorityList.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/TextCompare.h"

#include <algorithm>

namespace app {

namespace {

// Lists are equal element by element, by the device class's equality.
bool sameList(const AVDeviceList& a, const AVDeviceList& b)
{
    // The four-iterator form also compares lengths, so a list and its own prefix differ. Two null
    // entries count as equal, a null and a device do not.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x == y || (x && y && *x == *y); });
}

std::shared_ptr<talvo::StoredProperty<AVDeviceList>> makeList()
{
    return std::make_shared<talvo::StoredProperty<AVDeviceList>>(AVDeviceList{}, &sameList);
}

// The position of the first element equal to `device`, when there is one.
std::optional<std::size_t> indexOf(const AVDeviceList& list, const AVDevice& device)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return *entry == device; });
    if (found == list.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - list.begin());
}

} // namespace

DevicePriorityList::DevicePriorityList()
    : _previousDevices(makeList())
    , _configFilePreferredDevices(makeList())
{
    _priorityList = talvo::DerivedProperty<AVDeviceList>::createWithEquality(
        &sameList, _configFilePreferredDevices, _previousDevices,
        [](const AVDeviceList& configured, const AVDeviceList& learned) {
            // A configured device drops out once a learned entry matches it. With X and Y
            // configured and Y, Z learned, the result is X, Y, Z, so Y takes its learned rank.
            AVDeviceList result;
            for (const auto& device : configured)
                if (!bestMatch(*device, learned))
                    result.push_back(device);
            result.insert(result.end(), learned.begin(), learned.end());
            return result;
        });
    // The static local makes the registration happen once, on the first construction, however many
    // lists are made.
    static const bool reflected = foundation::reflectClass(
        "DevicePriorityList",
        foundation::StoredProperties<DevicePriorityList>()
            .add("previousDevices", &DevicePriorityList::_previousDevices)
            .add("configFilePreferredDevices", &DevicePriorityList::_configFilePreferredDevices)
            .add("priorityList", &DevicePriorityList::_priorityList));
    (void)reflected;
}

std::shared_ptr<AVDevice> DevicePriorityList::bestMatch(const AVDevice& device, const AVDeviceList& list)
{
    // A device without an identifier (one named in the configuration file) matches by name only.
    if (!device.identifier().empty())
        for (const auto& entry : list)
            if (foundation::Text::isCanonicallyEquivalent(entry->identifier(), device.identifier()))
                return entry;
    for (const auto& entry : list)
        if (foundation::Text::isCanonicallyEquivalent(entry->name(), device.name()))
            return entry;
    return nullptr;
}

void DevicePriorityList::initialize(AVDeviceList previousDevices)
{
    _previousDevices->setValue(std::move(previousDevices));
}

void DevicePriorityList::initializeConfigFilePreferredDevices(AVDeviceList devices)
{
    _configFilePreferredDevices->setValue(std::move(devices));
}

void DevicePriorityList::initializeMigrated(const AVDeviceList& selectedDevices,
                                            const AVDeviceList& userPreferredDevices)
{
    // For example, A and B selected with C and B preferred gives B, C, A: B is in both lists, C is
    // only preferred, A is only selected.
    AVDeviceList both;
    AVDeviceList onlySelected;
    for (const auto& device : selectedDevices)
        (bestMatch(*device, userPreferredDevices) ? both : onlySelected).push_back(device);
    AVDeviceList result = both;
    for (const auto& device : userPreferredDevices)
        if (!bestMatch(*device, both))
            result.push_back(device);
    result.insert(result.end(), onlySelected.begin(), onlySelected.end());
    _previousDevices->setValue(std::move(result));
}

void DevicePriorityList::updatePairedDevices(const AVDeviceList& devices)
{
    for (const auto& list : {_previousDevices, _configFilePreferredDevices}) {
        auto entries = list->value();
        // The entry object itself is changed, so every holder of that pointer sees the new
        // pairing. An entry that already is the present object needs no copy.
        for (const auto& entry : entries)
            if (auto present = bestMatch(*entry, devices); present && present != entry)
                entry->setPairedDevice(present->pairedDevice());
        list->setValue(std::move(entries));
    }
}

void DevicePriorityList::add(const std::shared_ptr<AVDevice>& device)
{
    if (contains(device))
        return;
    auto list = _previousDevices->value();
    list.push_back(device);
    _previousDevices->setValue(std::move(list));
}

void DevicePriorityList::remove(const std::shared_ptr<AVDevice>& device)
{
    auto list = _previousDevices->value();
    auto match = bestMatch(*device, list);
    if (!match)
        return;
    // The match came out of this same list, so indexOf finds a position and the dereference holds.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*indexOf(list, *match)));
    _previousDevices->setValue(std::move(list));
}

bool DevicePriorityList::contains(const std::shared_ptr<AVDevice>& device) const
{
    return bestMatch(*device, _previousDevices->value()) != nullptr;
}

void DevicePriorityList::prioritize(const std::shared_ptr<AVDevice>& device, const AVDeviceList& candidates)
{
    // With A, B, C learned and B, C as candidates, choosing C finds B on top at position 1; C is
    // removed and inserted there, giving A, C, B. Choosing A instead leaves B, C after the
    // removal, and position 1 then gives B, A, C.
    auto top = highestPriority(candidates);
    if (top) {
        const auto& list = _previousDevices->value();
        if (auto entry = bestMatch(*top, list)) {
            // The position is read before remove() stores a new list, and is deliberately not
            // adjusted for the removal.
            auto position = *indexOf(list, *entry);
            if (*top == *device)
                return;
            remove(device);
            auto changed = _previousDevices->value();
            changed.insert(changed.begin() + static_cast<std::ptrdiff_t>(std::min(position, changed.size())),
                           device);
            _previousDevices->setValue(std::move(changed));
            return;
        }
    }
    // Reached when no candidate is learned. Removing first keeps a device that is already listed
    // from appearing twice.
    remove(device);
    auto changed = _previousDevices->value();
    changed.push_back(device);
    _previousDevices->setValue(std::move(changed));
}

void DevicePriorityList::reorder(AVDeviceList devices)
{
    _previousDevices->setValue(std::move(devices));
}

std::shared_ptr<AVDevice> DevicePriorityList::highestPriority(const AVDeviceList& candidates) const
{
    // The outer loop follows the learned order, so rank decides and the order of the candidates
    // matters only among those matching the same entry.
    for (const auto& entry : _previousDevices->value())
        if (auto candidate = bestMatch(*entry, candidates))
            return candidate;
    return nullptr;
}

} // namespace app
