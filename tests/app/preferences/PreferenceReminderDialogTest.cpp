// The preference reminder: what it shows of the saved settings, and what each way out does.

#include "app/preferences/PreferenceReminderDialog.h"

#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ImageView.h"
#include "tests/app/support/PreferenceReminderFakes.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

namespace {

using app::AudioSelectionPreference;
using app::FTUELocation;
using Model = app::PreferenceReminderDialogViewModel;

// Checks the reminder at two levels: the view model, built directly from saved values, and the
// dialog, presented over a host controller in a window. The fixture registers recording services
// in a container before a test builds the dialog, since the dialog is handed only that container.
// Tests then set properties on the services or act on the dialog's controls, and read the result
// from labels, images, recorded events, the hint's property or the current cursor. A dialog
// presented on the host is dismissed there at the end of its test.
TEST(PreferenceReminderDialogViewModel, ThePictureAndLinesFollowTheSavedSettings)
{
    // Computer audio has a picture for each of the four mute combinations. In the other rows the
    // picture follows the video flag alone: phone and ask, both with video muted, share
    // video-phone-audio-2, and only the audio line tells them apart.
    struct Case {
        AudioSelectionPreference connection;
        bool videoMuted;
        bool audioMuted;
        const char* image;
        const char* video;
        const char* audio;
    };
    for (const Case& c : std::vector<Case>{
             {AudioSelectionPreference::computer, false, false, "video-computer-audio-1", "Video: On",
              "Computer Audio: On"},
             {AudioSelectionPreference::computer, true, false, "video-computer-audio-2", "Video: Off",
              "Computer Audio: On"},
             {AudioSelectionPreference::computer, false, true, "video-computer-audio-3", "Video: On",
              "Computer Audio: Off"},
             {AudioSelectionPreference::computer, true, true, "video-computer-audio-4", "Video: Off",
              "Computer Audio: Off"},
             {AudioSelectionPreference::phone, false, true, "video-phone-audio-1", "Video: On",
              "Phone Audio"},
             {AudioSelectionPreference::phone, true, true, "video-phone-audio-2", "Video: Off",
              "Phone Audio"},
             {AudioSelectionPreference::ask, true, false, "video-phone-audio-2", "Video: Off",
              "Audio not set"},
             {AudioSelectionPreference::unasked, false, false, "video-phone-audio-1", "Video: On",
              "Audio not set"},
         }) {
        // Two rows can share a picture name, so the audio line is added to tell which one failed.
        SCOPED_TRACE(c.image + std::string(" ") + c.audio);
        // The video flag comes before the audio flag, and as both are bool a swap would still
        // compile. The second and third rows would catch it, since each would get the other's
        // picture.
        Model model({}, c.videoMuted, c.audioMuted, c.connection);
        EXPECT_EQ(model.preferenceImageName(), c.image);
        EXPECT_EQ(model.videoPreferenceString(), c.video);
        EXPECT_EQ(model.audioPreferenceString(), c.audio);
        EXPECT_TRUE(kit::Image::named(c.image)) << "the picture ships with the program";
    }
}

class PreferenceReminderDialogTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so it only connects them. The host's view
    // becomes the window's content so that a dialog presented on the host has a window around it.
    PreferenceReminderDialogTest()
    {
        kit::Application::shared().resetForTesting();
        services.registerIn(*container, analytics);
        host->setView(std::make_shared<kit::View>(kit::Rect(0, 0, 960, 600)));
        window->setContentView(host->view());
        window->orderFront();
    }
    ~PreferenceReminderDialogTest() override
    {
        // Released here by hand, because members are destroyed only after this body and the
        // fixture would otherwise still hold the window while the shared application is reset.
        window.reset();
        kit::Application::shared().resetForTesting();
    }
    bool marked() const { return services.hints->ftueShownProperty(FTUELocation::preferenceRemind)->value(); }

    foundation::TestClock clock;
    apptest::PreferenceReminderServices services;
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<kit::ViewController> host = std::make_shared<kit::ViewController>();
    std::shared_ptr<kit::Window> window = kit::Window::make(kit::Rect(0, 0, 960, 600));
};

TEST_F(PreferenceReminderDialogTest, ItShowsTheSettingsReadWhenItLoadsAndEveryWayOutMarksItsHint)
{
    // Set before the dialog is built, as it reads them on loading. The audio mute is left at the
    // fake's starting value, which has to be unmuted for the line expected below.
    services.mutes->video->setValue(true);
    services.audio->preference->setValue(AudioSelectionPreference::computer);
    auto reminder = std::make_shared<app::PreferenceReminderDialogViewController>(container);
    auto dialog = app::presentDialog(*host, reminder);
    window->contentView()->layoutSubtreeIfNeeded();
    EXPECT_EQ(reminder->videoAudioPreferenceImage->image()->name(), "video-computer-audio-2");
    EXPECT_EQ(reminder->videoPreferenceLabel->stringValue(), "Video: Off");
    EXPECT_EQ(reminder->computerAudioPreferenceLabel->stringValue(), "Computer Audio: On");
    EXPECT_EQ(reminder->gotItButton->text->value(), "GOT IT!");
    EXPECT_FALSE(reminder->preferencePromptTextView->scrollEnabled) << "the prompt never scrolls";
    apptest::checkScreen(window, "preference-reminder");

    services.mutes->video->setValue(false);
    services.audio->preference->setValue(AudioSelectionPreference::phone);
    EXPECT_EQ(reminder->videoPreferenceLabel->stringValue(), "Video: Off") << "read once, when it loaded";

    // The link opens the preferences and records the click; the dialog stays and its hint stays unmarked.
    const std::string prompt = reminder->preferencePromptTextView->string();
    // The search runs from the end, so the last occurrence is taken as the link. The position
    // doubles as the character index passed to the click below, hence the assertion that it was
    // found.
    const auto at = prompt.rfind("Preferences");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(reminder->preferencePromptTextView->linkAt(at),
              std::optional<std::string>(app::PreferenceReminderDialogViewController::kPreferencesLink));
    EXPECT_FALSE(reminder->preferencePromptTextView->linkAt(0)) << "only the link word is a link";
    EXPECT_TRUE(reminder->textViewClickedOnLink(
        *reminder->preferencePromptTextView,
        std::string(app::PreferenceReminderDialogViewController::kPreferencesLink), at));
    EXPECT_EQ(services.preferences->shown, 1);
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"preferenceReminderClicked"}));
    EXPECT_FALSE(marked());

    // Pointing at the cross lights it; leaving puts it back.
    reminder->mouseEntered(kit::Event::mouseEvent(kit::EventType::mouseEntered, {0, 0}, 0, window));
    EXPECT_EQ(reminder->exitButton->image()->name(), "close_hover");
    reminder->mouseExited(kit::Event::mouseEvent(kit::EventType::mouseExited, {0, 0}, 0, window));
    EXPECT_EQ(reminder->exitButton->image()->name(), "close");
    // Still one tracking area after the pointer has come and gone, so hovering has not added
    // another.
    EXPECT_EQ(reminder->exitButton->trackingAreas().size(), 1u);

    struct Way {
        const char* name;
        std::function<void(app::PreferenceReminderDialogViewController&)> close;
    };
    for (const Way& way : std::vector<Way>{
             {"the cross", [](auto& dialog) { dialog.exitButton->performClick(); }},
             {"Got it!", [](auto& dialog) { dialog.gotItButton->performClick(); }},
             {"a click beside it", [](auto& dialog) { dialog.underlayClicked(); }},
         }) {
        SCOPED_TRACE(way.name);
        // The same dialog serves all three rounds, so the hint is cleared each time; otherwise the
        // mark left by the cross would let the next two pass without doing anything.
        services.hints->setFTUEShown(false, FTUELocation::preferenceRemind);
        way.close(*reminder);
        EXPECT_TRUE(marked());
    }
    app::dismissDialog(*host, dialog);
}

// Over the word "Preferences" the pointer is a hand, as over a link; over the rest of the prompt it is
// the text's I-beam.
TEST_F(PreferenceReminderDialogTest, ThePreferencesLinkShowsTheHand)
{
    auto reminder = std::make_shared<app::PreferenceReminderDialogViewController>(container);
    auto dialog = app::presentDialog(*host, reminder);
    window->makeKeyAndOrderFront();
    window->contentView()->layoutSubtreeIfNeeded();
    clock.runUntilIdle();
    auto& prompt = *reminder->preferencePromptTextView;
    std::optional<kit::Point> overLink, overText;
    const auto bounds = prompt.bounds();
    // Samples the prompt every 3 units, starting 2 inside its edges. The outer loop ends once both
    // points are known, but a row already begun is finished, which is why the checks below keep
    // only the first hit of each kind.
    for (double y = bounds.minY() + 2; y < bounds.maxY() && !(overLink && overText); y += 3)
        for (double x = bounds.minX() + 2; x < bounds.maxX(); x += 3) {
            const auto index = prompt.characterIndexForPoint({x, y});
            if (index >= prompt.string().size())
                continue;
            // Away from the word's edges, where the character under the point is clear.
            const bool link = prompt.linkAt(index).has_value() &&
                              prompt.linkAt(prompt.characterIndexForPoint({x - 3, y})).has_value() &&
                              prompt.linkAt(prompt.characterIndexForPoint({x + 3, y})).has_value();
            if (link && !overLink)
                overLink = kit::Point{x, y};
            // The first four characters, indexes 0 to 3, are passed over, so the plain-text point
            // lies a little way into the prompt.
            if (!prompt.linkAt(index) && index > 3 && !overText)
                overText = kit::Point{x, y};
        }
    ASSERT_TRUE(overLink && overText);
    // The text is visited first, so the hand seen afterwards must come from a change of cursor.
    // Both points were found in the prompt's own coordinates and are converted for the window's
    // event.
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved,
                                             prompt.convertPointTo(*overText, nullptr), 0, window));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::iBeam());
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved,
                                             prompt.convertPointTo(*overLink, nullptr), 0, window));
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::pointingHand());
    app::dismissDialog(*host, dialog);
}

} // namespace
