/*
 * Tests the dialogs of a first start: the audio choice, the welcome with its confetti, the loading
 * spinner and the system's access requests. Property-backed fakes feed the real view models and
 * the presenter, which follow each change of a flag. The presenter puts up a dialog only while its
 * flag holds and its screen is active; acting on a dialog sets a flag or saves a choice, and the
 * dialog goes when the chain's flag falls. Timing comes from the test clock, so bursts, delays and
 * pending work move only when a test advances it.
 */
#include "app/preferences/AudioSelectionPreferenceDialog.h"
#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/LoadingSpinnerDialog.h"
#include "app/preferences/OutOfMeetingDialogPresenter.h"
#include "app/preferences/WelcomeDialog.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/ui/controls/AudioOptionTiles.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/AnimationTicker.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "tests/app/support/BrandingFakes.h"
#include "tests/app/support/DialogChainFakes.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using app::AudioSelectionPreference;
using app::FTUELocation;

namespace {

// Wraps a start value in a property that the test can set and the code under test can observe.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Keeps the hint flags in memory, and creates the flag of a location when it is first asked for.
class Hints final : public app::FTUEManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> ftueShownProperty(FTUELocation location) const override
    {
        // The lookup inserts an empty pointer for a new location, which is then filled with false.
        // Later calls return the same property, so an observer and a later setFTUEShown work on
        // one object.
        auto& slot = flags[location];
        if (!slot)
            slot = stored(false);
        return slot;
    }
    void setFTUEShown(bool shown, FTUELocation location) override
    {
        // Called for its side effect: it makes sure that the slot exists before the next line
        // dereferences it.
        ftueShownProperty(location);
        flags[location]->setValue(shown);
        ++writes;
    }
    // Mutable because the const getter fills it on demand.
    mutable std::map<FTUELocation, std::shared_ptr<talvo::StoredProperty<bool>>> flags;
    int writes = 0;
};

// A preference store without a backend. Tests set the value and the loading flag themselves, and a
// save takes effect at once.
class Preference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<AudioSelectionPreference>> audioSelectionPreference() const override
    {
        return value;
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return loadingValue; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return announcements; }
    void saveAudioSelectionPreference(AudioSelectionPreference preference) override
    {
        // Recorded before it is published, so an observer of the value already finds the entry in
        // saved.
        saved.push_back(preference);
        value->setValue(preference);
    }
    std::shared_ptr<talvo::StoredProperty<AudioSelectionPreference>> value =
        stored(AudioSelectionPreference::unasked);
    std::shared_ptr<talvo::StoredProperty<bool>> loadingValue = stored(false);
    app::AudioSelectionPreferenceManagerEvents announcements;
    // Holds the saves in order, so a test can tell a single save from a repeated one.
    std::vector<AudioSelectionPreference> saved;
};

TEST(AudioPromptTest, ThePromptIsDueOnlyForAnUnaskedPreferenceThatNoLongerLoads)
{
    // The two inputs come first, then the two expected answers.
    struct Case {
        AudioSelectionPreference preference;
        bool loading;
        bool deciding;
        bool prompt;
    };
    // Both answers need an unasked preference: while it loads the manager is still deciding, and
    // once loaded the prompt is due. An explicit ask is a made choice, so it raises no prompt in
    // either state.
    const std::vector<Case> cases{
        {AudioSelectionPreference::unasked, true, true, false},
        {AudioSelectionPreference::unasked, false, false, true},
        {AudioSelectionPreference::computer, true, false, false},
        {AudioSelectionPreference::phone, false, false, false},
        {AudioSelectionPreference::ask, true, false, false},
        {AudioSelectionPreference::ask, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(app::rawValue(c.preference)) + (c.loading ? " loading" : ""));
        auto preference = std::make_shared<Preference>();
        // Built before the inputs are set, so each row also proves that the manager follows
        // changes and does not just read the start values.
        app::AudioSelectionPreferenceUIManager manager(preference);
        preference->loadingValue->setValue(c.loading);
        preference->value->setValue(c.preference);
        EXPECT_EQ(manager.decidingWhetherToShowPreferenceDialog()->value(), c.deciding);
        EXPECT_EQ(manager.showPreferenceDialog()->value(), c.prompt);
    }
}

TEST(AudioPromptTest, LoadingThatEndsInTheOwnersChoiceRaisesNeitherPromptNorNotice)
{
    auto preference = std::make_shared<Preference>();
    // Set before the manager exists. Otherwise the manager would start with an unasked preference
    // that is not loading, and the prompt would be due at once.
    preference->loadingValue->setValue(true);
    app::AudioSelectionPreferenceUIManager manager(preference);
    preference->value->setValue(AudioSelectionPreference::phone);
    // The announced change goes from unasked to phone while loading still runs. No earlier choice
    // of the user is replaced, so no notice is expected.
    preference->announcements.appliedEnterprisePreference.trigger(
        {AudioSelectionPreference::unasked, AudioSelectionPreference::phone});
    // Loading ends last, when the value is already phone. In the reverse order the preference
    // would for a moment be unasked and loaded, which is the state that raises the prompt.
    preference->loadingValue->setValue(false);
    EXPECT_FALSE(manager.showPreferenceDialog()->value());
    EXPECT_FALSE(manager.showEnterprisePreferenceAppliedDialog()->value());
}

TEST(AudioPromptTest, TheDialogSavesTheLastOptionChosenAndNothingWithoutOne)
{
    // Declared first and therefore destroyed last, so the clock outlasts the window and the
    // controllers made below.
    foundation::TestClock clock;
    // The application object is shared by the tests in the process, so each start clears what an
    // earlier one left.
    kit::Application::shared().resetForTesting();
    auto preference = std::make_shared<Preference>();
    auto manager = std::make_shared<app::AudioSelectionPreferenceUIManager>(preference);
    auto model = std::make_shared<app::AudioSelectionPreferenceDialogViewModel>(manager);
    auto controller = std::make_shared<app::AudioSelectionPreferenceDialogViewController>(model);
    auto window = kit::Window::make(kit::Rect(0, 0, 620, 480));
    window->setContentView(controller->view());
    window->orderFront();
    clock.runUntilIdle();
    EXPECT_EQ(controller->saveButton()->text->value(), "SAVE & CONTINUE");
    EXPECT_FALSE(controller->saveButton()->isEnabled()) << "nothing chosen yet";
    // Goes past the disabled button straight to the model, which has to refuse an empty choice by
    // itself.
    model->saveAndContinue();
    EXPECT_TRUE(preference->saved.empty());
    apptest::checkScreen(window, "audio-prompt-empty");

    // The choices are the audio dialogs' tiles with their radio buttons, known by the option's title to
    // assistive technologies, and neither is selected yet.
    const auto& computer = *controller->computerRadioButton();
    const auto& phone = *controller->phoneRadioButton();
    for (const auto& [radio, title] :
         {std::pair{&computer, "Use computer audio"}, {&phone, "Use phone audio"}}) {
        EXPECT_EQ(radio->accessibilityRole(), kit::AccessibilityRole::radioButton) << title;
        // The cast makes the lookup of accessibilityLabel start in kit::View instead of the radio
        // button's own class.
        EXPECT_EQ(static_cast<const kit::View&>(*radio).accessibilityLabel(), title);
        EXPECT_FALSE(radio->inSecondaryState->value()) << title;
        // The states are a bit mask, and only the checked bit matters here.
        EXPECT_FALSE(radio->accessibilityStates() & kit::accessibilityChecked) << title;
        EXPECT_GT(radio->frame().width(), 0) << title << " is drawn";
    }
    EXPECT_FALSE(controller->computerOption()->optionButton()->superview()) << "only the radio buttons click";

    // Phone is chosen first and computer after it, so the save below can show that the last choice
    // counts and the first left nothing behind.
    controller->phoneRadioButton()->performClick();
    EXPECT_TRUE(phone.inSecondaryState->value());
    controller->computerRadioButton()->performClick();
    EXPECT_TRUE(model->computerOptionSelected()->value());
    EXPECT_FALSE(model->phoneOptionSelected()->value());
    EXPECT_TRUE(computer.inSecondaryState->value());
    EXPECT_TRUE(computer.accessibilityStates() & kit::accessibilityChecked);
    EXPECT_FALSE(phone.inSecondaryState->value()) << "one choice at a time";
    EXPECT_EQ(controller->computerOption()->frame().width(), 200);
    EXPECT_TRUE(controller->saveButton()->isEnabled());
    apptest::checkScreen(window, "audio-prompt");
    controller->saveButton()->performClick();
    // A single entry: choosing an option saves nothing, only the button does.
    EXPECT_EQ(preference->saved, std::vector<AudioSelectionPreference>{AudioSelectionPreference::computer});
    // The fake publishes the saved value at once. The preference is no longer unasked, so the
    // prompt's condition fails.
    EXPECT_FALSE(manager->showPreferenceDialog()->value()) << "saving ends the prompt";
}

// Picks the emitter layers out of the view's sublayers in order, so the oldest burst comes first.
// The result shares ownership, so a burst can still be compared after the view has removed it.
std::vector<std::shared_ptr<kit::EmitterLayer>> emitters(const app::ConfettiView& view)
{
    std::vector<std::shared_ptr<kit::EmitterLayer>> found;
    for (const auto& layer : view.layer()->sublayers())
        if (auto emitter = std::dynamic_pointer_cast<kit::EmitterLayer>(layer))
            found.push_back(emitter);
    return found;
}

TEST(ConfettiTest, EachBurstFollowsTheBirthRateScheduleAndRemovesItself)
{
    foundation::TestClock clock;
    auto view = std::make_shared<app::ConfettiView>(kit::Rect(0, 0, 400, 300));
    view->startConfetti();
    auto first = emitters(*view);
    ASSERT_EQ(first.size(), 1u);
    const auto& burst = first.front();
    // Centred across the 400 wide view and 20 beyond its height of 300: x is 400 / 2 and y is 300
    // + 20.
    EXPECT_EQ(burst->emitterPosition(), kit::Point(200, 320));
    EXPECT_EQ(burst->emitterCells().size(), 5u);
    // The cells keep their own rate of 25. The schedule changes only the layer's rate, which acts
    // as a multiplier on it: 5 at 300 ms makes 125.
    EXPECT_DOUBLE_EQ(burst->emitterCells().front()->birthRate, 25);
    EXPECT_DOUBLE_EQ(burst->birthRate(), 1);

    // The times count from the start of the first burst, not from the step before.
    struct Step {
        int at;
        double multiplier;
    };
    int now = 0;
    // Each change is bracketed where it matters: 299 ms still has the old rate and 300 ms the new
    // one, and likewise 999 with 1000 and 1899 with 1900. At 2300 ms new pieces stop, though the
    // layer stays.
    for (Step step : {Step{299, 1}, {300, 5}, {999, 5}, {1000, 15}, {1899, 15}, {1900, 3}, {2300, 0}}) {
        // The clock takes a difference. The step from 300 to 999, for example, advances it by 699.
        clock.advance(step.at - now);
        now = step.at;
        EXPECT_DOUBLE_EQ(burst->birthRate(), step.multiplier) << "at " << step.at << " ms";
        if (step.at == 1000) {
            // Started at 1000 ms, so this burst runs out 1000 ms after the first. The remaining
            // steps also show that it does not disturb the first one's schedule.
            view->startConfetti();
            EXPECT_EQ(emitters(*view).size(), 2u) << "a second burst runs beside the first";
        }
    }
    // The loop ended at 2300 ms, so this advances by 2499 to one millisecond before the removal.
    // The pieces already in the air get that time to fall.
    clock.advance(4799 - now);
    EXPECT_EQ(emitters(*view).size(), 2u);
    clock.advance(1);
    ASSERT_EQ(emitters(*view).size(), 1u) << "the first burst goes after 4.8 s";
    // The layer left is the younger one, so each burst removes itself and not just the first in
    // the list.
    EXPECT_NE(emitters(*view).front(), burst);
    // Reaches 5800 ms, which is 1000 + 4800, the end of the second burst.
    clock.advance(1000);
    EXPECT_TRUE(emitters(*view).empty());
}

// A screen that offers the first-run dialogs, over a chain whose flags the test sets.
class Chain final : public apptest::QuietDialogChain {
public:
    // Only the flags used by the first-run dialogs are replaced; what is not overridden keeps the
    // answer of QuietDialogChain.
    std::shared_ptr<const talvo::Property<bool>> showWelcomeDialog() const override { return welcome; }
    std::shared_ptr<const talvo::Property<bool>> showLoadingSpinnerDialog() const override { return spinner; }
    std::shared_ptr<const talvo::Property<bool>> showAudioSelectionPreferenceDialog() const override
    {
        return prompt;
    }
    std::shared_ptr<const talvo::Property<bool>> showMicPermissionsFTUE() const override { return mic; }
    std::shared_ptr<const talvo::Property<bool>> showCameraPermissionsFTUE() const override { return camera; }
    // The flags start false and are not linked to one another or to the dialogs. A test has to
    // lower a flag itself where the chain would move on.
    std::shared_ptr<talvo::StoredProperty<bool>> welcome = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> spinner = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> prompt = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> mic = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> camera = stored(false);
};

// Supplies the services that the presenter resolves from the container, and a host view in a
// window that is in front. Tests create the presenter themselves, so it is destroyed before these
// members.
class FirstRunPresenterTest : public ::testing::Test {
protected:
    FirstRunPresenterTest()
    {
        kit::Application::shared().resetForTesting();
        // The factories capture copies of the shared pointers, not the fixture. The presenter
        // therefore gets the very objects that the tests change.
        container->registerService<app::OutOfMeetingDialogUIManagerProtocol>(
            [chain = chain](basecore::Resolver&) { return chain; });
        container->registerService<clientcore::PermissionManagerProtocol>(
            [permissions = permissions](basecore::Resolver&) { return permissions; });
        container->registerService<app::FTUEManagerProtocol>(
            [hints = hints](basecore::Resolver&) { return hints; });
        container->registerService<app::AudioSelectionPreferenceUIManagerProtocol>(
            [prompt = promptManager](basecore::Resolver&) { return prompt; });
        container->registerService<app::CustomBrandingManagerProtocol>(
            [branding = branding](basecore::Resolver&) { return branding; });
        // The host needs its view before the window can take it as content.
        host->setView(std::make_shared<kit::View>(kit::Rect(0, 0, 960, 600)));
        window->setContentView(host->view());
        window->orderFront();
    }

    // First among the members, so it exists before the others are built and is destroyed after
    // them.
    foundation::TestClock clock;
    std::shared_ptr<Chain> chain = std::make_shared<Chain>();
    // The real manager and not a fake, so the permission test sees actual changes of status.
    std::shared_ptr<clientcore::PermissionManager> permissions = clientcore::PermissionManager::create();
    std::shared_ptr<Hints> hints = std::make_shared<Hints>();
    std::shared_ptr<Preference> preference = std::make_shared<Preference>();
    // Takes the preference above in its initialiser, so it must stay declared after it.
    std::shared_ptr<app::AudioSelectionPreferenceUIManager> promptManager =
        std::make_shared<app::AudioSelectionPreferenceUIManager>(preference);
    std::shared_ptr<apptest::FakeCustomBrandingManager> branding =
        std::make_shared<apptest::FakeCustomBrandingManager>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<kit::ViewController> host = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::Window> window = kit::Window::make(kit::Rect(0, 0, 960, 600));
};

TEST_F(FirstRunPresenterTest, EachDialogShowsWhileItsFlagHoldsAndOnlyWhileTheScreenIsOnDisplay)
{
    app::OutOfMeetingDialogPresenter presenter(host, container);
    // Raised while the screen is inactive. The presenter must remember it and show the dialog on
    // activation, without another change of the flag.
    chain->welcome->setValue(true);
    EXPECT_FALSE(presenter.welcomeDialog()) << "not on display yet";
    presenter.setActive(true);
    ASSERT_TRUE(presenter.welcomeDialog());
    // A fixed moment in the middle of the burst, when the schedule is at its highest rate, so the
    // picture has confetti in it and can be compared between runs.
    clock.advance(1200);
    window->contentView()->layoutSubtreeIfNeeded();
    apptest::checkScreen(window, "welcome-dialog-confetti");

    // The presenter hands out a wrapping controller; the dialog itself is its first child.
    auto welcome = std::dynamic_pointer_cast<app::WelcomeDialogViewController>(
        presenter.welcomeDialog()->children().front());
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->gotItButton()->text->value(), "GOT IT!");
    // This reaches only the hints fake, which is not connected to the chain. The dialog therefore
    // stays until the test lowers the welcome flag below.
    welcome->underlayClicked();
    EXPECT_TRUE(hints->flags[FTUELocation::upgradeWelcome]->value()) << "a click beside it marks it seen";
    EXPECT_TRUE(presenter.welcomeDialog()) << "the dialog does not dismiss itself";
    chain->welcome->setValue(false);
    EXPECT_FALSE(presenter.welcomeDialog());

    chain->spinner->setValue(true);
    ASSERT_TRUE(presenter.loadingSpinnerDialog());
    auto spinner = std::dynamic_pointer_cast<app::LoadingSpinnerDialogViewController>(
        presenter.loadingSpinnerDialog()->children().front());
    ASSERT_TRUE(spinner);
    // The spinner belongs to a wait that a click cannot end; its start is still pending 400 ms
    // later.
    spinner->underlayClicked();
    clock.advance(400);
    EXPECT_TRUE(spinner->spinner()->hasPendingStart());
    chain->spinner->setValue(false);
    EXPECT_FALSE(presenter.loadingSpinnerDialog());
    // This makes 900 ms since the dialog appeared, well past the half second. Had the removal not
    // cancelled the pending start, the spinner would be running by now.
    clock.advance(500);
    EXPECT_FALSE(spinner->spinner()->isAnimating()) << "gone within half a second: no stroke ever showed";

    chain->prompt->setValue(true);
    ASSERT_TRUE(presenter.audioSelectionPreferenceDialog());
    presenter.setActive(false);
    EXPECT_FALSE(presenter.audioSelectionPreferenceDialog()) << "a screen out of sight shows nothing";
    // The prompt flag was true throughout, so activation alone must bring the dialog back.
    presenter.setActive(true);
    EXPECT_TRUE(presenter.audioSelectionPreferenceDialog());
}

TEST_F(FirstRunPresenterTest, NothingOfTheWelcomeAnimatesOnceItsBurstIsOverAndTheDialogIsGone)
{
    app::OutOfMeetingDialogPresenter presenter(host, container);
    chain->welcome->setValue(true);
    presenter.setActive(true);
    ASSERT_TRUE(presenter.welcomeDialog());
    clock.advance(100);
    // Looks the confetti up anew on each call, because each showing of the welcome builds its own
    // dialog. It may be called only while that dialog is up, since it dereferences it.
    const auto confettiOf = [&] {
        for (const auto& view : presenter.welcomeDialog()->view()->subviews())
            if (auto confetti = std::dynamic_pointer_cast<app::ConfettiView>(view))
                return confetti;
        return std::shared_ptr<app::ConfettiView>();
    };
    auto confetti = confettiOf();
    ASSERT_TRUE(confetti);
    ASSERT_EQ(emitters(*confetti).size(), 1u);
    // With the 100 ms above this is 4900 ms after the dialog came up, past the 4800 ms that a
    // burst lasts.
    clock.advance(4800);
    EXPECT_TRUE(emitters(*confetti).empty()) << "the burst is over";
    // The ticker is shared by the running animations. It must still tick here, or the check after
    // the dialog's removal would prove nothing.
    EXPECT_TRUE(kit::AnimationTicker::shared().isTicking())
        << "the welcome image bobs while the dialog shows";

    chain->welcome->setValue(false);
    // Allows the ticker another tick in which to find that nothing is left to animate and stop.
    clock.advance(100);
    EXPECT_FALSE(kit::AnimationTicker::shared().isTicking()) << "nothing animates once the dialog is gone";

    // Gone in the middle of a burst, its confetti stops at once.
    chain->welcome->setValue(true);
    clock.advance(500);
    // The local pointer keeps the view alive after its dialog is gone, so its layers can still be
    // inspected below.
    confetti = confettiOf();
    ASSERT_TRUE(confetti);
    ASSERT_EQ(emitters(*confetti).size(), 1u);
    chain->welcome->setValue(false);
    // Checked before the clock moves, so the burst must end with the dialog and not by its own
    // timer, which would have run for about another 4.3 seconds.
    EXPECT_TRUE(emitters(*confetti).empty());
    clock.advance(100);
    EXPECT_FALSE(kit::AnimationTicker::shared().isTicking());
}

TEST_F(FirstRunPresenterTest, TheAccessRequestsComeWhenTheChainsPermissionStepsDoOnAScreenOnDisplay)
{
    using clientcore::PermissionsDevice;
    using clientcore::PermissionsGrantStatus;
    app::OutOfMeetingDialogPresenter presenter(host, container);
    chain->mic->setValue(true);
    // Lets work that may be waiting run first, so notDetermined means that nobody asked and not
    // that an answer is still on its way.
    clock.runUntilIdle();
    EXPECT_EQ(permissions->microphoneStatus()->value(), PermissionsGrantStatus::notDetermined)
        << "not asked while the screen is out of sight";
    presenter.setActive(true);
    clock.runUntilIdle();
    // The request completes by itself in this setup, with no answer supplied by the test.
    EXPECT_EQ(permissions->microphoneStatus()->value(), PermissionsGrantStatus::granted);
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::notDetermined) << "one at a time";
    // The test moves the chain on by hand from the microphone to the camera. The screen stays
    // active, so this time the change of the flag alone must set off the request.
    chain->mic->setValue(false);
    chain->camera->setValue(true);
    clock.runUntilIdle();
    EXPECT_EQ(permissions->cameraStatus()->value(), PermissionsGrantStatus::granted);
}

} // namespace
