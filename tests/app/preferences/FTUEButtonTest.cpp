/*
 * Checks the hint button from its model's state up to the pixels it repaints. A hint's model
 * combines the location's stored flag, its persistence, the application's activity and whether its
 * popover was opened; the button turns that into an image, visibility and a pulse. Closing the
 * popover sets the location's flag in the shared manager, which reaches the other buttons of that
 * location as well. Popovers and pulses run on the test clock, so tests advance it before they
 * look at a finished close or a later pulse.
 */
#include "app/ui/hints/FTUEButton.h"
#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "app/ui/hints/FTUEDialogViewController.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/ShapeLayer.h"
#include "platform/kit/popovers/Popover.h"

#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/preferences/HintTestSupport.h"
#include "tests/app/support/HintFakes.h"

using app::FTUEButton;
using app::FTUEButtonViewModel;
using app::FTUELocation;
using app::FTUEPersistence;
using kit::Rect;

namespace {

// Models made by hint() share one manager and one application state, so a flag set through one
// button is seen by the others in the same test.
class HintTest : public HintWindowTest {
protected:
    std::shared_ptr<FTUEButtonViewModel> hint(FTUELocation location = FTUELocation::muteAll,
                                              FTUEPersistence persistence = FTUEPersistence::hideOnceShown,
                                              std::string title = "Moderating a large meeting?")
    {
        // Each call makes a new model. What belongs to a model, such as its popover having been
        // opened, is therefore separate even for two hints of one location.
        return std::make_shared<FTUEButtonViewModel>(FTUEButtonViewModel::Services{manager, state}, location,
                                                     persistence, std::move(title),
                                                     "Mute everybody to eliminate echo.");
    }
    // The default place at 40, 40 is what the clicks at 47, 47 in the tests aim for. A null model
    // is accepted too.
    std::shared_ptr<FTUEButton> placed(const std::shared_ptr<FTUEButtonViewModel>& model, kit::CGFloat x = 40)
    {
        auto button = add(FTUEButton::create(), Rect(x, 40, FTUEButton::kSize, FTUEButton::kSize));
        button->configure(model);
        return button;
    }
    static bool pulsing(const FTUEButton& button)
    {
        // A pulse consists of two animations and counts as running only with both in place. A
        // button without an animation layer counts as not pulsing.
        return button.animationLayer() && button.animationLayer()->animation("scaleX") &&
               button.animationLayer()->animation("fade");
    }
    // Asks the manager and not a button, so it tells whether the location was marked whatever the
    // buttons show.
    bool shown(FTUELocation location) const { return manager->ftueShownProperty(location)->value(); }

    // Declared before the manager, which is built from it; members are initialised in this order.
    std::shared_ptr<hinttest::RecordingDefaults> defaults = std::make_shared<hinttest::RecordingDefaults>();
    std::shared_ptr<app::FTUEManager> manager = std::make_shared<app::FTUEManager>(defaults);
    std::shared_ptr<apptest::FakeApplicationState> state = apptest::activeApplicationState();
};

} // namespace

TEST_F(HintTest, TheModelsLookFollowsTheFlagThePersistenceTheActivityAndAnOpening)
{
    // The first four fields are the situation and the last three the expected look.
    struct Row {
        FTUEPersistence persistence;
        bool alreadyShown;
        bool active;
        bool openedOnce;
        bool clickedImage;
        bool visible;
        bool animate;
    };
    const auto keep = FTUEPersistence::persistent;
    const auto hide = FTUEPersistence::hideOnceShown;
    // The rows amount to two rules. The button is visible if it is persistent or not yet shown; it
    // pulses if it is not yet shown, the application is active and its popover was never opened.
    // The third row, for example, is {not shown, active, opened once}: still visible with the
    // first image, but without a pulse.
    const Row rows[] = {
        {hide, false, true, false, false, true, true}, {hide, false, false, false, false, true, false},
        {hide, false, true, true, false, true, false}, {hide, true, true, false, true, false, false},
        {keep, true, true, false, true, true, false},  {keep, false, true, false, false, true, true},
    };
    for (const Row& row : rows) {
        auto rowDefaults = std::make_shared<hinttest::RecordingDefaults>();
        // The flag goes into the store before the manager is built below, because the manager
        // reads the store at creation.
        if (row.alreadyShown)
            rowDefaults->set(foundation::PropertyValue(true), "ftueShown_personalMeeting");
        auto rowState = apptest::activeApplicationState();
        rowState->active->setValue(row.active);
        FTUEButtonViewModel model({std::make_shared<app::FTUEManager>(rowDefaults), rowState},
                                  FTUELocation::personalMeeting, row.persistence, "t", "m");
        // Only the opening is reported, not a close, so the flag stays unset and the pulse must
        // end through the model's own memory of the opening.
        if (row.openedOnce)
            model.popoverWillShow();
        const auto expected = row.clickedImage ? FTUEButtonViewModel::dialogHasEverBeenShownImages()
                                               : FTUEButtonViewModel::dialogNeverShownImages();
        SCOPED_TRACE(testing::Message() << "persistent " << (row.persistence == keep) << " shown "
                                        << row.alreadyShown << " active " << row.active);
        // Without this, two empty image sets could compare equal below and hide a missing picture.
        ASSERT_TRUE(expected.normal);
        EXPECT_EQ(model.buttonImages()->value(), expected);
        EXPECT_EQ(model.buttonVisible()->value(), row.visible);
        EXPECT_EQ(model.animate()->value(), row.animate);
    }
}

TEST_F(HintTest, OpeningStopsThePulseAndAnOutsideCloseMarksTheLocationForEveryButtonOfIt)
{
    auto button = placed(hint());
    // Same location but a model of its own: it shares the flag with the first button, not the
    // opened popover.
    auto twin = placed(hint(), 100);
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(pulsing(*button));

    click({47, 47});
    ASSERT_TRUE(button->popover());
    EXPECT_TRUE(button->popover()->isShown());
    EXPECT_FALSE(pulsing(*button)) << "the pulse stops once the popover opens";
    // Removing the animations is not enough: the layer must also be transparent, or a still ring
    // would stay behind.
    EXPECT_DOUBLE_EQ(button->animationLayer()->opacity(), 0);
    EXPECT_TRUE(pulsing(*twin)) << "another model's popover was never opened";
    EXPECT_FALSE(shown(FTUELocation::muteAll)) << "open is not yet seen";

    // A press elsewhere in the window closes the semi-transient popover.
    kit::Application::shared().sendEvent(event(kit::EventType::leftMouseDown, {300, 250}));
    kit::Application::shared().sendEvent(event(kit::EventType::leftMouseUp, {300, 250}));
    // Gives the popover time to finish closing, as the flag is expected only after the close.
    clock.advance(1000);
    EXPECT_FALSE(button->popoverOpen()->value());
    EXPECT_TRUE(shown(FTUELocation::muteAll));
    EXPECT_EQ(defaults->storedBool("ftueShown_muteAll"), true);
    EXPECT_TRUE(button->isHidden());
    // Nobody touched the twin; it hides because the flag of their common location changed.
    EXPECT_TRUE(twin->isHidden());
    EXPECT_EQ(twin->icon->value(), FTUEButtonViewModel::dialogHasEverBeenShownImages());
    EXPECT_FALSE(pulsing(*twin));
}

TEST_F(HintTest, GotItClosesThePopoverAndThenMarksTheLocation)
{
    auto button = placed(hint());
    std::vector<std::string> log;
    // Declared after log and so destroyed before it, which matters because the callbacks bound to
    // it write to that vector.
    talvo::Lifetime lifetime;
    button->popoverOpen()->onChange(
        lifetime, [&] { log.push_back(button->popoverOpen()->value() ? "open" : "closed"); });
    manager->ftueShownProperty(FTUELocation::muteAll)->onChange(lifetime, [&] { log.push_back("marked"); });

    button->showPopover();
    const auto& content = button->ftueDialogViewController();
    ASSERT_TRUE(content->isViewLoaded());
    EXPECT_EQ(content->titleLabel()->stringValue(), "Moderating a large meeting?");
    EXPECT_EQ(content->messageLabel()->stringValue(), "Mute everybody to eliminate echo.");
    EXPECT_EQ(content->gotItButton()->text->value(), std::optional<std::string>("GOT IT!"));

    content->gotItButton()->performClick();
    clock.advance(1000);
    // The close must come before the mark. The mark hides a button of this persistence, and the
    // popover is attached to that button.
    EXPECT_EQ(log, (std::vector<std::string>{"open", "closed", "marked"}));
    EXPECT_TRUE(button->isHidden());
}

TEST_F(HintTest, APersistentHintStaysWithTheClickedImageOnceShown)
{
    auto button = placed(hint(FTUELocation::personalMeeting, FTUEPersistence::persistent));
    // Opened and closed by calls instead of clicks; this way of closing must mark the location as
    // well.
    button->showPopover();
    button->closePopover();
    clock.advance(1000);
    EXPECT_TRUE(shown(FTUELocation::personalMeeting));
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->icon->value(), FTUEButtonViewModel::dialogHasEverBeenShownImages());
    EXPECT_FALSE(pulsing(*button));
}

TEST_F(HintTest, ThePulseRepeatsWhileActiveStopsOnDeactivationAndWhileHidden)
{
    auto button = placed(hint());
    ASSERT_TRUE(pulsing(*button));
    // At 1100 ms the first pulse is over and the pause has begun; at 1500 ms, after the next
    // advance, another pulse runs. The deactivation below therefore hits a running pulse.
    clock.advance(1100);
    EXPECT_FALSE(button->animating()) << "one pulse ended";
    clock.advance(400);
    EXPECT_TRUE(pulsing(*button)) << "the next pulse follows 400 ms later";

    state->active->setValue(false);
    EXPECT_FALSE(pulsing(*button)) << "stops at once";
    EXPECT_DOUBLE_EQ(button->animationLayer()->opacity(), 0);
    state->active->setValue(true);
    EXPECT_TRUE(pulsing(*button));

    // Hiding an ancestor leaves the button's own hidden flag alone, so the button has to notice
    // this case separately from the one below.
    window->contentView()->setHidden(true);
    EXPECT_FALSE(pulsing(*button)) << "inside a hidden view";
    window->contentView()->setHidden(false);
    button->setHidden(true);
    EXPECT_FALSE(pulsing(*button));
    button->setHidden(false);
    EXPECT_TRUE(pulsing(*button));
}

// While a hint pulses, each frame repaints the hint's own square and not the window; once its hint
// has been seen the pulse is over and no further frame comes, though the (persistent) button stays.
TEST_F(HintTest, APulseRepaintsOnlyItsButtonAndEndsOnceTheHintIsSeen)
{
    auto button = placed(hint(FTUELocation::personalMeeting, FTUEPersistence::persistent));
    ASSERT_TRUE(pulsing(*button));
    // At scale 1 a point is a pixel, so the repainted rectangles can be compared with view
    // coordinates directly.
    render::WindowRenderer renderer(window, 1);
    // Paints the whole window once, so that the later calls report only what the pulse made dirty.
    renderer.displayIfNeeded();
    const double high = renderer.bitmap()->pixelsHigh();
    const Rect inWindow = button->convertRectTo(button->bounds(), nullptr);
    // Window coordinates count from the bottom and bitmap rows from the top. In a bitmap 300 high,
    // a button from y 40 to 54 starts at row 300 - 54 = 246. The negative inset then adds half a
    // button on each side, as the pulse grows beyond the button's bounds.
    const Rect square = Rect(inWindow.minX(), high - inWindow.maxY(), inWindow.width(), inWindow.height())
                            .insetBy(-FTUEButton::kSize / 2, -FTUEButton::kSize / 2);
    // Six steps of 100 ms stay within the first pulse, so each frame must have something to
    // repaint.
    for (int frame = 0; frame < 6; ++frame) {
        clock.advance(100);
        const auto rects = renderer.displayIfNeeded();
        EXPECT_FALSE(rects.empty()) << "frame " << frame << " of the pulse";
        for (const auto& rect : rects)
            EXPECT_TRUE(square.contains(rect))
                << "frame " << frame << ": " << rect.origin.x << ", " << rect.origin.y << ", " << rect.width()
                << " x " << rect.height();
    }

    manager->setFTUEShown(true, FTUELocation::personalMeeting);
    EXPECT_FALSE(button->isHidden());
    EXPECT_FALSE(pulsing(*button));
    // The changed image still needs one repaint. It is taken here so that the frames below can be
    // expected to be empty.
    renderer.displayIfNeeded(); // the clicked image
    // Three seconds are longer than a pulse and its pause, so a pulse that was still scheduled
    // would show up as a repaint.
    for (int frame = 0; frame < 3; ++frame) {
        clock.advance(1000);
        EXPECT_TRUE(renderer.displayIfNeeded().empty()) << "second " << frame << " after the hint was seen";
    }
}

TEST_F(HintTest, NoModelHidesTheButtonAndAReconfiguredButtonShowsTheNewTexts)
{
    // Having no model is a valid state: the button hides and does not pulse until it is
    // configured.
    auto button = placed(nullptr);
    EXPECT_TRUE(button->isHidden());
    EXPECT_FALSE(pulsing(*button));

    button->configure(hint(FTUELocation::rosterMute, FTUEPersistence::hideOnceShown, "First"));
    button->showPopover();
    EXPECT_EQ(button->ftueDialogViewController()->titleLabel()->stringValue(), "First");
    button->popover()->close();
    // By now the button has shown a dialog with the first texts, so this checks that a new model
    // replaces them and the old content is not reused.
    button->configure(hint(FTUELocation::rosterMute, FTUEPersistence::hideOnceShown, "Second"));
    button->showPopover();
    EXPECT_EQ(button->ftueDialogViewController()->titleLabel()->stringValue(), "Second");

    button->configure(nullptr);
    EXPECT_TRUE(button->isHidden());
}

TEST_F(HintTest, GotItOfAGoneButtonModelDoesNothing)
{
    auto model = hint();
    app::FTUEDialogViewModel content(model);
    // Drops the only other owner. The dialog's model must not keep the button's model alive, and
    // its click has to cope with finding it gone.
    model.reset();
    content.gotItClicked();
    EXPECT_FALSE(shown(FTUELocation::muteAll));
}

TEST_F(HintTest, AStandalonePopoversGotItMarksTheLocationAndLeavesClosingToItsScreen)
{
    // This model marks the location through the manager itself, as there is no hint button behind
    // the popover.
    auto model = std::make_shared<app::StandaloneFTUEDialogViewModel>(
        manager, FTUELocation::dashboardMute, "Get ready for your meetings!",
        "You can control your video and audio before you join a meeting to make sure you are good to go");
    auto anchor = add(std::make_shared<kit::View>(), Rect(100, 100, 60, 30));
    auto popover = app::createStandaloneFTUEPopover(model);
    EXPECT_EQ(popover->behavior(), kit::PopoverBehavior::semitransient);
    popover->show(Rect::zero(), *anchor, kit::RectEdge::minY);
    auto content = std::dynamic_pointer_cast<app::FTUEDialogViewController>(popover->contentViewController());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->view()->frame().width(), app::FTUEDialogViewController::kWidth);
    EXPECT_GT(content->view()->frame().height(), 60) << "the texts and the button fit";

    // At scale 2 each point covers two by two pixels, which is why the loops below step by two:
    // they sample once per point. More than 100 hits then mean over 100 square points of green.
    render::WindowRenderer renderer(popover->window(), 2);
    renderer.display();
    const auto path = writePng(renderer, "ftue-popover.png");
    EXPECT_TRUE(std::filesystem::exists(path));
    const auto& bitmap = renderer.bitmap();
    int greenPixels = 0;
    for (int y = 0; y < bitmap->pixelsHigh(); y += 2)
        for (int x = 0; x < bitmap->pixelsWide(); x += 2)
            greenPixels += near(bitmap->colorAt(x, y), app::Colors::green()) ? 1 : 0;
    EXPECT_GT(greenPixels, 100) << "the green GOT IT! button is drawn";

    content->gotItButton()->performClick();
    // Read before the clock moves: the mark is set within the click and does not wait for a close.
    EXPECT_TRUE(shown(FTUELocation::dashboardMute));
    clock.advance(1000);
    // The popover is still up a second later. Whoever shows a standalone popover must also close
    // it.
    EXPECT_TRUE(popover->isShown());
    popover->close();

    // Takes the mark back so that the next call can be seen to set it again; without this the last
    // check would pass on the earlier click.
    manager->setFTUEShown(false, FTUELocation::dashboardMute);
    model->dialogDismissed();
    EXPECT_TRUE(shown(FTUELocation::dashboardMute));
}

TEST_F(HintTest, TheDecorativeButtonAlwaysPulsesAndOpensNothing)
{
    auto button = add(app::UnclickableFTUEButton::create(), Rect(40, 40, 14, 14));
    button->configure(hint());
    // The given model is not kept. Unlike the clickable button, which hides without a model, this
    // one stays visible and pulses.
    EXPECT_EQ(button->model(), nullptr);
    EXPECT_FALSE(button->isHidden());
    EXPECT_TRUE(pulsing(*button));
    click({47, 47});
    // The same spot opens a popover on the clickable button.
    EXPECT_EQ(button->popover(), nullptr);
}
