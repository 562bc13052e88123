/*
 * Puts the roster's buttons into a window and checks what they show as their properties change.
 * The fixture resets the shared application and opens the window; tests add a button to its
 * content view, push values in through connect() and read back image names, visibility, colours
 * and alpha. Pointer moves travel through the window as events, and looks that take time are
 * reached by advancing the test clock. A derived fixture supplies icon groups for the tests of the
 * control button.
 */
#include "app/sidepanel/Roster/RosterInnerCellButton.h"
#include "app/sidepanel/Roster/SidePanelControlButton.h"
#include "app/ui/controls/FilterButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/views/ImageView.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

namespace {

using app::SidePanelControlState;

class RosterButtonsTest : public ::testing::Test {
protected:
    RosterButtonsTest()
    {
        // The application object is shared by the whole process, so it is reset before the window
        // is made and again on teardown; otherwise one test's windows could show up in the next.
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 400, 300), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~RosterButtonsTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }
    // The frame is set before the view is added and layout runs at once, so tests can read frames
    // and aim the pointer straight away. The same pointer comes back, which lets creation and
    // placement share one expression.
    template <class View> std::shared_ptr<View> add(std::shared_ptr<View> view, kit::Rect frame)
    {
        view->setFrame(frame);
        window->contentView()->addSubview(view);
        window->contentView()->layoutSubtreeIfNeeded();
        return view;
    }
    // Goes through the window instead of calling the button, so the button itself has to work out
    // whether the pointer is over it.
    void moveTo(kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, at, 0, window));
    }

    // Declared before the window, so it exists when the constructor body makes the window and is
    // destroyed after it: members are built in order and torn down in reverse.
    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
};

// Counts the calls, so a forwarded click can be told from one that went nowhere.
class RecordingDelegate final : public app::RDCButtonDelegate {
public:
    int cancels = 0;
    void cancelRDC() override { ++cancels; }
};

TEST_F(RosterButtonsTest, TheInnerButtonsArrowFollowsSelectionThenThePointer)
{
    auto button = add(app::RosterInnerCellButton::create(), {0, 100, 300, 36});
    button->showDisclosureIcon(true);
    // The button covers y 100 to 136, so y 118 is inside it and y 10, used below, is outside.
    moveTo({150, 118});
    EXPECT_EQ(button->disclosureImageName(), "roster_right_arrow_hover");
    button->isSelected->connect(true);
    EXPECT_EQ(button->disclosureImageName(), "roster_right_arrow_selected");
    moveTo({150, 10});
    EXPECT_EQ(button->disclosureImageName(), "roster_right_arrow_selected") << "wherever the pointer is";
    // The pointer is still at y 10, so deselecting must give the normal arrow and not bring back
    // the hover arrow shown before the selection.
    button->isSelected->connect(false);
    EXPECT_EQ(button->disclosureImageName(), "roster_right_arrow_normal");
    moveTo({150, 118});
    EXPECT_EQ(button->disclosureImageName(), "roster_right_arrow_hover");
}

TEST_F(RosterButtonsTest, NetworkStrengthImages)
{
    auto button = app::RosterInnerCellButton::create();
    // Only 1 to 5 have an image, and 1 and 2 share one. The values on both sides of that range
    // must give no image at all.
    const std::vector<std::pair<int, std::optional<std::string>>> cases = {
        {-1, std::nullopt},    {0, std::nullopt},   {1, "network_poor"},      {2, "network_poor"},
        {3, "network_normal"}, {4, "network_good"}, {5, "network_excellent"}, {6, std::nullopt},
    };
    // One button serves all cases, so the step from 5 to 6 also checks that an earlier image is
    // cleared.
    for (const auto& [strength, image] : cases) {
        button->networkStrength->connect(strength);
        EXPECT_EQ(button->networkStrengthImage->value(), image) << strength;
    }
}

TEST_F(RosterButtonsTest, TheDesktopControlButtonsSpinnerAndCancelLink)
{
    auto button = add(app::RosterRDCButton::create(), {0, 100, 300, 36});
    EXPECT_EQ(button->iconName(), "roster_rdc_indicator");
    EXPECT_EQ(button->titleText->value(), "Request desktop control");
    EXPECT_TRUE(button->spinner()->isHidden());

    // The flag swaps the icon for the spinner, but does not start it: visibility comes from the
    // configuration, the animation also needs spinnerIsDisplayed. A pending start counts as
    // running, since the spinner may not begin at once.
    button->rdcButtonConfiguration->connect(app::RDCButtonConfiguration{std::nullopt, "Request sent", true});
    EXPECT_FALSE(button->spinner()->isHidden());
    EXPECT_TRUE(button->iconImageView()->isHidden());
    EXPECT_FALSE(button->spinner()->isAnimating() || button->spinner()->hasPendingStart())
        << "not while its row is collapsed";
    button->spinnerIsDisplayed->connect(true);
    EXPECT_TRUE(button->spinner()->isAnimating() || button->spinner()->hasPendingStart());
    button->spinnerIsDisplayed->connect(false);
    EXPECT_FALSE(button->spinner()->isAnimating() || button->spinner()->hasPendingStart());

    button->rdcButtonConfiguration->connect(
        app::RDCButtonConfiguration{std::nullopt, "Request desktop control", false});
    EXPECT_FALSE(button->iconImageView()->isHidden());
    EXPECT_EQ(button->iconName(), "roster_rdc_indicator") << "no icon name keeps the previous icon";

    button->onCancelClick(); // no delegate: nothing
    auto delegate = std::make_shared<RecordingDelegate>();
    button->delegate = delegate;
    button->onCancelClick();
    EXPECT_EQ(delegate->cancels, 1);
    // This drops the test's own reference, so there is no count left to read; the last click only
    // has to return normally.
    delegate.reset();
    button->onCancelClick();
}

TEST_F(RosterButtonsTest, AFilterSegmentKeepsItsTitleAndItsPlaceAcrossStates)
{
    auto button = add(app::FilterButton::create(), {20, 100, 120, 24});
    button->setAttributedTitleLabel("EVERYONE", app::Colors::fiftyShadesDarker());
    window->contentView()->layoutSubtreeIfNeeded();
    // The baseline, taken after layout while the alert dot is still hidden.
    auto titleFrame = button->titleLabel()->frame();
    button->selected->connect(true);
    EXPECT_EQ(button->titleLabel()->stringValue(), "EVERYONE");
    EXPECT_EQ(button->backgroundColor->value().normal, app::Colors::highlightBlue());
    EXPECT_EQ(button->backgroundColor->value().hover, app::Colors::highlightBlue())
        << "one fill for every state";
    button->selected->connect(false);
    EXPECT_EQ(button->backgroundColor->value().down, kit::Color::fromBytes(229, 232, 236));
    EXPECT_TRUE(button->alertView()->isHidden());
    button->alertViewVisible->connect(true);
    EXPECT_FALSE(button->alertView()->isHidden());
    // Without this second layout the comparison would read the old frame and prove nothing about
    // the dot.
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_EQ(button->titleLabel()->frame(), titleFrame) << "the dot keeps its room";
}

class SidePanelControlButtonTest : public RosterButtonsTest {
protected:
    // Three distinct images.
    static app::SidePanelControlImageGroup solidIcons()
    {
        // A new image on each call, so comparing pointers shows which member of which group is on
        // screen.
        auto image = [] { return std::make_shared<kit::Image>(kit::Size{24, 24}); };
        return {image(), image(), image()};
    }
    static app::SidePanelControlImageGroup namedIcons()
    {
        return {kit::Image::named("mic"), kit::Image::named("mic_white"),
                kit::Image::named("roster_call_details")};
    }
};

TEST_F(SidePanelControlButtonTest, ItsLookFollowsTheStateOnceItHasIcons)
{
    auto button = add(app::SidePanelControlButton::create(), {20, 100, 80, 60});
    // State first, icons second: the state is remembered and takes effect when configureIcons
    // arrives.
    button->displayState->connect(SidePanelControlState::selected);
    EXPECT_EQ(button->currentDisplayState(), std::nullopt) << "nothing before its icons";
    auto group = solidIcons();
    button->configureIcons(group);
    EXPECT_EQ(button->currentDisplayState(), SidePanelControlState::selected);
    clock.advance(500);
    EXPECT_EQ(button->imageView()->image(), group.selected);
    EXPECT_DOUBLE_EQ(button->underline()->alphaValue(), 1);

    // Kept because a change of state replaces the image view itself, not just its image; the old
    // view is checked again after the cross-fade.
    auto shown = button->imageView();
    button->displayState->connect(SidePanelControlState::selected);
    EXPECT_EQ(button->imageView(), shown) << "the same state again changes nothing";
    button->configureIcons(solidIcons());
    EXPECT_EQ(button->imageView()->image(), group.selected) << "new icons wait for the next state change";

    button->displayState->connect(SidePanelControlState::dark);
    clock.advance(500);
    EXPECT_DOUBLE_EQ(button->underline()->alphaValue(), 0);
    EXPECT_NE(button->imageView()->superview(), nullptr);
    EXPECT_EQ(shown->superview(), nullptr) << "the old icon is gone after the cross-fade";

    button->enabledProperty->connect(false);
    EXPECT_DOUBLE_EQ(button->alphaValue(), 0.3);
    button->enabledProperty->connect(true);
    EXPECT_DOUBLE_EQ(button->alphaValue(), 1.0);
}

TEST_F(SidePanelControlButtonTest, TheBadgeShowsItsTextAndRestoresItsColours)
{
    auto button = add(app::SidePanelControlButton::create(), {20, 100, 80, 60});
    EXPECT_TRUE(button->badge()->isHidden());
    // The animation needs a pair of colours: the third argument alone is dropped, the third and
    // fourth together are kept.
    button->configureBadge(app::Colors::highlightBlue(), kit::Color::white(), kit::Color::white());
    EXPECT_FALSE(button->badgeAnimationColors()) << "one animation colour alone is not kept";
    button->configureBadge(app::Colors::highlightBlue(), kit::Color::white(), kit::Color::white(),
                           app::Colors::highlightBlue());
    // "0" is a value like others and must be shown; only an empty text or no value hides the
    // badge, as checked at the end.
    for (const std::optional<std::string>& value :
         {std::optional<std::string>("0"), std::optional<std::string>("250")}) {
        button->badgeValue->connect(value);
        EXPECT_FALSE(button->badge()->isHidden());
        EXPECT_EQ(button->badge()->stringValue(), *value);
    }
    EXPECT_EQ(button->badge()->textColor(), app::Colors::highlightBlue()) << "flashing";
    clock.advance(2'000);
    EXPECT_EQ(button->badge()->textColor(), kit::Color::white())
        << "2 s after the first change, resting again";
    button->badgeValue->connect(std::optional<std::string>(""));
    EXPECT_TRUE(button->badge()->isHidden());
    button->badgeValue->connect(std::nullopt);
    EXPECT_TRUE(button->badge()->isHidden());
}

TEST_F(SidePanelControlButtonTest, TheThreeLooks)
{
    window->contentView()->setWantsLayer(true);
    const std::vector<std::pair<SidePanelControlState, kit::CGFloat>> looks = {
        {SidePanelControlState::light, 20},
        {SidePanelControlState::dark, 120},
        {SidePanelControlState::selected, 220}};
    for (const auto& [state, x] : looks) {
        auto button = add(app::SidePanelControlButton::create(), {x, 100, 80, 60});
        button->configureLabel("PEOPLE");
        button->configureIcons(namedIcons());
        button->displayState->connect(state);
        button->badgeValue->connect(std::optional<std::string>("12"));
    }
    // Longer than the 0.5 s and 2 s that the icon and badge tests above wait, so the picture is
    // taken at rest.
    clock.advance(3'000);
    window->contentView()->layoutSubtreeIfNeeded();
    apptest::checkScreen(window, "side-panel-tab-buttons");
}

} // namespace
