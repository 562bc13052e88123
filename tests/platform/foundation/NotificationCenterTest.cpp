#include "platform/foundation/NotificationCenter.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace foundation;

namespace {

struct Thing {
    int value = 0;
};

struct Watcher {
    std::vector<std::string> seen;
    void didChange(const Notification& notification) { seen.push_back(notification.name); }
};

} // namespace

TEST(NotificationCenterTest, DeliversByNameAndObject)
{
    NotificationCenter center;
    auto a = std::make_shared<Thing>();
    auto b = std::make_shared<Thing>();
    std::vector<std::string> seen;
    auto observe = [&](std::optional<std::string> name, std::shared_ptr<void> object, std::string label) {
        return center.addObserver(std::move(name), object, [&seen, label](const Notification& n) {
            seen.push_back(label + "<-" + n.name);
        });
    };
    const std::vector<std::shared_ptr<NotificationObserver>> handles = {
        observe("x", nullptr, "x/any"), observe("x", a, "x/a"), observe(std::nullopt, a, "any/a"),
        observe(std::nullopt, nullptr, "any/any")};

    const struct {
        std::string name;
        std::shared_ptr<Thing> object;
        std::vector<std::string> expected;
    } cases[] = {
        {"x", a, {"x/any<-x", "x/a<-x", "any/a<-x", "any/any<-x"}},
        {"x", b, {"x/any<-x", "any/any<-x"}},
        {"y", a, {"any/a<-y", "any/any<-y"}},
        {"x", nullptr, {"x/any<-x", "any/any<-x"}},
    };
    for (const auto& c : cases) {
        seen.clear();
        center.post(c.name, c.object);
        EXPECT_EQ(seen, c.expected) << c.name << " object " << c.object.get();
    }
}

TEST(NotificationCenterTest, CarriesObjectAndUserInfo)
{
    NotificationCenter center;
    auto thing = std::make_shared<Thing>(Thing{7});
    int objectValue = 0;
    std::string movement;
    bool otherTypeReadsAbsent = false;
    auto handle = center.addObserver("didEnd", nullptr, [&](const Notification& n) {
        objectValue = n.objectAs<Thing>()->value;
        movement = *n.userInfoValue<std::string>("movement");
        otherTypeReadsAbsent = n.userInfoValue<int>("movement") == nullptr;
    });
    center.post("didEnd", thing, {{"movement", std::string("tab")}});
    EXPECT_EQ(objectValue, 7);
    EXPECT_EQ(movement, "tab");
    EXPECT_TRUE(otherTypeReadsAbsent);
}

TEST(NotificationCenterTest, ObservationsEndWithTheirHandleOrRemoval)
{
    NotificationCenter center;
    int kept = 0, dropped = 0, removed = 0;
    auto keptHandle = center.addObserver("n", nullptr, [&](const Notification&) { ++kept; });
    auto droppedHandle = center.addObserver("n", nullptr, [&](const Notification&) { ++dropped; });
    auto removedHandle = center.addObserver("n", nullptr, [&](const Notification&) { ++removed; });
    center.post("n");
    droppedHandle.reset();
    center.removeObserver(removedHandle);
    center.post("n");
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(removed, 1);
}

TEST(NotificationCenterTest, HoldsMethodObserversWeakly)
{
    NotificationCenter center;
    auto watcher = std::make_shared<Watcher>();
    center.addObserver(watcher, &Watcher::didChange, "frame");
    center.addObserver(watcher, &Watcher::didChange, "bounds");
    center.post("frame");
    center.post("bounds");
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"frame", "bounds"}));

    center.removeObserver(watcher.get(), "frame");
    center.post("frame");
    center.post("bounds");
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"frame", "bounds", "bounds"}));

    std::weak_ptr<Watcher> weak = watcher;
    watcher.reset();
    EXPECT_TRUE(weak.expired()) << "the centre must not keep its observer alive";
    center.post("bounds"); // must not touch the gone observer
}

TEST(NotificationCenterTest, AnObjectFilterForAGoneObjectMatchesNothingNew)
{
    NotificationCenter center;
    int calls = 0;
    auto thing = std::make_shared<Thing>();
    auto handle = center.addObserver("n", thing, [&](const Notification&) { ++calls; });
    thing.reset();
    // Often allocated at the same address as the gone object; still another object.
    auto other = std::make_shared<Thing>();
    center.post("n", other);
    EXPECT_EQ(calls, 0);
}

TEST(NotificationCenterTest, ChangesDuringDeliveryApplyFromTheNextObserverOn)
{
    NotificationCenter center;
    std::vector<std::string> order;
    std::shared_ptr<NotificationObserver> second, late;
    auto first = center.addObserver("n", nullptr, [&](const Notification&) {
        order.push_back("first");
        center.removeObserver(second);
        if (!late)
            late = center.addObserver("n", nullptr, [&](const Notification&) { order.push_back("late"); });
    });
    second = center.addObserver("n", nullptr, [&](const Notification&) { order.push_back("second"); });
    center.post("n");
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    center.post("n");
    EXPECT_EQ(order, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(NotificationCenterTest, DroppingAnObserverWhoseCapturesRemoveObserversDoesNotDeadlock)
{
    NotificationCenter center;
    struct RemovesOnDestruction {
        NotificationCenter* center;
        ~RemovesOnDestruction() { center->removeObserver(this); }
    };
    auto handle = center.addObserver("n", nullptr,
                                     [owner = std::make_shared<RemovesOnDestruction>(
                                          RemovesOnDestruction{&center})](const Notification&) {});
    handle.reset();
    center.post("n"); // drops the expired entry, destroying its closure
    SUCCEED();
}

TEST(NotificationCenterTest, DeliversOnThePostingThreadOrTheObserversQueue)
{
    TestClock clock;
    NotificationCenter center;
    std::thread::id postingThread, directThread;
    bool queuedOnMain = false;
    auto direct = center.addObserver("n", nullptr,
                                     [&](const Notification&) { directThread = std::this_thread::get_id(); });
    auto queued = center.addObserver("n", nullptr, &DispatchQueue::main(),
                                     [&](const Notification&) { queuedOnMain = isMainThread(); });
    std::thread poster([&] {
        postingThread = std::this_thread::get_id();
        center.post("n");
    });
    poster.join();
    EXPECT_EQ(directThread, postingThread);
    EXPECT_FALSE(queuedOnMain);
    EXPECT_TRUE(clock.runUntil([&] { return queuedOnMain; }));
}
