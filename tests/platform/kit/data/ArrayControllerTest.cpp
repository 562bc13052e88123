#include "platform/kit/data/ArrayController.h"

#include "tests/platform/kit/data/DataTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;
using datatest::names;
using datatest::person;
using datatest::Person;
using datatest::Wrapper;
using foundation::IndexSet;
using Names = std::vector<std::string>;

namespace {

using People = std::vector<std::shared_ptr<Person>>;

// Records each notice it receives as "<key path>".
class Recorder final : public KeyValueObserver {
public:
    void observeValue(const std::string& keyPath, KeyValueObservable&, const KeyValueChange&,
                      void* context) override
    {
        if (context == &contextTag)
            notices.push_back(keyPath);
    }
    int contextTag = 0;
    std::vector<std::string> notices;
};

struct Roster {
    std::shared_ptr<Person> ann = person("Ann");
    std::shared_ptr<Person> bob = person("Bob", true);
    std::shared_ptr<Person> cy = person("Cy");
    std::shared_ptr<Wrapper> list = std::make_shared<Wrapper>(People{ann, bob, cy});
    std::shared_ptr<ArrayController> controller = ArrayController::create();

    Roster() { controller->bindContent<Person>(list, "value"); }
};

TEST(ArrayControllerTest, ContentFollowsTheBoundListAndNotifiesArrangedObjects)
{
    Roster roster;
    auto recorder = std::make_shared<Recorder>();
    roster.controller->addObserver(recorder, "arrangedObjects", 0, &recorder->contextTag);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Ann", "Bob", "Cy"}));

    roster.list->set(People{roster.cy, person("Dee")});
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Cy", "Dee"}));
    EXPECT_EQ(recorder->notices, (std::vector<std::string>{"arrangedObjects"}));
    // Through key-value reading too, as a binding would read it.
    auto arranged = keyValueArray(roster.controller->valueForKey("arrangedObjects"));
    ASSERT_TRUE(arranged);
    EXPECT_EQ(names(*arranged), (Names{"Cy", "Dee"}));

    roster.controller->unbindContent();
    roster.list->set(People{});
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Cy", "Dee"}));
}

TEST(ArrayControllerTest, ContentThatIsNoListOfObjectsShowsNothing)
{
    auto list = std::make_shared<Wrapper>(std::string("not a list"));
    auto controller = ArrayController::create();
    controller->setContent({person("Ann")});
    controller->bindContent(list, "value");
    EXPECT_TRUE(controller->arrangedObjects().empty());
    EXPECT_EQ(controller->selectionIndex(), -1);
}

TEST(ArrayControllerTest, FilterRearrangesAutomaticallyWhenAFilteredKeyChanges)
{
    Roster roster;
    roster.controller->setAutomaticallyRearrangesObjects(true);
    roster.controller->setFilterPredicate(Predicate::compiled("speaking.value = true"));
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Bob"}));

    roster.cy->speaking->set(true);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Bob", "Cy"}));
    roster.bob->speaking->set(false);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Cy"}));

    // Objects that arrive later are watched too.
    auto dee = person("Dee");
    roster.list->set(People{roster.ann, roster.cy, dee});
    dee->speaking->set(true);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Cy", "Dee"}));

    // Clearing the filter brings the content back in its own order.
    roster.controller->setFilterPredicate(std::nullopt);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Ann", "Cy", "Dee"}));
}

TEST(ArrayControllerTest, WithoutAutomaticRearrangementAChangeWaitsForRearrangeObjects)
{
    Roster roster;
    roster.controller->setFilterPredicate(Predicate::compiled("speaking.value = true"));
    roster.ann->speaking->set(true);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Bob"}));
    roster.controller->rearrangeObjects();
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Ann", "Bob"}));
}

TEST(ArrayControllerTest, SortDescriptorsOrderAndFollowChanges)
{
    Roster roster;
    roster.ann->age->set(40);
    roster.bob->age->set(20);
    roster.cy->age->set(40);
    roster.controller->setAutomaticallyRearrangesObjects(true);
    roster.controller->setSortDescriptors({{"age.value", false}, {"name.value", true}});
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Ann", "Cy", "Bob"}));
    roster.bob->age->set(50);
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Bob", "Ann", "Cy"}));

    roster.controller->setSortDescriptors(
        {{"name.value", true, SortDescriptor::Comparison::caseInsensitiveCompare}});
    roster.list->set(People{person("bea"), person("Al"), person("Cid")});
    EXPECT_EQ(names(roster.controller->arrangedObjects()), (Names{"Al", "bea", "Cid"}));
}

TEST(ArrayControllerTest, SelectionStaysOnItsObjectsAndAvoidsBeingEmpty)
{
    Roster roster;
    auto recorder = std::make_shared<Recorder>();
    roster.controller->addObserver(recorder, "selectedObjects", 0, &recorder->contextTag);
    // The first object is chosen rather than none.
    EXPECT_EQ(roster.controller->selectionIndex(), 0);

    EXPECT_TRUE(roster.controller->setSelectionIndex(2));
    EXPECT_EQ(names(roster.controller->selectedObjects()), (Names{"Cy"}));
    EXPECT_EQ(recorder->notices.size(), 1u);

    // Cy moves to the front: the selection follows it, and its index changes.
    roster.list->set(People{roster.cy, roster.ann});
    EXPECT_EQ(roster.controller->selectionIndex(), 0);
    EXPECT_EQ(names(roster.controller->selectedObjects()), (Names{"Cy"}));
    EXPECT_EQ(recorder->notices.size(), 2u);

    // Cy leaves: the selection would be empty, so it falls on the first object.
    roster.list->set(People{roster.bob, roster.ann});
    EXPECT_EQ(names(roster.controller->selectedObjects()), (Names{"Bob"}));
    EXPECT_EQ(recorder->notices.size(), 3u);

    // An index past the end selects nothing there; an explicit empty selection is kept.
    EXPECT_FALSE(roster.controller->setSelectionIndexes(IndexSet{0, 5}));
    EXPECT_TRUE(roster.controller->setSelectionIndex(-1));
    EXPECT_TRUE(roster.controller->selectedObjects().empty());
    EXPECT_TRUE(roster.controller->setSelectedObjects({roster.ann}));
    EXPECT_EQ(roster.controller->selectionIndexes(), IndexSet{1});

    // Emptied content leaves no selection.
    roster.list->set(People{});
    EXPECT_EQ(roster.controller->selectionIndex(), -1);
}

TEST(ArrayControllerTest, KeyPathObservationFollowsAReplacedObjectInThePath)
{
    auto ann = person("Ann");
    int changes = 0;
    auto observation = observeKeyPath(ann, "name.value", [&] { ++changes; });
    auto old = ann->name;
    ann->replaceName("Anne");
    EXPECT_EQ(changes, 1);
    old->set(std::string("stale")); // the old wrapper is no longer watched
    EXPECT_EQ(changes, 1);
    ann->name->set(std::string("Annie"));
    EXPECT_EQ(changes, 2);
    observation.reset();
    ann->name->set(std::string("Ann"));
    EXPECT_EQ(changes, 2);
}

} // namespace
