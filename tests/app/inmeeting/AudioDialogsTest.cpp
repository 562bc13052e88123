// The in-meeting audio question and its follow-up: each answer reaches the join flow, a remembered
// answer is written only from a ticked box, and the option pictures' wave pulses on the clock.

#include "tests/app/support/InMeetingFixture.h"

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "app/inmeeting/InMeeting_Stage/ContinueWithNoAudioDialog.h"
#include "app/inmeeting/InMeeting_Stage/InMeetingAudioSelectionDialog.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/ui/controls/AudioOptionTiles.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/WaveAnimation.h"
#include "app/ui/foundation/Colors.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

namespace inmeetingtest {
namespace {

// Saving only appends to a list; the preference property itself stays at unasked. Answers given
// one after another in a test therefore all start from the same remembered state.
class RecordingPreference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    // Open to the tests, which clear it between cases and compare it whole, so an extra or
    // repeated save fails as well as a missing one.
    std::vector<app::AudioSelectionPreference> saved;
    std::shared_ptr<const talvo::Property<app::AudioSelectionPreference>>
    audioSelectionPreference() const override
    {
        return _preference;
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return _events; }
    void saveAudioSelectionPreference(app::AudioSelectionPreference preference) override
    {
        saved.push_back(preference);
    }

private:
    std::shared_ptr<talvo::StoredProperty<app::AudioSelectionPreference>> _preference =
        stored(app::AudioSelectionPreference::unasked);
    std::shared_ptr<talvo::StoredProperty<bool>> _loading = stored(false);
    app::AudioSelectionPreferenceManagerEvents _events;
};

// Adds the recording preference service to what InMeetingFixture puts in the container, so a test
// can see what an answer would make the app remember.
class AudioDialogsTest : public InMeetingFixture {
protected:
    AudioDialogsTest()
    {
        app::registerInMeetingInterfaceFiles();
        // The hook already in place is kept and called first. Replacing it outright would lose the
        // services it registers. The constructor does this so that the new hook is set before a
        // test calls join().
        auto configure = delegate->onConfigure;
        delegate->onConfigure = [this, configure](const std::shared_ptr<basecore::Container>& container) {
            configure(container);
            // The factory captures its own copy of the shared pointer, so the container and the
            // test use the same recorder. The member is declared further down but is already
            // initialised when the constructor body runs.
            container->registerService<app::AudioSelectionPreferenceManagerProtocol>(
                [preference = preference](basecore::Resolver&) { return preference; });
        };
    }

    // Gives null when there is no dialog host, when the host is empty, or when its first child is
    // of another type. Callers assert on the result before using it, which makes a wrong dialog
    // fail in the same way as a missing one.
    template <typename Content> std::shared_ptr<Content> shownDialog(app::InMeetingRootViewController& root)
    {
        auto host = root.dialogViewController();
        if (!host || host->children().empty())
            return nullptr;
        return std::dynamic_pointer_cast<Content>(host->children().front());
    }

    std::shared_ptr<RecordingPreference> preference = std::make_shared<RecordingPreference>();
};

TEST_F(AudioDialogsTest, TheAudioQuestionShowsInTheSlotAndKeepsTheCallControlsShown)
{
    ASSERT_TRUE(join());
    auto root = showRoot();
    // Setting the state is all it takes: the root follows the join flow and puts the matching
    // dialog in its slot.
    managers->joinFlowState->setValue(app::JoinFlowUIState::audioSelection);
    auto dialog = shownDialog<app::InMeetingAudioSelectionViewController>(*root);
    ASSERT_TRUE(dialog);
    auto card = std::dynamic_pointer_cast<app::HorizontalDialogSelectionView>(dialog->view());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->dialogTitle()->stringValue(), "Select your audio option");
    ASSERT_EQ(card->selections().size(), 2u);
    EXPECT_EQ(card->selections()[0]->titleLabel()->stringValue(), "Use computer audio");
    EXPECT_TRUE(primaryControls->forcedShown());

    // A click on the computer tile is the computer answer.
    card->selections()[0]->optionButton()->performClick();
    // Comparing the whole list also proves that one click is reported once.
    EXPECT_EQ(managers->joinFlowCalls, std::vector<std::string>{"computerAudioSelected"});
    // The box was not ticked, so the answer is passed on without being remembered.
    EXPECT_TRUE(preference->saved.empty());

    // The test moves the join flow on by itself. The slot must now hold the follow-up's type, or
    // shownDialog returns null.
    managers->joinFlowState->setValue(app::JoinFlowUIState::continueWithNoAudio);
    auto question = shownDialog<app::ContinueWithNoAudioDialogViewController>(*root);
    ASSERT_TRUE(question);
    // The outlets are reached through lock(), so the dialog has to stay alive while they are used;
    // root and question see to that.
    EXPECT_EQ(question->actualMessageText.lock()->stringValue(),
              "Are you sure you want to continue without Audio?");
    // The gray button goes back and the blue one confirms. The call list is not cleared in
    // between, so the final comparison checks both the order and which button makes which call.
    question->graySubmitButton.lock()->performClick();
    question->blueSubmitButton.lock()->performClick();
    EXPECT_EQ(managers->joinFlowCalls,
              (std::vector<std::string>{"computerAudioSelected", "goBackFromContinueWithNoAudio",
                                        "confirmWithNoAudioClicked"}));
}

TEST_F(AudioDialogsTest, EachAnswerReachesTheJoinFlowAndOnlyATickedBoxRemembersIt)
{
    ASSERT_TRUE(join());
    using P = app::AudioSelectionPreference;
    struct Case {
        // Clicks on the box before the answer: 0 leaves it unticked, 1 ticks it and 2 unticks it
        // again.
        int ticks;
        // A pointer to a member function, so each row can name the handler that the loop then
        // calls on that row's own model.
        void (app::InMeetingAudioSelectionViewModel::*answer)();
        const char* call;
        std::vector<P> saved;
    };
    // Only the computer and phone answers are ever remembered. The last two rows tick the box and
    // still expect no save, and the phone row with two ticks shows that an unticked box counts as
    // never ticked.
    const Case cases[] = {
        {0, &app::InMeetingAudioSelectionViewModel::computerAudioClicked, "computerAudioSelected", {}},
        {1,
         &app::InMeetingAudioSelectionViewModel::computerAudioClicked,
         "computerAudioSelected",
         {P::computer}},
        {1, &app::InMeetingAudioSelectionViewModel::phoneAudioClicked, "phoneAudioSelected", {P::phone}},
        {2, &app::InMeetingAudioSelectionViewModel::phoneAudioClicked, "phoneAudioSelected", {}},
        {1, &app::InMeetingAudioSelectionViewModel::alreadyOnPhoneClicked, "alreadyOnThePhoneSelected", {}},
        {1,
         &app::InMeetingAudioSelectionViewModel::dialogCloseButtonClicked,
         "closeAudioSelectionDialog",
         {}},
    };
    for (const auto& c : cases) {
        // Both recorders are shared by the rows; without clearing them the second row would find
        // two calls instead of one.
        managers->joinFlowCalls.clear();
        preference->saved.clear();
        // A new model for each row starts with its box unticked, so the tick count has the same
        // meaning every time.
        app::InMeetingAudioSelectionViewModel model(*container);
        for (int i = 0; i < c.ticks; ++i)
            model.checkBoxClicked();
        (model.*c.answer)();
        EXPECT_EQ(managers->joinFlowCalls, std::vector<std::string>{c.call})
            << c.call << " ticks " << c.ticks;
        EXPECT_EQ(preference->saved, c.saved) << c.call << " ticks " << c.ticks;
    }
}

TEST_F(AudioDialogsTest, TheWaveRunsOnePulseAtATimeAndStopsAfterTheCurrentOne)
{
    auto wave = app::WaveAnimation::create({{0, 0}, {100, 100}});
    // Four discs inset by whole steps of the cutout, faintest outside.
    ASSERT_EQ(wave->subviews().size(), 4u);
    // The frames read below are set by layout, so it has to run first.
    wave->layoutSubtreeIfNeeded();
    // Each disc sits 12 further in than the one around it: disc 1 starts at 1 * 12 = 12 and disc 3
    // at 3 * 12 = 36.
    EXPECT_DOUBLE_EQ(wave->subviews()[1]->frame().origin.x, 12);
    EXPECT_DOUBLE_EQ(wave->subviews()[3]->frame().origin.x, 36);
    EXPECT_DOUBLE_EQ(wave->subviews()[1]->layer()->cornerRadius(), 37.5);

    wave->animate(false); // idle: nothing to stop
    EXPECT_FALSE(wave->animationIsCurrentlyRunning());
    // Started twice, since callers may repeat the request while a pulse is under way; the second
    // call must not disturb the first.
    wave->animate(true);
    wave->animate(true);
    EXPECT_TRUE(wave->animationIsCurrentlyRunning());
    EXPECT_TRUE(wave->layer()->animation("fadeOut"));
    clock.advance(3000); // past one pulse: the next has started
    EXPECT_TRUE(wave->animationIsCurrentlyRunning());
    EXPECT_TRUE(wave->layer()->animation("scale"));
    // Stopping does not cut the animation off. It only keeps another pulse from following, so the
    // wave still counts as running right after the call.
    wave->animate(false);
    EXPECT_TRUE(wave->animationIsCurrentlyRunning()) << "the current pulse finishes";
    // Enough time for the rest of the pulse. Had the stop been ignored, a further pulse would be
    // running by now, as it was after the first 3000.
    clock.advance(3000);
    EXPECT_FALSE(wave->animationIsCurrentlyRunning());
    EXPECT_FALSE(wave->layer()->hasAnimations());
    // The layer ends fully transparent, so a stopped wave leaves no disc standing on the picture.
    EXPECT_DOUBLE_EQ(wave->layer()->opacity(), 0);
}

// A tile takes its clicks either on the whole tile or, when it offers one, only on its radio button,
// which the dialog selects.
TEST_F(AudioDialogsTest, ATileIsClickedWholeOrThroughItsRadioButton)
{
    for (bool radio : {false, true}) {
        auto tile = app::HorizontalDialogSelectionOptionView::create();
        // The last two arguments are always opposite here: the first round makes the whole tile
        // clickable, the second offers the radio button instead.
        tile->configureValues("Use computer audio", "Talk and listen through your computer",
                              app::OptionImageIndicatorType::computerOnly, false, !radio, radio);
        int options = 0, radios = 0;
        // Declared after the counters and so destroyed before them, which means no subscription
        // outlives the integers it writes to.
        talvo::Lifetime lifetime;
        tile->events().optionClicked.subscribe(lifetime, [&] { ++options; });
        tile->events().radioButtonClicked.subscribe(lifetime, [&] { ++radios; });
        tile->layoutSubtreeIfNeeded();
        const auto& button = *tile->radioButton();
        // In radio mode the large button is taken out of the view tree altogether, so it cannot
        // catch clicks meant for the radio button. In whole-tile mode the radio button stays but
        // shrinks to height 0.
        EXPECT_EQ(tile->optionButton()->superview() != nullptr, !radio) << radio;
        EXPECT_EQ(button.frame().height(), radio ? 20 : 0) << radio;
        (radio ? static_cast<app::SimpleButton&>(*tile->radioButton()) : *tile->optionButton())
            .performClick();
        // One count is 1 and the other 0 in each round, so a click is never reported through both
        // events.
        EXPECT_EQ(options, radio ? 0 : 1) << radio;
        EXPECT_EQ(radios, radio ? 1 : 0) << radio;
    }
    // Selected, the radio button is filled green with its checkmark; it is never selected by the tile.
    auto tile = app::HorizontalDialogSelectionOptionView::create();
    tile->configureValues("Use phone audio", "", app::OptionImageIndicatorType::computerPhone, false, false,
                          true);
    // A reference into the tile, so the tile has to stay in scope for the rest of the test.
    auto& radio = *tile->radioButton();
    // The click only reports; the button does not select itself. Otherwise it could show as chosen
    // before the dialog had decided which option is.
    radio.performClick();
    EXPECT_FALSE(radio.inSecondaryState->value());
    // A missing colour is read as black, so it fails the comparison instead of passing for clear.
    EXPECT_EQ(radio.layer()->backgroundColor().value_or(kit::Color::black()), kit::Color::clear());
    EXPECT_EQ(radio.accessibilityRole(), kit::AccessibilityRole::radioButton);
    EXPECT_FALSE(radio.accessibilityStates() & kit::accessibilityChecked);
    // Plays the dialog's part by feeding the selected state in from outside; colour, icon and
    // accessibility state all follow from this one property.
    radio.inSecondaryState->connect(true);
    EXPECT_EQ(radio.layer()->backgroundColor(), app::Colors::green());
    EXPECT_EQ(radio.icon->value().normal, kit::Image::named("audio_options_checkmark"));
    EXPECT_EQ(radio.imagePosition(), kit::ImagePosition::imageOnly) << "the mark alone, in the middle";
    EXPECT_TRUE(radio.accessibilityStates() & kit::accessibilityChecked);
    // Drawn: a green disc with the white mark across its middle.
    tile->layoutSubtreeIfNeeded();
    // Drawn after the layout pass, which gives the button its size. The cast is needed because
    // shared_from_this() returns a pointer to a base type.
    auto picture = apptest::detail::drawnAlone(std::static_pointer_cast<kit::View>(radio.shared_from_this()));
    ASSERT_TRUE(picture);
    int white = 0;
    // Samples a single row of pixels, two away from the vertical middle, which is enough to meet
    // the mark if it is drawn at all.
    for (int x = 0; x < picture->pixelsWide(); ++x) {
        const auto c = picture->colorAt(x, picture->pixelsHigh() / 2 + 2);
        // All three channels must exceed 0.9, so the green of the disc is not counted, while
        // slightly softened white still is.
        white += c.redComponent() > 0.9 && c.greenComponent() > 0.9 && c.blueComponent() > 0.9 ? 1 : 0;
    }
    EXPECT_GT(white, 0) << "the checkmark shows";
}

} // namespace
} // namespace inmeetingtest
