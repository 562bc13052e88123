/*
 * Sets up what the tests of the sharing bar and border need: a container whose services are the
 * fixture's own members, two displays, and helpers that build shareable programs and windows. Code
 * under test resolves its services from the container, while the test changes the same objects
 * through the fixture and watches the result. The share manager is the real core class; the share
 * flow, both controlled-side managers and analytics are fakes.
 */
#pragma once

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Screen.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/RDCFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sharingsurfacestest {

// The property's type is deduced from the argument, so the argument must have exactly the wanted
// type: stored(false) makes a bool property, whereas an empty participant has to be passed as a
// typed null pointer, because a bare nullptr would deduce the wrong type.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Lets a test drive the two flags below and nothing else. The session state stays at noSession,
// and accept, refuse and end change nothing.
class FakeControlleeCore final : public clientcore::RDCControlleeManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> passThrough = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> keepStop = stored(false);

    const clientcore::RDCControlleeManagerEvents& events() const override { return _events; }
    std::shared_ptr<const talvo::Property<clientcore::RDCControlleeState>> state() const override
    {
        return _state;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    requester() const override
    {
        return _nobody;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    controller() const override
    {
        return _nobody;
    }
    std::shared_ptr<const talvo::Property<bool>> mousePassThrough() const override { return passThrough; }
    std::shared_ptr<const talvo::Property<bool>> keepStopSharing() const override { return keepStop; }
    void accept() override {}
    void refuse() override {}
    void end() override {}

private:
    clientcore::RDCControlleeManagerEvents _events;
    std::shared_ptr<talvo::StoredProperty<clientcore::RDCControlleeState>> _state =
        stored(clientcore::RDCControlleeState::noSession);
    // One empty property answers for both the requester and the controller, in keeping with a
    // state that has no session.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> _nobody =
        stored(std::shared_ptr<clientcore::Participant>());
};

// Places a 1920 by 1080 display at a horizontal offset, using one rectangle for both arguments of
// the screen. With offsets 0 and 1920 the first display ends exactly where the second begins, so
// they neither overlap nor leave a gap.
inline std::shared_ptr<kit::Screen> display(double x)
{
    kit::Rect frame{{x, 0}, {1920, 1080}};
    return std::make_shared<kit::Screen>(frame, frame);
}

// A program with one window, both on a display of the core's list.
inline std::shared_ptr<clientcore::ShareableApp> program(const std::string& name, int screen)
{
    // The index counts from zero but the name from one: screen 0 becomes "Display 1".
    clientcore::ShareableAppScreen where{screen, {screen, "Display " + std::to_string(screen + 1)}};
    return std::make_shared<clientcore::ShareableApp>(name, 77, where, false);
}

inline std::shared_ptr<clientcore::ShareableWindow> appWindow(const std::string& name,
                                                              std::optional<int> screen)
{
    std::optional<clientcore::ShareableAppScreen> where;
    // Tests whether an index is present, not its value, so screen 0 still places the window on the
    // first display. Without an index the window belongs to no display.
    if (screen)
        where = clientcore::ShareableAppScreen{*screen, {*screen, "Display"}};
    return std::make_shared<clientcore::ShareableWindow>(700, name, where, 77);
}

// The meeting container with what the sharing bar and the border read: the core's sharing state, the
// share flow, both controlled-side managers and analytics, on two side-by-side displays.
class SharingSurfacesFixture : public ::testing::Test {
protected:
    // The factories capture the fixture and read the member when they run, not at registration, so
    // a test can replace a member before it is first resolved. They must not run once the fixture
    // is gone. The container already exists here although it is declared last, since members are
    // initialised before the constructor's body.
    SharingSurfacesFixture()
    {
        container->registerService<clientcore::ContentShareManagerProtocol>(
            [this](basecore::Resolver&) { return core; });
        container->registerService<app::ContentShareUIManagerProtocol>(
            [this](basecore::Resolver&) { return flow; });
        container->registerService<clientcore::RDCControlleeManagerProtocol>(
            [this](basecore::Resolver&) { return controlleeCore; });
        container->registerService<app::RDCControlleeUIManagerProtocol>(
            [this](basecore::Resolver&) { return controllee; });
        container->registerService<basecore::Analytics>([this](basecore::Resolver&) { return analytics; });
    }

    // Declared first, so it is built before the other members and destroyed after them.
    foundation::TestClock clock;
    kit::Screen::Arrangement screens{{display(0), display(1920)}};
    std::shared_ptr<clientcore::ContentShareManager> core =
        std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    std::shared_ptr<apptest::FakeContentShareUIManager> flow =
        std::make_shared<apptest::FakeContentShareUIManager>();
    std::shared_ptr<FakeControlleeCore> controlleeCore = std::make_shared<FakeControlleeCore>();
    std::shared_ptr<apptest::FakeRDCControlleeUIManager> controllee =
        std::make_shared<apptest::FakeRDCControlleeUIManager>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    // Declared last, so the fixture lets go of it before the services that its factories return.
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
};

} // namespace sharingsurfacestest
