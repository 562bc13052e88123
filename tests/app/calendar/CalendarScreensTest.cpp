// The calendar selection's offer, the common calendar card's layouts and the Calendar preferences tab,
// headless on the test clock; the screens are left as PNGs to be looked at.

#include "app/calendar/Meeting_Auth/CalendarDialogModels.h"
#include "app/calendar/Meeting_Auth/CalendarDialogs.h"
#include "app/calendar/Meeting_Auth/CalendarSelectionViewController.h"
#include "app/calendar/Meeting_Auth/CalendarSelectionViewModel.h"
#include "app/calendar/Meeting_Auth/FetchingMeetingsDialog.h"
#include "app/calendar/Meeting_Auth/GoogleCalendarExtensionPrompt.h"
#include "app/calendar/Meeting_Auth/OutlookPermissionDialogViewController.h"
#include "app/preferences/Preferences/CalendarPreferencesViewController.h"
#include "app/preferences/Preferences/CalendarPreferencesViewModel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/InfoButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "tests/app/support/CalendarFakes.h"
#include "tests/app/support/CalendarServiceFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "frameworks/basecore/Container.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <type_traits>

using common::CalendarService;
using common::O365EligibilityState;
using State = app::CalendarAuthState;

namespace {

// The fakes that both view models are built from, made anew for each test or table row so that no
// recorded call carries over. Tests steer a model by setting values on these objects and then read
// back what it did from the flow's calls, the shared call list and the analytics events.
struct Services {
    // One list shared by pointer: the fakes that are given it append to it, and a test counts or
    // compares its entries. It has to stay declared before o365, because members are initialised
    // in declaration order and o365's initialiser reads it.
    calendartest::Calls calls = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<apptest::FakeCalendarAuthUIManager> flow =
        std::make_shared<apptest::FakeCalendarAuthUIManager>();
    std::shared_ptr<calendartest::FakeOutlookMeetings> outlook =
        std::make_shared<calendartest::FakeOutlookMeetings>();
    std::shared_ptr<calendartest::FakeO365Auth> o365 = std::make_shared<calendartest::FakeO365Auth>(calls);
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
};

// ---- The selection's offer of Outlook ----

struct OfferCase {
    // Inputs first, expected result last. The rows add up to "usable or eligible": a usable client
    // is enough whatever the eligibility, and without one only an eligible account gets the offer,
    // so not usable with notDetermined counts as no offer.
    bool outlookUsable;
    O365EligibilityState eligibility;
    bool offered;
};

TEST(CalendarSelectionViewModel, OutlookIsOfferedWhileItsClientCanBeUsedOrTheAccountIsEligible)
{
    // All six combinations of the two inputs, so a change to the rule shows up in the row it
    // affects.
    for (const auto& c : {OfferCase{true, O365EligibilityState::eligible, true},
                          OfferCase{true, O365EligibilityState::notEligible, true},
                          OfferCase{true, O365EligibilityState::notDetermined, true},
                          OfferCase{false, O365EligibilityState::eligible, true},
                          OfferCase{false, O365EligibilityState::notEligible, false},
                          OfferCase{false, O365EligibilityState::notDetermined, false}}) {
        Services s;
        // Both inputs are set before the model is created, so the outputs read below are the
        // model's starting values and owe nothing to a later change.
        s.outlook->usable = c.outlookUsable;
        s.o365->eligibilityState->setValue(c.eligibility);
        auto model = app::CalendarSelectionViewModel::create({s.flow, s.outlook, s.o365, s.analytics});
        // Names the row in a failure message, since the checks below fail on the same lines for
        // all six.
        SCOPED_TRACE(std::string(common::kO365EligibilityStates.rawValue(c.eligibility)) +
                     (c.outlookUsable ? " usable" : " not usable"));
        // The three outputs move together: with an offer the button is on, the logo is at full
        // alpha and the info is hidden; without one they are off, 0.4 and shown.
        EXPECT_EQ(model->outlookRadioButtonEnabled()->value(), c.offered);
        EXPECT_EQ(model->outlookLogoAlpha()->value(), c.offered ? 1.0 : 0.4);
        EXPECT_EQ(model->outlookInfoAlertVisible()->value(), !c.offered);
        // The eligibility is asked for only while it is not known.
        EXPECT_EQ(s.calls->size(), c.eligibility == O365EligibilityState::notDetermined ? 1u : 0u);
    }
    // The tooltip is a plain string and not an observable value, so one model on untouched fakes
    // is enough to check it.
    Services s;
    auto model = app::CalendarSelectionViewModel::create({s.flow, s.outlook, s.o365, s.analytics});
    EXPECT_EQ(model->outlookInstalledTooltip(), "Outlook is not installed on this computer");
}

TEST(CalendarSelectionViewModel, TheOfferFollowsTheEligibilityAloneAndItsWithdrawalClearsAnOutlookChoice)
{
    Services s;
    // Starting from an eligible account makes the Outlook choice valid, so that there is something
    // to withdraw later.
    s.o365->eligibilityState->setValue(O365EligibilityState::eligible);
    auto model = app::CalendarSelectionViewModel::create({s.flow, s.outlook, s.o365, s.analytics});
    model->setCalendarService(CalendarService::MicrosoftOutlook);
    EXPECT_TRUE(model->canContinue()->value());
    // Setting this flag notifies nobody. The model sees it on the next eligibility change, which
    // is why the flag is set first and the eligibility second, here and again below.
    s.outlook->usable = true; // the client alone changes nothing until the eligibility does
    s.o365->eligibilityState->setValue(O365EligibilityState::notEligible);
    EXPECT_TRUE(model->outlookRadioButtonEnabled()->value())
        << "the client is read when the eligibility changes";
    s.outlook->usable = false;
    // The eligibility has to take a different value here for the model to look again: it goes from
    // notEligible to notDetermined, neither of which makes an offer, so the client, no longer
    // usable, decides the result.
    s.o365->eligibilityState->setValue(O365EligibilityState::notDetermined);
    EXPECT_FALSE(model->outlookRadioButtonEnabled()->value());
    EXPECT_EQ(model->calendarService()->value(), std::nullopt) << "the Outlook choice is withdrawn";
    EXPECT_FALSE(model->canContinue()->value());

    // The offer is off at this point. It is brought back with eligible and ended again with
    // notEligible, so the Google choice lives through a complete withdrawal and not merely through
    // a missing offer.
    model->setCalendarService(CalendarService::GoogleCalendar);
    s.o365->eligibilityState->setValue(O365EligibilityState::eligible);
    s.o365->eligibilityState->setValue(O365EligibilityState::notEligible);
    EXPECT_EQ(model->calendarService()->value(), CalendarService::GoogleCalendar) << "another choice stays";
}

// Each choice against an offer that ends or stays when the eligibility changes (the client usable or not).
TEST(CalendarSelectionViewModel, AnOfferThatEndsTakesBackOnlyAnOutlookOrOffice365Choice)
{
    // The field choice distinguishes two things that are easily confused: nullopt means that
    // nothing was picked, while CalendarService::none is a real pick, meaning no calendar, and
    // lets the user continue. The field left is the choice expected after the eligibility has
    // changed to then.
    struct Case {
        std::optional<CalendarService> choice;
        bool outlookUsable;
        O365EligibilityState then;
        std::optional<CalendarService> left;
    };
    // Short names that keep each table row on one line.
    const auto Google = CalendarService::GoogleCalendar;
    const auto Outlook = CalendarService::MicrosoftOutlook;
    const auto Office365 = CalendarService::MicrosoftOffice365;
    const auto None = CalendarService::none;
    const auto notEligible = O365EligibilityState::notEligible;
    const auto notDetermined = O365EligibilityState::notDetermined;
    for (const auto& c : {
             // The offer ends: the client cannot be used and the account is no longer eligible.
             Case{Outlook, false, notEligible, std::nullopt},
             Case{Office365, false, notEligible, std::nullopt},
             Case{Outlook, false, notDetermined, std::nullopt},
             Case{Google, false, notEligible, Google},
             Case{None, false, notEligible, None},
             Case{std::nullopt, false, notEligible, std::nullopt},
             // The offer stays through the client: nothing is taken back.
             Case{Outlook, true, notEligible, Outlook},
             Case{Office365, true, notDetermined, Office365},
             Case{Google, true, notEligible, Google},
         }) {
        // Each row starts from an eligible account, so Outlook is offered when the choice is made.
        // The client's state and then the new eligibility are applied afterwards, in that order,
        // because the model reads the client when the eligibility changes.
        Services s;
        s.o365->eligibilityState->setValue(O365EligibilityState::eligible);
        auto model = app::CalendarSelectionViewModel::create({s.flow, s.outlook, s.o365, s.analytics});
        // With nullopt the setter is not called at all, which leaves the model in its initial
        // state without a choice.
        if (c.choice)
            model->setCalendarService(*c.choice);
        s.outlook->usable = c.outlookUsable;
        s.o365->eligibilityState->setValue(c.then);
        SCOPED_TRACE(std::string(c.choice ? common::kCalendarServices.rawValue(*c.choice) : "no choice") +
                     (c.outlookUsable ? ", client usable, " : ", client not usable, ") +
                     std::string(common::kO365EligibilityStates.rawValue(c.then)));
        // The expected offer is simply the client's state, because no row moves to eligible.
        // Adding a row that does would need an expected value of its own here.
        EXPECT_EQ(model->outlookRadioButtonEnabled()->value(), c.outlookUsable);
        EXPECT_EQ(model->calendarService()->value(), c.left);
        // Continuing depends on whether there is a choice, not on which one: a remaining none
        // still allows it, whereas a withdrawn Outlook choice, now nullopt, does not.
        EXPECT_EQ(model->canContinue()->value(), c.left.has_value());
    }
}

TEST(CalendarSelectionViewModel, ContinueNeedsAChoiceAndEachClickRecordsWhatWasChosen)
{
    Services s;
    auto model = app::CalendarSelectionViewModel::create({s.flow, s.outlook, s.o365, s.analytics});
    // Without a choice this call has no effect: neither the flow nor the analytics hears of it.
    // The two empty lists below are checked before anything else can fill them.
    model->next();
    EXPECT_EQ(s.flow->calls, std::vector<std::string>{});
    EXPECT_EQ(s.analytics->events, std::vector<std::string>{});
    // Choosing none counts as a choice, so the next call goes through and is recorded as
    // neither_calendar_connected.
    model->setCalendarService(CalendarService::none);
    model->next();
    model->setCalendarService(CalendarService::GoogleCalendar);
    // Reminding later is reported to the flow and the analytics but leaves the choice in place:
    // the next() after it still continues with Google. The expected lists therefore hold three
    // entries each, in the order of the clicks.
    model->remindMeLater();
    model->next();
    EXPECT_EQ(s.flow->calls,
              (std::vector<std::string>{"continue none", "remindMeLater", "continue GoogleCalendar"}));
    EXPECT_EQ(s.analytics->events,
              (std::vector<std::string>{
                  "userSelectedCalendarPreferences initial_value=neither_calendar_connected",
                  "userSelectedCalendarPreferences initial_value=remind_me_later",
                  "userSelectedCalendarPreferences initial_value=google_calendar_connected"}));
}

// ---- The common card ----

std::shared_ptr<kit::Window> showFullSize(const std::shared_ptr<kit::ViewController>& controller)
{
    // Puts a controller's view into a 720 by 480 window, pinned to all four edges, and lays it out
    // so that frames can be read straight away. The callers keep the returned window in a local
    // for as long as they inspect the card.
    auto window = kit::Window::make({{0, 0}, {720, 480}}, kit::WindowStyleMask::titled);
    auto content = std::make_shared<kit::View>();
    window->setContentView(content);
    auto view = controller->view();
    // Without this, the view's autoresizing mask would be turned into constraints of its own,
    // which could conflict with the four edge constraints below.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(view);
    kit::LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor()),
                                     view->trailingAnchor().constraint(content->trailingAnchor()),
                                     view->topAnchor().constraint(content->topAnchor()),
                                     view->bottomAnchor().constraint(content->bottomAnchor())});
    // Constraints take effect on frames in a layout pass. Forcing one here means that callers need
    // another only after they change the card themselves.
    window->layoutIfNeeded();
    return window;
}

// Reads the laid-out size behind a weak outlet. The pointer is locked without a null check, so the
// view must still be alive, and the result is current only if a layout pass has followed the last
// change.
template <typename V> kit::Size sizeOf(const std::weak_ptr<V>& view)
{
    return view.lock()->frame().size;
}

TEST(CalendarDialogViewController, TitleOnlyCardsKeepTheIconAndTheTitle)
{
    // Declared ahead of the views so that it is destroyed after them, locals being torn down in
    // reverse order. The same order is kept in the other tests that create a clock.
    foundation::TestClock clock;
    // The name serves both as the screen's name and as the message of a failed check. The width is
    // the dialog's own, not the window's: the view fills all 720 while the card inside it is 350
    // or 300 wide.
    for (const auto& [card, name, width] :
         std::vector<std::tuple<std::shared_ptr<app::CalendarDialogViewController>, std::string, double>>{
             {std::make_shared<app::O365NetworkErrorViewController>(), "calendar-network-error", 350},
             {std::make_shared<app::O365CalendarSuccessViewController>(), "calendar-o365-success", 300}}) {
        auto window = showFullSize(card);
        EXPECT_EQ(card->dialogType(), app::CalendarDialogType::titleOnly);
        EXPECT_EQ(sizeOf(card->dialog).width, width) << name;
        // Parts that the layout leaves out stay in the view tree but collapse to height 0, so the
        // checks look at sizes and not at whether the outlets exist.
        EXPECT_EQ(sizeOf(card->actionButtonsView).height, 0) << name;
        EXPECT_EQ(sizeOf(card->detailMessage).height, 0) << name;
        EXPECT_EQ(sizeOf(card->detailedImageview).height, 0) << name;
        EXPECT_GT(sizeOf(card->titleText).height, 0) << name;
        EXPECT_GT(sizeOf(card->dialogImageView).height, 0) << name;
        apptest::checkScreen(window, name);
    }
    // A separate card for the exact wording, which is one string with a line break between its two
    // sentences.
    auto network = std::make_shared<app::O365NetworkErrorViewController>();
    auto networkWindow = showFullSize(network);
    EXPECT_EQ(network->titleText.lock()->stringValue(),
              "We cannot login to Outlook at this time.\nPlease try again later.");
}

TEST(CalendarDialogViewController, LayoutsCollapseTheirPartsAndAddUpOneWay)
{
    foundation::TestClock clock;
    // No layout: every part shows.
    auto plain = std::make_shared<app::CalendarDialogViewController>();
    auto plainWindow = showFullSize(plain);
    EXPECT_GT(sizeOf(plain->detailedImageview).height, 0);
    EXPECT_GT(sizeOf(plain->actionButtonsView).height, 0);
    EXPECT_GT(sizeOf(plain->simpleButton).width, 0);

    // The type is changed after the card has been laid out, so a new layout pass is needed before
    // the frames are read. The secondary button and the gap beside it both have to go to 0; with
    // the gap left over, the remaining button would sit off its place.
    plain->setDialogType(app::CalendarDialogType::titleWithDetailTextAndSingleSubmitButton);
    plainWindow->layoutIfNeeded();
    EXPECT_EQ(sizeOf(plain->simpleButton).width, 0);
    EXPECT_EQ(plain->actionButtonsHorizontalSpaceConstraints.lock()->constant(), 0);
    EXPECT_GT(sizeOf(plain->blueSubmitButton).width, 0) << "the primary button keeps its size";
    EXPECT_EQ(sizeOf(plain->detailedImageview).height, 0);

    auto image = std::make_shared<app::CalendarDialogViewController>();
    auto imageWindow = showFullSize(image);
    // Two layouts are applied one after the other without a layout pass in between. The card must
    // end up as the second one describes, with the picture and the buttons that the first asks for
    // collapsed, along with the space above the buttons.
    image->setDialogType(app::CalendarDialogType::titleWithImageAndButtons);
    image->setDialogType(app::CalendarDialogType::titleOnly);
    imageWindow->layoutIfNeeded();
    EXPECT_EQ(sizeOf(image->detailMessage).height, 0);
    EXPECT_EQ(sizeOf(image->detailedImageview).height, 0);
    EXPECT_EQ(sizeOf(image->actionButtonsView).height, 0);
    EXPECT_EQ(image->actionButtonViewsTopConstraints.lock()->constant(), 0);
}

// ---- The flow's cards ----

class ProvidingDelegate final : public kit::ApplicationDelegate, public app::ContainerProvider {
public:
    // A delegate that does nothing but hand out a container. The cards below are created without
    // arguments, so their services are put within reach through the application's delegate and not
    // through a constructor.
    explicit ProvidingDelegate(std::shared_ptr<basecore::Container> container)
        : _container(std::move(container))
    {
    }
    std::shared_ptr<basecore::Container> container() const override { return _container; }

private:
    std::shared_ptr<basecore::Container> _container;
};

// Each card of the calendar flow on the common card: its own icon (the re-enable advice's picture
// below the title is another), width, title and primary button, shown whole over the dashboard at its
// usual and at its least size.
TEST(CalendarCards, EachShowsItsOwnIconTitleAndButtonWholeAtTheDashboardsSizes)
{
    foundation::TestClock clock;
    // The application object is shared by the whole process, so a delegate set by another test
    // could still be there. The reset clears the ground before this test installs its own, and the
    // one at the end takes that away again.
    kit::Application::shared().resetForTesting();
    auto container = basecore::Container::create();
    auto flow = std::make_shared<apptest::FakeCalendarAuthUIManager>();
    auto workspace = std::make_shared<testsupport::RecordingWorkspace>();
    // Each factory captures one existing fake and returns that same object on every resolve, so
    // all the cards share a single flow and a single workspace.
    container->registerService<app::CalendarAuthUIManagerProtocol>(
        [flow](basecore::Resolver&) { return flow; });
    container->registerService<common::WorkspaceProtocol>(
        [workspace](basecore::Resolver&) { return workspace; });
    // Kept in a local so that the delegate lives until the end of the test, however the
    // application itself holds on to it.
    auto delegate = std::make_shared<ProvidingDelegate>(container);
    kit::Application::shared().setDelegate(delegate);

    // One row per card. The field make is a factory and not a finished controller, because each
    // card is built afresh for each window size. The title is compared twice, as the visible text
    // and as the accessibility identifier.
    struct Card {
        std::string name;
        std::function<std::shared_ptr<app::CalendarDialogViewController>()> make;
        std::string icon;
        double width;
        std::string title;
        // The primary button's accessibility identifier; empty: no primary button shows.
        std::string primary;
    };
    // Turns a type into a factory. The type_identity tag carries the controller's type without
    // creating one; the inner lambda uses just the tag's type, so it captures nothing and creates
    // a new controller on each call. The cast to the common base lets all the factories share one
    // std::function signature.
    auto make = [](auto tag) {
        return [] {
            return std::static_pointer_cast<app::CalendarDialogViewController>(
                std::make_shared<typename decltype(tag)::type>());
        };
    };
    // Eight cards, each shown at two sizes, give sixteen screens. The success card is the one row
    // with an empty last field, so it is checked for a collapsed button area, while the other
    // seven are checked for a visible primary button with the given identifier.
    const std::vector<Card> cards = {
        {"calendar-connected", make(std::type_identity<app::GoogleCalendarSuccessViewController>{}),
         "checkmark", 300, "Connected to calendar!", ""},
        {"calendar-google-failure", make(std::type_identity<app::GoogleCalendarFailureViewController>{}),
         "calendar_alert", 350, "We could not connect to your Google Calendar.", "Connect to calendar"},
        {"calendar-o365-failure", make(std::type_identity<app::O365CalendarFailureViewController>{}),
         "calendar_alert", 350, "We could not connect to your Outlook Calendar.", "Connect to calendar"},
        {"calendar-outlook-launch", make(std::type_identity<app::OutlookLaunchPromptViewController>{}),
         "calendar_alert", 350, "Corvana requires Outlook to be open in order to import your calendar.",
         "Launch Outlook"},
        {"calendar-reenable-advice", make(std::type_identity<app::CalendarReenableAdviceViewController>{}),
         "calendar_alert", 400, "You can connect your calendar at any time in preferences.", "OK, Got It!"},
        {"calendar-o365-disconnected", make(std::type_identity<app::O365DisconnectedDialogViewController>{}),
         "account_lock", 455, "Calendar Disconnected", "Connect calendar to Outlook"},
        {"calendar-o365-migration", make(std::type_identity<app::O365MigrationFromOutlookViewController>{}),
         "account_lock", 455, "Sign-In Required", "Continue migration to O365 from Outlook"},
        {"calendar-o365-add-in-pitch", make(std::type_identity<app::O365CalendarAddPitchInViewController>{}),
         "audio_selection_success_checkmark", 436, "Almost done\u2026", "Setup Scheduling"},
    };
    for (const auto& card : cards) {
        // The suffix keeps the two screens of a card apart: calendar-connected at 1420 by 800 and
        // calendar-connected-small at 960 by 540. The expected card width is the same for both, so
        // a card must not shrink or stretch with the window.
        for (const auto& [size, suffix] :
             {std::pair{kit::Size{1420, 800}, ""}, {kit::Size{960, 540}, "-small"}}) {
            SCOPED_TRACE(card.name + suffix);
            auto controller = card.make();
            auto window = kit::Window::make({{0, 0}, size}, kit::WindowStyleMask::titled);
            auto content = std::make_shared<kit::View>();
            window->setContentView(content);
            auto view = controller->view();
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            content->addSubview(view);
            // The same edge pinning as in showFullSize, written out here because the window's size
            // varies.
            kit::LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor()),
                                             view->trailingAnchor().constraint(content->trailingAnchor()),
                                             view->topAnchor().constraint(content->topAnchor()),
                                             view->bottomAnchor().constraint(content->bottomAnchor())});
            window->layoutIfNeeded();
            const auto icon = controller->dialogImageView.lock()->image();
            // An assertion and not an expectation, because the next line dereferences the image.
            ASSERT_TRUE(icon) << "the icon ships with the program";
            EXPECT_EQ(icon->name(), card.icon);
            EXPECT_EQ(sizeOf(controller->dialog).width, card.width);
            EXPECT_EQ(controller->titleText.lock()->stringValue(), card.title);
            EXPECT_EQ(controller->titleText.lock()->accessibilityIdentifier(), card.title);
            auto primary = controller->blueSubmitButton.lock();
            // Without a primary button the whole button area must be collapsed, and the identifier
            // is not looked at. With one, the identifier must match and the button must have a
            // width, since a collapsed button would still carry its identifier.
            if (card.primary.empty()) {
                EXPECT_EQ(sizeOf(controller->actionButtonsView).height, 0);
            } else {
                EXPECT_EQ(primary->accessibilityIdentifier(), card.primary);
                EXPECT_GT(sizeOf(controller->blueSubmitButton).width, 0);
            }
            // The picture is compared only if there is one and it takes up height. A card whose
            // layout collapses the picture may still hold an image there, and that one is never
            // seen.
            if (const auto picture = controller->detailedImageview.lock()->image();
                picture && sizeOf(controller->detailedImageview).height > 0) {
                EXPECT_NE(picture->name(), icon->name()) << "the picture below is not the icon again";
            }
            apptest::checkScreen(window, card.name + suffix);
        }
    }

    // The add-in pitch's own metrics.
    auto pitch = std::make_shared<app::O365CalendarAddPitchInViewController>();
    // The card is loaded and laid out before its outlets are locked. The constants that follow are
    // the values of the constraints themselves, apart from the icon's 48 by 48, which is measured
    // after layout.
    auto pitchWindow = showFullSize(pitch);
    EXPECT_EQ(pitch->dialog.lock()->cornerRadius(), 12);
    EXPECT_EQ(pitch->actualMessageTextTopConstraint.lock()->constant(), 12);
    EXPECT_EQ(pitch->disclaimerMessageTextTopConstraint.lock()->constant(), 18);
    EXPECT_EQ(pitch->actionButtonViewsTopConstraints.lock()->constant(), 20);
    EXPECT_EQ(pitch->dialogIconsTopConstraint.lock()->constant(), 24);
    EXPECT_EQ(pitch->disclaimerMessageTextWidthConstraint.lock()->constant(), 375);
    EXPECT_EQ(sizeOf(pitch->dialogImageView), (kit::Size{48, 48}));
    EXPECT_FALSE(pitch->closeButton.lock()->isHidden());
    // The failure cards' buttons in their colours whatever their state.
    auto failure = std::make_shared<app::GoogleCalendarFailureViewController>();
    // Two colours are sampled, the secondary button's on hover and the primary button's while
    // pressed, to show that these states have colours set explicitly.
    auto failureWindow = showFullSize(failure);
    EXPECT_EQ(failure->simpleButton.lock()->textColor->value().hover, kit::Color::fromBytes(74, 74, 74));
    EXPECT_EQ(failure->blueSubmitButton.lock()->textColor->value().down, kit::Color::white());
    kit::Application::shared().resetForTesting();
}

// ---- The Outlook permission coaching ----

// ---- The permanent panels ----

TEST(CalendarPanels, EachIsShownByUnhidingAndEachShowingRefreshesTheEligibilityOnceAndRunsTheSpinner)
{
    foundation::TestClock clock;
    // The fakes are registered in a container this time, because the panels resolve what they need
    // from it and are not handed their services one by one.
    Services s;
    auto upcoming = std::make_shared<calendartest::FakeUpcomingMeetings>();
    auto container = basecore::Container::create();
    container->registerService<app::CalendarAuthUIManagerProtocol>(
        [f = s.flow](basecore::Resolver&) { return f; });
    container->registerService<common::OutlookMeetingManagerV2Protocol>(
        [o = s.outlook](basecore::Resolver&) { return o; });
    container->registerService<common::ZelkO365AuthManagerProtocol>(
        [o = s.o365](basecore::Resolver&) { return o; });
    container->registerService<basecore::Analytics>([a = s.analytics](basecore::Resolver&) { return a; });
    container->registerService<common::UpcomingMeetingManagerProtocol>(
        [upcoming](basecore::Resolver&) { return upcoming; });

    // All three panels exist from the start and stay in the dashboard for the whole test. Nothing
    // is presented or dismissed; the flow's state alone decides which one is unhidden.
    auto selection = std::make_shared<app::CalendarSelectionViewController>();
    auto fetching = std::make_shared<app::FetchingMeetingsDialogViewController>();
    auto prompt = std::make_shared<app::GoogleCalendarExtensionPromptViewController>();
    auto dashboard = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 600}});
    for (const std::shared_ptr<app::ContainerPassingViewController>& panel :
         std::vector<std::shared_ptr<app::ContainerPassingViewController>>{selection, fetching, prompt}) {
        // The container is handed over before the view is first asked for, so that whatever is set
        // up along with the view can already resolve its services.
        panel->setContainer(container);
        panel->view()->setFrame(dashboard->bounds()); // the dashboard stretches them over itself
        dashboard->addSubview(panel->view());
    }
    auto window = kit::Window::make({{0, 0}, {960, 600}}, kit::WindowStyleMask::titled);
    window->setContentView(dashboard);
    window->orderFront();
    // Counts afresh on each call, over the list that the Office 365 fake writes to. It gives the
    // total since the start of the test, not the number since the last step.
    const auto refreshes = [&] {
        return std::count(s.calls->begin(), s.calls->end(), std::string("determineEligibility"));
    };
    // One question has been asked before any panel was shown. The step table counts on from this
    // 1.
    EXPECT_EQ(refreshes(), 1) << "the model's own first question";

    // What must be visible after the flow enters the state. The field refreshes is a running
    // total, so it never goes down from one step to the next.
    struct Step {
        State state;
        bool selectionShown;
        bool fetchingShown;
        bool promptShown;
        long refreshes;
    };
    // The total goes 2, 2, 2, 3, 3, 3, 4. Entering choosingService adds one to the initial 1;
    // repeating it adds nothing, as the panel is already visible; leaving adds nothing either.
    // Coming back after fetchingMeetings gives 3, and coming back after doneSignedIn gives 4.
    // Refreshing on each state value instead of on each showing would already fail at the second
    // row.
    for (const Step& step : std::vector<Step>{
             {State::choosingService, true, false, false, 2},
             {State::choosingService, true, false, false, 2},
             {State::fetchingMeetings, false, true, false, 2},
             {State::choosingService, true, false, false, 3},
             {State::authSucceededAndGoogleCalendarExtensionNeeded, false, false, true, 3},
             {State::doneSignedIn, false, false, false, 3},
             {State::choosingService, true, false, false, 4},
         }) {
        SCOPED_TRACE(std::string(app::kCalendarAuthStates.rawValue(step.state)));
        // The state is the only thing a step changes. The panels are checked right after it,
        // before the clock moves, so they must be hidden and shown within this call.
        s.flow->state->setValue(step.state);
        EXPECT_EQ(!selection->view()->isHidden(), step.selectionShown);
        EXPECT_EQ(!fetching->view()->isHidden(), step.fetchingShown);
        EXPECT_EQ(!prompt->view()->isHidden(), step.promptShown);
        EXPECT_EQ(refreshes(), step.refreshes) << "one refresh each time the selection turns visible";
        // Moves time on so that a delayed start or stop of the spinner can take effect. The
        // spinner counts as running if it is animating or still has a start pending; once its
        // panel is hidden, neither may be true, or a late start would animate behind a hidden
        // view.
        clock.advance(1000);
        EXPECT_EQ(fetching->loadingSpinner->isAnimating() || fetching->loadingSpinner->hasPendingStart(),
                  step.fetchingShown)
            << "the spinner runs only while its panel shows";
    }
    EXPECT_EQ(prompt->storeButton->text->value(), "INSTALL EXTENSION") << "the upper-cased key, untranslated";
    EXPECT_EQ(prompt->storeButton->accessibilityIdentifier(),
              "Install Corvana Google Calendar Extension from Chrome Web Store");
    ASSERT_TRUE(prompt->checkmark->image());
    // The last step left the selection showing, so the prompt has to be brought back before its
    // screen is taken and its button clicked.
    s.flow->state->setValue(State::authSucceededAndGoogleCalendarExtensionNeeded);
    window->layoutIfNeeded();
    apptest::checkScreen(window, "calendar-extension-prompt");
    prompt->storeButton->performClick();
    // The click must reach the flow as its latest call.
    EXPECT_EQ(s.flow->calls.back(), "installExtension");
}

TEST(O365CalendarAddPitchInViewModel, TheStorePageIsASettingAndTheButtonOpensItThenEndsTheFlow)
{
    auto flow = std::make_shared<apptest::FakeCalendarAuthUIManager>();
    auto workspace = std::make_shared<testsupport::RecordingWorkspace>();
    // Built without an address, the model takes one from the program's settings; the model further
    // down is given one explicitly, which lets the opened page be told apart from the configured
    // one.
    app::O365CalendarAddPitchInViewModel fromSetting(flow, workspace);
    EXPECT_EQ(fromSetting.storeAddress().absoluteString(), "https://corvana.example/scheduling-add-in")
        << "the program's information values hold it";
    app::O365CalendarAddPitchInViewModel model(flow, workspace, "https://store.example/add-in?id=7");
    // One call does two things: it opens the store page in the workspace and moves the flow to
    // doneSignedIn. Both are checked, together with the fact that just one page was opened.
    model.openSetUpSchedulingPage();
    ASSERT_EQ(workspace->opened.size(), 1u);
    EXPECT_EQ(workspace->opened.front().absoluteString(), "https://store.example/add-in?id=7");
    EXPECT_EQ(flow->state->value(), State::doneSignedIn);
    // An address that cannot be used ends the program when the model is constructed, not later
    // when the button is clicked. The death test runs the statement in a child process, so the
    // flow and the workspace here are untouched, and it matches the text against the error output.
    EXPECT_DEATH(app::O365CalendarAddPitchInViewModel(flow, workspace, "not an address"), "no web address");
}

TEST(OutlookPermissionDialogViewController, TheCoachingShowsInTheDialogHostAndOnlyItsButtonsTellTheFlow)
{
    foundation::TestClock clock;
    auto flow = std::make_shared<apptest::FakeCalendarAuthUIManager>();
    auto presenter = std::make_shared<kit::ViewController>();
    // A plain view of the window's size stands for the dashboard. The dialog's position is checked
    // against these 720 by 480.
    presenter->setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {720, 480}}));
    auto window = kit::Window::make({{0, 0}, {720, 480}}, kit::WindowStyleMask::titled);
    window->setContentView(presenter->view());
    auto coaching = std::make_shared<app::OutlookPermissionDialogViewController>(
        std::string(app::OutlookPermissionDialogViewController::NibName),
        std::make_shared<app::OutlookPermissionDialogViewModel>(flow));
    // The returned host wraps the coaching and is what must later be passed to dismissDialog, so
    // it is kept for the whole test.
    auto host = app::presentDialog(*presenter, coaching);
    window->layoutIfNeeded();

    EXPECT_EQ(coaching->parent(), host.get()) << "in the host, not embedded in the presenter";
    // Converting to a null view gives window coordinates. A card 420 wide with its middle at 360,
    // half of 720, runs from 150 to 570, so it is centred whatever views lie in between.
    const auto card = coaching->view()->convertRectTo(coaching->view()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(card.size.width, 420);
    EXPECT_DOUBLE_EQ(card.midX(), 360);
    EXPECT_EQ(coaching->titleText.lock()->stringValue(), "Allow Corvana to control Outlook");
    // Each text must be filled in and also have a height, because a label that was squeezed to
    // nothing would still return its string.
    for (const auto& step : {coaching->step1Text, coaching->step1Detail, coaching->step2Text}) {
        EXPECT_FALSE(step.lock()->stringValue().empty());
        EXPECT_GT(sizeOf(step).height, 0);
    }
    EXPECT_EQ(coaching->openSystemPreferencesButton.lock()->accessibilityIdentifier(),
              "Open System Preferences");
    apptest::checkScreen(window, "calendar-outlook-permission-coaching");

    // A click on the dimmed dashboard does nothing; the two buttons tell the flow, which decides.
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, {10, 10}, 0, window));
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, {10, 10}, 0, window));
    EXPECT_EQ(flow->calls, std::vector<std::string>{});
    // Neither button closes the dialog. Each reports to the flow, and after both clicks the
    // coaching is still in its host, so taking it down is left to whoever follows the flow's
    // state.
    coaching->openSystemPreferencesButton.lock()->performClick();
    coaching->closeButton.lock()->performClick();
    EXPECT_EQ(flow->calls, (std::vector<std::string>{"permissionOpenPreferences", "permissionCancel"}));
    EXPECT_EQ(coaching->parent(), host.get()) << "the coaching goes only when the flow moves on";

    // Dismissing undoes both links, the host's view in the window and the host among the
    // presenter's children. The local pointer keeps the host alive so that its view can still be
    // asked for a superview.
    app::dismissDialog(*presenter, host);
    EXPECT_EQ(host->view()->superview(), nullptr);
    EXPECT_TRUE(presenter->children().empty());
}

// ---- The Calendar preferences tab ----

class CalendarPreferencesTest : public ::testing::Test {
protected:
    // Builds the tab and brings it on screen in a signed-in session. A test sets the eligibility,
    // the client and the connected service beforehand, to have them in place when the model is
    // created. The model and the window stay in the fixture; the controller is returned, and the
    // test holds it.
    std::shared_ptr<app::CalendarPreferencesViewController> show()
    {
        session->signedInFlag->setValue(true);
        model =
            std::make_shared<app::CalendarPreferencesViewModel>(app::CalendarPreferencesViewModel::Services{
                s.flow, auth, session, joins, s.outlook, s.o365, s.analytics});
        auto controller = std::make_shared<app::CalendarPreferencesViewController>(model);
        window = kit::Window::make({{0, 0}, {520, 260}}, kit::WindowStyleMask::titled);
        window->setContentView(controller->view());
        window->makeKeyAndOrderFront();
        // Work queued on the clock is run first and the layout comes after it, so that labels and
        // buttons already show the model's values when the frames are computed.
        clock.runUntilIdle();
        window->layoutIfNeeded();
        return controller;
    }

    // The order of these members matters. They are initialised from top to bottom, and auth takes
    // the call list out of s, so s must come first. They are destroyed from bottom to top, so the
    // window and the model go before the fakes they use, and the clock goes last.
    foundation::TestClock clock;
    Services s;
    std::shared_ptr<calendartest::FakeCalendarAuthManager> auth =
        std::make_shared<calendartest::FakeCalendarAuthManager>(s.calls);
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
    std::shared_ptr<apptest::FakeMeetingJoinManager> joins =
        std::make_shared<apptest::FakeMeetingJoinManager>();
    std::shared_ptr<app::CalendarPreferencesViewModel> model;
    std::shared_ptr<kit::Window> window;
};

TEST_F(CalendarPreferencesTest, OutlookThatCannotBeUsedIsDimmedWithItsInfoAndItsButtonOff)
{
    s.o365->eligibilityState->setValue(O365EligibilityState::notEligible);
    auto tab = show();
    EXPECT_EQ(tab->titleLabel->stringValue(), "Which calendar do you use for your meetings?");
    // The tab dims the logo to the same 0.4 as the calendar selection and shows the info button
    // along with it, while Google stays available.
    EXPECT_EQ(tab->outlookLogoImageView->alphaValue(), 0.4);
    EXPECT_FALSE(tab->outlookInfoButton->isHidden());
    EXPECT_EQ(tab->outlookInfoButton->arrowDirection(), app::ArrowDirection::down);
    EXPECT_FALSE(tab->outlookConnectButton->isEnabled());
    EXPECT_TRUE(tab->googleConnectButton->isEnabled());
    EXPECT_EQ(tab->googleConnectButton->title(), "Connect");
    apptest::checkScreen(window, "calendar-preferences-outlook-dimmed");

    // A meeting in progress turns both off.
    joins->state->setValue(clientcore::MeetingState::inMeeting);
    // Changes made after show() reach the views once the clock has run its pending work, so a
    // check without this line could still see the old state.
    clock.runUntilIdle();
    EXPECT_FALSE(tab->googleConnectButton->isEnabled());
}

TEST_F(CalendarPreferencesTest, WhileOutlookMeetingsAreFetchedTheSpinnerTakesTheButtonsPlace)
{
    // Both values are set before the tab is shown, so it opens already connected to Outlook and
    // not fetching.
    s.outlook->usable = true;
    auth->service->setValue(CalendarService::MicrosoftOutlook);
    auto tab = show();
    EXPECT_EQ(tab->titleLabel->stringValue(), "Microsoft Outlook is connected.");
    EXPECT_EQ(tab->outlookConnectButton->title(), "Disconnect");
    EXPECT_FALSE(tab->googleConnectButton->isEnabled()) << "the other calendar is connected";
    EXPECT_TRUE(tab->fetchingMeetingsContainer->isHidden());
    // No start may be pending either; otherwise the spinner would begin a little later although
    // nothing is being fetched.
    EXPECT_FALSE(tab->outlookFetchingMeetingsSpinner->isAnimating() ||
                 tab->outlookFetchingMeetingsSpinner->hasPendingStart());

    s.flow->state->setValue(State::fetchingMeetings);
    // Time is moved on by 600 so that the spinner's delayed start is over: here it has to be
    // really animating, not merely waiting to start.
    clock.advance(600);
    window->layoutIfNeeded();
    EXPECT_TRUE(tab->outlookFetchingMeetingsSpinner->isAnimating());
    EXPECT_FALSE(tab->fetchingMeetingsContainer->isHidden());
    EXPECT_TRUE(tab->outlookConnectButton->isHidden()) << "never both";
    apptest::checkScreen(window, "calendar-preferences-fetching");

    s.flow->state->setValue(State::authSucceededAndNoExtensionsNeeded);
    // When the fetching ends, the swap goes back completely: the spinner stops, its container
    // hides and the button returns. The click that follows needs the button to be visible again.
    clock.runUntilIdle();
    EXPECT_FALSE(tab->outlookFetchingMeetingsSpinner->isAnimating());
    EXPECT_TRUE(tab->fetchingMeetingsContainer->isHidden());
    EXPECT_FALSE(tab->outlookConnectButton->isHidden());

    // Disconnecting goes through the flow with the connected service.
    tab->outlookConnectButton->performClick();
    // The flow is told which service to disconnect, taken from the one that is connected. The
    // analytics gets the change as a pair of the previous and the new value, in a single event.
    EXPECT_EQ(s.flow->calls, std::vector<std::string>{"disconnect MicrosoftOutlook"});
    EXPECT_EQ(
        s.analytics->events,
        std::vector<std::string>{"userChangedCalendarPreferences previous_value=outlook_calendar_connected "
                                 "new_value=no_calendar_connected"});
}

TEST_F(CalendarPreferencesTest, TheGoogleButtonConnectsOrDisconnectsAndEachAppearanceRefreshesTheEligibility)
{
    s.flow->integrationEnabled->setValue(true);
    auto tab = show();
    // Showing the tab asks exactly once, and this is the baseline for the second question at the
    // end of the test. An assertion, because the later comparison means nothing without it.
    ASSERT_EQ(*s.calls, std::vector<std::string>{"determineEligibility"}) << "asked as the tab appears";
    // The same button connects or disconnects, depending on the connected service at the time of
    // the click. The flow is a fake that just records the request, so the test itself sets the
    // service on the next line to play the part of a successful connection.
    tab->googleConnectButton->performClick();
    auth->service->setValue(CalendarService::GoogleCalendar);
    clock.runUntilIdle();
    EXPECT_EQ(tab->titleLabel->stringValue(), "Google Calendar is connected.");
    EXPECT_EQ(tab->googleConnectButton->title(), "Disconnect");
    tab->googleConnectButton->performClick();
    EXPECT_EQ(s.flow->calls,
              (std::vector<std::string>{"connect GoogleCalendar", "disconnect GoogleCalendar"}));
    EXPECT_EQ(
        s.analytics->events,
        (std::vector<std::string>{"userChangedCalendarPreferences previous_value=no_calendar_connected "
                                  "new_value=google_calendar_connected",
                                  "userChangedCalendarPreferences previous_value=google_calendar_connected "
                                  "new_value=no_calendar_connected"}));
    // Called directly to imitate the tab appearing again. The eligibility is still not determined,
    // so a second question is added to the list.
    tab->viewWillAppear();
    EXPECT_EQ(*s.calls, (std::vector<std::string>{"determineEligibility", "determineEligibility"}))
        << "asked on every appearance while it is not known";
}

} // namespace

// The model's outputs for each connected service, sign-in and meeting state, Outlook being usable.
TEST_F(CalendarPreferencesTest, TheOutputsFollowTheConnectionTheSignInAndTheMeetingState)
{
    using clientcore::MeetingState;
    // Three inputs followed by the expected outputs. The labels and the title are compared as
    // text, and fetchingShown applies while the flow's state is fetchingMeetings.
    struct Case {
        CalendarService connected;
        bool signedIn;
        MeetingState meeting;
        const char* title;
        bool googleEnabled;
        const char* googleLabel;
        bool outlookEnabled;
        const char* outlookLabel;
        bool fetchingShown; // while the flow fetches meetings
    };
    const char* none = "Which calendar do you use for your meetings?";
    const char* google = "Google Calendar is connected.";
    const char* outlook = "Microsoft Outlook is connected.";
    // A button is on when the user is signed in, is not in a meeting and the other calendar is not
    // connected. Its label depends on the connection alone: with Google connected and signed out
    // it still reads Disconnect, but is off. Outlook and Office 365 give the same outputs, and the
    // fetching display goes with either of them, even when signed out or in a meeting.
    const std::vector<Case> cases = {
        {CalendarService::none, true, MeetingState::idle, none, true, "Connect", true, "Connect", false},
        {CalendarService::none, false, MeetingState::idle, none, false, "Connect", false, "Connect", false},
        {CalendarService::none, true, MeetingState::inMeeting, none, false, "Connect", false, "Connect",
         false},
        // Only the meeting itself turns the buttons off, not the way into it.
        {CalendarService::none, true, MeetingState::joining, none, true, "Connect", true, "Connect", false},
        {CalendarService::GoogleCalendar, true, MeetingState::idle, google, true, "Disconnect", false,
         "Connect", false},
        {CalendarService::GoogleCalendar, true, MeetingState::inMeeting, google, false, "Disconnect", false,
         "Connect", false},
        {CalendarService::GoogleCalendar, false, MeetingState::idle, google, false, "Disconnect", false,
         "Connect", false},
        {CalendarService::MicrosoftOutlook, true, MeetingState::idle, outlook, false, "Connect", true,
         "Disconnect", true},
        {CalendarService::MicrosoftOffice365, true, MeetingState::idle, outlook, false, "Connect", true,
         "Disconnect", true},
        {CalendarService::MicrosoftOffice365, false, MeetingState::idle, outlook, false, "Connect", false,
         "Disconnect", true},
        {CalendarService::MicrosoftOutlook, true, MeetingState::inMeeting, outlook, false, "Connect", false,
         "Disconnect", true},
    };
    // Set before the model is built and left alone, which is why the logo is expected at full
    // alpha and the info hidden in all the cases.
    s.outlook->usable = true;
    // The model is used without a tab or a window, so its outputs are read directly. One model
    // goes through all the rows in turn, which means that it must also move correctly from one
    // row's state to the next.
    model = std::make_shared<app::CalendarPreferencesViewModel>(app::CalendarPreferencesViewModel::Services{
        s.flow, auth, session, joins, s.outlook, s.o365, s.analytics});
    for (const auto& c : cases) {
        // The meeting state is printed as its number, next to the service and the sign-in, to
        // identify the failing row.
        SCOPED_TRACE(std::string(common::kCalendarServices.rawValue(c.connected)) +
                     (c.signedIn ? " signed in" : " signed out") + " meeting state " +
                     std::to_string(static_cast<int>(c.meeting)));
        // All three inputs are set in every row, so nothing is inherited from the row before. The
        // clock then runs until idle, because the outputs are to be read after the last of the
        // four changes and not in between.
        auth->service->setValue(c.connected);
        session->signedInFlag->setValue(c.signedIn);
        joins->state->setValue(c.meeting);
        s.flow->state->setValue(State::fetchingMeetings);
        clock.runUntilIdle();
        EXPECT_EQ(model->titleLabel()->value(), c.title);
        EXPECT_EQ(model->googleCalendarButtonIsEnabled()->value(), c.googleEnabled);
        EXPECT_EQ(model->googleCalendarButtonLabel()->value(), c.googleLabel);
        EXPECT_EQ(model->outlookCalendarButtonIsEnabled()->value(), c.outlookEnabled);
        EXPECT_EQ(model->outlookCalendarButtonLabel()->value(), c.outlookLabel);
        EXPECT_EQ(model->outlookFetchingMeetingsContainerIsVisible()->value(), c.fetchingShown);
        EXPECT_EQ(model->outlookLogoAlpha()->value(), 1.0);
        EXPECT_FALSE(model->outlookInfoAlertVisible()->value());
        // Leaving the fetching state must hide the container for each service. It also makes the
        // next row's fetchingMeetings a real change of state and not a repetition.
        s.flow->state->setValue(State::authSucceededAndNoExtensionsNeeded);
        clock.runUntilIdle();
        EXPECT_FALSE(model->outlookFetchingMeetingsContainerIsVisible()->value());
    }
}
