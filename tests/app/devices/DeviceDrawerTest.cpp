/*
 * Checks when the dashboard's drawer of device dropdowns is open. The view model opens it once one
 * type of device has two entries, whether at construction or later, and losing a device does not
 * close it again; the settings button toggles it. A fake UI manager records the open states it is
 * told of.
 */
#include "PreviewFakes.h"

#include "app/dashboard/DashboardDeviceSelectionViewModel.h"
#include "tests/app/support/DashboardFakes.h"

#include <gtest/gtest.h>

namespace previewtest {
namespace {

using clientcore::AVDeviceManager;
using clientcore::DeviceType;

// Builds the view model over the given devices; the caller keeps ui to read openCalls from it.
std::shared_ptr<app::DashboardDeviceSelectionViewModel>
drawerOver(const std::shared_ptr<AVDeviceManager>& devices,
           const std::shared_ptr<FakeDeviceSelectionUIManager>& ui)
{
    return app::DashboardDeviceSelectionViewModel::create(
        {devices, ui, std::make_shared<apptest::FakeDashboardUIManager>()});
}

TEST(DashboardDeviceDrawer, opensByItselfOnceADeviceOffersAChoiceAndNeverClosesByItself)
{
    struct Case {
        const char* name;
        clientcore::AVDeviceList devices;
        bool open;
    };
    // What counts is the number per type: three devices of three types offer no choice, while two
    // cameras alone are enough.
    const Case cases[] = {
        {"one of each",
         {device("c", "C", DeviceType::camera), device("m", "M", DeviceType::microphone),
          device("s", "S", DeviceType::speaker)},
         false},
        {"none", {}, false},
        {"two cameras",
         {device("c1", "C1", DeviceType::camera), device("c2", "C2", DeviceType::camera)},
         true},
        {"two speakers",
         {device("s1", "S1", DeviceType::speaker), device("s2", "S2", DeviceType::speaker)},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ui = std::make_shared<FakeDeviceSelectionUIManager>();
        auto model = drawerOver(AVDeviceManager::create(nullptr, c.devices), ui);
        EXPECT_EQ(model->showDeviceSelectionDropdowns()->value(), c.open);
        EXPECT_TRUE(ui->openCalls.empty()) << "construction tells the device screens nothing";
    }

    auto devices = AVDeviceManager::create(nullptr, {device("m1", "M1", DeviceType::microphone)});
    auto ui = std::make_shared<FakeDeviceSelectionUIManager>();
    auto model = drawerOver(devices, ui);
    // The microphones go from one to two and back to one: the step up opens the drawer, the step
    // down leaves it open.
    devices->devicesAdded({device("m2", "M2", DeviceType::microphone)});
    EXPECT_TRUE(model->showDeviceSelectionDropdowns()->value()) << "a second microphone opens it";
    devices->deviceRemoved(devices->microphoneDevices()->value().back());
    EXPECT_TRUE(model->showDeviceSelectionDropdowns()->value()) << "losing it again does not close it";
}

TEST(DashboardDeviceDrawer, theSettingsButtonTogglesItAndSaysSo)
{
    auto ui = std::make_shared<FakeDeviceSelectionUIManager>();
    auto model = drawerOver(AVDeviceManager::create(nullptr, {}), ui);
    // With no devices the drawer starts closed, so the first toggle opens it and the second closes
    // it, and both are passed on in that order.
    model->toggleDeviceSelectionDropdownsVisiblity();
    EXPECT_TRUE(model->showDeviceSelectionDropdowns()->value());
    model->toggleDeviceSelectionDropdownsVisiblity();
    EXPECT_FALSE(model->showDeviceSelectionDropdowns()->value());
    EXPECT_EQ(ui->openCalls, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace previewtest
