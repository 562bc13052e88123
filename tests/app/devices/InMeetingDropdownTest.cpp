/*
 * Drives the in-meeting microphone, camera and speaker dropdowns through their entries and
 * selectedValue properties and checks what the closed control displays: label, problem mark,
 * border colour and tooltip. The microphone test keeps one dropdown alive through a sequence of
 * states, because some expectations depend on what the previous state left behind. It also renders
 * its window to pictures, which are written out but not compared with anything.
 */
#include "PreviewFakes.h"

#include "app/devices/InMeetingDeviceSelectionDropdown.h"
#include "app/ui/controls/CustomToolTip.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace previewtest {
namespace {

using clientcore::DeviceType;

// The id doubles as the value by which a selection finds the entry, so "mic-1" here is matched by
// SimpleDropdownValue("mic-1"). The problem flag goes to both the device and the entry, and only a
// problem entry carries the recommendation text.
std::shared_ptr<app::DeviceSelectionDropdownEntry> entryFor(const std::string& id, const std::string& title,
                                                            bool problem)
{
    auto made = std::make_shared<app::DeviceSelectionDropdownEntry>(
        device(id, title, DeviceType::microphone, problem), title, nullptr, problem,
        problem ? std::optional<std::string>("Corvana recommends using a different device") : std::nullopt);
    return made;
}

// A plain entry, not a device's.
class InvalidEntry final : public app::SimpleDropdownEntry {
public:
    InvalidEntry()
        : SimpleDropdownEntry(std::string("broken"), "Broken Mic", false)
    {
    }
};

// Writes to the test framework's temporary directory and replaces an earlier picture of the same
// name. When the file can't be opened the picture is skipped silently, so the test's result
// doesn't depend on it.
void savePicture(const std::shared_ptr<kit::Window>& window, const std::string& name)
{
    render::WindowRenderer renderer(window, 2);
    renderer.display();
    const auto png = renderer.pngRepresentation();
    if (std::FILE* file =
            std::fopen((std::filesystem::path(::testing::TempDir()) / (name + ".png")).c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

TEST(InMeetingDropdowns, theClosedControlMarksAProblemOrNoDevices)
{
    auto window = kit::Window::make({{0, 0}, {320, 60}}, kit::WindowStyleMask::borderless);
    auto dropdown =
        app::SimpleDropdown::make<app::InMeetingMicrophoneSelectionDropdown>(kit::Rect{{10, 10}, {300, 40}});
    window->contentView()->addSubview(dropdown);
    const auto valid = entryFor("mic-1", "Good Mic", false);
    const auto invalid = std::make_shared<InvalidEntry>();
    const auto red = app::Colors::watermelon();

    struct Case {
        const char* name;
        std::vector<std::shared_ptr<app::SimpleDropdownEntry>> entries;
        std::optional<app::SimpleDropdownValue> selected;
        const char* label;
        bool mark;
        kit::Color border;
        std::optional<std::string> tooltip;
    };
    // The order of the cases matters. "nothing selected" expects the mark and the red border only
    // because "no devices" ran just before it; placed after a valid selection, it would have to
    // expect neither. "valid again" then shows that a valid selection clears both.
    const Case cases[] = {
        {"a valid selection",
         {valid},
         app::SimpleDropdownValue("mic-1"),
         "Good Mic",
         false,
         app::InMeetingDeviceSelectionDropdown::defaultBorderColor(),
         std::nullopt},
        {"no devices", {}, std::nullopt, "No devices", true, red, "Microphone not detected"},
        // Entries but none selected: the placeholder, and the mark and border stay as they were.
        {"nothing selected", {valid}, std::nullopt, "\xE2\x80\x94", true, red, "Microphone not detected"},
        {"valid again",
         {valid},
         app::SimpleDropdownValue("mic-1"),
         "Good Mic",
         false,
         app::InMeetingDeviceSelectionDropdown::defaultBorderColor(),
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries go in before the selection, so that the selected value already has an entry to
        // match when it arrives.
        dropdown->entries->connect(c.entries);
        dropdown->selectedValue->connect(c.selected);
        EXPECT_EQ(dropdown->label()->stringValue(), c.label);
        EXPECT_EQ(dropdown->mark().shown(), c.mark);
        EXPECT_EQ(dropdown->layer()->borderColor(), c.border);
        // Cases without a tooltip leave the text unchecked; for them the hidden mark is what
        // counts.
        if (c.tooltip) {
            EXPECT_EQ(app::customToolTip(*dropdown->mark().indicator()), c.tooltip);
        }
        if (std::string(c.name) == "no devices")
            savePicture(window, "in-meeting-microphone-none");
    }
    savePicture(window, "in-meeting-microphone-valid");

    // A plain entry (not a device's) leaves the mark, the border and the colour as they were.
    dropdown->entries->connect(std::vector<std::shared_ptr<app::SimpleDropdownEntry>>{invalid});
    // The last case left a valid selection, so "as they were" means no mark and the default border
    // here.
    dropdown->selectedValue->connect(std::optional<app::SimpleDropdownValue>("broken"));
    EXPECT_FALSE(dropdown->mark().shown());
    EXPECT_EQ(dropdown->layer()->borderColor(), app::InMeetingDeviceSelectionDropdown::defaultBorderColor());
}

TEST(InMeetingDropdowns, theCameraMarksOnlyAnEmptyListAndItsMenuOpensFromTheTop)
{
    auto dropdown = app::SimpleDropdown::make<app::InMeetingCameraFakeDropdown>(kit::Rect{{0, 0}, {300, 40}});
    EXPECT_EQ(dropdown->menuExpandsFrom(), kit::LayoutAttribute::top);
    EXPECT_TRUE(dropdown->cameraFakeDropdownMenu()->titleHidden());
    EXPECT_EQ(dropdown->cameraFakeDropdownMenu()->menuAppearance(),
              app::CameraFakeDropdownMenuViewAppearance::RoundedWithWhiteBackground);
    // Nothing has been connected yet, so these checks cover the state right after construction,
    // where the list is empty.
    EXPECT_TRUE(dropdown->mark().shown());
    EXPECT_EQ(app::customToolTip(*dropdown->mark().indicator()), "camera not detected");
    EXPECT_EQ(dropdown->label()->stringValue(), "No devices");
    // No selection is made, yet the mark goes away: a non-empty list is enough for the camera. The
    // microphone dropdown differs, keeping its mark in the "nothing selected" case until a valid
    // entry is selected.
    dropdown->entries->connect(
        std::vector<std::shared_ptr<app::SimpleDropdownEntry>>{entryFor("c", "Cam", true)});
    EXPECT_FALSE(dropdown->mark().shown()) << "a problem camera is not marked on the closed control";
}

TEST(InMeetingDropdowns, theSpeakerDropdownNamesTheMissingSpeakers)
{
    auto dropdown =
        app::SimpleDropdown::make<app::InMeetingSpeakerSelectionDropdown>(kit::Rect{{0, 0}, {300, 40}});
    // The tooltip is read from a dropdown that was given no entries, so the missing-device text
    // has to be in place from construction.
    EXPECT_EQ(app::customToolTip(*dropdown->mark().indicator()), "No speakers detected");
    EXPECT_EQ(dropdown->menuWidthPadding(), 166);
}

} // namespace
} // namespace previewtest
