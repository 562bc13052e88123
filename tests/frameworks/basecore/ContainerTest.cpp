#include "frameworks/basecore/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace basecore;

namespace {

struct Analytics {
    virtual ~Analytics() = default;
};
struct AnalyticsUtil final : Analytics {};

struct Logger {
    int id;
};

struct Repository {
    std::shared_ptr<Logger> logger;
};

struct Screen {
    std::shared_ptr<Logger> logger;
    std::shared_ptr<Repository> repository;
};

struct DevicePreferenceManagerProtocol {
    virtual ~DevicePreferenceManagerProtocol() = default;
};
struct DevicePreferenceDelegateProtocol {
    virtual ~DevicePreferenceDelegateProtocol() = default;
};
// One object behind two interfaces, with an interface first in the layout so that the two faces'
// pointers differ.
struct DevicePreferenceManager final : DevicePreferenceDelegateProtocol, DevicePreferenceManagerProtocol {};

// A container with Logger, Repository (needs Logger) and Screen (needs both), Logger in `scope`.
std::shared_ptr<Container> makeGraph(ObjectScope scope, int& loggersMade)
{
    auto container = Container::create();
    container
        ->registerService<Logger>(
            [&loggersMade](Resolver&) { return std::make_shared<Logger>(Logger{++loggersMade}); })
        .inObjectScope(scope);
    container->registerService<Repository>([](Resolver& resolver) {
        return std::make_shared<Repository>(Repository{resolver.resolveRequired<Logger>()});
    });
    container->registerService<Screen>([](Resolver& resolver) {
        auto logger = resolver.resolveRequired<Logger>();
        return std::make_shared<Screen>(Screen{logger, resolver.resolveRequired<Repository>()});
    });
    return container;
}

} // namespace

TEST(ContainerTest, ScopesDecideWhenFactoriesRun)
{
    struct Case {
        ObjectScope scope;
        bool sharedWithinOneResolution;
        bool sharedAcrossResolutions;
    };
    const Case cases[] = {
        {ObjectScope::graph, true, false},
        {ObjectScope::container, true, true},
        {ObjectScope::weak, true, true}, // while the first screen holds it
    };
    for (const Case& testCase : cases) {
        int loggersMade = 0;
        auto container = makeGraph(testCase.scope, loggersMade);
        auto first = container->resolveRequired<Screen>();
        auto second = container->resolveRequired<Screen>();
        EXPECT_EQ(first->logger == first->repository->logger, testCase.sharedWithinOneResolution)
            << static_cast<int>(testCase.scope);
        EXPECT_EQ(first->logger == second->logger, testCase.sharedAcrossResolutions)
            << static_cast<int>(testCase.scope);
        EXPECT_NE(first->repository, second->repository); // graph scope, the default
    }
}

TEST(ContainerTest, WeakScopeMakesANewInstanceAfterTheLastHolderLetsGo)
{
    int loggersMade = 0;
    auto container = makeGraph(ObjectScope::weak, loggersMade);
    auto logger = container->resolve<Logger>();
    EXPECT_EQ(container->resolve<Logger>(), logger);
    logger.reset();
    EXPECT_EQ(container->resolve<Logger>()->id, 2);
    EXPECT_EQ(loggersMade, 2);
}

// A session that owns its container, and a service in the container that keeps the session: the cycle
// every meeting makes. Resetting the container scope breaks it, newest service first, and leaves the
// parent's instances alone.
TEST(ContainerTest, ResettingTheContainerScopeLetsACycleThroughTheContainerGo)
{
    struct Session {
        std::shared_ptr<Container> container;
    };
    struct Roster {
        std::shared_ptr<Session> session;
    };
    struct Chat {
        std::shared_ptr<Roster> roster;
        std::vector<std::string>* released;
        ~Chat() { released->push_back(roster ? "chat, roster kept" : "chat"); }
    };
    std::vector<std::string> released;
    auto parent = Container::create();
    parent->registerService<Logger>([](Resolver&) { return std::make_shared<Logger>(Logger{7}); })
        .inObjectScope(ObjectScope::container);
    auto logger = parent->resolveRequired<Logger>();
    std::weak_ptr<Logger> parentLogger = logger;
    logger.reset();

    auto session = std::make_shared<Session>(Session{parent->makeChildContainer()});
    std::weak_ptr<Session> weakSession = session;
    session->container
        ->registerService<Roster>(
            [weakSession](Resolver&) { return std::make_shared<Roster>(Roster{weakSession.lock()}); })
        .inObjectScope(ObjectScope::container);
    session->container
        ->registerService<Chat>([&released](Resolver& resolver) {
            return std::make_shared<Chat>(resolver.resolveRequired<Roster>(), &released);
        })
        .inObjectScope(ObjectScope::container);
    auto chat = session->container->resolveRequired<Chat>();
    std::weak_ptr<Container> weakContainer = session->container;
    session.reset();

    weakContainer.lock()->resetObjectScope(ObjectScope::graph);
    EXPECT_FALSE(weakContainer.expired()) << "only the container scope keeps instances";
    weakContainer.lock()->resetObjectScope(ObjectScope::container);
    EXPECT_FALSE(weakContainer.expired()) << "the chat still held here keeps the roster and so the session";
    EXPECT_TRUE(released.empty());
    chat.reset();
    EXPECT_TRUE(weakContainer.expired());
    EXPECT_TRUE(weakSession.expired());
    EXPECT_EQ(released, std::vector<std::string>{"chat, roster kept"});
    EXPECT_FALSE(parentLogger.expired()) << "the parent's instances are its own";
}

TEST(ContainerTest, ChildFallsBackToItsParentAndSharesItsContainerInstances)
{
    int loggersMade = 0;
    auto parent = makeGraph(ObjectScope::container, loggersMade);
    auto child = parent->makeChildContainer();
    child->registerService<Repository>([](Resolver&) { return std::make_shared<Repository>(); });

    EXPECT_EQ(child->resolve<Logger>(), parent->resolve<Logger>());
    EXPECT_EQ(loggersMade, 1);
    EXPECT_EQ(child->resolve<Repository>()->logger, nullptr);  // the child's own registration first
    EXPECT_NE(parent->resolve<Repository>()->logger, nullptr); // the parent never sees the child's
    // A parent factory reached through the child resolves its dependencies in the parent.
    EXPECT_NE(child->resolve<Screen>()->repository->logger, nullptr);

    EXPECT_EQ(parent->resolve<AnalyticsUtil>(), nullptr);
    EXPECT_EQ(child->resolve<AnalyticsUtil>(), nullptr);
}

TEST(ContainerTest, InitCompletedRunsOnceForEachNewInstance)
{
    struct Case {
        ObjectScope scope;
        int expectedRuns;
    };
    for (const Case& testCase : {Case{ObjectScope::container, 1}, Case{ObjectScope::graph, 3}}) {
        auto container = Container::create();
        int runs = 0;
        std::shared_ptr<Logger> hooked;
        container->registerService<Logger>([](Resolver&) { return std::make_shared<Logger>(Logger{7}); })
            .inObjectScope(testCase.scope)
            .initCompleted([&](Resolver&, const std::shared_ptr<Logger>& logger) {
                ++runs;
                hooked = logger;
            });
        std::shared_ptr<Logger> resolved;
        for (int index = 0; index < 3; ++index)
            resolved = container->resolve<Logger>();
        EXPECT_EQ(runs, testCase.expectedRuns);
        EXPECT_EQ(hooked, resolved);
    }
}

TEST(ContainerTest, InitCompletedMayCloseACycleThroughTheGraph)
{
    struct Child;
    struct Parent {
        std::shared_ptr<Child> child;
    };
    struct Child {
        std::weak_ptr<Parent> parent;
    };
    auto container = Container::create();
    container->registerService<Child>([](Resolver&) { return std::make_shared<Child>(); });
    container
        ->registerService<Parent>([](Resolver& resolver) {
            return std::make_shared<Parent>(Parent{resolver.resolveRequired<Child>()});
        })
        .initCompleted([](Resolver& resolver, const std::shared_ptr<Parent>& parent) {
            // The hook runs after the instance is recorded: the child of the same graph is the one it has.
            EXPECT_EQ(resolver.resolveRequired<Child>(), parent->child);
            parent->child->parent = parent;
        });
    auto parent = container->resolveRequired<Parent>();
    EXPECT_EQ(parent->child->parent.lock(), parent);
}

TEST(ContainerTest, NamedRegistrationsAreSeparateFromTheUnnamedOne)
{
    auto container = Container::create();
    container->registerService<Logger>([](Resolver&) { return std::make_shared<Logger>(Logger{1}); });
    container->registerService<Logger>("audit",
                                       [](Resolver&) { return std::make_shared<Logger>(Logger{2}); });
    EXPECT_EQ(container->resolve<Logger>()->id, 1);
    EXPECT_EQ(container->resolve<Logger>("audit")->id, 2);
    EXPECT_EQ(container->resolve<Logger>("other"), nullptr);
    // A later registration of the same type and name replaces the earlier one.
    container->registerService<Logger>("audit",
                                       [](Resolver&) { return std::make_shared<Logger>(Logger{3}); });
    EXPECT_EQ(container->resolve<Logger>("audit")->id, 3);
}

TEST(ContainerTest, InterfaceAndClassRegistrationsGiveTheSameObject)
{
    auto container = Container::create();
    container
        ->registerService<DevicePreferenceManager>(
            [](Resolver&) { return std::make_shared<DevicePreferenceManager>(); })
        .inObjectScope(ObjectScope::container);
    container->registerForwarding<DevicePreferenceDelegateProtocol, DevicePreferenceManager>();
    container
        ->registerService<DevicePreferenceManagerProtocol>(
            [](Resolver& resolver) { return resolver.resolveRequired<DevicePreferenceManager>(); })
        .inObjectScope(ObjectScope::container);

    auto manager = container->resolveRequired<DevicePreferenceManager>();
    auto asDelegate = container->resolveRequired<DevicePreferenceDelegateProtocol>();
    auto asManagerProtocol = container->resolveRequired<DevicePreferenceManagerProtocol>();
    EXPECT_EQ(asDelegate.get(), static_cast<DevicePreferenceDelegateProtocol*>(manager.get()));
    EXPECT_EQ(asManagerProtocol.get(), static_cast<DevicePreferenceManagerProtocol*>(manager.get()));
    EXPECT_EQ(dynamic_cast<DevicePreferenceManager*>(asManagerProtocol.get()), manager.get());
}

TEST(ContainerTest, ReflectionListsTypesAndCurrentInstancesWeakly)
{
    auto container = Container::create();
    container->registerWithReflection<Analytics>([](Resolver&) { return std::make_shared<AnalyticsUtil>(); });
    container->registerService<Logger>([](Resolver&) { return std::make_shared<Logger>(); });
    container->registerWithReflection<Logger>("kept", [](Resolver&) { return std::make_shared<Logger>(); })
        .inObjectScope(ObjectScope::container);

    auto analytics = container->resolve<Analytics>();
    auto kept = container->resolve<Logger>("kept");
    auto entries = container->getEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].typeName, "(anonymous namespace)::Analytics");
    EXPECT_EQ(entries[0].instance.lock(), analytics);
    EXPECT_EQ(entries[1].name, "kept");
    EXPECT_EQ(entries[1].instance.lock(), kept);

    analytics.reset();
    EXPECT_TRUE(container->getEntries()[0].instance.expired()); // held weakly
}

// The entries tell the order in which their instances were made: a factory's dependencies before its
// own instance, whatever the order of registration; a registration not yet resolved has none.
TEST(ContainerTest, ReflectionTellsTheOrderInWhichInstancesWereMade)
{
    auto container = Container::create();
    container->registerWithReflection<Screen>([](Resolver& resolver) {
        auto logger = resolver.resolveRequired<Logger>();
        return std::make_shared<Screen>(Screen{logger, resolver.resolveRequired<Repository>()});
    });
    container->registerWithReflection<Repository>([](Resolver& resolver) {
        return std::make_shared<Repository>(Repository{resolver.resolveRequired<Logger>()});
    });
    container->registerWithReflection<Logger>([](Resolver&) { return std::make_shared<Logger>(); })
        .inObjectScope(ObjectScope::container);
    container->registerWithReflection<Analytics>([](Resolver&) { return std::make_shared<AnalyticsUtil>(); });

    auto screen = container->resolveRequired<Screen>();
    auto entries = container->getEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[2].creationIndex, 1u) << "the logger, asked for first";
    EXPECT_EQ(entries[1].creationIndex, 2u) << "the repository";
    EXPECT_EQ(entries[0].creationIndex, 3u) << "the screen, after what it is made of";
    EXPECT_EQ(entries[3].creationIndex, 0u) << "never resolved";

    auto analytics = container->resolveRequired<Analytics>();
    EXPECT_EQ(container->getEntries()[3].creationIndex, 4u);
    auto again = container->resolveRequired<Screen>(); // a new screen and repository; the logger is kept
    entries = container->getEntries();
    EXPECT_EQ(entries[2].creationIndex, 1u);
    EXPECT_EQ(entries[1].creationIndex, 5u);
    EXPECT_EQ(entries[0].creationIndex, 6u);
}

TEST(ContainerDeathTest, WiringFaultsStopWithAMessageNamingTheType)
{
    auto container = Container::create();
    EXPECT_DEATH(container->resolveRequired<Screen>(), "required type \\(anonymous namespace\\)::Screen");
    container->registerService<Logger>([](Resolver&) { return std::shared_ptr<Logger>(); });
    EXPECT_DEATH(container->resolveRequired<Logger>(), "Logger");
    container->registerService<Repository>([](Resolver& resolver) {
        resolver.resolveRequired<Screen>();
        return std::make_shared<Repository>();
    });
    container->registerService<Screen>([](Resolver& resolver) {
        resolver.resolveRequired<Repository>();
        return std::make_shared<Screen>();
    });
    EXPECT_DEATH(container->resolve<Screen>(), "circular dependency");
}
