/*
 * Checks the simulated Outlook program: how its first state is read from a world's calendar
 * section, and how launching it and opening the permission pane change that state. stateOf only
 * translates settings, while a SimulatedOutlook object holds a state and is changed by launch and
 * openAutomationPane. The last case reaches the program through SimService, where every caller
 * shares one object that a new world resets in place.
 */
#include "frameworks/simservice/SimulatedOutlook.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"

#include <gtest/gtest.h>

using namespace simservice;
using Automation = SimulatedOutlook::Automation;

namespace {

// Names a value for the trace of a failing row. The switch has no default, so compilers that warn
// about unhandled enumerators can point out a new one; the last return is met only by a value
// outside the enumeration.
const char* nameOf(Automation automation)
{
    switch (automation) {
    case Automation::notDetermined:
        return "notDetermined";
    case Automation::denied:
        return "denied";
    case Automation::granted:
        return "granted";
    }
    return "?";
}

} // namespace

TEST(SimulatedOutlook, TheWorldsSectionGivesTheProgramAndAStoppedOrMissingOneDoesNotRun)
{
    DesktopCalendarSetup setup;
    auto state = SimulatedOutlook::stateOf(setup);
    EXPECT_FALSE(state.installed);
    EXPECT_FALSE(state.running);
    EXPECT_EQ(state.automation, Automation::notDetermined);
    EXPECT_TRUE(state.grantOnPermissionPane);

    setup.outlookInstalled = true;
    setup.outlookRunning = true;
    setup.outlookAutomation = "denied";
    setup.grantOnPermissionPane = false;
    // The state is a snapshot, so it has to be read again after each change to the setup.
    state = SimulatedOutlook::stateOf(setup);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.automation, Automation::denied);
    EXPECT_FALSE(state.grantOnPermissionPane);
    setup.outlookAutomation = "sometimes";
    EXPECT_EQ(SimulatedOutlook::stateOf(setup).automation, Automation::notDetermined)
        << "an unknown word reads as undecided";

    // Neither the world nor a program made in code runs what is not installed, nor launches it.
    setup.outlookInstalled = false;
    // outlookRunning is still true from above; the missing installation overrules it.
    EXPECT_FALSE(SimulatedOutlook::stateOf(setup).running);
    // The values are installed, running and automation; the pane's setting is left at its default.
    SimulatedOutlook missing({false, true, Automation::granted});
    EXPECT_FALSE(missing.state().running);
    EXPECT_FALSE(missing.launch());
    EXPECT_FALSE(missing.state().running);

    SimulatedOutlook stopped({true, false, Automation::granted});
    EXPECT_TRUE(stopped.launch());
    EXPECT_TRUE(stopped.state().running);
}

TEST(SimulatedOutlook, ThePermissionPaneGrantsAnInstalledProgramsControlWhereTheWorldSaysSo)
{
    struct Case {
        bool installed;
        Automation before;
        bool grantOnPane;
        Automation after;
    };
    for (const auto& c : {
             Case{true, Automation::notDetermined, true, Automation::granted},
             Case{true, Automation::denied, true, Automation::granted},
             Case{true, Automation::granted, true, Automation::granted},
             Case{true, Automation::notDetermined, false, Automation::notDetermined},
             Case{true, Automation::denied, false, Automation::denied},
             Case{true, Automation::granted, false, Automation::granted},
             // No settings entry for a program that is not there.
             Case{false, Automation::notDetermined, true, Automation::notDetermined},
             Case{false, Automation::denied, true, Automation::denied},
         }) {
        SCOPED_TRACE(std::string(c.installed ? "installed, " : "missing, ") + nameOf(c.before) +
                     (c.grantOnPane ? ", the pane grants" : ", the pane does not grant"));
        // The installed flag is passed as the running flag too, so each installed program starts
        // out running and the last check can tell whether the pane stopped it.
        SimulatedOutlook outlook({c.installed, c.installed, c.before, c.grantOnPane});
        // The result tells whether control is granted afterwards, not whether the pane changed
        // anything: a program already granted gives true even where the pane does not grant, and a
        // missing one that was denied gives false.
        EXPECT_EQ(outlook.openAutomationPane(), c.after == Automation::granted);
        EXPECT_EQ(outlook.state().automation, c.after);
        EXPECT_EQ(outlook.state().running, c.installed) << "the pane does not start or stop it";
    }
}

TEST(SimulatedOutlook, TheServicesProgramIsOneObjectThatANewWorldResets)
{
    World world;
    world.desktopCalendar.outlookInstalled = true;
    world.desktopCalendar.outlookAutomation = "notDetermined";
    auto service = SimService::create(world);
    const auto program = service->desktopOutlook();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->state().installed);
    EXPECT_FALSE(program->state().running);
    // Changed through the pointer fetched earlier and read back through new calls to
    // desktopOutlook, which shows that the service hands out the object itself and not a copy of
    // its state.
    program->launch();
    program->openAutomationPane();
    EXPECT_EQ(service->desktopOutlook()->state().automation, Automation::granted);
    EXPECT_TRUE(service->desktopOutlook()->state().running);

    // Whoever holds the program sees the new world's, not a stale one of the old.
    World other;
    service->setWorld(other);
    EXPECT_EQ(service->desktopOutlook(), program);
    EXPECT_FALSE(program->state().installed);
    EXPECT_FALSE(program->state().running);
    EXPECT_EQ(program->state().automation, Automation::notDetermined);
}
