/*
 * Checks the wording of the desktop-control dialogs, then the strip of buttons shown while
 * controlling, first through its view model and then as a painted view. The strip's model finds
 * its managers in a container, and the tests read the effects back from those same managers and
 * the fakes under them. The last test renders the strip in a window and looks at single pixels.
 */
#include "ShareFakes.h"

#include "app/share/ContentReceiveUIManager.h"
#include "app/share/RDCControllerUIManager.h"
#include "app/share/RemoteControl/RDCControllerControls.h"
#include "app/share/RemoteControl/RDCDialogTexts.h"
#include "app/ui/controls/RoundedCornerButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/Participant.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

using namespace sharetest;

// The constructor takes a plain string, so an absent name is passed as an empty one and then
// cleared through serviceSetName. That gives a participant with no name instead of one with an
// empty name.
std::shared_ptr<clientcore::Participant> named(std::optional<std::string> name)
{
    auto p = std::make_shared<clientcore::Participant>(
        "p", name.value_or(""), clientcore::ParticipantEndpointType::currentApp, false);
    if (!name)
        p->serviceSetName(std::nullopt);
    return p;
}

// A participant without a name and a null participant must read the same, so callers need not
// check for either before asking for a text.
TEST(RDCDialogTexts, carryTheNameOrSomeone)
{
    struct Case {
        std::shared_ptr<clientcore::Participant> who;
        const char* request;
        const char* cancelled;
        const char* replaceShare;
        const char* endSession;
    };
    const Case cases[] = {
        {named("Alex"), "Alex is requesting control of your desktop",
         "Alex cancelled the request to control your screen.",
         "This will replace Alex's screen share. Are you sure you want to take over?",
         "This will end Alex's desktop control session. Are you sure you want to take over?"},
        {named(std::nullopt), "Someone is requesting control of your desktop",
         "Someone cancelled the request to control your screen.",
         "This will replace Someone's screen share. Are you sure you want to take over?",
         "This will end Someone's desktop control session. Are you sure you want to take over?"},
        {nullptr, "Someone is requesting control of your desktop",
         "Someone cancelled the request to control your screen.",
         "This will replace Someone's screen share. Are you sure you want to take over?",
         "This will end Someone's desktop control session. Are you sure you want to take over?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(app::rdctexts::requestingControl(c.who), c.request);
        EXPECT_EQ(app::rdctexts::requestCancelled(c.who), c.cancelled);
        // The second argument says whether a control session is running: false words the question
        // about the screen share, true about the session.
        EXPECT_EQ(app::rdctexts::takeOver(c.who, false), c.replaceShare);
        EXPECT_EQ(app::rdctexts::takeOver(c.who, true), c.endSession);
    }
}

// The factories capture this, so a fixture must stay where it was built and not be copied or
// moved.
struct StripFixture {
    std::shared_ptr<FakeRDCControllerManager> core = std::make_shared<FakeRDCControllerManager>();
    std::shared_ptr<clientcore::ContentReceiveManager> receive =
        std::make_shared<clientcore::ContentReceiveManager>();
    // Built on the same receive manager that the controller gets below, so both see one presenter.
    std::shared_ptr<app::ContentReceiveUIManager> receiveUI = app::ContentReceiveUIManager::create(receive);
    std::shared_ptr<FakeSidePanel> sidePanel = std::make_shared<FakeSidePanel>();
    // The primary controls are passed as null: these tests need just the side panel, to see it
    // closed.
    std::shared_ptr<app::RDCControllerUIManager> controller = app::RDCControllerUIManager::create(
        {core, std::make_shared<clientcore::RDCBystanderManager>(), std::make_shared<FakeApplicationState>(),
         receive, nullptr, sidePanel});
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::unique_ptr<app::RDCControllerControlsViewModel> model;

    StripFixture()
    {
        // Both factories hand out the fixture's own instances, so a click in the model shows up in
        // the objects that the tests read.
        container->registerService<app::RDCControllerUIManagerProtocol>([this](auto&) { return controller; });
        container->registerService<app::ContentReceiveUIManagerProtocol>([this](auto&) { return receiveUI; });
        // Made in the constructor's body and not as a member initialiser, because the model is
        // given the container and the services must be registered first.
        model = std::make_unique<app::RDCControllerControlsViewModel>(*container);
    }
};

// Nobody controlled and a controllee without a name give the same text, with a lower-case
// "someone" as it stands inside the sentence.
TEST(RDCControllerControls, theStatusNamesTheControlleeAndFollowsALateName)
{
    StripFixture f;
    EXPECT_EQ(f.model->controllerStatusMessage()->value(), "You are controlling someone's screen");
    auto dana = named(std::nullopt);
    f.core->current_->setValue(dana);
    EXPECT_EQ(f.model->controllerStatusMessage()->value(), "You are controlling someone's screen");
    // current_ is not set again here, so the message has to follow the name of the participant as
    // well as the change of participant.
    dana->serviceSetName("Dana");
    EXPECT_EQ(f.model->controllerStatusMessage()->value(), "You are controlling Dana's screen");
}

TEST(RDCControllerControls, theButtonsToggleControlsAndZoomAndStop)
{
    StripFixture f;
    f.core->controlling_->setValue(true);
    // The arrow follows the manager's flag: down while the controls are kept down, up once they
    // are shown.
    EXPECT_EQ(f.model->meetingControlsArrowName()->value(), "rdc_controls_arrow_down");
    f.model->toggleMeetingControls();
    EXPECT_TRUE(f.controller->showControlsWhileControlling()->value());
    EXPECT_EQ(f.model->meetingControlsArrowName()->value(), "rdc_controls_arrow_up");
    f.model->toggleMeetingControls();
    EXPECT_EQ(f.model->meetingControlsArrowName()->value(), "rdc_controls_arrow_down");
    // Two toggles leave one entry, since showing the controls switches nothing and hiding them
    // closes the panel.
    EXPECT_EQ(f.sidePanel->switches, std::vector<app::SidePanelTab>{app::SidePanelTab::closed});

    EXPECT_EQ(f.model->zoomButtonIconName()->value(), "rdc_controls_zoom_in");
    f.model->setZoomed();
    EXPECT_TRUE(f.receiveUI->zoomed()->value());
    EXPECT_EQ(f.model->zoomButtonIconName()->value(), "rdc_controls_zoom_out");

    f.model->stopRDC();
    // The exact list also shows that neither the toggles nor the zoom made a call on the core.
    EXPECT_EQ(f.core->calls, std::vector<std::string>{"relinquish"});
}

TEST(RDCControllerControls, theStopButtonRoundsOnlyItsBottomRightCorner)
{
    StripFixture f;
    auto strip = std::make_shared<app::RDCControllerControlsViewController>();
    strip->setContainer(f.container);
    // The window is 30 high, and the button's corner radius of 15 is half of that.
    auto window = kit::Window::make({{0, 0}, {720, 30}}, kit::WindowStyleMask::borderless);
    window->setContentView(strip->view());
    window->orderFront();
    // The button's frame is read further down, so the layout has to be done by then.
    window->contentView()->layoutSubtreeIfNeeded();
    const auto& stop = *strip->stopButton();
    EXPECT_EQ(stop.cornerRadiusValue(), 15);
    EXPECT_TRUE(stop.roundedBottomRight->value());
    EXPECT_FALSE(stop.roundedTopRight->value() || stop.roundedTopLeft->value() ||
                 stop.roundedBottomLeft->value());
    EXPECT_EQ(stop.textLeadingPadding, 4);
    EXPECT_EQ(stop.paddingX, 16);

    // At 1, a window point is taken as one bitmap pixel, which lets the positions computed below
    // be used directly in colorAt.
    render::WindowRenderer renderer(window, 1);
    renderer.display();
    const auto& bitmap = *renderer.bitmap();
    // With nullptr as the target, the bounds come back in the window's coordinates, with y running
    // up from the bottom.
    const kit::Rect frame = stop.convertRectTo(stop.bounds(), nullptr);
    // In the bitmap y runs down: the window's bottom is its last row.
    const int right = static_cast<int>(frame.maxX()) - 1, left = static_cast<int>(frame.minX());
    // The far edges lie one past the last pixel, hence the minus 1. A frame from y 0 to y 30 gives
    // top 0 and bottom 29, and one ending at x 720 gives right 719.
    const int top = static_cast<int>(30 - frame.maxY()), bottom = static_cast<int>(30 - frame.minY()) - 1;
    const kit::Color watermelon = app::Colors::watermelon();
    // Compares red and green with a tolerance of 0.05, about 12 steps of a channel from 0 to 255,
    // so small rounding in the painting does not matter.
    auto isFill = [&](int x, int y) {
        const kit::Color c = bitmap.colorAt(x, y);
        return std::abs(c.redComponent() - watermelon.redComponent()) < 0.05 &&
               std::abs(c.greenComponent() - watermelon.greenComponent()) < 0.05;
    };
    // The corner pixel's centre is 14.5 in both directions from the centre of the arc, so about
    // 20.5 away and well beyond the radius of 15. It must not be filled.
    EXPECT_FALSE(isFill(right, bottom)) << "the bottom-right corner is rounded away";
    EXPECT_TRUE(isFill(right, top));
    EXPECT_TRUE(isFill(left, bottom));
    EXPECT_TRUE(isFill(left, top));
    const auto png = renderer.pngRepresentation();
    // The picture is there to look at. If the file can't be opened, the step is skipped and the
    // test result does not change.
    if (std::FILE* file =
            std::fopen((std::filesystem::path(::testing::TempDir()) / "rdc-strip.png").c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
}

} // namespace
