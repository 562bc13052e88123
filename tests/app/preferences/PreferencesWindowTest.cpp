// The preferences window on the test clock: the Calendar tab following calendar import, the hidden
// Debug tab gesture, the General tab's settings and the Devices tab's rows, drag and link area. The
// tabs are left as PNGs to be looked at.

#include "PreferencesWindowFixture.h"

#include "app/preferences/Preferences/DevicePreferencesViewController.h"
#include "app/preferences/Preferences/DevicePreferencesViewModel.h"
#include "app/preferences/Preferences/GeneralPreferencesViewController.h"
#include "app/preferences/Preferences/GeneralPreferencesViewModel.h"
#include "tests/app/support/ScreenCheck.h"

#include "platform/foundation/KeyedArchiver.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/tables/TableCellView.h"

#include <gtest/gtest.h>

using namespace prefstest;
using app::AudioSelectionPreference;
using kit::ControlStateValue;

namespace {

class PreferencesWindowTest : public PreferencesWindowFixture {
protected:
    // Sends the event through the window, so it takes the same route as a typed key. Any code
    // other than b carries the character "a", so a case with a third key needs its own character
    // here.
    void key(kit::EventType type, std::uint16_t code, bool repeat = false)
    {
        auto window = windowController->window();
        window->sendEvent(
            kit::Event::keyEvent(type, code, code == kit::KeyCode::b ? "b" : "a", 0, window, repeat));
    }
    // An empty view is enough: the tests count tabs and compare the tab item, and never look
    // inside the Debug tab.
    static std::shared_ptr<kit::ViewController> plainDebugTab()
    {
        auto controller = std::make_shared<kit::ViewController>();
        controller->setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {560, 362}}));
        return controller;
    }
    // The factory is set after open() returns, so it has to be in place before a test holds the
    // key long enough for the tab to be built.
    std::shared_ptr<app::PreferencesTabViewController> openWithDebugTab()
    {
        auto host = open();
        host->makeDebugViewController = plainDebugTab;
        return host;
    }
    void click(const std::shared_ptr<kit::Button>& button)
    {
        button->performClick();
        clock.runUntilIdle();
    }
};

TEST_F(PreferencesWindowTest, TheCalendarTabFollowsCalendarImportAndComesBackLast)
{
    // Import is off before the host opens, so the Calendar tab is a later addition and goes to the
    // end. Opened with import already on, the same tab stands second, as the last part of this
    // test shows.
    flow->importEnabled->setValue(false);
    auto host = open();
    EXPECT_EQ(tabLabels(*host), (std::vector<std::string>{"General", "Devices"}));
    apptest::checkScreen(windowController->window(), "preferences-general");

    flow->importEnabled->setValue(true);
    clock.runUntilIdle();
    EXPECT_EQ(tabLabels(*host), (std::vector<std::string>{"General", "Devices", "Calendar"}));
    ASSERT_EQ(host->tabButtons().size(), 3u);
    EXPECT_EQ(host->tabButtons()[2]->title(), "Calendar");
    // From here on the clock is not run between a change and its check, so adding and removing the
    // tab has to happen within setValue itself.
    flow->importEnabled->setValue(false);
    EXPECT_EQ(tabLabels(*host), (std::vector<std::string>{"General", "Devices"}));
    flow->importEnabled->setValue(true);
    EXPECT_EQ(host->tabViewItems().back(), host->calendarTabViewItem) << "the same tab item comes back";

    // With import on from the start, the tabs stand in their layout's order.
    auto second = open();
    EXPECT_EQ(tabLabels(*second), (std::vector<std::string>{"General", "Calendar", "Devices"}));
    // Index 1 is Calendar only in the layout's own order; in the first window above it would have
    // been Devices.
    second->setSelectedTabViewItemIndex(1);
    clock.runUntilIdle();
    apptest::checkScreen(windowController->window(), "preferences-calendar");
}

// One run of the key gesture. The sign of a step carries the direction, so {0, -4999} is a press
// at 0 ms and a release at 4999 ms; a release at 0 ms cannot be written.
struct GestureCase {
    const char* what;
    // Milliseconds since the start at which the key goes down (negative: up), in order.
    std::vector<int> steps;
    std::uint16_t key;
    // Whether the tab is there once all steps and a further ten seconds have passed.
    bool debugTabAdded;
};

TEST_F(PreferencesWindowTest, HoldingBFiveSecondsAddsOneDebugTab)
{
    // 100500 therefore means an auto-repeat at 500 ms. Plain step times must stay below 100000, or
    // they would be read as repeats.
    const int repeatDown = 100000; // a key-down that is the key's auto-repeat, at step - repeatDown
    // The first two cases fix the limit: a release at 4999 ms is too early, one at 5000 ms is
    // enough. The repeat case would gain a tab if a repeat started a count of its own that the
    // release at 4500 ms did not end. In the case with two presses only the second one, from 2000
    // to 7000 ms, lasts long enough.
    for (const auto& c : {
             GestureCase{"short press", {0, -4999}, kit::KeyCode::b, false},
             GestureCase{"long press", {0, -5000}, kit::KeyCode::b, true},
             GestureCase{"held without release", {0}, kit::KeyCode::b, true},
             GestureCase{"auto-repeat, released early",
                         {0, repeatDown + 500, repeatDown + 1000, repeatDown + 4000, -4500},
                         kit::KeyCode::b,
                         false},
             GestureCase{"pressed again after a release", {0, -1000, 2000, -7000}, kit::KeyCode::b, true},
             GestureCase{"another key", {0, -6000}, kit::KeyCode::a, false},
         }) {
        SCOPED_TRACE(c.what);
        // Each case gets its own host, so a Debug tab added by one case cannot be counted in the
        // next.
        auto host = openWithDebugTab();
        const std::size_t before = host->tabViewItems().size();
        int now = 0;
        for (int step : c.steps) {
            const bool up = step < 0;
            const bool repeat = step >= repeatDown;
            const int at = up ? -step : repeat ? step - repeatDown : step;
            // The clock takes a difference, not a time, so steps must be in ascending order. For
            // {0, -1000, 2000, -7000} it advances by 0, 1000, 1000 and 5000. It moves before the
            // key is sent, so at a release on 5000 ms the full time has already passed.
            clock.advance(at - now);
            now = at;
            key(up ? kit::EventType::keyUp : kit::EventType::keyDown, c.key, repeat);
        }
        // Lets a key that is still down reach its five seconds, and shows that a key released
        // early leaves nothing behind that fires later.
        clock.advance(10000);
        ASSERT_EQ(host->tabViewItems().size(), before + (c.debugTabAdded ? 1 : 0));
        if (c.debugTabAdded) {
            EXPECT_EQ(host->tabViewItems().back()->label(), "Debug");
            EXPECT_EQ(host->tabViewItems().back(), host->debugTab);
            // Holding it again adds nothing more.
            key(kit::EventType::keyDown, kit::KeyCode::b);
            // Longer than the five seconds, so this hold would add a second tab if one were
            // allowed.
            clock.advance(6000);
            key(kit::EventType::keyUp, kit::KeyCode::b);
            EXPECT_EQ(host->tabViewItems().size(), before + 1);
        }
    }
    // A new window starts without it.
    auto host = openWithDebugTab();
    EXPECT_EQ(host->debugTab, nullptr);
    EXPECT_EQ(tabLabels(*host), (std::vector<std::string>{"General", "Calendar", "Devices"}));
}

// ---- General ----

TEST_F(PreferencesWindowTest, TheAudioConnectionIsRecordedAndSavedOnlyWhenItChanges)
{
    auto host = open();
    auto general = std::dynamic_pointer_cast<app::GeneralPreferencesViewController>(
        host->generalTabViewItem->viewController());
    // The cast gives null when the tab holds another controller; the assertion ends the test
    // before the pointer is used.
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(windowController->window()->firstResponder(), general.get()) << "the gesture reaches the host";
    // Nothing chosen yet: no radio button is on.
    for (auto* button :
         {general->computerAudioSelectionRadioButton.get(), general->phoneAudioSelectionRadioButton.get(),
          general->alwaysAskSelectionRadioButton.get()})
        EXPECT_EQ(button->state(), ControlStateValue::off);

    // Four clicks give three events and three saves, because choosing the current value again
    // counts as no change. Each previous_value is the choice before it, starting from unasked, so
    // the expected lists depend on this order of clicks.
    click(general->alwaysAskSelectionRadioButton);
    click(general->computerAudioSelectionRadioButton);
    click(general->computerAudioSelectionRadioButton); // already chosen
    click(general->phoneAudioSelectionRadioButton);
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{
                  "userChangedAudioConnectionPreferences previous_value=unasked new_value=ask",
                  "userChangedAudioConnectionPreferences previous_value=ask new_value=computer",
                  "userChangedAudioConnectionPreferences previous_value=computer new_value=phone"}));
    EXPECT_EQ(audioPreference->saved, (std::vector<std::string>{"ask", "computer", "phone"}));
    EXPECT_EQ(general->phoneAudioSelectionRadioButton->state(), ControlStateValue::on);
    EXPECT_EQ(general->computerAudioSelectionRadioButton->state(), ControlStateValue::off);

    // A tag that is not one of the three changes nothing.
    kit::Button stray;
    // The handler tells the buttons apart by tag. It is called directly here, since this button
    // belongs to no window and has no action set.
    stray.setTag(7);
    general->onSelectAudioSelectionRadioButton(stray);
    EXPECT_EQ(audioPreference->saved.size(), 3u);
}

// Each flag is true for exactly one preference: the computer flag for computer, the ask flag for
// ask. With phone, or before any choice, both are false.
TEST_F(PreferencesWindowTest, TheMuteFlagsFollowTheAudioConnection)
{
    struct Case {
        AudioSelectionPreference preference;
        bool computer;
        bool ask;
    };
    // One model serves all cases, so the flags have to follow each new value; reading them only
    // when the model is created would fail from the second case on.
    auto model = app::GeneralPreferencesViewModel::create(container);
    for (const auto& c : {Case{AudioSelectionPreference::computer, true, false},
                          Case{AudioSelectionPreference::phone, false, false},
                          Case{AudioSelectionPreference::ask, false, true},
                          Case{AudioSelectionPreference::unasked, false, false}}) {
        audioPreference->preference->setValue(c.preference);
        EXPECT_EQ(model->computerAudioMuteStateEnabled()->value(), c.computer);
        EXPECT_EQ(model->askMeAudioMuteStateEnabled()->value(), c.ask);
    }
}

TEST_F(PreferencesWindowTest, DefaultMutesAndTheMenuBarHelperGoBackToTheirOwners)
{
    // Set before the window opens, so the checkbox has to take its first state from the stored
    // default. Audio is left unmuted, and the two clicks below thus cover both directions: audio
    // goes to muted, video to unmuted.
    mutes->defaultVideo->setValue(true);
    audioPreference->preference->setValue(AudioSelectionPreference::computer);
    auto host = open();
    auto general = std::dynamic_pointer_cast<app::GeneralPreferencesViewController>(
        host->generalTabViewItem->viewController());
    EXPECT_EQ(general->videoMuteCheckbox->state(), ControlStateValue::on);
    EXPECT_EQ(general->menuletCheckbox->state(), ControlStateValue::on);
    EXPECT_TRUE(helperCalls.empty()) << "opening the tab starts or stops nothing";
    apptest::checkScreen(windowController->window(), "preferences-general-video-muted");

    click(general->audioMuteCheckbox);
    click(general->videoMuteCheckbox);
    EXPECT_EQ(analytics->events,
              (std::vector<std::string>{
                  "userChangedMutePreferences previous_value=audio_unmuted new_value=audio_muted",
                  "userChangedMutePreferences previous_value=video_muted new_value=video_unmuted"}));
    EXPECT_EQ(mutes->saved, (std::vector<std::string>{"audio muted", "video unmuted"}));

    // The stored flag is the opposite of the checkbox: unticking sets hideMenu to true. Turning
    // off stops the helper before deconfiguring it, and turning on configures it before starting
    // it, so the order of the four calls matters.
    click(general->menuletCheckbox);
    EXPECT_TRUE(defaults->boolForKey("hideMenu"));
    click(general->menuletCheckbox);
    EXPECT_FALSE(defaults->boolForKey("hideMenu"));
    EXPECT_EQ(helperCalls, (Calls{"stop menuBarHelper", "deconfigure menuBarHelper",
                                  "configure menuBarHelper", "start menuBarHelper"}));

    // A window opened with the helper off shows it off.
    click(general->menuletCheckbox);
    // The third click left the checkbox off, so the new window has to find that state in what was
    // stored.
    auto second = open();
    auto secondGeneral = std::dynamic_pointer_cast<app::GeneralPreferencesViewController>(
        second->generalTabViewItem->viewController());
    EXPECT_EQ(secondGeneral->menuletCheckbox->state(), ControlStateValue::off);
}

// ---- Devices ----

struct NameCase {
    const char* what;
    // Empty means that no built-in type is set on the device. The unknown type is a value of its
    // own, but adds nothing to the name either.
    std::optional<clientcore::BuiltInAudioInputType> input;
    std::optional<clientcore::BuiltInAudioOutputType> output;
    bool inUse;
    std::string expected;
};

// The name is built in a fixed order: device name, built-in type in brackets, then "(In use)". An
// internal microphone in use thus reads "Desk Mic (Internal Microphone) (In use)".
TEST(AVDeviceConnectedWrapper, DisplayNameNamesTheBuiltInTypeAndTheDeviceInUse)
{
    using clientcore::BuiltInAudioInputType;
    using clientcore::BuiltInAudioOutputType;
    for (const auto& c : {
             NameCase{"plain", std::nullopt, std::nullopt, false, "Desk Mic"},
             NameCase{"internal microphone", BuiltInAudioInputType::internal, std::nullopt, false,
                      "Desk Mic (Internal Microphone)"},
             NameCase{"headphones", std::nullopt, BuiltInAudioOutputType::headphones, false,
                      "Desk Mic (Headphones/External Speakers)"},
             NameCase{"unknown type", BuiltInAudioInputType::unknown, std::nullopt, false, "Desk Mic"},
             NameCase{"in use", BuiltInAudioInputType::internal, std::nullopt, true,
                      "Desk Mic (Internal Microphone) (In use)"},
         }) {
        SCOPED_TRACE(c.what);
        auto mic = device("m1", "Desk Mic", DeviceType::microphone);
        mic->setBuiltInAudioInputType(c.input);
        mic->setBuiltInAudioOutputType(c.output);
        app::AVDeviceConnectedWrapper wrapper{mic, false, c.inUse};
        EXPECT_EQ(wrapper.displayName(), c.expected);
    }
}

TEST_F(PreferencesWindowTest, RowsMarkWhatIsConnectedAndInUseAlsoByName)
{
    // Rows follow the policy list, in its order, and are then compared with the attached devices.
    // "Desk Mic" has no match for old-id but does match by name, "Travel Mic" matches neither way,
    // and the built-in microphone matches as the same device.
    auto listed = device("old-id", "Desk Mic", DeviceType::microphone);
    auto missing = device("gone", "Travel Mic", DeviceType::microphone);
    auto builtIn = device("internal", "Built-in", DeviceType::microphone);
    builtIn->setBuiltInAudioInputType(clientcore::BuiltInAudioInputType::internal);
    policy->microphones->setValue({listed, missing, builtIn});
    // The desk microphone came back with another identifier; the built-in one is in use.
    devices->microphones->setValue({device("new-id", "Desk Mic", DeviceType::microphone), builtIn});
    devices->microphone->setValue(builtIn);
    app::DevicePreferencesViewModel model(container);
    // The model holds lists for several device types, so the type is chosen before the rows are
    // read.
    model.selectCurrentDeviceType(DeviceType::microphone);
    const auto& rows = model.currentDevices()->value();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].isConnected);
    EXPECT_FALSE(rows[0].isCurrentSelectedDevice);
    EXPECT_FALSE(rows[1].isConnected);
    EXPECT_EQ(rows[1].displayNameTooltip(), "Device not connected");
    // The font repeats what the tooltip says: regular for a device that is not connected, bold for
    // a connected one, whether or not it is in use.
    EXPECT_EQ(rows[1].displayNameFont().fontName(), "ProximaNova-Regular");
    EXPECT_EQ(rows[0].displayNameFont().fontName(), "ProximaNova-Bold");
    EXPECT_EQ(rows[2].displayName(), "Built-in (Internal Microphone) (In use)");
    EXPECT_EQ(rows[2].displayNameTooltip(), "Device connected");
}

// Opens the window on the Devices tab with known lists and plays the table's part in a drag,
// calling the controller's data source methods in the order a drag would.
class DevicesTabTest : public PreferencesWindowTest {
protected:
    std::shared_ptr<app::DevicePreferencesViewController> showDevices()
    {
        // Policy and hardware share the same three cameras, so every row is connected, and the
        // second, "Desk", is in use. The lists are filled before the window opens.
        policy->cameras->setValue({device("c1", "Front", DeviceType::camera),
                                   device("c2", "Desk", DeviceType::camera),
                                   device("c3", "Room", DeviceType::camera)});
        devices->cameras->setValue(policy->cameras->value());
        devices->camera->setValue(policy->cameras->value()[1]);
        policy->microphones->setValue({device("m1", "Headset", DeviceType::microphone)});
        auto host = open();
        // Index 2 is Devices only while the Calendar tab stands second, so this relies on import
        // being on when the window opens.
        host->setSelectedTabViewItemIndex(2);
        clock.runUntilIdle();
        // Frames are read by the link area test, and they hold no final sizes until layout has
        // run.
        windowController->window()->layoutIfNeeded();
        return std::dynamic_pointer_cast<app::DevicePreferencesViewController>(
            host->devicesTabViewItem->viewController());
    }
    // Drags `row` and drops it above `to`, as the table asks its data source.
    bool drag(app::DevicePreferencesViewController& tab, int row, int to,
              kit::TableViewDropOperation operation = kit::TableViewDropOperation::above)
    {
        auto& table = *tab.tableView;
        // This call stands for the user's click, while the next one only moves the table's
        // selection. The controller treats the two differently: only a click makes a device the
        // selected one.
        tab.shouldSelectRow(table, row);
        table.selectRowIndexes(foundation::IndexSet(row), false);
        auto pasteboard = foundation::Pasteboard::withName("prefs-test-drag");
        // The pasteboard is found by name, so the rows of an earlier drag must be cleared out
        // first.
        pasteboard->clearContents();
        EXPECT_TRUE(tab.writeRows(table, foundation::IndexSet(row), *pasteboard));
        kit::DraggingInfo info(pasteboard, &table);
        // A refused drop ends here, as in a real drag, and acceptDrop is never asked.
        if (tab.validateDrop(table, info, to, operation) != kit::dragOperationMove)
            return false;
        const bool accepted = tab.acceptDrop(table, info, to, operation);
        // Lets queued work finish, so that callers see the table's rows and selection as they
        // stand after the move.
        clock.runUntilIdle();
        return accepted;
    }
    std::vector<std::string> names(const prefstest::AVDeviceList& list)
    {
        std::vector<std::string> result;
        for (const auto& d : list)
            result.push_back(d->name());
        return result;
    }
};

TEST_F(DevicesTabTest, DraggingARowMovesThatDeviceAndSelectsItAtItsNewPlace)
{
    auto tab = showDevices();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->tableView->numberOfRows(), 3);
    apptest::checkScreen(windowController->window(), "preferences-devices-cameras");

    // "Room" leaves row 2 and goes above row 0, which pushes the other two down by one.
    ASSERT_TRUE(drag(*tab, 2, 0));
    EXPECT_EQ(names(policy->cameras->value()), (std::vector<std::string>{"Room", "Front", "Desk"}));
    EXPECT_EQ(tab->tableView->selectedRow(), 0);
    // The drag began with a click on the row, so a device was selected; selecting the row again
    // after the move has to clear it.
    EXPECT_EQ(tab->model()->selectedDevice()->value(), nullptr) << "a selection by the program clears it";
    tab->removeDevice();
    // The one call is the move itself, so removeDevice() added none.
    EXPECT_EQ(policy->calls.size(), 1u) << "remove does nothing until a row is clicked";

    // The target counts rows as they were before the move, so 3 means below the last row. Once
    // "Room" is taken out of row 0 the rest shift up, and it ends at row 2, not 3.
    ASSERT_TRUE(drag(*tab, 0, 3));
    EXPECT_EQ(names(policy->cameras->value()), (std::vector<std::string>{"Front", "Desk", "Room"}));
    EXPECT_EQ(tab->tableView->selectedRow(), 2);

    // Dropping on a row, or from another table, is refused.
    EXPECT_FALSE(drag(*tab, 0, 1, kit::TableViewDropOperation::on));
    kit::TableView other;
    auto pasteboard = foundation::Pasteboard::withName("prefs-test-other");
    // The drag source is the other table, and that alone decides here: position and operation are
    // ones the tab accepts from its own table.
    kit::DraggingInfo foreign(pasteboard, &other);
    EXPECT_EQ(tab->validateDrop(*tab->tableView, foreign, 0, kit::TableViewDropOperation::above),
              kit::dragOperationNone);
    // A drop without rows changes nothing.
    pasteboard->clearContents();
    // The source is the right table this time, so the refusal comes from the empty pasteboard.
    kit::DraggingInfo empty(pasteboard, tab->tableView.get());
    EXPECT_FALSE(tab->acceptDrop(*tab->tableView, empty, 0, kit::TableViewDropOperation::above));
    // Still the two moves from above: none of the refused drops reached the policy.
    EXPECT_EQ(policy->calls.size(), 2u);

    // A clicked row can be removed.
    tab->shouldSelectRow(*tab->tableView, 1);
    // The list is now Front, Desk, Room, so row 1 is "Desk".
    tab->removeDevice();
    EXPECT_EQ(policy->calls.back(), "remove Desk from camera");
    EXPECT_EQ(tab->tableView->numberOfRows(), 2);
}

TEST_F(DevicesTabTest, TheLinkAreaShowsOnTheAudioPagesOnly)
{
    auto tab = showDevices();
    // On the cameras page the link area takes no height, and the tab view keeps a margin of 20
    // below it. On the microphone page the margin drops to 0 and the area fills the space, so the
    // two constants have to change together.
    EXPECT_EQ(tab->tabViewBottomConstraint->constant(), 20);
    EXPECT_EQ(tab->showMicAndSpeakerLinkView->frame().size.height, 0);
    EXPECT_EQ(tab->linkButtonHeightConstraint->constant(), 0);

    tab->tabView->selectTabViewItem("microphone");
    clock.runUntilIdle();
    // The new constants reach the frames only through layout, so it has to run before the height
    // is read.
    windowController->window()->layoutIfNeeded();
    EXPECT_EQ(tab->tableView->numberOfRows(), 1);
    EXPECT_EQ(tab->tabViewBottomConstraint->constant(), 0);
    EXPECT_GE(tab->showMicAndSpeakerLinkView->frame().size.height, 74);
    apptest::checkScreen(windowController->window(), "preferences-devices-microphones");

    // The button works as a toggle: the first click sets the shared link value and the button's
    // own state, the second clears the link again.
    tab->linkButton->performClick();
    EXPECT_TRUE(link->linked->value());
    EXPECT_EQ(tab->linkButton->state(), ControlStateValue::on);
    tab->linkButton->performClick();
    EXPECT_FALSE(link->linked->value());
}

} // namespace
