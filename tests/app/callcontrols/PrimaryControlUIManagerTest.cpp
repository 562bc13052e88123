/*
 * Checks, on a test clock, when the manager keeps the call controls visible and when it hides
 * them. One loop replays a table of sequences: a step waits, plays a pointer event, flips a
 * contributor or changes the setting, and controlsShown is then compared with the expected value.
 * Further tests cover repeated registration, storage of the setting and the manager's lifetime.
 * The clock is not passed to the manager, so a test creates it first, and timers fire when the
 * test advances it.
 */
#include "app/callcontrols/Toolbar/PrimaryControlUIManager.h"

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/TestClock.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One step of a pointer-and-contributor sequence, then whether the controls are shown after it.
enum class Do { wait, move, exit, shownOn, shownOff, hiddenOn, hiddenOff, alwaysOn, alwaysOff };
// The milliseconds count for wait alone. Because shown defaults to true, a short step such as
// {Do::move} still asserts that the controls are visible after it.
struct Step {
    Do action;
    int ms = 0;
    bool shown = true;
};

// The stored flag goes into the defaults before the manager exists, so those rows test reading the
// setting at creation, whereas alwaysOn and alwaysOff test the setter.
struct Sequence {
    std::string name;
    bool storedAlwaysShow = false;
    std::vector<Step> steps;
};

TEST(PrimaryControlUIManager, PointerAndContributorSequences)
{
    // Pairs of waits pin a deadline to the millisecond. In the second row the movement comes at
    // 3000 ms, so the controls are still up at 6149 ms and gone at 6150 ms. What happens when the
    // setting ends depends on whether the idle time ran out underneath: after a movement and 5000
    // ms, switching off hides at once, but after 1000 ms it starts a new 3150 ms countdown.
    const std::vector<Sequence> sequences = {
        {"idle hides after 3150 ms", false, {{Do::wait, 3149, true}, {Do::wait, 1, false}}},
        {"a movement restarts the full countdown",
         false,
         {{Do::wait, 3000, true}, {Do::move}, {Do::wait, 3149, true}, {Do::wait, 1, false}}},
        {"leaving hides after 1500 ms", false, {{Do::exit}, {Do::wait, 1499, true}, {Do::wait, 1, false}}},
        {"coming back and moving keeps them",
         false,
         {{Do::exit}, {Do::wait, 1000}, {Do::move}, {Do::wait, 3149, true}, {Do::wait, 1, false}}},
        {"a movement shows them again", false, {{Do::wait, 3150, false}, {Do::move, 0, true}}},
        {"the stored setting keeps them and beats a force-hidden contributor",
         true,
         {{Do::wait, 10000, true}, {Do::hiddenOn, 0, true}, {Do::exit}, {Do::wait, 10000, true}}},
        {"switching the setting off while shown starts a full countdown",
         true,
         {{Do::wait, 1000}, {Do::alwaysOff, 0, true}, {Do::wait, 3149, true}, {Do::wait, 1, false}}},
        {"switching the setting off after the idle time hides at once",
         false,
         {{Do::alwaysOn}, {Do::move}, {Do::wait, 5000, true}, {Do::alwaysOff, 0, false}}},
        {"force-hidden hides at once; its end gives a full countdown",
         false,
         {{Do::wait, 1000},
          {Do::hiddenOn, 0, false},
          {Do::wait, 1000, false},
          {Do::hiddenOff, 0, true},
          {Do::wait, 3149, true},
          {Do::wait, 1, false}}},
        {"a movement under force-shown runs the countdown; the end then hides at once",
         false,
         {{Do::shownOn}, {Do::move}, {Do::wait, 4000, true}, {Do::shownOff, 0, false}}},
        {"a force-shown end before the idle time gives a fresh default countdown",
         false,
         {{Do::shownOn},
          {Do::wait, 2000, true},
          {Do::shownOff, 0, true},
          {Do::wait, 3149, true},
          {Do::wait, 1, false}}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        foundation::TestClock clock;
        auto defaults = apptest::freshDefaults();
        if (sequence.storedAlwaysShow)
            defaults->set(foundation::PropertyValue(true), "alwaysShowVideoAndLayoutControls");
        auto manager = app::PrimaryControlUIManager::create(3150, 1500, defaults);
        auto forceShown = std::make_shared<talvo::StoredProperty<bool>>(false);
        auto forceHidden = std::make_shared<talvo::StoredProperty<bool>>(false);
        // Both contributors start as false and so have no effect until a step flips them.
        manager->addForceControlsShownContributor(forceShown);
        manager->addForceControlsHiddenContributor(forceHidden);
        // Creation alone shows the controls and starts the idle countdown: the first row hides
        // them at 3150 ms without a movement.
        EXPECT_TRUE(manager->controlsShown()->value());
        int index = 0;
        for (const auto& step : sequence.steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            switch (step.action) {
            case Do::wait:
                clock.advance(step.ms);
                break;
            case Do::move:
                manager->showControls();
                break;
            case Do::exit:
                manager->resetIdleTimerAfterMouseExit();
                break;
            case Do::shownOn:
            case Do::shownOff:
                forceShown->setValue(step.action == Do::shownOn);
                break;
            case Do::hiddenOn:
            case Do::hiddenOff:
                forceHidden->setValue(step.action == Do::hiddenOn);
                break;
            case Do::alwaysOn:
            case Do::alwaysOff:
                manager->setAlwaysShowVideoAndLayoutControls(step.action == Do::alwaysOn);
                break;
            }
            EXPECT_EQ(manager->controlsShown()->value(), step.shown);
        }
    }
}

TEST(PrimaryControlUIManager, ContributorsCountPerRegistrationAndTheSettingIsStored)
{
    foundation::TestClock clock;
    auto defaults = apptest::freshDefaults();
    auto manager = app::PrimaryControlUIManager::create(3150, 1500, defaults);
    auto hover = std::make_shared<talvo::StoredProperty<bool>>(true);
    auto stranger = std::make_shared<talvo::StoredProperty<bool>>(false);
    manager->addForceControlsShownContributor(hover);
    // The same property goes in twice on purpose, because one removal must take away one
    // registration. Removing a property that was never added must leave the others alone.
    manager->addForceControlsShownContributor(hover);
    manager->removeForceControlsShownContributor(hover);
    manager->removeForceControlsShownContributor(stranger);
    // The movement starts the countdown under force-shown. Its 3150 ms pass within the 5000 ms
    // wait, so the last removal finds it expired and hides the controls at once.
    manager->showControls();
    clock.advance(5000);
    EXPECT_TRUE(manager->controlsShown()->value()) << "registered twice, removed once: still counts";
    manager->removeForceControlsShownContributor(hover);
    EXPECT_FALSE(manager->controlsShown()->value()) << "the idle time has run out";

    manager->setAlwaysShowVideoAndLayoutControls(true);
    EXPECT_TRUE(defaults->boolForKey("alwaysShowVideoAndLayoutControls"));
    EXPECT_TRUE(manager->alwaysShowVideoAndLayoutControls()->value());
    EXPECT_TRUE(manager->controlsShown()->value());
    // A second manager over the same defaults must start with the setting on, which shows that the
    // first one reads and writes shared storage.
    EXPECT_TRUE(app::PrimaryControlUIManager::create(3150, 1500, defaults)
                    ->alwaysShowVideoAndLayoutControls()
                    ->value())
        << "remembered across meetings";
}

TEST(PrimaryControlUIManager, ATimerOfAGoneManagerDoesNothing)
{
    foundation::TestClock clock;
    auto defaults = apptest::freshDefaults();
    std::weak_ptr<app::PrimaryControlUIManager> weak;
    {
        auto manager = app::PrimaryControlUIManager::create(3150, 1500, defaults);
        // Creation has already started an idle timer due at 3150 ms, so a timer holding a strong
        // reference would keep the manager alive past this block.
        weak = manager;
    }
    EXPECT_TRUE(weak.expired()) << "the idle timer does not keep the manager";
    // Moves past the 3150 ms due time, so a callback still queued would run now, without its
    // manager. Nothing is compared afterwards; the test passes by getting through this call.
    clock.advance(4000);
}

} // namespace
