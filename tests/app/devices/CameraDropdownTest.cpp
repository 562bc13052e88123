/*
 * Checks the camera dropdown's menu: first its size arithmetic alone, then the control in a window
 * with fake cameras and a clock moved by hand. Clicks, keys and scrolls enter through the window,
 * so hit testing and the mask that lies over it while the menu is open take part. Opening and
 * closing are animated, so the tests advance the clock, mostly by 250 ms, and lay the window out
 * again before they read frames. Window coordinates grow upwards.
 */
#include "SelectionFixture.h"

#include "app/devices/CameraFakeDropdown.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/layers/Layer.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace previewtest {
namespace {

using app::CameraFakeDropdown;
using app::CameraFakeDropdownMenuView;

TEST(CameraMenuSize, rowsFollowTheWidthAndTheMenuShowsAtMostFourOfThem)
{
    // Worked through for a width of 218: (218 - 40) / 1.778 is about 100.1, and 16 more gives
    // 116.1. At width 10 the same sum is about -0.9, which the floor of one point replaces.
    EXPECT_NEAR(CameraFakeDropdownMenuView::rowHeight(218), (218 - 40) / 1.778 + 16, 1e-9);
    EXPECT_NEAR(CameraFakeDropdownMenuView::rowHeight(218), 116.1, 0.05);
    EXPECT_EQ(CameraFakeDropdownMenuView::rowHeight(10), 1) << "never below one point";
    // At width 280 a row is about 151 points high, and 2 more are counted with each row, so this
    // is about 153. Besides the rows the menu needs 35 points with its title and 15 without.
    const double row = CameraFakeDropdownMenuView::rowHeight(280) + 2;
    struct Case {
        std::size_t cameras;
        bool titleHidden;
        double height;
    };
    // Five and seven cameras get the height of four rows, about 612 points, plus 35 or 15.
    const Case cases[] = {
        {0, false, 35},           {1, false, row + 35}, {2, false, 2 * row + 35}, {4, false, 4 * row + 35},
        {5, false, 4 * row + 35}, {1, true, row + 15},  {7, true, 4 * row + 15},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CameraFakeDropdownMenuView::menuHeight(280, c.cameras, c.titleHidden), c.height, 1e-9)
            << c.cameras << (c.titleHidden ? " without title" : "");
}

// Puts one dropdown, bound to a view model, near the bottom of the window. The two counters record
// announcements, so a test can tell an announced opening from a menu that came up, and one close
// from a repeated one.
class CameraDropdownTest : public DeviceSelectionModel {
protected:
    void SetUp() override
    {
        model = makeModel(app::DeviceSelectionSource::dashboard);
        dropdown = app::SimpleDropdown::make<CameraFakeDropdown>(kit::Rect{{100, 20}, {280, 40}});
        dropdown->entries->connect(model->videoDeviceEntries());
        dropdown->selectedValue->connect(model->selectedVideoDevice());
        dropdown->setCameraEntries(model->videoDeviceEntriesWithPreview());
        dropdown->events().willOpen.subscribe(lifetime, [this] {
            ++willOpen;
            model->cameraSelectionDropdownOpen();
        });
        dropdown->events().didClose.subscribe(lifetime, [this] {
            ++didClose;
            model->cameraSelectionDropdownClose();
        });
        window->contentView()->addSubview(dropdown);
        window->orderFront();
        window->contentView()->layoutSubtreeIfNeeded();
    }
    void TearDown() override { window->close(); }

    // Sends press and release at one point through the window, so whatever lies on top there
    // receives them, the mask included while a menu is open.
    void press(kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, at));
    }
    kit::Point middleOf(const kit::View& view) const
    {
        const kit::Rect frame = view.convertRectTo(view.bounds(), nullptr);
        return {frame.midX(), frame.midY()};
    }
    bool menuShown() const { return !dropdown->menuClippingView()->isHidden(); }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {960, 540}}, kit::WindowStyleMask::titled);
    std::shared_ptr<app::DeviceSelectionViewModel> model;
    std::shared_ptr<CameraFakeDropdown> dropdown;
    talvo::Lifetime lifetime;
    int willOpen = 0;
    int didClose = 0;
};

TEST_F(CameraDropdownTest, aPickedCameraIsSelectedAndTheMenuClosesHalfASecondLater)
{
    press(middleOf(*dropdown));
    EXPECT_EQ(willOpen, 1);
    EXPECT_TRUE(dropdown->menuIsOpen());
    EXPECT_TRUE(dropdown->clickOffMask());
    EXPECT_TRUE(model->cameraPreviewsActive()->value());
    dropdown->openMenu();
    EXPECT_EQ(willOpen, 1) << "opening an open menu does nothing";
    clock.advance(250);
    window->contentView()->layoutSubtreeIfNeeded();
    const auto& rows = dropdown->cameraFakeDropdownMenu()->rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(
        dropdown->menuClippingView()->frame().height(),
        CameraFakeDropdownMenuView::menuHeight(dropdown->menuClippingView()->frame().width(), 2, false));

    // The second row is "b camera"; the click reaches it through the mask.
    press(middleOf(*rows[1]));
    EXPECT_EQ(devices->selectedCamera()->value()->identifier(), "cam-b");
    EXPECT_EQ(dropdown->label()->stringValue(), "b camera");
    // The close waits 500 ms after the pick. At 450 ms nothing has changed yet; 100 more pass the
    // delay, and the last 250 let the closing animation end, 800 ms in all.
    clock.advance(450);
    EXPECT_TRUE(menuShown()) << "still shown just before the delay ends";
    EXPECT_EQ(didClose, 0);
    clock.advance(100 + 250);
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(dropdown->menuIsOpen());
    EXPECT_FALSE(dropdown->clickOffMask());
    EXPECT_EQ(didClose, 1);
    EXPECT_FALSE(model->cameraPreviewsActive()->value()) << "the previews stop with the menu";
}

TEST_F(CameraDropdownTest, camerasPastTheFourthAreReachedByScrolling)
{
    clientcore::AVDeviceList more;
    // Adds four cameras to the fixture's two, which makes six rows. The id comes from the first
    // letter of the name, as in cam-c.
    for (const char* name : {"c camera", "d camera", "e camera", "f camera"}) {
        const std::string id = std::string("cam-") + name[0];
        platform->addCamera(id, name);
        more.push_back(device(id, name, DeviceType::camera));
    }
    devices->devicesAdded(more);
    dropdown->openMenu();
    clock.advance(250);
    window->contentView()->layoutSubtreeIfNeeded();
    const auto& menu = *dropdown->cameraFakeDropdownMenu();
    ASSERT_EQ(menu.rows().size(), 6u);
    // Four rows would reach past the window's top: the menu stops a margin below it.
    const kit::CGFloat fourRows = CameraFakeDropdownMenuView::menuHeight(menu.frame().width(), 4, false);
    const kit::Rect content = window->contentView()->bounds();
    // The limit shows only if four rows do not fit: at a menu width of 280 they need about 647
    // points, more than the 480 this leaves of a 540-point content.
    ASSERT_GT(fourRows, content.height() - 60) << "the fixture's window is too tall to show the limit";
    const kit::Rect clip = dropdown->menuClippingView()->convertRectTo(dropdown->menuClippingView()->bounds(),
                                                                       window->contentView().get());
    // From 20 at the bottom to 8 below the top, a 540-point content leaves the clip 512 points.
    EXPECT_LT(clip.height(), fourRows);
    EXPECT_NEAR(clip.maxY(), content.maxY() - 8, 0.5);
    EXPECT_NEAR(clip.minY(), 20, 0.5) << "its bottom stays on the dropdown's";
    const auto& last = menu.rows().back();
    ASSERT_GT(last->frame().height(), 1) << "the sixth row keeps its height";
    const kit::Rect frame = menu.convertRectTo(menu.bounds(), nullptr);
    const kit::Rect lastOnScreen = last->convertRectTo(last->bounds(), nullptr);
    EXPECT_LT(lastOnScreen.maxY(), frame.minY()) << "below the menu before scrolling";

    // 2000 points is more than six rows of about 153 take together, so the scroll runs to its end
    // and has to bring the last row fully inside the menu.
    window->sendEvent(kit::Event::scrollEvent({frame.midX(), frame.midY()}, 0, -2000, window));
    window->contentView()->layoutSubtreeIfNeeded();
    const kit::Rect scrolled = last->convertRectTo(last->bounds(), nullptr);
    EXPECT_GE(scrolled.minY(), frame.minY());
    EXPECT_LE(scrolled.maxY(), frame.maxY());
    render::WindowRenderer renderer(window, 1);
    renderer.display();
    const auto png = renderer.pngRepresentation();
    if (std::FILE* file = std::fopen(
            (std::filesystem::path(::testing::TempDir()) / "camera-menu-scrolled.png").c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    // The click uses the position after scrolling, and the picked camera is compared with the
    // title of the row that was hit, so the test does not depend on how the rows are sorted.
    press({scrolled.midX(), scrolled.midY()});
    ASSERT_TRUE(devices->selectedCamera()->value());
    EXPECT_EQ(devices->selectedCamera()->value()->name(), last->accessibilityTitle());
}

TEST_F(CameraDropdownTest, aReleaseOnTheMenusEdgeClosesItAndOneInsideDoesNot)
{
    dropdown->openMenu();
    clock.advance(250);
    window->contentView()->layoutSubtreeIfNeeded();
    const auto& menu = *dropdown->cameraFakeDropdownMenu();
    const kit::Rect frame = menu.convertRectTo(menu.bounds(), nullptr);
    const auto& mask = *dropdown->clickOffMask();
    // The edge itself counts as outside: points exactly on minX or maxY are not over the menu,
    // which is why the press on minX further down closes it.
    EXPECT_TRUE(mask.isOverMenu({frame.midX(), frame.midY()}));
    EXPECT_FALSE(mask.isOverMenu({frame.minX(), frame.midY()}));
    EXPECT_FALSE(mask.isOverMenu({frame.midX(), frame.maxY()}));

    // A release on the title line (inside the menu, on no row) changes nothing.
    press({frame.midX(), frame.maxY() - 4});
    // One second is longer than the half-second delay and the animation together, so a close set
    // off by the title click would have shown by now.
    clock.advance(1000);
    EXPECT_TRUE(dropdown->menuIsOpen());
    press({frame.minX(), frame.midY()});
    // The mask goes at the release, before the clock moves; the menu is closed after the 250 ms
    // animation, without the delay that follows a pick.
    EXPECT_FALSE(dropdown->clickOffMask());
    clock.advance(250);
    EXPECT_FALSE(dropdown->menuIsOpen());
    EXPECT_EQ(didClose, 1);
    EXPECT_EQ(devices->selectedCamera()->value()->identifier(), "cam-b") << "nothing picked";
}

// However the menu closes, the mask goes with it: the next click reaches what it lands on.
TEST_F(CameraDropdownTest, escapeAndHidingCloseTheMenuAndTakeTheMaskAway)
{
    const auto openMenu = [&] {
        press(middleOf(*dropdown));
        clock.advance(250);
        window->contentView()->layoutSubtreeIfNeeded();
        ASSERT_TRUE(dropdown->menuIsOpen());
        ASSERT_EQ(window->firstResponder(), dropdown->cameraFakeDropdownMenu().get())
            << "the menu has the keys";
    };
    openMenu();
    // Key events go to the first responder, so Escape reaches the menu because it holds the keys,
    // as the lambda has just checked.
    window->sendEvent(kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::escape, "\x1b"));
    EXPECT_FALSE(dropdown->clickOffMask()) << "Escape";
    clock.advance(250);
    EXPECT_FALSE(menuShown());
    EXPECT_EQ(didClose, 1);
    EXPECT_EQ(window->contentView()->hitTest(middleOf(*dropdown)), dropdown.get())
        << "a click lands on the dropdown again";

    // Hidden with its page while the menu shows: the menu and the mask go at once.
    openMenu();
    // This hides the dropdown through its parent, the content view. The checks follow without
    // moving the clock, so the close must not wait for an animation.
    dropdown->superview()->setHidden(true);
    EXPECT_FALSE(dropdown->clickOffMask());
    EXPECT_FALSE(menuShown());
    EXPECT_FALSE(dropdown->menuIsOpen());
    EXPECT_EQ(didClose, 2);
    // A closing animation left running would end within these 250 ms and announce the close again.
    clock.advance(250);
    EXPECT_EQ(didClose, 2) << "no second close";
    dropdown->superview()->setHidden(false);

    // Out of its window while the menu shows: the same.
    openMenu();
    dropdown->removeFromSuperview();
    EXPECT_FALSE(dropdown->clickOffMask());
    EXPECT_FALSE(dropdown->menuIsOpen());
    EXPECT_EQ(didClose, 3);
}

TEST_F(CameraDropdownTest, aClickOnTheDisabledControlOnlyAnnouncesAnOpening)
{
    // willOpen is announced even though no menu follows, so a willOpen handler cannot take a menu
    // for granted.
    dropdown->setEnabled(false);
    press(middleOf(*dropdown));
    EXPECT_EQ(willOpen, 1);
    EXPECT_FALSE(dropdown->menuIsOpen());
    EXPECT_FALSE(dropdown->clickOffMask());
    EXPECT_FALSE(menuShown());
}

TEST_F(CameraDropdownTest, withoutCamerasTheControlSaysSo)
{
    EXPECT_EQ(dropdown->label()->stringValue(), devices->selectedCamera()->value()->name());
    // A copy of the list, because each removal changes the device manager's own while the loop
    // runs.
    const auto cameras = devices->cameraDevices()->value();
    for (const auto& camera : cameras)
        devices->deviceRemoved(camera);
    EXPECT_EQ(dropdown->label()->stringValue(), "No devices");
    EXPECT_TRUE(dropdown->typeIcon()->image());
}

// Pictures of the camera menu in its two looks, left in the test's temporary folder to be looked at.
TEST_F(CameraDropdownTest, theMenuInBothLooks)
{
    for (auto look : {app::CameraFakeDropdownMenuViewAppearance::RoundedWithTranslucentBackground,
                      app::CameraFakeDropdownMenuViewAppearance::RoundedWithWhiteBackground}) {
        const auto& menu = dropdown->cameraFakeDropdownMenu();
        menu->setMenuAppearance(look);
        EXPECT_EQ(menu->layer()->borderWidth(),
                  look == app::CameraFakeDropdownMenuViewAppearance::RoundedWithWhiteBackground ? 1 : 0);
        devices->selectCamera(devices->cameraDevices()->value()[0]);
        dropdown->openMenu();
        clock.advance(250);
        window->contentView()->layoutSubtreeIfNeeded();
        render::WindowRenderer renderer(window, 1);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        const std::string name = look == app::CameraFakeDropdownMenuViewAppearance::RoundedWithWhiteBackground
                                     ? "camera-menu-white"
                                     : "camera-menu-translucent";
        if (std::FILE* file =
                std::fopen((std::filesystem::path(::testing::TempDir()) / (name + ".png")).c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
        EXPECT_GT(png.size(), 0u);
        // The menu has to be fully closed before the next pass, since openMenu does nothing on an
        // open one.
        dropdown->closeMenu();
        clock.advance(250);
    }
}

} // namespace
} // namespace previewtest
