/*
 * Runs talvo properties through the key-value adapter into two kinds of user: an array controller
 * that filters and lists rows, and plain observers and writers of one key. Both tests change the
 * StoredProperty itself and expect the other side to follow without being told. Key paths such as
 * "name.value" take two steps, because a row's key gives the wrapper and "value" gives what it
 * holds.
 */
#include "frameworks/talvokit/KeyValueAdapter.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/data/ArrayController.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {

// A list row as the app writes them: talvo properties, readable by key path through their wrappers.
class Entry final : public KeyValueEntry {
public:
    Entry(std::string name, bool speaking)
        : name(std::make_shared<StoredProperty<std::string>>(std::move(name)))
        , speaking(std::make_shared<StoredProperty<bool>>(speaking))
    {
        // The this-> matters: the parameters of the same names hide the members here, and the
        // string parameter has already been moved from.
        addKey("name", makeKvoCompatible(this->name));
        addKey("speaking", makeKvoCompatible(this->speaking));
    }
    std::shared_ptr<StoredProperty<std::string>> name;
    std::shared_ptr<StoredProperty<bool>> speaking;
};

using Entries = std::vector<std::shared_ptr<Entry>>;

std::vector<std::string> arrangedNames(const kit::ArrayController& controller)
{
    std::vector<std::string> names;
    for (const auto& object : controller.arrangedObjects())
        names.push_back(std::any_cast<std::string>(kit::valueForKeyPath(*object, "name.value")));
    return names;
}

TEST(KeyValueAdapterTest, ArrayControllerFiltersTalvoEntriesAndFollowsTheirChanges)
{
    auto ann = std::make_shared<Entry>("Ann", false);
    auto bob = std::make_shared<Entry>("Bob", true);
    auto list = std::make_shared<StoredProperty<Entries>>(Entries{ann, bob});
    auto controller = kit::ArrayController::create();
    controller->bindContent<Entry>(keyValueSource(makeKvoCompatible(list)), "value");
    controller->setAutomaticallyRearrangesObjects(true);
    controller->setFilterPredicate(kit::Predicate::compiled("speaking.value = true"));
    EXPECT_EQ(arrangedNames(*controller), (std::vector<std::string>{"Bob"}));

    // Ann joins without the predicate being set again, and stands before Bob as in the list.
    ann->speaking->setValue(true);
    EXPECT_EQ(arrangedNames(*controller), (std::vector<std::string>{"Ann", "Bob"}));
    // Ann still speaks, so only the new content can take her out.
    list->setValue(Entries{bob});
    EXPECT_EQ(arrangedNames(*controller), (std::vector<std::string>{"Bob"}));
}

TEST(KeyValueAdapterTest, ObservationsEndAndWritesNeedATwoWayWrapper)
{
    auto name = std::make_shared<StoredProperty<std::string>>("Ann");
    auto readOnly = keyValueSource(makeKvoCompatible(name));
    int changes = 0;
    auto observation = readOnly->addObserver("value", [&] { ++changes; });
    ASSERT_TRUE(observation);
    EXPECT_EQ(readOnly->addObserver("other", [] {}), nullptr);
    name->setValue("Bea");
    EXPECT_EQ(changes, 1);
    // Compared relatively, since the wrapper may hold subscriptions of its own.
    auto subscribers = name->subscriberCount();
    observation.reset();
    EXPECT_EQ(name->subscriberCount(), subscribers - 1);

    EXPECT_FALSE(readOnly->setValueForKey(std::string("Cy"), "value"));
    auto twoWay = keyValueSource(makeTwoWayKvoCompatible(name));
    EXPECT_TRUE(twoWay->setValueForKey(std::string("Cy"), "value"));
    EXPECT_EQ(name->value(), "Cy");
    // An int is refused for a string property, and "Cy" stays.
    EXPECT_FALSE(twoWay->setValueForKey(42, "value"));
    EXPECT_EQ(std::any_cast<std::string>(readOnly->valueForKey("value")), "Cy");
}

} // namespace
