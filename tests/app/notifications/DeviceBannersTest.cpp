// What the device banners and the app's own list show, and what their buttons do.

#include "tests/app/notifications/NotificationsFixture.h"

#include "app/notifications/DeviceNotifications.h"
#include "app/notifications/NotificationStackViewModel.h"
#include "app/notifications/OmnipresentNotificationList.h"
#include "platform/kit/drawing/Image.h"

#include <gtest/gtest.h>

namespace notificationstest {
namespace {

using app::DeviceAddedNotificationEvents;
using app::DeviceNotificationEvents;
using app::NotificationLocation;
using clientcore::DeviceType;

// Joins the app's list to a stack through the notifier and checks the notifications themselves,
// without views. Button actions are called as plain functions, and a withdrawal is read from the
// timeout becoming 0.
class DeviceBannersTest : public NotificationsFixture {
protected:
    DeviceBannersTest()
    {
        list = app::OmnipresentNotificationList::create(notifier, devices, emailPreferences, workspace,
                                                        deviceNotifications());
        stack = app::NotificationStackViewModel::create(NotificationLocation::outOfMeeting, 4, notifier,
                                                        emailPreferences);
    }
    std::vector<std::shared_ptr<app::UserNotification>> shown() const
    {
        std::vector<std::shared_ptr<app::UserNotification>> result;
        for (const auto& entry : stack->activeQueue()->value())
            result.push_back(entry->data);
        return result;
    }
    std::shared_ptr<app::UserNotification> only() const
    {
        auto all = shown();
        // Google Test's fatal assertions need a function that returns void, so this one reports
        // the wrong count and goes on. An empty stack gives null, and callers have to test for
        // that before using the result.
        EXPECT_EQ(all.size(), 1U);
        return all.empty() ? nullptr : all.front();
    }
    // Icons are compared as shared pointers, that is by identity. The tests depend on the same
    // name giving the same image object each time.
    static std::shared_ptr<kit::Image> image(const char* name) { return kit::Image::named(name); }

    std::shared_ptr<app::OmnipresentNotificationList> list;
    std::shared_ptr<app::NotificationStackViewModel> stack;
};

TEST_F(DeviceBannersTest, eachDeviceBannerSaysWhatHappenedWithItsIcon)
{
    auto headset = makeHeadset();
    auto camera = makeDevice("cam", "HD Camera", DeviceType::camera);
    auto speaker = makeDevice("spk", "Desk Speaker", DeviceType::speaker);
    auto blocked = makeDevice("bad", "Broken Mic", DeviceType::microphone);
    // Set before the banner is built. It changes only the icon, to the red exclamation mark; the
    // text is that of an ordinary new microphone.
    blocked->setIsBlacklisted(true);
    // Created without a type. Its banner still has both lines but a null icon.
    auto untyped = std::make_shared<clientcore::AVDevice>("odd", "Odd Device", "Test");
    struct Case {
        const char* name;
        std::shared_ptr<app::UserNotification> notification;
        std::string primary;
        std::optional<std::string> secondary;
        std::shared_ptr<kit::Image> icon;
        bool closes;
    };
    // The builders return notifications without posting them, so the table can hold them all at
    // once. The built-in pair ignores the name of the device passed in, "Desk Speaker", and shows
    // a fixed text. The removed headset is passed as its microphone, yet the first line asks for a
    // microphone and a speaker.
    const Case cases[] = {
        {"auto camera", list->deviceAutoSelected(camera), "HD Camera", "Auto Selected",
         image("notification_camera_green"), false},
        {"auto untyped", list->deviceAutoSelected(untyped), "Odd Device", "Auto Selected", nullptr, false},
        {"built-in pair", list->builtInMicandSpeakerAutoSelected(speaker), "Built-in Microphone and Speaker",
         "Microphone + Speaker Selected", image("notification_combined_speakerAndmic"), false},
        {"headset pair", list->pairedMicandSpeakerAutoSelected(headset.microphone), "USB Headset Microphone",
         "Headset Selected", image("notification_headset"), false},
        {"no camera", list->noDevicesAvailable(DeviceType::camera), "Connect a camera", std::nullopt,
         image("notification_exclamation"), true},
        {"headset removed", list->noDevicesAvailableAfterRemovingDevice(headset.microphone),
         "Connect a microphone and speaker", "USB Headset Microphone Was Removed",
         image("notification_exclamation"), true},
        {"new headset", list->pairedDeviceAdded(headset.microphone), "USB Headset Microphone",
         "New Headset Detected", image("notification_headset"), true},
        {"new speaker", list->deviceAdded(speaker), "Desk Speaker", "New Speaker Detected",
         image("notification_speaker_grey"), true},
        {"new blocked mic", list->deviceAdded(blocked), "Broken Mic", "New Microphone Detected",
         image("exclamation_red"), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.notification->primaryText->value(), c.primary) << c.name;
        EXPECT_EQ(c.notification->secondaryText->value(), c.secondary) << c.name;
        EXPECT_EQ(c.notification->icon->value(), c.icon) << c.name;
        // Banners that report an automatic selection have no close button; those about a new or
        // missing device do.
        EXPECT_EQ(c.notification->closeAction->value().has_value(), c.closes) << c.name;
        EXPECT_EQ(c.notification->location, NotificationLocation::outOfMeeting) << c.name;
    }
    // Automatic selections go away by themselves after 6 s, whereas a new device waits for an
    // answer.
    EXPECT_EQ(list->deviceAutoSelected(camera)->timeout->value(), 6);
    EXPECT_FALSE(list->deviceAdded(speaker)->timeout->value()) << "a new device's banner stays";
    headset.unpair();
}

TEST_F(DeviceBannersTest, usePicksBothHalvesOfANewHeadsetAndRecordsTheFirst)
{
    auto headset = makeHeadset();
    // Only the microphone is passed on. The speaker has to be found through the pairing when the
    // button is used.
    devices->raise.pairedDeviceAdded.trigger(headset.microphone);
    auto notification = only();
    ASSERT_TRUE(notification);
    const auto& use = notification->buttonAction->value();
    ASSERT_TRUE(use);
    EXPECT_EQ(use->text, "USE");
    EXPECT_TRUE(use->animatedDismiss && use->useLoadingAnimation);
    // Selecting the devices withdraws this same banner while its action is running; the local
    // pointer keeps the notification available for the checks that follow.
    use->action();
    EXPECT_EQ(devices->selectedMicrophone()->value(), headset.microphone);
    EXPECT_EQ(devices->selectedSpeaker()->value(), headset.speaker);
    // Two devices are selected but there is a single record, for the microphone.
    EXPECT_EQ(
        analytics->events,
        std::vector<std::string>{"deviceSelected device_type=microphone device_name=USB Headset Microphone "
                                 "device_id=headset-mic device_selected_source=notification "
                                 "selection_method=Manual is_device_blacklisted=false"});
    EXPECT_EQ(notification->timeout->value(), 0) << "selecting the device withdraws its banner";
    headset.unpair();
}

TEST_F(DeviceBannersTest, closingANewDeviceBannerSilencesItAndWithdrawsItsOtherBanners)
{
    auto camera = makeDevice("cam", "HD Camera", DeviceType::camera);
    devices->raise.deviceAdded.trigger(camera);
    // Reporting the same camera twice gives two banners; the list does not merge them. That
    // provides the second banner whose withdrawal is checked below.
    devices->raise.deviceAdded.trigger(camera);
    auto banners = shown();
    ASSERT_EQ(banners.size(), 2U);
    // Closing the first banner does three things: it records the close, sets the other banner's
    // timeout to 0 and silences the device.
    banners[0]->closeAction->value()->action();
    EXPECT_EQ(analytics->events,
              std::vector<std::string>{
                  "deviceSelected_close device_type=camera device_name=HD Camera device_id=cam "
                  "device_selected_source=notification is_device_blacklisted=false"});
    EXPECT_EQ(banners[1]->timeout->value(), 0);
    devices->raise.deviceAdded.trigger(camera);
    // The loop has not run since the close, so both old banners are still in the queue. A banner
    // for the third event would make it 3.
    EXPECT_EQ(shown().size(), 2U) << "no new banner for a silenced device";
}

TEST_F(DeviceBannersTest, removingADeviceWithdrawsItsBannerByIdentifierAndSelectingAnotherDoesNot)
{
    auto camera = makeDevice("cam", "HD Camera", DeviceType::camera);
    devices->raise.deviceAdded.trigger(camera);
    auto notification = only();
    ASSERT_TRUE(notification);
    // Selecting a device withdraws banners for that device. This camera has another identifier, so
    // the banner for "cam" stays.
    devices->selectCamera(makeDevice("other", "Other Camera", DeviceType::camera));
    EXPECT_FALSE(notification->timeout->value());
    // A separate object with the same identifier and a different name. The banner is still
    // withdrawn, so neither the object nor its name can be what is matched.
    devices->raise.deviceRemoved.trigger(makeDevice("cam", "HD Camera (again)", DeviceType::camera));
    EXPECT_EQ(notification->timeout->value(), 0);
}

TEST_F(DeviceBannersTest, anAutomaticSelectionBannerOpensTheDeviceSettingsWhenClicked)
{
    int edits = 0;
    talvo::Lifetime lifetime;
    // The subscription is tied to the local lifetime, which also keeps it from outliving the
    // counter it refers to.
    actions->events().editDevices.subscribe(lifetime, [&] { ++edits; });
    auto notification = list->deviceAutoSelected(makeDevice("cam", "HD Camera", DeviceType::camera));
    ASSERT_TRUE(notification->wholeNotificationAction->value());
    notification->wholeNotificationAction->value()();
    EXPECT_EQ(edits, 1);
}

TEST_F(DeviceBannersTest, theEmailInvitationOpensTheSettingsPageAndBothButtonsAcknowledge)
{
    // The fixture's stack was created while no invitation was due. The flag has to be set before
    // the next stack is created, because creation is when the invitation is posted.
    emailPreferences->due = true;
    auto another = app::NotificationStackViewModel::create(NotificationLocation::outOfMeeting, 4, notifier,
                                                           emailPreferences);
    // Reads the fixture's first stack, not the new one: both share the notifier, so the invitation
    // appears there too.
    auto notification = only();
    ASSERT_TRUE(notification);
    EXPECT_EQ(notification->primaryText->value(), "Review email preferences");
    EXPECT_EQ(notification->secondaryText->value(), "Take me to my settings");
    EXPECT_EQ(notification->icon->value(), image("info_alert"));
    EXPECT_FALSE(notification->timeout->value());
    const auto& go = notification->buttonAction->value();
    ASSERT_TRUE(go);
    EXPECT_EQ(go->text, "GO");
    go->action();
    // The page to open after the login is percent-encoded, %2F for the slash and %23 for the hash.
    // A bare hash would begin the login address's own fragment and cut "email" off the next value.
    EXPECT_EQ(workspace->openedStrings(),
              std::vector<std::string>{"https://corvana.example/usertoken/login?next=%2Fsettings%23email"});
    EXPECT_EQ(emailPreferences->acknowledgements, 1);
    notification->closeAction->value()->action();
    // Both buttons acknowledge and the calls are counted without merging, so closing after GO
    // brings the total from 1 to 2.
    EXPECT_EQ(emailPreferences->acknowledgements, 2);
    EXPECT_EQ(workspace->openedStrings().size(), 1U) << "closing opens nothing";
}

} // namespace
} // namespace notificationstest
