/*
 * Checks how a ranked list of known devices is matched, reordered, migrated and merged with
 * devices named by configuration. The tests fill a fresh DevicePriorityList through one of its
 * initialize methods, change it with calls such as add, remove or prioritize, and read the
 * resulting order from previousDevices(), or from priorityList() where configured devices count as
 * well. Most expectations are written as table rows, and the order tests build a new list for each
 * row so that no row inherits the order left by another.
 */
#include "app/devices/DevicePriorityList.h"

#include "DevicesFakes.h"

#include <gtest/gtest.h>

namespace {

using devicestest::device;
using devicestest::names;

// Keeps the order of the names, which is the ranking the tests start from. An empty list gives an
// empty device list, which the rows without candidates or without selected devices rely on.
clientcore::AVDeviceList devicesNamed(std::initializer_list<const char*> list)
{
    clientcore::AVDeviceList result;
    for (const char* name : list)
        result.push_back(device(name));
    return result;
}

TEST(DevicePriorityList, MatchesByIdentifierThenByNameAndOnlyTheFirst)
{
    app::DevicePriorityList list;
    auto first = std::make_shared<clientcore::AVDevice>("id-1", "Camera", "test");
    auto sameName = std::make_shared<clientcore::AVDevice>("id-2", "Camera", "test");
    auto other = std::make_shared<clientcore::AVDevice>("id-3", "Other", "test");
    list.initialize({first, sameName, other});

    struct Row {
        std::shared_ptr<clientcore::AVDevice> query;
        std::shared_ptr<clientcore::AVDevice> match;
    };
    const Row rows[] = {
        {std::make_shared<clientcore::AVDevice>("id-2", "Renamed", "x"),
         sameName},                                                               // identifier wins over name
        {std::make_shared<clientcore::AVDevice>("id-9", "Camera", "x"), first},   // then the first by name
        {std::make_shared<clientcore::AVDevice>("", "Other", "x"), other},        // no identifier: by name
        {std::make_shared<clientcore::AVDevice>("id-9", "camera", "x"), nullptr}, // names are case-sensitive
        // Canonically equivalent names are equal: "é" precomposed and decomposed.
        {std::make_shared<clientcore::AVDevice>("", "Cam\u00e9ra", "x"), nullptr},
    };
    for (const auto& row : rows) {
        // Shared pointers compare by address, so this tells first from sameName although both are
        // called "Camera". The "id-2" query has to give sameName, and the "id-9" query, whose
        // identifier is unknown, has to give first.
        EXPECT_EQ(app::DevicePriorityList::bestMatch(*row.query, list.previousDevices()->value()), row.match)
            << row.query->name();
        EXPECT_EQ(list.contains(row.query), row.match != nullptr);
    }
    // The two spellings look alike but differ in their code points: one holds U+00E9, the other a
    // plain "e" followed by the combining accent U+0301. A bytewise comparison would not find the
    // second after adding the first.
    auto accented = std::make_shared<clientcore::AVDevice>("", "Cam\u00e9ra", "x");
    auto decomposed = std::make_shared<clientcore::AVDevice>("", "Came\u0301ra", "x");
    list.add(accented);
    EXPECT_TRUE(list.contains(decomposed));

    // Removing by a name match takes the first such entry only; the candidate itself is returned.
    list.remove(std::make_shared<clientcore::AVDevice>("id-9", "Camera", "x"));
    // The list held first, sameName, other and accented. With "id-9" unknown the match falls to
    // the name and takes first, so sameName moves to the front.
    EXPECT_EQ(list.previousDevices()->value().front(), sameName);
    // This matches the stored "Other" by name under a different identifier. The result must be the
    // object passed in, not the stored entry, because the caller chooses among its own candidates.
    auto candidate = std::make_shared<clientcore::AVDevice>("id-7", "Other", "x");
    EXPECT_EQ(list.highestPriority({candidate}), candidate);
}

TEST(DevicePriorityList, PrioritizeRanksJustAboveTheMostPreferredCandidate)
{
    struct Row {
        const char* name;
        // The rows are aggregates, so the arrays behind these initializer lists live as long as
        // the rows table. Giving Row a constructor that copies the lists would leave them
        // dangling.
        std::initializer_list<const char*> device;
        std::initializer_list<const char*> candidates;
        std::vector<std::string> expected;
    };
    // Every row starts from a, b, c. The top candidate is the one ranked highest in that list, not
    // the first one passed: for {"c", "b"} it is b, so d lands before b. In the third row a leaves
    // the front and c moves up to index 1, yet a ends at index 2, after c.
    const Row rows[] = {
        {"unknown device goes above the top candidate", {"d"}, {"c", "b"}, {"a", "d", "b", "c"}},
        {"a device listed below moves above", {"c"}, {"b", "c"}, {"a", "c", "b"}},
        {"a device listed above ends just below", {"a"}, {"c"}, {"b", "c", "a"}},
        {"the top candidate itself changes nothing", {"b"}, {"b", "c"}, {"a", "b", "c"}},
        {"no known candidate: to the end", {"a"}, {"x"}, {"b", "c", "a"}},
        {"no candidates: appended", {"d"}, {}, {"a", "b", "c", "d"}},
    };
    for (const auto& row : rows) {
        app::DevicePriorityList list;
        list.initialize(devicesNamed({"a", "b", "c"}));
        list.prioritize(devicesNamed(row.device).front(), devicesNamed(row.candidates));
        EXPECT_EQ(names(list.previousDevices()->value()), row.expected) << row.name;
    }
}

TEST(DevicePriorityList, MigrationPutsSelectedAndPreferredFirst)
{
    struct Row {
        std::initializer_list<const char*> selected;
        std::initializer_list<const char*> preferred;
        std::vector<std::string> expected;
    };
    // Devices in both lists come first, in the order of the selected list, then the rest of the
    // preferred ones, then the rest of the selected ones. In the first row that is b, then c, then
    // a; in the last, c and b are shared and keep their selected order, leaving a at the end.
    const Row rows[] = {
        {{"a", "b"}, {"b", "c"}, {"b", "c", "a"}},
        {{}, {"b", "c"}, {"b", "c"}},
        {{"a", "b"}, {}, {"a", "b"}},
        {{"c", "a", "b"}, {"b", "c"}, {"c", "b", "a"}},
    };
    for (const auto& row : rows) {
        app::DevicePriorityList list;
        list.initializeMigrated(devicesNamed(row.selected), devicesNamed(row.preferred));
        EXPECT_EQ(names(list.previousDevices()->value()), row.expected);
    }
}

TEST(DevicePriorityList, ConfigurationDevicesLeadUntilLearned)
{
    app::DevicePriorityList list;
    auto configured = std::make_shared<clientcore::AVDevice>("", "Studio", "");
    list.initializeConfigFilePreferredDevices({configured});
    list.initialize(devicesNamed({"a"}));
    EXPECT_EQ(names(list.priorityList()->value()), (std::vector<std::string>{"Studio", "a"}));
    // Configured devices show up in priorityList() but not in lookups: until the device has been
    // learned, contains() and highestPriority() do not find it.
    EXPECT_FALSE(list.contains(configured));
    EXPECT_EQ(list.highestPriority({configured}), nullptr);

    // The learned device has the configured one's name, so it replaces the leading configured
    // entry and takes its own place at the end.
    list.add(std::make_shared<clientcore::AVDevice>("usb-7", "Studio", "test"));
    EXPECT_EQ(names(list.priorityList()->value()), (std::vector<std::string>{"a", "Studio"}));
    // The argument has no identifier, so it matches the learned "Studio" by name. Once that entry
    // is gone, the configured one leads again.
    list.remove(configured);
    EXPECT_EQ(names(list.priorityList()->value()), (std::vector<std::string>{"Studio", "a"}));
}

TEST(DevicePriorityList, PairingOfPresentDevicesIsCopiedOntoEntries)
{
    app::DevicePriorityList list;
    auto stored = device("Headset", clientcore::DeviceType::microphone);
    auto untouched = device("Other", clientcore::DeviceType::microphone);
    auto oldPartner = device("Old", clientcore::DeviceType::speaker);
    untouched->setPairedDevice(oldPartner);
    list.initialize({stored, untouched});

    auto present = device("Headset", clientcore::DeviceType::microphone);
    auto partner = device("Headset", clientcore::DeviceType::speaker);
    present->setPairedDevice(partner);
    // The present headset is a different object from the stored one, and the stored entry must
    // receive its partner. Entries with no present counterpart keep the partner they had.
    list.updatePairedDevices({present});
    EXPECT_EQ(stored->pairedDevice(), partner);
    EXPECT_EQ(untouched->pairedDevice(), oldPartner);
    present->setPairedDevice(nullptr);
    stored->setPairedDevice(nullptr);
}

} // namespace
