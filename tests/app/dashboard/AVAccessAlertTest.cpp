/*
 * Tests the tooltip that tells the user camera or microphone access is missing, from its message
 * text to its place in a dashboard. The fixture registers fake permissions and mute controls in a
 * container, and the view controller finds them there; tests then set permission values or read
 * the recorded calls. The arrow's delayed turn runs on a test clock, and rendering the window
 * shows whether the turn reaches the screen. The last test embeds the tooltip in a holder view and
 * moves it through observable values.
 */
#include "DashboardModelFakes.h"
#include "app/dashboard/AVAccessAlertViewController.h"
#include "app/dashboard/AVAccessAlertViewModel.h"
#include "app/dashboard/DashboardDerivations.h"
#include "app/ui/controls/SubmitButtons.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using app::AVAccessAlertContainer;
using app::AVAccessAlertPlacement;
using app::AVAccessAlertViewController;
using clientcore::PermissionsGrantStatus;
constexpr auto kAsked = PermissionsGrantStatus::notDetermined;
constexpr auto kRefused = PermissionsGrantStatus::denied;
constexpr auto kGranted = PermissionsGrantStatus::granted;

class AVAccessAlertTest : public testing::Test {
protected:
    // The factories read the members when a service is resolved, so the view controller and the
    // test share the same fakes, and a value set by a test reaches the tooltip.
    AVAccessAlertTest()
    {
        container->registerService<clientcore::PermissionManagerProtocol>(
            [this](basecore::Resolver&) { return permissions; });
        container->registerService<app::OutOfMeetingMuteControlUIManagerProtocol>(
            [this](basecore::Resolver&) { return muteControls; });
    }

    // The container must be in place before the view loads, so that the registered services can be
    // found. Permission values meant to be there from the start have to be set before this call.
    std::shared_ptr<AVAccessAlertViewController> loadedTooltip()
    {
        auto tooltip = std::make_shared<AVAccessAlertViewController>();
        tooltip->setContainer(container);
        tooltip->loadViewIfNeeded();
        return tooltip;
    }

    // Nothing hands this clock to the tooltip, yet advancing it brings on the arrow's turn.
    // Declared first, it outlives the other members.
    foundation::TestClock clock;
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<dashtest::SetPermissions> permissions = std::make_shared<dashtest::SetPermissions>();
    std::shared_ptr<dashtest::SetMuteControls> muteControls = std::make_shared<dashtest::SetMuteControls>();
};

TEST_F(AVAccessAlertTest, TheMessageNamesWhatIsMissingAndFollowsAGrant)
{
    // Any status but granted counts as missing, so not yet asked and refused read the same. With
    // both granted the microphone text is the fallback.
    const struct {
        PermissionsGrantStatus camera, microphone;
        const char* text;
    } cases[] = {
        {kRefused, kGranted, "Camera not authorized"},
        {kAsked, kGranted, "Camera not authorized"},
        {kGranted, kRefused, "Microphone not authorized"},
        {kGranted, kAsked, "Microphone not authorized"},
        {kRefused, kAsked, "Camera and microphone not authorized"},
        {kAsked, kAsked, "Camera and microphone not authorized"},
        {kGranted, kGranted, "Microphone not authorized"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::AVAccessAlertViewModel::messageFor(c.camera, c.microphone), c.text)
            << int(c.camera) << " " << int(c.microphone);

    permissions->camera->setValue(kAsked);
    permissions->mic->setValue(kAsked);
    auto tooltip = loadedTooltip();
    EXPECT_EQ(tooltip->alertMessageLabel()->stringValue(), "Camera and microphone not authorized");
    // The label changes on an already loaded view, with no reload and no time passing.
    permissions->mic->setValue(kGranted);
    EXPECT_EQ(tooltip->alertMessageLabel()->stringValue(), "Camera not authorized") << "at once";
    EXPECT_EQ(tooltip->allowAccessButton()->text->value(), "ALLOW ACCESS");
}

TEST_F(AVAccessAlertTest, AllowAccessDismissesFirstAndTheCloseControlOnlyDismisses)
{
    auto tooltip = loadedTooltip();
    tooltip->allowAccessButton()->performClick();
    // The order matters here: the tooltip is dismissed before the permission dialog is asked for.
    EXPECT_EQ(muteControls->calls,
              (std::vector<std::string>{"dismissAVAccessAlert", "allowAccessUsingPermissionDialog"}));
    muteControls->calls.clear();
    tooltip->closeButton()->performClick();
    EXPECT_EQ(muteControls->calls, (std::vector<std::string>{"dismissAVAccessAlert"}));
}

TEST_F(AVAccessAlertTest, TheArrowTurnsAboutItsCentreAMomentAfterEachAppearance)
{
    const kit::Size side{AVAccessAlertViewController::kArrowSide, AVAccessAlertViewController::kArrowSide};
    // An eighth of a full turn. The centre must stay put, or the arrow would swing away from its
    // place.
    const auto turn = AVAccessAlertViewController::rotationAboutCentre(side, std::numbers::pi / 4);
    const kit::Point centre = turn.transform(kit::Point{side.width / 2, side.height / 2});
    EXPECT_NEAR(centre.x, side.width / 2, 1e-9);
    EXPECT_NEAR(centre.y, side.height / 2, 1e-9);
    const kit::Point corner = turn.transform(kit::Point{0, 0});
    // A corner keeps its distance from the centre, hypot(6, 6) or about 8.49, which is half the
    // diagonal of a square with sides of 12.
    EXPECT_NEAR(std::hypot(corner.x - centre.x, corner.y - centre.y), std::hypot(6.0, 6.0), 1e-9);
    // A transform that did nothing would pass the checks above. A real eighth turn moves the
    // corner by about 6 in one direction and 2.49 in the other, 8.49 together.
    EXPECT_GT(std::abs(corner.x - 0) + std::abs(corner.y - 0), 1) << "the corner moved";

    auto tooltip = loadedTooltip();
    auto window = kit::Window::make(
        {{0, 0}, {AVAccessAlertViewController::kWidth, AVAccessAlertViewController::kHeight}});
    window->setContentView(tooltip->view());
    // Near the top left corner of the arrow's square, which the square covers and the point does not.
    auto cornerIsPanelColoured = [&] {
        // Layout has to be settled before drawing, and a new renderer each time makes the pixel
        // reflect the current transform.
        window->layoutIfNeeded();
        render::WindowRenderer renderer(window, 1);
        renderer.display();
        // One pixel inside the left edge of the unturned square, which is centred across the
        // width. At scale 1 a point is a pixel.
        const int x = static_cast<int>(AVAccessAlertViewController::kWidth / 2 - side.width / 2 + 1);
        return renderer.bitmap()->colorAt(x, 1) == kit::Color::white();
    };
    // Called by hand, as the test puts the view in a window without a parent controller to
    // announce the appearance.
    tooltip->viewWillAppear();
    EXPECT_TRUE(tooltip->arrowView()->layer()->transform().isIdentity());
    EXPECT_TRUE(cornerIsPanelColoured()) << "not turned yet";
    // The delay is in seconds and the clock takes milliseconds; the extra one carries it just past
    // the deadline.
    clock.advance(static_cast<int>(AVAccessAlertViewController::kArrowTurnDelay * 1000) + 1);
    EXPECT_EQ(tooltip->arrowView()->layer()->transform(), turn);
    EXPECT_FALSE(cornerIsPanelColoured()) << "turned, the arrow is a point";
}

// A dashboard's container shows while its model says so and sits where its offsets put it.
TEST_F(AVAccessAlertTest, TheContainerFollowsVisibilityAndPlacement)
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {600, 300}});
    // Hides the fixture's fake of the same name: in this test it is a plain view that the tooltip
    // is placed under.
    auto muteControls = std::make_shared<kit::View>();
    muteControls->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(muteControls);
    kit::LayoutConstraint::activate({
        muteControls->centerXAnchor().constraint(root->centerXAnchor()),
        muteControls->topAnchor().constraint(root->topAnchor(), 100),
        muteControls->widthAnchor().constraint(100),
        muteControls->heightAnchor().constraint(40),
    });
    auto holder = AVAccessAlertContainer::below(root, muteControls);
    auto visible = apptest::stored(true);
    auto placement = apptest::stored(AVAccessAlertPlacement{-2, 0});
    kit::ViewController parent;
    talvo::TalvoUpdater updater;
    permissions->camera->setValue(kAsked);
    auto tooltip = holder.embed(parent, container, visible, placement, updater);
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->view()->superview(), holder.view.get());

    auto window = kit::Window::make({{0, 0}, {600, 300}});
    window->setContentView(root);
    // The placement is an offset from the middle and the lower edge of the controls. {27, -6}
    // gives a middle of 327 and a top of 134. The last case shows that a hidden holder still
    // follows its placement.
    const struct {
        AVAccessAlertPlacement placement;
        bool visible;
    } cases[] = {{{-2, 0}, true}, {{27, -6}, true}, {{-29, -6}, false}};
    for (const auto& c : cases) {
        placement->setValue(c.placement);
        visible->setValue(c.visible);
        window->layoutIfNeeded();
        EXPECT_EQ(holder.view->isHidden(), !c.visible);
        EXPECT_DOUBLE_EQ(holder.view->frame().midX(), 300 + c.placement.leading) << c.placement.leading;
        // Its top edge, from the top of the screen (the kit's y grows upwards): below the controls.
        EXPECT_DOUBLE_EQ(300 - holder.view->frame().maxY(), 140 + c.placement.top) << c.placement.top;
    }
    // The last case left the holder hidden and shifted, so both values are put back before the
    // screen is compared.
    visible->setValue(true);
    placement->setValue({-2, 0});
    window->layoutIfNeeded();
    apptest::checkScreen(window, "access-tooltip");
}

} // namespace
