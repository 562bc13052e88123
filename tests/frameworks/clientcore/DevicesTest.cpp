#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/simservice/SimulatedOutlook.h"
#include "frameworks/simservice/WorldDevices.h"

#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

using namespace clientcore;

namespace {

std::shared_ptr<AVDevice> device(const char* identifier, const char* name, DeviceType type)
{
    auto d = std::make_shared<AVDevice>(identifier, name, "Test");
    d->setDeviceType(type);
    return d;
}

class ScriptedPolicy final : public DevicePreferenceDelegateProtocol {
public:
    void setDevicePreferenceDelegator(const std::weak_ptr<AVDeviceManagerProtocol>& manager) override
    {
        delegator = manager;
    }
    void updatePairedDevices(const AVDeviceList&, DeviceType) override {}
    void deviceWasSelected(const std::shared_ptr<AVDevice>& device, DeviceType) override
    {
        selected.push_back(device->name());
    }
    std::shared_ptr<AVDevice> deviceToAutoSelectInResponseToAddition(const AVDeviceList& devices,
                                                                     DeviceType) override
    {
        return takeAdded ? devices.front() : nullptr;
    }
    std::shared_ptr<AVDevice> deviceToAutoSelectInResponseToCurrentDeviceNoLongerValid(DeviceType) override
    {
        return fallback;
    }

    std::weak_ptr<AVDeviceManagerProtocol> delegator;
    std::vector<std::string> selected;
    bool takeAdded = false;
    std::shared_ptr<AVDevice> fallback;
};

} // namespace

TEST(AVDevice, ArchivesUnderItsNameAndComesBackEqual)
{
    auto original = device("usb-1", "Desk Microphone", DeviceType::microphone);
    original->setType(AVDeviceKind::usbAudio);
    original->setBuiltInAudioInputType(BuiltInAudioInputType::headset);
    auto speaker = device("usb-2", "Desk Speaker", DeviceType::speaker);
    speaker->setPairedDevice(original);
    original->setPairedDevice(speaker); // pairing is mutual; the archive must still be a tree

    auto data = foundation::KeyedArchiver::archivedData(std::shared_ptr<const foundation::Coding>(original));
    EXPECT_NE(std::string(data.begin(), data.end()).find("\"Zelk.AVDevice\""), std::string::npos);
    auto decoded = foundation::KeyedUnarchiver::unarchivedObject<AVDevice>(data);
    ASSERT_TRUE(decoded);
    const auto& copy = **decoded;
    EXPECT_EQ(copy, *original);
    EXPECT_EQ(copy.name(), "Desk Microphone");
    EXPECT_EQ(copy.type(), AVDeviceKind::usbAudio);
    EXPECT_EQ(copy.builtInAudioInputType(), BuiltInAudioInputType::headset);
    ASSERT_TRUE(copy.pairedDevice());
    EXPECT_EQ(*copy.pairedDevice(), *speaker);
    original->setPairedDevice(nullptr); // the pairing holds both ways

    // Devices without an identifier (named in a configuration file) are the same by name.
    EXPECT_EQ(*device("", "Cam", DeviceType::camera), *device("", "Cam", DeviceType::camera));
    EXPECT_NE(*device("", "Cam", DeviceType::camera), *device("", "Other", DeviceType::camera));
    EXPECT_NE(*device("x", "Cam", DeviceType::camera), *device("x", "Cam", DeviceType::microphone));
}

TEST(AVDevice, AnArchiveWithAnUnknownDeviceTypeIsRefused)
{
    auto bad = device("id", "Name", DeviceType::camera);
    auto data = foundation::KeyedArchiver::archivedData(std::shared_ptr<const foundation::Coding>(bad));
    std::string text(data.begin(), data.end());
    auto at = text.find("\"deviceType\":0");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 14, "\"deviceType\":9");
    auto decoded =
        foundation::KeyedUnarchiver::unarchivedObject<AVDevice>(foundation::Data(text.begin(), text.end()));
    EXPECT_FALSE(decoded);
}

TEST(AVDeviceManager, ListsSelectionAndTheNoDeviceFlags)
{
    talvo::Lifetime lifetime;
    foundation::TestClock clock;
    auto policy = std::make_shared<ScriptedPolicy>();
    auto cameraA = device("cam-a", "Camera A", DeviceType::camera);
    auto cameraB = device("cam-b", "Camera B", DeviceType::camera);
    auto manager = AVDeviceManager::create(policy, {cameraA, device("mic", "Mic", DeviceType::microphone)});
    EXPECT_EQ(policy->delegator.lock(), manager);
    EXPECT_EQ(manager->selectedCamera()->value(), cameraA);
    EXPECT_FALSE(manager->noCameraAvailable()->value());
    EXPECT_TRUE(manager->noSpeakerAvailable()->value());
    EXPECT_TRUE(manager->noAudioDeviceAvailable()->value());

    std::vector<std::string> autoSelected;
    manager->events().deviceAutoSelected.subscribe(
        lifetime, [&](const std::shared_ptr<AVDevice>& d) { autoSelected.push_back(d->name()); });
    int listChanges = 0;
    manager->cameraDevices()->onChange(lifetime, [&] { ++listChanges; });
    manager->devicesAdded({cameraB});
    EXPECT_EQ(listChanges, 1);
    EXPECT_EQ(manager->selectedCamera()->value(), cameraA); // the policy keeps the current one
    manager->devicesAdded({device("cam-b", "Camera B", DeviceType::camera)}); // already there
    EXPECT_EQ(listChanges, 1);

    manager->selectCamera(cameraB);
    EXPECT_EQ(manager->selectedCamera()->value(), cameraB);
    EXPECT_EQ(policy->selected, std::vector<std::string>{"Camera B"});
    manager->selectCamera(device("gone", "Gone", DeviceType::camera));
    EXPECT_EQ(manager->selectedCamera()->value(), cameraB);

    policy->fallback = cameraA;
    manager->deviceRemoved(device("cam-b", "Camera B", DeviceType::camera));
    EXPECT_EQ(manager->selectedCamera()->value(), cameraA);
    EXPECT_EQ(autoSelected, std::vector<std::string>{"Camera A"});

    std::optional<DeviceType> none;
    manager->events().noDevicesAvailable.subscribe(lifetime, [&](DeviceType type) { none = type; });
    manager->deviceRemoved(cameraA);
    EXPECT_TRUE(manager->noCameraAvailable()->value());
    EXPECT_FALSE(manager->selectedCamera()->value());
    EXPECT_EQ(none, DeviceType::camera);

    manager->devicesAdded({device("spk", "Speaker", DeviceType::speaker)});
    EXPECT_FALSE(manager->noAudioDeviceAvailable()->value());
    EXPECT_EQ(manager->selectedSpeaker()->value()->name(), "Speaker"); // nothing was selected: the new one
}

TEST(AVDeviceManager, DevicesFoundAtTheStartAreListedAndChosenWithoutNews)
{
    auto policy = std::make_shared<ScriptedPolicy>();
    policy->takeAdded = true;
    auto manager = AVDeviceManager::create(policy, {});
    std::vector<std::string> news;
    talvo::Lifetime lifetime;
    const auto& events = manager->events();
    events.deviceAdded.subscribe(lifetime, [&](const auto& d) { news.push_back("added " + d->name()); });
    events.pairedDeviceAdded.subscribe(lifetime,
                                       [&](const auto& d) { news.push_back("paired " + d->name()); });
    events.deviceAutoSelected.subscribe(lifetime,
                                        [&](const auto& d) { news.push_back("auto " + d->name()); });

    manager->devicesFound({device("mic", "Microphone", DeviceType::microphone)});
    EXPECT_EQ(manager->selectedMicrophone()->value()->name(), "Microphone") << "the policy still chooses";
    EXPECT_TRUE(news.empty());

    auto headset = device("hs", "Headset", DeviceType::microphone);
    auto headsetSpeaker = device("hs-spk", "Headset Speaker", DeviceType::speaker);
    headset->setPairedDevice(headsetSpeaker);
    headsetSpeaker->setPairedDevice(headset);
    manager->devicesAdded({headset, headsetSpeaker});
    EXPECT_EQ(news, (std::vector<std::string>{"paired Headset", "auto Headset Speaker", "auto Headset"}))
        << "a headset's halves plugged in together are news once";
    headsetSpeaker->setPairedDevice(nullptr);
}

TEST(PermissionManager, RequestsAnswerOnTheMainThreadWithTheNewStatus)
{
    foundation::TestClock clock;
    auto permissions = PermissionManager::create();
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::notDetermined);
    EXPECT_TRUE(permissions->mediaPermissionUndecided());
    std::optional<PermissionsGrantStatus> answer;
    permissions->requestAccess(PermissionsDevice::camera,
                               [&](PermissionsGrantStatus status) { answer = status; });
    EXPECT_FALSE(answer);
    clock.runUntilIdle();
    EXPECT_EQ(answer, PermissionsGrantStatus::granted);
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::granted);
    EXPECT_EQ(permissions->microphoneStatus()->value(), PermissionsGrantStatus::notDetermined);
    permissions->refreshPermissionStatus();
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::granted);

    answer.reset();
    permissions->requestAccess(PermissionsDevice::camera,
                               [&](PermissionsGrantStatus status) { answer = status; });
    clock.runUntilIdle();
    EXPECT_EQ(answer, PermissionsGrantStatus::granted); // known already: answered without asking again

    // This desktop has no privacy settings to send the user to: their "open the settings" grants at once.
    permissions->openPrivacyPane(PermissionsDevice::microphone);
    EXPECT_EQ(permissions->microphoneStatus()->value(), PermissionsGrantStatus::granted);
}

TEST(PermissionManager, TheWorldsDesktopGrantsThroughThePrivacySettingsAtTheNextRefresh)
{
    foundation::TestClock clock;
    simservice::MediaPermissionSetup setup;
    setup.camera = "denied";
    setup.microphone = "notDetermined";
    setup.present = true;
    auto permissions = PermissionManager::create(makeWorldPermissionAuthority(setup));
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::denied);

    std::optional<PermissionsGrantStatus> answer;
    permissions->requestAccess(PermissionsDevice::camera,
                               [&](PermissionsGrantStatus status) { answer = status; });
    clock.runUntilIdle();
    EXPECT_EQ(answer, PermissionsGrantStatus::denied) << "a refusal stands; this desktop asks nobody";
    permissions->requestAccess(PermissionsDevice::microphone,
                               [&](PermissionsGrantStatus status) { answer = status; });
    clock.runUntilIdle();
    EXPECT_EQ(answer, PermissionsGrantStatus::granted) << "an undecided device is granted";

    permissions->openPrivacyPane(PermissionsDevice::camera);
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::denied)
        << "until the next refresh";
    permissions->refreshPermissionStatus();
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::granted);

    setup.grantOnPrivacyPane = false;
    auto stubborn = PermissionManager::create(makeWorldPermissionAuthority(setup));
    stubborn->openPrivacyPane(PermissionsDevice::camera);
    stubborn->refreshPermissionStatus();
    EXPECT_EQ(stubborn->cameraStatus()->value(), PermissionsGrantStatus::denied);
}

TEST(PermissionManager, ControllingOutlookIsTheDesktopProgramsAndItsPaneGrantsAtTheNextRefresh)
{
    using Automation = simservice::SimulatedOutlook::Automation;
    foundation::TestClock clock;
    simservice::MediaPermissionSetup setup;
    setup.camera = "denied";
    setup.present = true;
    setup.grantOnPrivacyPane = false;
    auto outlook = std::make_shared<simservice::SimulatedOutlook>(
        simservice::SimulatedOutlook::State{true, true, Automation::notDetermined, true});
    auto permissions =
        PermissionManager::create(withSimulatedOutlook(makeWorldPermissionAuthority(setup), outlook));
    const auto automation = permissions->status(PermissionsDevice::automation);
    EXPECT_EQ(automation->value(), PermissionsGrantStatus::notDetermined);
    EXPECT_TRUE(permissions->isGrantableInSettings(PermissionsDevice::automation));

    // Asking does not decide it: Outlook asks when it is first controlled, not this program.
    std::optional<PermissionsGrantStatus> answer;
    permissions->requestAccess(PermissionsDevice::automation,
                               [&](PermissionsGrantStatus status) { answer = status; });
    clock.runUntilIdle();
    EXPECT_EQ(answer, PermissionsGrantStatus::notDetermined);
    EXPECT_EQ(outlook->state().automation, Automation::notDetermined);

    // The pane grants the program at once; the status follows at the next refresh, as for the devices.
    permissions->openPrivacyPane(PermissionsDevice::automation);
    EXPECT_EQ(outlook->state().automation, Automation::granted);
    EXPECT_EQ(automation->value(), PermissionsGrantStatus::notDetermined);
    permissions->refreshPermissionStatus();
    EXPECT_EQ(automation->value(), PermissionsGrantStatus::granted);

    // The devices stay the inner authority's: its pane grants nothing here, and Outlook's grants no camera.
    permissions->openPrivacyPane(PermissionsDevice::camera);
    permissions->refreshPermissionStatus();
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::denied);

    // A refusal made in Outlook reaches the status too; a pane that does not grant leaves it.
    outlook->reset({true, true, Automation::denied, false});
    permissions->refreshPermissionStatus();
    EXPECT_EQ(automation->value(), PermissionsGrantStatus::denied);
    permissions->openPrivacyPane(PermissionsDevice::automation);
    permissions->refreshPermissionStatus();
    EXPECT_EQ(automation->value(), PermissionsGrantStatus::denied);
}

TEST(CaptureActivationManager, TheCameraRunsWhileAnyContributorWantsItAndTheAppIsActive)
{
    talvo::Lifetime lifetime;
    foundation::TestClock clock;
    CaptureActivationManager capture;
    int stops = 0;
    capture.events().stopCapturer.subscribe(lifetime, [&] { ++stops; });
    auto preview = std::make_shared<talvo::StoredProperty<bool>>(false);
    auto meeting = std::make_shared<talvo::StoredProperty<bool>>(true);
    capture.addContributor(preview);
    EXPECT_FALSE(capture.captureActive()->value());
    EXPECT_EQ(stops, 0);
    capture.addContributor(meeting);
    EXPECT_TRUE(capture.captureActive()->value());
    preview->setValue(true);
    meeting->setValue(false);
    EXPECT_TRUE(capture.captureActive()->value());

    auto active = std::make_shared<talvo::StoredProperty<bool>>(true);
    capture.applicationActive()->connect(std::shared_ptr<const talvo::Property<bool>>(active));
    active->setValue(false);
    EXPECT_FALSE(capture.captureActive()->value());
    EXPECT_EQ(stops, 1);
    active->setValue(true);
    capture.removeContributor(preview);
    EXPECT_FALSE(capture.captureActive()->value());
    EXPECT_EQ(stops, 2);
}
