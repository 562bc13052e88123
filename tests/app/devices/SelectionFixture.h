/*
 * Gives device-selection tests a model built over one shared set of services. The device manager
 * and the camera and microphone previews come from their own factories, while speaker previews,
 * banners, linking, analytics and the remaining neighbours are test doubles. A test prepares these
 * members, calls makeModel, then reads the model or the same members to see what happened. Camera
 * and microphone identifiers appear both in the capture layer and in the device manager's list,
 * and the two have to stay in step.
 */
#pragma once

#include "PreviewFakes.h"

#include "app/devices/DeviceSelectionViewModel.h"
#include "tests/app/support/BannerActionsFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

namespace previewtest {

using clientcore::AVDeviceManager;
using clientcore::DeviceType;

using apptest::FakeBannerActions;

// Two cameras ("b camera", "A camera"), two microphones and two speakers, with the previews over a
// recording capture layer and the selection model's neighbours faked.
class DeviceSelectionModel : public ::testing::Test {
protected:
    // Copies the shared pointers into the bundle, so the test keeps its own hold on each service
    // and two models made in one test share them. A member that a test wants to replace has to be
    // replaced before this call.
    std::shared_ptr<app::DeviceSelectionViewModel> makeModel(app::DeviceSelectionSource source)
    {
        app::DeviceSelectionViewModel::Services services;
        services.deviceManager = devices;
        services.speakerPreviewManager = speakers;
        services.microphonePreviewManager = microphonePreviews;
        services.cameraPreviewManager = cameraPreviews;
        services.deviceSelectionUIManager = ui;
        services.meetingJoinManager = core;
        services.deviceNotificationManager = banners;
        services.linkMicrophoneAndSpeakerDeviceManager = link;
        services.analytics = analytics;
        services.noAvailableDevicesUIManager = noDevices;
        return app::DeviceSelectionViewModel::create(std::move(services), source);
    }
    // Keeps the order of the list, so a test can check sorting: entries "A camera" then "b camera"
    // give exactly {"A camera", "b camera"}.
    static std::vector<std::string> titles(const app::DeviceEntryList& entries)
    {
        std::vector<std::string> result;
        for (const auto& entry : entries)
            result.push_back(entry->title);
        return result;
    }

    // No speakers are added here, as the speaker previews below are built without this layer.
    std::shared_ptr<FakeAvFoundation> platform = [] {
        auto made = std::make_shared<FakeAvFoundation>();
        made->addCamera("cam-b", "b camera");
        made->addCamera("cam-a", "A camera");
        made->addMicrophone("mic-1", "Mic One");
        made->addMicrophone("mic-2", "Mic Two");
        return made;
    }();
    std::shared_ptr<AVDeviceManager> devices =
        AVDeviceManager::create(nullptr, {device("cam-b", "b camera", DeviceType::camera),
                                          device("cam-a", "A camera", DeviceType::camera),
                                          device("mic-1", "Mic One", DeviceType::microphone),
                                          device("mic-2", "Mic Two", DeviceType::microphone),
                                          device("spk-1", "Speaker One", DeviceType::speaker),
                                          device("spk-2", "Speaker Two", DeviceType::speaker)});
    // Built from devices and platform, so it has to stay declared after both: members are
    // initialised in declaration order. The permission property starts as granted.
    std::shared_ptr<app::CameraPreviewManager> cameraPreviews = app::CameraPreviewManager::create(
        devices, platform,
        std::make_shared<talvo::StoredProperty<clientcore::PermissionsGrantStatus>>(
            clientcore::PermissionsGrantStatus::granted));
    std::shared_ptr<app::MicrophonePreviewManager> microphonePreviews =
        app::MicrophonePreviewManager::create(devices, platform, nullptr);
    std::shared_ptr<RecordingSpeakerPreviews> speakers = std::make_shared<RecordingSpeakerPreviews>();
    std::shared_ptr<FakeDeviceSelectionUIManager> ui = std::make_shared<FakeDeviceSelectionUIManager>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> core =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<RecordingLinkManager> link = std::make_shared<RecordingLinkManager>();
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<FakeBannerActions> banners = std::make_shared<FakeBannerActions>();
    std::shared_ptr<apptest::FakeNoAvailableDevices> noDevices =
        std::make_shared<apptest::FakeNoAvailableDevices>();
};

} // namespace previewtest
