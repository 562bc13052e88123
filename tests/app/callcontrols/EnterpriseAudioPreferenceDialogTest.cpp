/*
 * Follows the notice that a user's audio choice was overridden, from the announcement to its
 * acknowledgement. A fake preference manager fires the event, the real UI manager turns it into a
 * flag that says the notice is due, and the view model, the view controller and the presenter are
 * driven against that flag. They all meet in one container, which the fixture's constructor fills
 * before a test builds anything that resolves from it. The tests that open a window also reset the
 * shared application at both ends.
 */
#include "app/callcontrols/Mute/EnterpriseAudioPreferenceAppliedViewController.h"
#include "app/callcontrols/Mute/EnterpriseAudioPreferenceAppliedViewModel.h"
#include "app/preferences/AudioSelectionPreferenceUIManager.h"
#include "app/preferences/OutOfMeetingDialogPresenter.h"
#include "app/services/PreferencesDisplayManagerProtocol.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/DialogChainFakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using app::AudioSelectionPreference;

// Stands in for the preference manager. Saving only writes the stored value and the event fires
// only from announce(), so a test can signal an override on its own.
class AnnouncingPreference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<AudioSelectionPreference>> audioSelectionPreference() const override
    {
        return _preference;
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return _events; }
    void saveAudioSelectionPreference(AudioSelectionPreference preference) override
    {
        _preference->setValue(preference);
    }
    // Does not write _preference, so the pair in the event is what carries the old and new values
    // to listeners.
    void announce(AudioSelectionPreference previous, AudioSelectionPreference current)
    {
        _events.appliedEnterprisePreference.trigger({previous, current});
    }

private:
    // Starts as unasked, the state in which the user has made no choice that could be overridden.
    std::shared_ptr<talvo::StoredProperty<AudioSelectionPreference>> _preference =
        std::make_shared<talvo::StoredProperty<AudioSelectionPreference>>(AudioSelectionPreference::unasked);
    std::shared_ptr<talvo::StoredProperty<bool>> _loading =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    app::AudioSelectionPreferenceManagerEvents _events;
};

// Opens no preferences window. It counts the requests, so a test can tell that a click asked for
// one.
class CountingPreferencesDisplay final : public app::PreferencesDisplayManagerProtocol {
public:
    int shown = 0;
    const app::PreferencesDisplayManagerEvents& events() const override { return _events; }
    void showPreferences() override { ++shown; }

private:
    app::PreferencesDisplayManagerEvents _events;
};

class EnterpriseAudioPreferenceDialogTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the captures copy live pointers. Each
    // factory hands back that same instance on every resolve, which lets a test read the flag that
    // the code under test changes.
    EnterpriseAudioPreferenceDialogTest()
    {
        container->registerService<app::AudioSelectionPreferenceUIManagerProtocol>(
            [ui = uiManager](basecore::Resolver&) { return ui; });
        container->registerService<app::PreferencesDisplayManagerProtocol>(
            [display = display](basecore::Resolver&) { return display; });
    }

    // Declared first, so it exists before the objects below are built and is destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<AnnouncingPreference> preference = std::make_shared<AnnouncingPreference>();
    // The real manager, built on the fake above. It must stay below preference, because members
    // are initialised in declaration order and it would otherwise receive a pointer that is not
    // yet constructed.
    std::shared_ptr<app::AudioSelectionPreferenceUIManager> uiManager =
        std::make_shared<app::AudioSelectionPreferenceUIManager>(preference);
    std::shared_ptr<CountingPreferencesDisplay> display = std::make_shared<CountingPreferencesDisplay>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
};

TEST_F(EnterpriseAudioPreferenceDialogTest, AnOverrideOfTheUsersChoiceIsDueUntilAcknowledged)
{
    // The previous value decides. Going from unasked to phone overrides nothing, while going from
    // computer to phone replaces a choice and makes the notice due.
    preference->announce(AudioSelectionPreference::unasked, AudioSelectionPreference::phone);
    EXPECT_FALSE(uiManager->showEnterprisePreferenceAppliedDialog()->value()) << "nothing was chosen before";
    preference->announce(AudioSelectionPreference::computer, AudioSelectionPreference::phone);
    EXPECT_TRUE(uiManager->showEnterprisePreferenceAppliedDialog()->value());

    app::EnterpriseAudioPreferenceAppliedViewModel model(container);
    model.changePreferencesClicked();
    EXPECT_EQ(display->shown, 1);
    EXPECT_TRUE(uiManager->showEnterprisePreferenceAppliedDialog()->value())
        << "still due behind the preferences";
    model.gotItClicked();
    EXPECT_FALSE(uiManager->showEnterprisePreferenceAppliedDialog()->value());
    // Acknowledging has already cleared the flag, so a new override is announced to give the
    // underlay click something to clear.
    preference->announce(AudioSelectionPreference::computer, AudioSelectionPreference::ask);
    model.dialogUnderlayClicked();
    EXPECT_FALSE(uiManager->showEnterprisePreferenceAppliedDialog()->value())
        << "a click beside it acknowledges";
}

TEST_F(EnterpriseAudioPreferenceDialogTest, TheDialogShowsThePreferenceInForceAndFollowsIt)
{
    kit::Application::shared().resetForTesting();
    // Built before any announcement, so each case below reaches a view that already exists as an
    // update, not as its starting state.
    auto controller = std::make_shared<app::EnterpriseAudioPreferenceAppliedViewController>(container);
    auto window = kit::Window::make(kit::Rect(0, 0, 420, 280));
    window->setContentView(controller->view());
    window->orderFront();
    EXPECT_EQ(controller->gotItButton()->text->value(), "GOT IT!");
    EXPECT_EQ(controller->changePreferencesButton()->text->value(), "CHANGE PREFERENCES");

    struct Case {
        AudioSelectionPreference applied;
        std::string image;
        std::string text;
    };
    const std::vector<Case> cases = {
        {AudioSelectionPreference::phone, "join_mode_phone", "Phone audio"},
        {AudioSelectionPreference::computer, "computer_audio_small", "Computer audio"},
        {AudioSelectionPreference::ask, "always_ask", "Always ask"}};
    // The previous value is picked to differ from the applied one: phone when computer is applied,
    // otherwise computer. Every row is therefore a real override of an earlier choice, for example
    // phone to computer or computer to ask.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A second override while the dialog is open changes what it shows.
        preference->announce(AudioSelectionPreference::computer == c.applied
                                 ? AudioSelectionPreference::phone
                                 : AudioSelectionPreference::computer,
                             c.applied);
        // Asserted rather than expected, because the next line dereferences the image.
        ASSERT_TRUE(controller->connectionIconView()->image());
        EXPECT_EQ(controller->connectionIconView()->image()->name(), c.image);
        EXPECT_EQ(controller->connectionTextLabel()->stringValue(), c.text);
        // The icon and text have just changed, so the layout is settled before the window is
        // drawn.
        window->layoutIfNeeded();
        render::WindowRenderer renderer(window, 2);
        renderer.display();
        // No check compares the picture. It is written to the test's temporary directory under the
        // image's name, for example enterprise-audio-always_ask.png, so the cases do not overwrite
        // each other.
        const auto png = renderer.pngRepresentation();
        std::FILE* file = std::fopen(
            (std::filesystem::path(::testing::TempDir()) / ("enterprise-audio-" + c.image + ".png")).c_str(),
            "wb");
        // Writing through a null file pointer is undefined, so a failed open has to end the test
        // here.
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    // Acknowledging leaves no applied preference. The controller is still alive and follows that
    // too, dropping its icon and falling back to the text "None".
    controller->gotItButton()->performClick();
    EXPECT_FALSE(controller->connectionIconView()->image());
    EXPECT_EQ(controller->connectionTextLabel()->stringValue(), "None");
    window.reset();
    kit::Application::shared().resetForTesting();
}

// The chain's two notice steps, before and after a meeting, as the test sets them.
class NoticeChain final : public apptest::QuietDialogChain {
public:
    std::shared_ptr<const talvo::Property<bool>>
    showPreMeetingEnterpriseAudioPreferenceAppliedDialog() const override
    {
        return preMeeting;
    }
    std::shared_ptr<const talvo::Property<bool>>
    showPostMeetingEnterpriseAudioPreferenceAppliedDialog() const override
    {
        return postMeeting;
    }
    // Public and writable for the test, while the overrides above hand the same objects out as
    // read-only properties.
    std::shared_ptr<talvo::StoredProperty<bool>> preMeeting =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> postMeeting =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

TEST_F(EnterpriseAudioPreferenceDialogTest,
       TheScreensPresentTheNoticeFromItsStoryboardWhileEitherStepAsksForIt)
{
    kit::Application::shared().resetForTesting();
    // The notice comes from its storyboard, so the registration has to be in place before a step
    // first asks for it.
    app::EnterpriseAudioPreferenceAppliedViewController::registerStoryboard();
    auto chain = std::make_shared<NoticeChain>();
    container->registerService<app::OutOfMeetingDialogUIManagerProtocol>(
        [chain](basecore::Resolver&) { return chain; });
    // The init-capture creates the permission manager once, at registration, so every resolve
    // returns the same one.
    container->registerService<clientcore::PermissionManagerProtocol>(
        [permissions = clientcore::PermissionManager::create()](basecore::Resolver&) { return permissions; });
    auto host = std::make_shared<kit::ViewController>();
    host->setView(std::make_shared<kit::View>(kit::Rect(0, 0, 960, 600)));
    auto window = kit::Window::make(kit::Rect(0, 0, 960, 600));
    window->setContentView(host->view());
    window->orderFront();
    {
        // The enclosing block ends the presenter's life before the window is released and the
        // shared application is reset.
        app::OutOfMeetingDialogPresenter presenter(host, container);
        presenter.setActive(true);
        EXPECT_FALSE(presenter.enterpriseAudioPreferenceNotice());

        struct Case {
            bool preMeeting;
            bool postMeeting;
            bool shown;
        };
        // The rows run in turn on one presenter, so each starts from the state the last one left.
        // Either flag is enough to show the notice, and both together still count as shown. The
        // closing false, false row matters: it takes the notice down, so setting preMeeting to
        // true further on is a real change that presents a new one.
        for (const Case& c : std::vector<Case>{{true, false, true},
                                               {false, false, false},
                                               {false, true, true},
                                               {true, true, true},
                                               {false, false, false}}) {
            SCOPED_TRACE(testing::Message() << "before " << c.preMeeting << ", after " << c.postMeeting);
            chain->preMeeting->setValue(c.preMeeting);
            chain->postMeeting->setValue(c.postMeeting);
            EXPECT_EQ(bool(presenter.enterpriseAudioPreferenceNotice()), c.shown);
        }

        // The notice the presenter made reads the presenter's container: it shows the owner's choice and
        // its "Got it!" acknowledges it there.
        preference->announce(AudioSelectionPreference::computer, AudioSelectionPreference::phone);
        chain->preMeeting->setValue(true);
        ASSERT_TRUE(presenter.enterpriseAudioPreferenceNotice());
        // The presenter exposes a wrapping controller whose first child is the dialog itself. The
        // cast gives null if that child is of another type, which the assertion below catches
        // before it is used.
        auto notice = std::dynamic_pointer_cast<app::EnterpriseAudioPreferenceAppliedViewController>(
            presenter.enterpriseAudioPreferenceNotice()->children().front());
        ASSERT_TRUE(notice);
        EXPECT_EQ(notice->connectionTextLabel()->stringValue(), "Phone audio");
        notice->gotItButton()->performClick();
        EXPECT_FALSE(uiManager->showEnterprisePreferenceAppliedDialog()->value());
        // preMeeting is still true here, so it is the deactivation, not the chain, that takes the
        // notice away.
        presenter.setActive(false);
        EXPECT_FALSE(presenter.enterpriseAudioPreferenceNotice()) << "a screen out of sight shows nothing";
    }
    window.reset();
    kit::Application::shared().resetForTesting();
}

} // namespace
