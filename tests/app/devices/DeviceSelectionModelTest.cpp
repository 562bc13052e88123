/*
 * Checks the model behind the device dropdowns: the order, titles and warning marks of its
 * entries, how a selection reaches the device manager and analytics, and when previews run. The
 * fixture supplies the fakes, and makeModel builds a model for the place it is shown in, which
 * decides whether permission gates apply and is reported as the source of a selection. Camera
 * capture starts and stops on a session queue, so tests wait for that queue before reading whether
 * the session runs. Two free functions for sorting and icons are tested first, without a model.
 */
#include "SelectionFixture.h"

#include "app/devices/DeviceSelectionViewModel.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace previewtest {
namespace {

using clientcore::AVDeviceKind;
using clientcore::AVDeviceManager;
using clientcore::DeviceType;

// The flagged "A" would lead by name but has to end up last. Among the others "b" comes before
// "C", which a comparison by character code would turn round because capitals have lower codes.
TEST(DeviceDisplay, problemDevicesComeLastAndEachGroupIsByName)
{
    auto flaggedA = device("1", "A", DeviceType::camera, true);
    auto z = device("2", "Z", DeviceType::camera);
    auto lowerB = device("3", "b", DeviceType::camera);
    auto upperC = device("4", "C", DeviceType::camera);
    // Collated, not by code point: "É" sorts with the E's, before "Z".
    auto accented = device("5", "Écran", DeviceType::camera);
    const auto sorted = app::sortedForDisplay({flaggedA, z, accented, upperC, lowerB});
    std::vector<std::string> names;
    for (const auto& d : sorted)
        names.push_back(d->name());
    EXPECT_EQ(names, (std::vector<std::string>{"b", "C", "Écran", "Z", "A"}));
}

TEST(DeviceDisplay, theIconFollowsTheKindOrTheListsDefault)
{
    struct Case {
        std::optional<AVDeviceKind> kind;
        AVDeviceKind fallback;
        const char* image;
    };
    const Case cases[] = {
        {std::nullopt, AVDeviceKind::camera, "device_type_camera"},
        {std::nullopt, AVDeviceKind::microphone, "device_type_microphone"},
        {std::nullopt, AVDeviceKind::speaker, "device_type_speaker"},
        {AVDeviceKind::cameraExternal, AVDeviceKind::speaker, "device_type_camera"},
        {AVDeviceKind::microphoneExternal, AVDeviceKind::camera, "device_type_microphone"},
        {AVDeviceKind::usbCamera, AVDeviceKind::camera, "device_type_usb"},
        {AVDeviceKind::usbAudio, AVDeviceKind::speaker, "device_type_usb"},
        {AVDeviceKind::headphones, AVDeviceKind::speaker, "device_type_headphones"},
    };
    // The device type stays speaker in every case, so the expected icon can come only from the
    // kind or, when the kind is unset, from the fallback. An external camera in a speaker list
    // therefore still gets the camera icon.
    for (const auto& c : cases) {
        auto d = device("x", "X", DeviceType::speaker);
        d->setType(c.kind);
        EXPECT_EQ(app::typeImageName(*d, c.fallback), c.image);
    }
}

TEST_F(DeviceSelectionModel, listsAreInDisplayOrderWithTitlesMarksAndPreviews)
{
    auto speaker = device("spk-3", "Built-in Output", DeviceType::speaker, true);
    speaker->setBuiltInAudioOutputType(clientcore::BuiltInAudioOutputType::internal);
    // Added before the model is built, so the entries read below already include it.
    devices->devicesAdded({speaker});
    auto model = makeModel(app::DeviceSelectionSource::dashboard);
    EXPECT_EQ(titles(model->videoDeviceEntries()->value()),
              (std::vector<std::string>{"A camera", "b camera"}));
    EXPECT_EQ(titles(model->audioDeviceEntries()->value()), (std::vector<std::string>{"Mic One", "Mic Two"}));
    const auto speakersList = model->speakerDeviceEntries()->value();
    ASSERT_EQ(speakersList.size(), 3u);
    // The flagged speaker is last because problem devices sort after the others. Its title also
    // gains the suffix for an internal output.
    auto flagged = std::dynamic_pointer_cast<app::DeviceSelectionDropdownEntry>(speakersList.back());
    ASSERT_TRUE(flagged);
    EXPECT_EQ(flagged->title, "Built-in Output (Internal Speakers)");
    EXPECT_TRUE(flagged->showExclamationIndicator);
    EXPECT_EQ(flagged->exclamationIndicatorTooltip, "Corvana recommends using a different device");
    auto plain = std::dynamic_pointer_cast<app::DeviceSelectionDropdownEntry>(speakersList.front());
    EXPECT_FALSE(plain->showExclamationIndicator);
    EXPECT_FALSE(plain->exclamationIndicatorTooltip);

    // The microphone entries carry the previews, whose levels the meters read.
    auto microphone =
        std::dynamic_pointer_cast<app::DeviceSelectionDropdownEntry>(model->audioDeviceEntries()->value()[0]);
    EXPECT_TRUE(std::dynamic_pointer_cast<app::AVDeviceWithMicrophonePreview>(microphone->device));

    const auto cameras = model->videoDeviceEntriesWithPreview()->value();
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_EQ(cameras[0]->name, "A camera");
    EXPECT_TRUE(cameras[0]->preview);
    // The camera is selected on the device manager, not through its entry, so both isSelected()
    // values and the dropdown's value have to follow the manager.
    devices->selectCamera(cameras[0]->avDevice);
    EXPECT_TRUE(cameras[0]->isSelected()->value());
    EXPECT_FALSE(cameras[1]->isSelected()->value());
    EXPECT_EQ(model->selectedVideoDevice()->value(), app::SimpleDropdownValue("cam-a"));
}

TEST_F(DeviceSelectionModel, aSelectionReachesTheCoreOnceWithOneAnalyticsEvent)
{
    auto model = makeModel(app::DeviceSelectionSource::in_meeting_settings);
    const auto cameras = model->videoDeviceEntriesWithPreview()->value();
    devices->selectCamera(cameras[0]->avDevice);
    // Drops whatever the direct selection may have recorded, so the counts below start from zero.
    analytics->events.clear();

    cameras[0]->select();
    EXPECT_TRUE(analytics->events.empty()) << "the camera in use again: nothing";
    cameras[1]->select();
    EXPECT_EQ(devices->selectedCamera()->value()->identifier(), "cam-b");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0], "deviceSelected device_type=camera device_name=b camera device_id=cam-b "
                                    "device_selected_source=in_meeting_settings selection_method=Manual "
                                    "is_device_blacklisted=false");

    // A microphone is chosen by its preview and brings in its headset's speaker; a plain device is
    // not a microphone entry's value.
    model->selectAudioDevice(devices->microphoneDevices()->value()[1]);
    // The entry's device is the preview wrapper. The plain device passed just before changes
    // nothing, which the single "speaker for mic-2" call and the event count below confirm.
    const auto microphone =
        std::dynamic_pointer_cast<app::DeviceSelectionDropdownEntry>(model->audioDeviceEntries()->value()[1]);
    model->selectAudioDevice(microphone->device);
    EXPECT_EQ(devices->selectedMicrophone()->value()->identifier(), "mic-2");
    model->selectSpeakerDevice(devices->speakerDevices()->value()[1]);
    // Linking works both ways: choosing a microphone looks up its speaker, and choosing a speaker
    // looks up its microphone.
    EXPECT_EQ(link->calls, (std::vector<std::string>{"speaker for mic-2", "microphone for spk-2"}));
    // One event each for the camera, the microphone and the speaker. Neither the plain device nor
    // the linked lookups add one.
    EXPECT_EQ(analytics->events.size(), 3u);

    auto typeless = device("cam-c", "Typeless", DeviceType::camera);
    typeless->setDeviceType(std::nullopt);
    model->selectVideoDevice(typeless);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test. A
    // device without a type is still reported, with an empty device_type.
    EXPECT_EQ(analytics->events.back().rfind("deviceSelected device_type= device_name=Typeless", 0), 0u);
}

TEST_F(DeviceSelectionModel, previewsRunWhileADropdownIsOpenBehindTheGatesInAMeeting)
{
    struct Case {
        app::DeviceSelectionSource source;
        bool granted;
        bool previews;
        int refusals;
    };
    // On the dashboard a denied permission neither stops the previews nor counts as a refusal. In
    // a meeting each dropdown asks its own gate, so a denial gives two refusals, one for the
    // camera and one for the microphone.
    const Case cases[] = {
        {app::DeviceSelectionSource::dashboard, true, true, 0},
        {app::DeviceSelectionSource::dashboard, false, true, 0},
        {app::DeviceSelectionSource::in_meeting_settings, true, true, 0},
        {app::DeviceSelectionSource::in_meeting_settings, false, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(app::rawValue(c.source)) + (c.granted ? " granted" : " denied"));
        ui->cameraGranted = ui->microphoneGranted = c.granted;
        // The fakes are shared by all the cases, so the counter has to start again for each.
        ui->gateRefusals = 0;
        auto model = makeModel(c.source);
        model->cameraSelectionDropdownOpen();
        model->microphoneSelectionDropdownOpen();
        EXPECT_EQ(model->cameraPreviewsActive()->value(), c.previews);
        EXPECT_EQ(model->microphonePreviewsActive()->value(), c.previews);
        EXPECT_EQ(ui->gateRefusals, c.refusals);
        // The session changes state on its own queue; reading isRunning() without waiting could
        // see the state from before the dropdown opened.
        cameraPreviews->waitForSessionQueue();
        EXPECT_EQ(cameraPreviews->captureSession()->isRunning(), c.previews);
        model->cameraSelectionDropdownClose();
        model->microphoneSelectionDropdownClose();
        EXPECT_FALSE(model->cameraPreviewsActive()->value());
        EXPECT_FALSE(model->microphonePreviewsActive()->value());
    }
}

TEST_F(DeviceSelectionModel, releasingTheModelLetsItsPreviewsStop)
{
    auto model = makeModel(app::DeviceSelectionSource::dashboard);
    model->cameraSelectionDropdownOpen();
    cameraPreviews->waitForSessionQueue();
    ASSERT_TRUE(cameraPreviews->captureSession()->isRunning());
    // The dropdown is still open here. Releasing the model must stop the capture by itself,
    // without a close call.
    model.reset();
    cameraPreviews->waitForSessionQueue();
    EXPECT_FALSE(cameraPreviews->captureSession()->isRunning());
}

TEST_F(DeviceSelectionModel, aBannersReviewOpensTheDashboardsDropdownOnlyOutsideMeetings)
{
    auto model = makeModel(app::DeviceSelectionSource::dashboard);
    std::vector<std::string> raised;
    // Declared after raised, so it is destroyed first, while the vector that the subscribed
    // lambdas refer to still exists.
    talvo::Lifetime lifetime;
    model->events().reviewBlackListedDeviceDashboard.subscribe(
        lifetime, [&](DeviceType type) { raised.push_back("dashboard " + std::to_string(int(type))); });
    model->events().reviewBlackListedDeviceSettings.subscribe(
        lifetime, [&](DeviceType type) { raised.push_back("settings " + std::to_string(int(type))); });
    const std::string microphone = std::to_string(int(DeviceType::microphone));
    // Only the banner depends on the meeting state: idle raises the dashboard event, while a
    // meeting raises nothing. A review from the settings raises the settings event in both states.
    const struct {
        clientcore::MeetingState state;
        bool fromSettings;
        std::vector<std::string> raised;
    } cases[] = {
        {clientcore::MeetingState::idle, false, {"dashboard " + microphone}},
        {clientcore::MeetingState::idle, true, {"settings " + microphone}},
        {clientcore::MeetingState::inMeeting, false, {}},
        {clientcore::MeetingState::inMeeting, true, {"settings " + microphone}},
    };
    for (const auto& c : cases) {
        raised.clear();
        core->state->setValue(c.state);
        if (c.fromSettings)
            banners->reviewBlackListedDeviceFromSettings(DeviceType::microphone);
        else
            banners->reviewFromBanner(DeviceType::microphone);
        EXPECT_EQ(raised, c.raised) << int(c.state) << " " << c.fromSettings;
    }
    raised.clear();
    model.reset();
    // The settings route is used because it raised its event in both states above. The banner
    // route would prove nothing here, as the loop leaves the state at inMeeting, where it is
    // silent anyway.
    banners->reviewBlackListedDeviceFromSettings(DeviceType::microphone);
    EXPECT_TRUE(raised.empty()) << "a gone model hears nothing";
}

TEST_F(DeviceSelectionModel, theTestSoundPlaysOnTheRowsSpeaker)
{
    auto model = makeModel(app::DeviceSelectionSource::dashboard);
    model->playTestSound(devices->speakerDevices()->value()[1]);
    // A null device is ignored: the list of played sounds still holds just the row's speaker.
    model->playTestSound(nullptr);
    EXPECT_EQ(speakers->played, std::vector<std::string>{"spk-2"});
}

} // namespace
} // namespace previewtest
