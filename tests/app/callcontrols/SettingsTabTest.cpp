/*
 * Exercises the in-meeting settings, from the moderator's layout button with its timed
 * confirmation, through the advanced rows, to the whole tab in a window. Fakes are registered in a
 * container, the controllers and view models take their services from it, and a test then changes
 * a fake or clicks a control and reads back what the views show. A click sends a request to the
 * owner of a value, and the view follows what the owner reports, so the two are checked
 * separately. Fades and delayed work move on when a test advances its clock.
 */
#include "tests/app/callcontrols/TopAreaFixture.h"
#include "tests/app/support/InMeetingFixture.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/QuietDevicePreviews.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/ScopedLocale.h"
#include "tests/support/foundation/LogCapture.h"

#include "app/callcontrols/Settings/InMeetingAdvancedSettingsViewController.h"
#include "app/callcontrols/Settings/InMeetingAdvancedSettingsViewModel.h"
#include "app/callcontrols/Settings/InMeetingDeviceSelectionViewController.h"
#include "app/callcontrols/Settings/InMeetingSettingsViewController.h"
#include "app/callcontrols/Settings/InMeetingSettingsViewModel.h"
#include "app/callcontrols/Settings/ModeratorVideoLayoutButton.h"
#include "app/devices/CameraPreviewManager.h"
#include "app/devices/DeviceSelectionUIManager.h"
#include "app/devices/DeviceSelectionViewModel.h"
#include "app/devices/InMeetingDeviceSelectionDropdown.h"
#include "app/devices/MicrophonePreviewManager.h"
#include "app/devices/SpeakerPreviewManager.h"
#include "app/services/DeviceNotificationActionsManagerProtocol.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/clientcore/AVDevice.h"
#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Time.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using app::SidePanelTab;
using clientcore::DeviceType;
using clientcore::JoinMode;
using topareatest::stored;
using topareatest::TopArea;

// ---- The moderator's layout button ----

class LayoutButton : public ::testing::Test {
protected:
    LayoutButton()
    {
        // The fourth text is the one the pressed label shows. It differs from the other three, so
        // a test can tell the confirmation from the normal title.
        button->buttonText->connect(
            app::ButtonStateSet<std::string>{"People view", "People view", "People view", "Layout Applied"});
    }
    // Press and release are separate calls, and not one performClick, so that a test can let time
    // pass while the button is held.
    void press() { button->setHighlighted(true); }
    void release() { button->setHighlighted(false); }
    // A running fade shows in the presentation layer, evaluated at the current media time; the
    // layer's own opacity need not reflect the steps in between. A hidden pressed view counts as 0
    // whatever its layer says.
    double pressedOpacityNow() const
    {
        if (button->pressedView()->isHidden())
            return 0;
        return button->pressedView()->layer()->presentation(foundation::currentMediaTime())->opacity();
    }

    // Declared before the button, so the clock is in place when the button is built and is
    // destroyed after it.
    foundation::TestClock clock;
    std::shared_ptr<app::ModeratorVideoLayoutButton> button =
        app::SimpleButton::make<app::ModeratorVideoLayoutButton>();
};

TEST_F(LayoutButton, ConfirmationShowsFromThePressUntilTheFadeHasRun)
{
    EXPECT_TRUE(button->pressedView()->isHidden());
    EXPECT_EQ(button->pressedLabel()->stringValue(), "Layout Applied");
    press();
    EXPECT_EQ(pressedOpacityNow(), 1);
    EXPECT_TRUE(button->normalView()->isHidden());
    release();
    clock.advance(1900);
    EXPECT_EQ(pressedOpacityNow(), 1) << "held 2 s after the release";
    clock.advance(350); // 0.25 s into the 0.5 s fade
    EXPECT_NEAR(pressedOpacityNow(), 0.5, 0.1);
    // This is 2650 ms after the release. The 2 s hold and the 0.5 s fade end at 2500 ms, so the
    // confirmation is gone and the normal view is back.
    clock.advance(400);
    EXPECT_EQ(pressedOpacityNow(), 0);
    EXPECT_FALSE(button->normalView()->isHidden());
}

TEST_F(LayoutButton, TwoQuickClicksFadeTwoSecondsAfterTheSecond)
{
    press();
    release();
    clock.advance(1000);
    // The second press has to call off the wait begun by the first release. Otherwise the fade
    // would run from 2000 to 2500 ms after that release and be over by the first opacity check.
    press();
    release();
    clock.advance(1500); // 2.5 s after the first release
    EXPECT_EQ(pressedOpacityNow(), 1);
    clock.advance(1100); // past 2 s after the second release and into the fade
    EXPECT_LT(pressedOpacityNow(), 1);
}

TEST_F(LayoutButton, APressHeldAfterAReleaseNeverFades)
{
    press();
    release();
    clock.advance(1000);
    press();
    // The clock now stands 6 s after the first release, well past the 2.5 s that hold and fade
    // take together, so a wait left running would have shown up as a lower opacity.
    clock.advance(5000);
    EXPECT_EQ(pressedOpacityNow(), 1) << "the wait of the first release is called off by the press";
}

TEST(ModeratorVideoLayoutButton, EmptyLooksUntilConnected)
{
    auto button = app::SimpleButton::make<app::ModeratorVideoLayoutButton>();
    EXPECT_EQ(button->normalLabel()->stringValue(), "");
    // Before anything is connected the image view holds an image of zero width and not null, so
    // code reading its size needs no special case.
    ASSERT_TRUE(button->normalImageView()->image());
    EXPECT_EQ(button->normalImageView()->image()->size().width, 0);
}

// ---- The advanced and moderator settings ----

class AdvancedSettings : public ::testing::Test {
protected:
    void load(TopArea::Options options = {true, true, false})
    {
        area.emplace(options);
        // The container is set before view() is called, because building the view is what creates
        // the rows and reads the role. A role changed later does not alter the rows, so a test
        // that needs another role calls load again.
        controller = std::make_shared<app::InMeetingAdvancedSettingsViewController>();
        controller->setContainer(area->container);
        controller->view();
    }
    // The rows shown, top to bottom, by their text.
    std::vector<std::string> shownRows() const
    {
        std::vector<std::string> rows;
        // Asks the stack for its arranged views, so a row taken out of the stack is missing here.
        // Headings and notes are known by their text and layout buttons by their accessibility
        // title; other rows go by the identifier of their first subview, which is how the
        // checkboxes appear. A view with no text and no subviews is skipped, so spacers do not
        // disturb the list.
        for (const auto& view : controller->stackView()->views(kit::StackViewGravity::top)) {
            if (auto field = std::dynamic_pointer_cast<kit::TextField>(view))
                rows.push_back(field->stringValue());
            else if (auto layout = std::dynamic_pointer_cast<app::ModeratorVideoLayoutButton>(view))
                rows.push_back(layout->accessibilityTitle());
            else if (!view->subviews().empty())
                rows.push_back(view->subviews().front()->accessibilityIdentifier());
        }
        return rows;
    }
    std::shared_ptr<app::CheckboxButton> checkbox(const std::string& title) const
    {
        // Gives null both when no descendant carries the title and when the one found is not a
        // checkbox.
        return std::dynamic_pointer_cast<app::CheckboxButton>(controller->view()->descendant(title));
    }

    // Declared before the controller, so at the end of a test the controller is destroyed first,
    // while the container it was given still exists.
    std::optional<TopArea> area;
    std::shared_ptr<app::InMeetingAdvancedSettingsViewController> controller;
};

TEST_F(AdvancedSettings, RowsForAModeratorAndAParticipant)
{
    load({.moderator = true});
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"Fit video to view", "Always show video and layout controls",
                                        "MODERATOR CONTROLS", "Mute audio on entry", "Mute video on entry",
                                        "Disable entry and exit notifications", "Lock current meeting",
                                        "Change video layout for everyone",
                                        "This will change the layout for everyone to the selected option",
                                        "People view", "Speaker view", "Gallery view"}));
    load({.moderator = false});
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"Fit video to view", "Always show video and layout controls"}))
        << "the moderator's rows are out of the stack";
    // The participant's view is already built at this point, so making the user a moderator must
    // not add rows to it.
    area->moderator->setValue(true);
    EXPECT_EQ(shownRows().size(), 2u) << "the role is read once, when the tab is made";
}

TEST_F(AdvancedSettings, FitLabelByJoinMode)
{
    for (auto [mode, label] : {std::pair{JoinMode::Case::allCapabilities, "Fit video to view"},
                               std::pair{JoinMode::Case::screenShareOnly, "Fit content to view"}}) {
        area.reset();
        controller.reset();
        area.emplace(TopArea::Options{true, true, false});
        area->joinMode->setJoinMode(JoinMode(mode));
        // The label belongs to the view model, so no controller or view is loaded here. The join
        // mode is set beforehand, and the model must pick the label up from it when it is created.
        app::InMeetingAdvancedSettingsViewModel model(area->container);
        EXPECT_EQ(model.fitVideoToViewLabel()->value(), label);
    }
}

TEST_F(AdvancedSettings, AClickAsksTheOwnerAndTheBoxFollowsTheOwner)
{
    load();
    // Plays the core reporting a locked meeting. The checkbox is looked up afterwards and has to
    // show that state before any click.
    area->liveState->serviceLocked(true);
    auto lock = checkbox("Lock current meeting");
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->checked->value());
    lock->performClick();
    EXPECT_EQ(area->lockRequests, std::vector<bool>{false}) << "a checked lock asks to unlock";
    EXPECT_TRUE(lock->checked->value()) << "until the core reports the change";
    area->liveState->serviceLocked(false);
    EXPECT_FALSE(lock->checked->value());

    auto fit = checkbox("Fit video to view");
    // The layouts fake records the request and reports no change back, so the box stays unchecked.
    // This is the same rule as for the lock, starting from the unchecked side.
    fit->performClick();
    EXPECT_EQ(area->layouts->fitRequests, std::vector<bool>{true});
    EXPECT_FALSE(fit->checked->value());

    auto always = checkbox("Always show video and layout controls");
    // Here the owner changes its property during the click, so the box is already checked on
    // return. The audio box below behaves in the same way.
    always->performClick();
    EXPECT_TRUE(area->primaryControls->alwaysShowVideoAndLayoutControls()->value());
    EXPECT_TRUE(always->checked->value());

    auto audio = checkbox("Mute audio on entry");
    audio->performClick();
    EXPECT_TRUE(area->liveState->audioMutedOnEntry()->value());
    EXPECT_TRUE(audio->checked->value());
}

TEST_F(AdvancedSettings, LayoutButtonsPushTheirServerLayoutEachTime)
{
    load();
    // The gallery is clicked twice in a row to show that a repeated choice is sent again and not
    // dropped as unchanged: four clicks must give four pushed layouts.
    for (const char* title : {"People view", "Speaker view", "Gallery view", "Gallery view"})
        std::dynamic_pointer_cast<app::SimpleButton>(controller->view()->descendant(title))->performClick();
    using clientcore::ServerLayout;
    EXPECT_EQ(area->pushedLayouts,
              (std::vector<ServerLayout>{ServerLayout::continuousPresence, ServerLayout::currentSpeaker,
                                         ServerLayout::constantPresence, ServerLayout::constantPresence}));
}

// ---- The settings tab ----

class FakeSidePanel final : public app::SidePanelUIManagerProtocol {
public:
    // The tab is the one value a test can change, either directly or through switchToTab, which
    // writes to the same property. The other answers are fixed: panel open, settings tab active,
    // nothing unread.
    std::shared_ptr<talvo::StoredProperty<SidePanelTab>> tab = stored(SidePanelTab::settings);
    std::shared_ptr<const talvo::Property<SidePanelTab>> currentTab() const override { return tab; }
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return _yes; }
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override { return _yes; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return _none; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override { return _none; }
    void switchToTab(SidePanelTab value) override { tab->setValue(value); }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _yes = stored(true);
    std::shared_ptr<talvo::StoredProperty<int>> _none = stored(0);
};

std::shared_ptr<clientcore::AVDevice> device(const std::string& identifier, const std::string& name,
                                             DeviceType type)
{
    auto made = std::make_shared<clientcore::AVDevice>(identifier, name, "Test");
    // The constructor does not take the type, so it is set before the device is handed to the
    // manager, and the list never holds a device of the wrong kind.
    made->setDeviceType(type);
    return made;
}

// The top area's neighbours with quiet device previews, the camera's activation and the side panel's
// tab.
// The device banners' actions: a review asked from the settings reaches whoever listens.
class BannerActions final : public app::DeviceNotificationActionsManagerProtocol {
public:
    // Returned by reference, so listeners subscribe to the very object that the two methods below
    // trigger.
    const app::DeviceNotificationActionsManagerEvents& events() const override { return _events; }
    void editDevices() override { _events.editDevices.trigger(); }
    void reviewBlackListedDeviceFromSettings(DeviceType type) override
    {
        // The event carries the device type, by which a listener can tell which dropdown is meant.
        // Nothing is remembered here, so the tab has to be loaded before a test calls this.
        _events.reviewBlackListedDeviceSettings.trigger(type);
    }

private:
    app::DeviceNotificationActionsManagerEvents _events;
};

// The settings tab's neighbours over the top area's stand-ins; under a real meeting's container (the
// self view's camera, microphone and call controls are that meeting's) when given one.
struct SettingsArea {
    // The body can register the members declared below because their default initialisers have
    // already run; the device manager has none and is built here. A given meeting container is
    // handed on to the top area, together with that meeting's clock, so both work on the same
    // time.
    explicit SettingsArea(bool moderator = true, bool withMicrophones = true,
                          std::shared_ptr<basecore::Container> meeting = nullptr,
                          foundation::TestClock* meetingClock = nullptr)
        : area(TopArea::Options{true, moderator, false}, std::move(meeting), meetingClock)
    {
        std::vector<std::shared_ptr<clientcore::AVDevice>> list{
            device("cam-a", "A camera", DeviceType::camera),
            device("spk-1", "Speaker One", DeviceType::speaker)};
        // The microphone is optional so that a test can tell a section hidden by the join mode
        // from one with nothing to hide.
        if (withMicrophones)
            list.push_back(device("mic-1", "Mic One", DeviceType::microphone));
        devices = clientcore::AVDeviceManager::create(nullptr, list);
        // The interface is deduced from the pointer's static type, and it is the key under which
        // the service is registered. The casts in the calls below are therefore needed: without
        // them a fake would be registered under its own class and a lookup by interface would not
        // find it. The factory captures the shared pointer, so each lookup yields the same
        // instance that the test holds.
        auto add = [this]<typename Interface>(std::shared_ptr<Interface> service) {
            area.container->registerService<Interface>([service](basecore::Resolver&) { return service; });
        };
        add(std::static_pointer_cast<clientcore::AVDeviceManagerProtocol>(devices));
        // One object answers for the camera, microphone and speaker previews and for the selection
        // manager, so it is registered four times, once per interface.
        add(std::static_pointer_cast<app::CameraPreviewManagerProtocol>(previews));
        add(std::static_pointer_cast<app::MicrophonePreviewManagerProtocol>(previews));
        add(std::static_pointer_cast<app::SpeakerPreviewManagerProtocol>(previews));
        add(std::static_pointer_cast<app::DeviceSelectionUIManagerProtocol>(previews));
        add(std::static_pointer_cast<clientcore::CaptureActivationManagerProtocol>(capture));
        add(std::static_pointer_cast<app::SidePanelUIManagerProtocol>(sidePanel));
        add(std::static_pointer_cast<app::DeviceNotificationActionsManagerProtocol>(banners));
        add(std::static_pointer_cast<app::LinkMicrophoneAndSpeakerDeviceManagerProtocol>(
            std::make_shared<apptest::UnlinkedHeadsets>()));
        add(std::static_pointer_cast<app::NoAvailableDevicesUIManagerProtocol>(
            std::make_shared<apptest::FakeNoAvailableDevices>()));
        add(std::static_pointer_cast<clientcore::MeetingJoinManagerProtocol>(
            std::make_shared<apptest::FakeMeetingJoinManager>()));
        add(std::static_pointer_cast<basecore::Analytics>(std::make_shared<apptest::RecordingAnalytics>()));
    }

    TopArea area;
    std::shared_ptr<clientcore::AVDeviceManager> devices;
    std::shared_ptr<apptest::QuietDevicePreviews> previews = std::make_shared<apptest::QuietDevicePreviews>();
    // This is the real manager and not a fake, so captureActive shows whether a contributor was in
    // fact registered.
    std::shared_ptr<clientcore::CaptureActivationManager> capture =
        std::make_shared<clientcore::CaptureActivationManager>();
    std::shared_ptr<FakeSidePanel> sidePanel = std::make_shared<FakeSidePanel>();
    std::shared_ptr<BannerActions> banners = std::make_shared<BannerActions>();
};

TEST(InMeetingSettingsViewModel, CameraContributorAndDeviceSectionByTabAndJoinMode)
{
    struct Row {
        JoinMode::Case mode;
        SidePanelTab tab;
        bool contributor;
        bool hideDevices;
    };
    const auto all = JoinMode::Case::allCapabilities;
    // The contributor is true when the settings tab is current and the device section is not
    // hidden. Phone mode keeps the section, while screen share and room system modes hide it and
    // so leave the camera off even on the settings tab.
    const Row rows[] = {
        {all, SidePanelTab::settings, true, false},
        {all, SidePanelTab::people, false, false},
        {all, SidePanelTab::chat, false, false},
        {all, SidePanelTab::apps, false, false},
        {all, SidePanelTab::closed, false, false},
        {JoinMode::Case::screenShareOnly, SidePanelTab::settings, false, true},
        {JoinMode::Case::phone, SidePanelTab::settings, true, false},
        {JoinMode::Case::roomSystem, SidePanelTab::settings, false, true},
    };
    for (const Row& row : rows) {
        // Built anew for each row, so a contributor registered in one row cannot keep the camera
        // active in the next.
        SettingsArea settings;
        settings.area.joinMode->setJoinMode(JoinMode(row.mode));
        settings.sidePanel->tab->setValue(row.tab);
        auto model = std::make_unique<app::InMeetingSettingsViewModel>(settings.area.container);
        SCOPED_TRACE(testing::Message()
                     << JoinMode(row.mode).rawValue() << " on tab " << static_cast<int>(row.tab));
        EXPECT_EQ(model->selfViewContributor()->value(), row.contributor);
        EXPECT_EQ(model->hideDeviceSettings()->value(), row.hideDevices);
        // The contributor's value must also reach the capture manager; a model that computed it
        // but did not register it would fail here in the rows that expect true.
        EXPECT_EQ(settings.capture->captureActive()->value(), row.contributor);
        // Held by a unique_ptr so that the test can end the model's life here while the capture
        // manager lives on.
        model.reset();
        EXPECT_FALSE(settings.capture->captureActive()->value())
            << "the released tab no longer holds the camera";
    }
}

// The tab as the side panel shows it in a meeting of the default world, with the stand-ins above for
// the role, the join mode and the devices.
class SettingsTab : public inmeetingtest::InMeetingFixture {
protected:
    SettingsTab() { window = kit::Window::make({{0, 0}, {320, 900}}, kit::WindowStyleMask::titled); }
    // Joining happens here and not in the constructor because ASSERT macros return from the
    // enclosing function, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(join()); }

    void load(bool moderator = true, bool withMicrophones = true)
    {
        // The settings share the container and clock of the joined meeting, so the self view in
        // the tab is that meeting's own. This is why join has to succeed first.
        settings.emplace(moderator, withMicrophones, container, &clock);
        controller = std::make_shared<app::InMeetingSettingsViewController>();
        controller->setContainer(settings->area.container);
        window->setContentView(controller->view());
        window->makeKeyAndOrderFront();
        // Lets work that was queued while the view was built and shown run before a test looks at
        // it.
        settings->area.clock.advance(100);
    }
    void writePNG(const std::string& name)
    {
        // Layout is settled first, so the picture does not catch constraints changed since the
        // last pass.
        window->contentView()->layoutSubtreeIfNeeded();
        render::WindowRenderer renderer(window, 1);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        // Only rules out an empty or failed rendering. The picture is written for people to look
        // at and is not compared with a reference.
        ASSERT_GT(png.size(), 1000u);
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    // Declared before the controller so that the controller is destroyed first, ahead of the
    // services it uses.
    std::optional<SettingsArea> settings;
    std::shared_ptr<app::InMeetingSettingsViewController> controller;
};

TEST_F(SettingsTab, DeviceTitlesAreUpperCasedForTheUsersLanguage)
{
    const struct {
        const char* locale;
        // The words stay English and the casing rule alone changes. In Turkish a small i becomes a
        // dotted capital İ, and of the three words just microphone contains an i, so it is the one
        // that differs.
        const char* camera;
        const char* microphone;
        const char* speaker;
    } cases[] = {
        {"en_US.UTF-8", "CAMERA", "MICROPHONE", "SPEAKER"},
        {"tr_TR.UTF-8", "CAMERA", "MİCROPHONE", "SPEAKER"},
    };
    for (const auto& c : cases) {
        // The locale has to be in force while load builds the labels, and it is restored at the
        // end of each pass.
        apptest::ScopedLocale locale(c.locale);
        load();
        const auto& devices = *controller->deviceSelection();
        EXPECT_EQ(devices.cameraLabel()->stringValue(), c.camera) << c.locale;
        EXPECT_EQ(devices.micLabel()->stringValue(), c.microphone) << c.locale;
        EXPECT_EQ(devices.speakerLabel()->stringValue(), c.speaker) << c.locale;
    }
}

TEST_F(SettingsTab, TheDeviceSectionShowsTheMeetingsLargeSelfView)
{
    load();
    const auto& devices = *controller->deviceSelection();
    std::shared_ptr<app::UniversalSelfViewController> selfView;
    // The self view is found by its type among the child controllers, as the device section is not
    // asked for it by name.
    for (const auto& child : devices.children())
        if (auto found = std::dynamic_pointer_cast<app::UniversalSelfViewController>(child))
            selfView = found;
    ASSERT_TRUE(selfView);
    EXPECT_EQ(selfView->view()->superview(), static_cast<kit::View*>(devices.selfViewContainer().get()));
    window->contentView()->layoutSubtreeIfNeeded();
    const auto frame = selfView->view()->frame();
    EXPECT_EQ(frame.size, devices.selfViewContainer()->bounds().size) << "it fills its place";
    // Two empty rectangles would also have equal sizes, so the height is checked as well.
    EXPECT_GT(frame.height(), 100);
}

TEST_F(SettingsTab, DeviceSectionSwapsWithTheJoinModeWithoutConflictingTops)
{
    load();
    EXPECT_EQ(controller->view()->accessibilityIdentifier(), "Settings Panel");
    EXPECT_FALSE(controller->deviceSelectionSettings()->isHidden());
    EXPECT_TRUE(controller->advancedSettingsTopToBorder()->isActive());
    EXPECT_FALSE(controller->advancedSettingsTopToContainer()->isActive());
    // Capturing starts after load, so messages from building the tab do not count, just those from
    // the swaps.
    testsupport::LogCapture log;
    // Goes there and back so that both directions are tried. In each, the old top constraint must
    // be switched off before the new one is switched on; with both active, layout would have two
    // conflicting positions for the advanced section and log a message.
    for (auto mode : {JoinMode::Case::roomSystem, JoinMode::Case::allCapabilities}) {
        settings->area.joinMode->setJoinMode(JoinMode(mode));
        window->contentView()->layoutSubtreeIfNeeded();
    }
    settings->area.joinMode->setJoinMode(JoinMode(JoinMode::Case::roomSystem));
    EXPECT_TRUE(controller->deviceSelectionSettings()->isHidden());
    EXPECT_TRUE(controller->border()->isHidden());
    EXPECT_TRUE(controller->advancedSettingsTopToContainer()->isActive());
    EXPECT_FALSE(controller->advancedSettingsTopToBorder()->isActive());
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_NEAR(controller->advancedSettings()->frame().minY(), 0, 0.5)
        << "the advanced section moves to the top";
    EXPECT_FALSE(log.contains("Unable to")) << "the two tops of the advanced section never held together";
}

TEST_F(SettingsTab, AudioContainersCollapseOnlyWhenThereIsAMicrophoneToHide)
{
    struct Row {
        JoinMode::Case mode;
        bool microphones;
        bool collapsed;
    };
    // Screen share mode collapses the audio parts when a microphone exists. In the third row the
    // mode is the same but the list has no microphone, and both containers stay open.
    for (const Row row :
         {Row{JoinMode::Case::allCapabilities, true, false}, Row{JoinMode::Case::screenShareOnly, true, true},
          Row{JoinMode::Case::screenShareOnly, false, false}}) {
        // Releases the previous controller before load replaces the settings whose container it
        // was given.
        controller.reset();
        load(true, row.microphones);
        // Set after the view is loaded, so the containers have to follow a change of mode and not
        // just the mode found at creation.
        settings->area.joinMode->setJoinMode(JoinMode(row.mode));
        const auto& devices = controller->deviceSelection();
        SCOPED_TRACE(testing::Message()
                     << JoinMode(row.mode).rawValue() << ", microphones " << row.microphones);
        EXPECT_EQ(devices->audioSelectionContainer()->isHidden(), row.collapsed);
        // Hiding a view does not take it out of constraint layout, so the zero height is needed as
        // well to close the gap. The two must switch together.
        EXPECT_EQ(devices->audioSelectionContainerZeroHeightConstraint()->isActive(), row.collapsed);
        EXPECT_EQ(devices->speakerSelectionContainer()->isHidden(), row.collapsed);
        EXPECT_EQ(devices->speakerSelectionContainerZeroHeightConstraint()->isActive(), row.collapsed);
        EXPECT_FALSE(devices->cameraDropdown()->isHidden()) << "the camera part stays";
    }
}

TEST_F(SettingsTab, ABannersReviewRequestOpensThatDevicesDropdown)
{
    load();
    const auto& dropdown = controller->deviceSelection()->speakerDropdown();
    bool opened = false;
    // Queued before the review request, because an open menu may keep control until its tracking
    // ends. The block notes that the menu is tracking and then cancels it, so the test can go on.
    foundation::DispatchQueue::main().asyncAfter(0.01, [&] {
        if (const auto& menu = dropdown->menu()) {
            opened = menu->isTracking();
            menu->cancelTracking();
        }
    });
    // The banner's review reaches the open settings tab through the actions manager.
    settings->banners->reviewBlackListedDeviceFromSettings(DeviceType::speaker);
    // Goes well past the 10 ms delay, so the block has run before its captured locals go out of
    // scope.
    settings->area.clock.advance(100);
    EXPECT_TRUE(opened);
}

TEST_F(SettingsTab, SnapshotsAsModeratorAndAsParticipant)
{
    load(true);
    writePNG("settings-tab-moderator.png");
    // The fitting size is what the rows need, whatever height the 900 point window gives them, so
    // the two roles can be compared.
    const auto moderatorHeight = controller->advanced()->view()->fittingSize().height;
    controller.reset();
    load(false);
    writePNG("settings-tab-participant.png");
    // The moderator's list has twelve rows against two, so a difference of 200 points leaves room
    // for changes in font or spacing.
    EXPECT_LT(controller->advanced()->view()->fittingSize().height, moderatorHeight - 200)
        << "the participant's list is two rows long";
}

} // namespace
