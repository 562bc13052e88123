// The phone dialog and its tabs, the call's progress dialogs, room-system pairing and the audio
// confirmation, over a meeting whose phone data each test sets. Every screen is also left as a PNG in
// the test's temporary folder, to be looked at.

#include "tests/app/phoneaudio/PhoneAudioFakes.h"
#include "tests/app/support/InMeetingFakes.h"
#include "tests/app/support/MeetingCoreFakes.h"
#include "tests/app/support/RecordingAnalytics.h"
#include "tests/app/support/ScopedLocale.h"
#include "tests/app/support/ScreenCheck.h"
#include "tests/app/support/SessionFakes.h"

#include "app/phoneaudio/PSTNDefaultsManager.h"
#include "app/phoneaudio/PSTNDial_Out_State_Dialogs/PSTNDialOutStateDialogs.h"
#include "app/phoneaudio/PhoneAudioDialogs.h"
#include "app/phoneaudio/PhoneDialogParts.h"
#include "app/phoneaudio/PhoneNumberDropdowns.h"
#include "app/phoneaudio/RoomSystemAndSuccessDialogs.h"
#include "app/services/UserDefaultsKeys.h"
#include "app/ui/controls/RoomSystemTextField.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SpinnerButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/controls/TabButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

namespace {

using namespace phonetest;
using app::ZelkDialOutStatus;

// Keeps the addresses passed to open() and reports success for them. The other two requests are
// not recorded: openOwnURL answers false and launchApplication returns no error.
class RecordingWorkspace final : public common::WorkspaceProtocol {
public:
    std::vector<std::string> opened;
    bool open(const foundation::URL& url) override
    {
        opened.push_back(url.absoluteString());
        return true;
    }
    bool openOwnURL(const foundation::URL&) override { return false; }
    std::optional<foundation::ProcessLaunchError> launchApplication(const std::filesystem::path&,
                                                                    std::vector<std::string>) override
    {
        return std::nullopt;
    }
};

// A join mode that tests change directly through the public property. Setting it updates listeners
// of that property but fires nothing on events().
class FakeJoinMode final : public clientcore::JoinModeManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<clientcore::JoinMode>> mode =
        std::make_shared<talvo::StoredProperty<clientcore::JoinMode>>(
            clientcore::JoinMode::Case::allCapabilities);
    std::shared_ptr<const talvo::Property<clientcore::JoinMode>> joinMode() const override { return mode; }
    void setJoinMode(clientcore::JoinMode value) override { mode->setValue(value); }
    const clientcore::JoinModeManagerEvents& events() const override { return _events; }

private:
    clientcore::JoinModeManagerEvents _events;
};

class PhoneScreensTest : public testing::Test {
protected:
    // Sets up a meeting with both phone features on. A test changes the session before it builds a
    // screen or model. The United Kingdom comes first among the countries on purpose, so that
    // choosing the United States can be told from choosing the first entry.
    PhoneScreensTest()
    {
        session->id = "100200300";
        session->meetingFeatures.pstnDialOut = true;
        session->meetingFeatures.pstnPairing = true;
        session->phone.meetingID = "100200300";
        session->phone.allQVXNumbersInfo = {dialIn(1, "+1 555 0199", "US", "United States", "San Jose"),
                                            dialIn(2, "+44 20 7946 0199", "GB", "United Kingdom")};
        session->attributes.dialOutCountryInfo = std::vector<api::DialOutCountryInfoAttribute>{
            {"GB", "United Kingdom", "44"}, {"US", "United States", "1"}, {"DE", "Germany", "49"}};
        session->attributes.roomSystemPairingIPAddress = "203.0.113.10";
    }

    // Each call gives a new container over the same fakes, so models built from different
    // containers still share one session, core and store.
    std::shared_ptr<basecore::Container> makeContainer()
    {
        auto c = basecore::Container::create();
        // The interface is deduced from the pointer's static type, which is why each call below
        // casts first. Without the cast a service would be registered under its fake's own type
        // and not be found by its interface.
        auto add = [&]<typename Interface>(std::shared_ptr<Interface> value) {
            c->registerService<Interface>([value](basecore::Resolver&) { return value; });
        };
        add(std::static_pointer_cast<clientcore::MeetingSessionProtocol>(session));
        add(std::static_pointer_cast<clientcore::PairedConnectionManagerProtocol>(core));
        add(std::static_pointer_cast<app::PSTNDefaultsManagerProtocol>(phoneDefaults));
        add(std::static_pointer_cast<basecore::UserDefaultsProtocol>(defaults));
        add(std::static_pointer_cast<basecore::Analytics>(analytics));
        add(std::static_pointer_cast<common::WorkspaceProtocol>(workspace));
        add(std::static_pointer_cast<clientcore::JoinModeManagerProtocol>(joinMode));
        add(std::static_pointer_cast<app::PrimaryControlUIManagerProtocol>(controls));
        inmeetingtest::FakeDialogManagers::registerIn(*c, managers);
        return c;
    }

    // Shows the controller's view in a window, as the dialog host would.
    template <typename Controller> std::shared_ptr<Controller> show(std::shared_ptr<Controller> controller)
    {
        // Kept in a member so that the container lives as long as the controller is on screen. A
        // second show() in the same test replaces both the container and the window.
        container = makeContainer();
        // Handed over before the view is asked for, because it is the controller's only source of
        // services here.
        controller->setContainer(container);
        auto view = controller->view();
        window = kit::Window::make({{0, 0}, {560, 620}}, kit::WindowStyleMask::titled);
        // Centred at its own size, as the dialog host shows it.
        auto content = std::make_shared<kit::View>();
        window->setContentView(content);
        // Turned off so that the two centring constraints alone place the view; its size comes
        // from its own content.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        content->addSubview(view);
        kit::LayoutConstraint::activate({view->centerXAnchor().constraint(content->centerXAnchor()),
                                         view->centerYAnchor().constraint(content->centerYAnchor())});
        window->makeKeyAndOrderFront();
        // Called by hand here, and the queue is then drained, so that work started by the
        // appearance is finished before a test looks at the screen.
        controller->viewDidAppear();
        clock.runUntilIdle();
        return controller;
    }

    // Declared first, so it exists before anything that may wait on it and is destroyed last.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeMeetingSession> session = std::make_shared<apptest::FakeMeetingSession>();
    std::shared_ptr<FakePairedConnection> core = std::make_shared<FakePairedConnection>();
    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<apptest::FakeUserSession> user = std::make_shared<apptest::FakeUserSession>();
    // Created from the store and user declared above it, so those two have to stay ahead of this
    // member.
    std::shared_ptr<app::PSTNDefaultsManager> phoneDefaults =
        app::PSTNDefaultsManager::create(defaults, user);
    std::shared_ptr<apptest::RecordingAnalytics> analytics = std::make_shared<apptest::RecordingAnalytics>();
    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<FakeJoinMode> joinMode = std::make_shared<FakeJoinMode>();
    std::shared_ptr<inmeetingtest::FakePrimaryControls> controls =
        std::make_shared<inmeetingtest::FakePrimaryControls>();
    std::shared_ptr<inmeetingtest::FakeDialogManagers> managers =
        std::make_shared<inmeetingtest::FakeDialogManagers>();
    std::shared_ptr<basecore::Container> container;
    std::shared_ptr<kit::Window> window;
};

// ---- Dropdown entries ------------------------------------------------------------------------------

TEST(PhoneDropdownHelperTest, FlagsAndTitles)
{
    using Helper = app::PhoneNumberDropdownViewModelHelper;
    // Each letter of the country code becomes a regional indicator symbol, counted from U+1F1E6
    // for A. U is 20 letters on and gives U+1F1FA, S is 18 on and gives U+1F1F8. Case does not
    // matter, and no country gives no flag.
    EXPECT_EQ(Helper::emojiFlag("us"), "\U0001F1FA\U0001F1F8");
    EXPECT_EQ(Helper::emojiFlag("gb"), Helper::emojiFlag("GB"));
    EXPECT_EQ(Helper::emojiFlag(std::nullopt), "");
    EXPECT_EQ(Helper::emojiFlag(""), "");
    using Labels = std::map<std::string, std::string>;
    // The title is the "default" label if there is one, then the country with its city in
    // brackets, then whichever of the two exists, and last the number. A label under another key,
    // such as "fr", is passed over, and an empty city counts as none.
    EXPECT_EQ(Helper::label("+1", "United States", "San Jose", std::nullopt), "United States (San Jose)");
    EXPECT_EQ(Helper::label("+1", "United States", "San Jose", Labels{{"default", "Main line"}}),
              "Main line");
    EXPECT_EQ(Helper::label("+1", "United States", "San Jose", Labels{{"fr", "Ligne"}}),
              "United States (San Jose)");
    EXPECT_EQ(Helper::label("+1", "United States", std::nullopt, Labels{}), "United States");
    EXPECT_EQ(Helper::label("+1", std::nullopt, "San Jose", std::nullopt), "San Jose");
    EXPECT_EQ(Helper::label("+1 555", std::nullopt, "", std::nullopt), "+1 555");
}

TEST_F(PhoneScreensTest, DialOutEntriesAreIdentifiedByTheirPosition)
{
    // A country with neither name nor calling code goes to the end, at position 3, to show that it
    // still gets an entry.
    session->attributes.dialOutCountryInfo->push_back({"FR", std::nullopt, std::nullopt});
    auto c = makeContainer();
    app::DialOutNumberDropdownViewModel model(*c);
    // Stops the test here if the count is off, since the loop below indexes up to 3.
    ASSERT_EQ(model.numberEntries().size(), 4u);
    for (std::size_t index = 0; index < 4; ++index) {
        auto entry = std::dynamic_pointer_cast<app::DialOutNumberDropdownEntry>(model.numberEntries()[index]);
        ASSERT_TRUE(entry);
        // The identifier is just the place in the list, so it means something else once the list
        // changes. That is why the remembered country is stored with its calling code as well.
        EXPECT_EQ(entry->number.id(), static_cast<int>(index));
    }
    auto last = std::dynamic_pointer_cast<app::DialOutNumberDropdownEntry>(model.numberEntries()[3]);
    // Missing texts become empty strings, and the country name is present but empty.
    EXPECT_EQ(last->title, "");
    EXPECT_EQ(last->countryCode, "");
    EXPECT_EQ(last->number.number(), "");
    EXPECT_EQ(last->number.countryName, std::optional<std::string>(""));
    // Position 1 is the United States. The text and the empty value that follow are not positions
    // and leave the selection alone, so the number is still "1" at the end.
    model.select(app::SimpleDropdownValue(std::int64_t(1)));
    model.select(app::SimpleDropdownValue("United States"));
    model.select(std::nullopt);
    EXPECT_EQ(model.selectedNumberStore()->value()->number(), "1");
}

// ---- Call me -----------------------------------------------------------------------------------------

struct Preselection {
    const char* name;
    // When empty, the row stores no choice of its own, and what the row before it left in the
    // defaults stays. The order of the rows therefore matters.
    std::optional<app::DialOutCountryCode> remembered;
    std::vector<api::DialOutCountryInfoAttribute> countries;
    std::string expectedCode;
    // Needed beside the code because Canada and the United States share "1"; only the flag tells
    // which entry was chosen.
    std::string expectedFlagCountry;
};

TEST_F(PhoneScreensTest, CallMeChoosesTheRememberedCountryThenTheUSThenTheFirst)
{
    const std::vector<api::DialOutCountryInfoAttribute> list = {{"GB", "United Kingdom", "44"},
                                                                {"CA", "Canada", "1"},
                                                                {"US", "United States", "1"},
                                                                {"DE", "Germany", "49"}};
    // A remembered choice holds only if the entry at its position still has the same calling code.
    // Position 1 with "1" is Canada and is kept. Position 3 is now Germany with "49", so the
    // remembered "44" no longer fits and the United States is taken, not the United Kingdom.
    // Without a United States entry the first one is used, and with no countries the code is "1"
    // without a flag.
    const std::vector<Preselection> cases = {
        {"remembered", app::DialOutCountryCode{1, "1"}, list, "1", "CA"},
        {"list changed", app::DialOutCountryCode{3, "44"}, list, "1", "US"},
        {"US anywhere", std::nullopt, list, "1", "US"},
        {"no US", std::nullopt, {{"GB", "United Kingdom", "44"}, {"DE", "Germany", "49"}}, "44", "GB"},
        {"none", std::nullopt, {}, "1", ""},
    };
    for (const auto& entry : cases) {
        session->attributes.dialOutCountryInfo = entry.countries;
        if (entry.remembered)
            phoneDefaults->userSelectedCountryCode(*entry.remembered);
        // The container lives only for this statement, so the model has to take what it needs from
        // it while it is created.
        auto model = app::PSTNDialOutViewModel::create(*makeContainer());
        EXPECT_EQ(model->callingCode(), entry.expectedCode) << entry.name;
        EXPECT_EQ(model->flagEmoji()->value(),
                  app::PhoneNumberDropdownViewModelHelper::emojiFlag(entry.expectedFlagCountry))
            << entry.name;
        // With no countries there is no entry to remember, so the stored choice is checked only
        // for the other rows.
        if (!entry.countries.empty()) {
            // The automatic choice is remembered like the user's.
            EXPECT_EQ(phoneDefaults->mostRecentDialOutCountryCode()->value()->countryCode, entry.expectedCode)
                << entry.name;
        }
    }
}

TEST(CallMeFormatterTest, AcceptsOnlyWholeSignedIntegers)
{
    // Empty text is valid, so the field can be cleared, but a sign alone is not.
    // 9223372036854775807 is the largest signed 64-bit integer; one more digit overflows and is
    // refused, as are spaces, brackets and letters.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"+", false},
        {"-", false},
        {"+14085550100", true},
        {"4085550100", true},
        {"9223372036854775807", true},
        {"92233720368547758070", false},
        {"408 555", false},
        {"40a", false},
        {"+-1", false},
        {"(408)", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(app::isPartialIntegerValid(text), valid) << '"' << text << '"';
}

TEST_F(PhoneScreensTest, CallMeBorderButtonAndRefusal)
{
    // A remembered number may contain punctuation. The model keeps only its digits, 14085550100,
    // and so starts with a number that can be called.
    phoneDefaults->userUpdatedDialOutNumber("+1 (408) 555-0100");
    auto form = show(std::make_shared<app::PSTNDialOutViewController>());
    auto& model = *form->model();
    EXPECT_EQ(model.phone()->value(), "14085550100");
    EXPECT_EQ(model.phoneFieldBorderColor()->value(), app::Colors::paradise());
    EXPECT_TRUE(form->callMeButton()->isEnabled());

    model.setPhoneNumber("");
    // The border has three states here: one colour for a number that can be called, grey for an
    // empty field and a third for a refused call. An empty field also disables the button.
    EXPECT_EQ(model.phoneFieldBorderColor()->value(), app::Colors::martinGrey());
    EXPECT_FALSE(model.callMeButtonIsEnabled()->value());
    model.setPhoneNumber("4085550133");
    // Even idle counts as a status. The button is enabled again only when the core has no status
    // at all.
    core->status->setValue(DialOutStatus::idle);
    EXPECT_FALSE(model.callMeButtonIsEnabled()->value());
    core->status->setValue(std::nullopt);

    form->callMeButton()->performClick();
    // Stops before the list is indexed if the click did not reach the core.
    ASSERT_EQ(core->dialOuts.size(), 1u);
    // The US entry is chosen although the list starts with the United Kingdom.
    EXPECT_EQ(core->dialOuts[0], (std::pair<std::string, std::string>("1", "4085550133")));
    // Placing the call also stores the number, before it is known whether the call succeeds.
    EXPECT_EQ(phoneDefaults->mostRecentDialOutNumber()->value(), "4085550133");
    api::QACError refused;
    refused.errorType = api::PSTNServiceError::invalidNumber;
    // The fake holds on to the completion, so the test decides when the refusal arrives. The queue
    // is drained before the label and the border are checked.
    core->dialOutCompletion(refused);
    clock.runUntilIdle();
    EXPECT_EQ(model.errorMessage()->value(), "Call failed. This phone number is invalid.");
    EXPECT_EQ(form->errorMessageLabel()->stringValue(), "Call failed. This phone number is invalid.");
    EXPECT_EQ(model.phoneFieldBorderColor()->value(), app::Colors::watermelon());
    apptest::checkScreen(window, "phone-call-me-refused");
    // The next keystroke clears the error.
    model.setPhoneNumber("40855501330");
    EXPECT_FALSE(model.errorMessage()->value());
}

TEST_F(PhoneScreensTest, CallMeWithOneCountryShowsItsFlagAlone)
{
    session->attributes.dialOutCountryInfo =
        std::vector<api::DialOutCountryInfoAttribute>{{"US", "United States", "1"}};
    auto form = show(std::make_shared<app::PSTNDialOutViewController>());
    // With a single country there is nothing to choose, so the dropdown collapses to no width and
    // the flag gets a container of its own.
    EXPECT_EQ(form->numberDropdownWidth(), 0);
    EXPECT_EQ(form->flagEmojiContainerWidth(), 41);
}

// ---- Dial in -----------------------------------------------------------------------------------------

TEST_F(PhoneScreensTest, DialInLayoutsFollowPairingAndPasscode)
{
    struct Layout {
        bool pairing;
        std::optional<std::string> passcode;
        bool pairingShown, meetingIDShown, passcodeShown;
        kit::CGFloat passcodeTop;
    };
    // Pairing decides first: when it is on, the meeting ID and the passcode stay hidden even if a
    // passcode exists. When it is off, the ID is shown, and the passcode row with its spacing of
    // 14 appears only if there is a passcode.
    const std::vector<Layout> layouts = {
        {true, "1234", true, false, false, 0},
        {true, std::nullopt, true, false, false, 0},
        {false, "1234", false, true, true, 14},
        {false, std::nullopt, false, true, false, 0},
    };
    for (const auto& layout : layouts) {
        session->meetingFeatures.pstnPairing = layout.pairing;
        session->phone.participantPasscode = layout.passcode;
        // The core is shared by all rows, so its count goes on rising; each row compares with the
        // count taken just before its own tab is shown.
        const int requests = core->pairingCodeRequests;
        auto tab = show(std::make_shared<app::PSTNDialInViewController>());
        EXPECT_EQ(!tab->pairingCodeContainer()->isHidden(), layout.pairingShown);
        EXPECT_EQ(!tab->meetingIDContainer()->isHidden(), layout.meetingIDShown);
        EXPECT_EQ(!tab->passcodeContainer()->isHidden(), layout.passcodeShown);
        EXPECT_EQ(tab->passcodeTopSpacing(), layout.passcodeTop);
        // A code is asked for whatever the layout.
        EXPECT_EQ(core->pairingCodeRequests, requests + 1);
        EXPECT_EQ(tab->model()->meetingDescriptionLabel(),
                  layout.pairing ? "Enter audio code on phone" : "Enter meeting information");
    }
    // Until the core delivers a code, the model gives a placeholder text and not an empty string.
    EXPECT_EQ(show(std::make_shared<app::PSTNDialInViewController>())->model()->pairingCode()->value(),
              "loading…");
    core->code->setValue("48213");
    apptest::checkScreen(window, "phone-dial-in");
}

TEST_F(PhoneScreensTest, DialInPreselectsTheRememberedNumberAndRewritesIt)
{
    // Only the identifier is remembered. The number shown comes from the meeting's own list, so
    // the short "+44" saved here comes back as "+44 20 7946 0199".
    phoneDefaults->userSelectedDialInNumber(dialIn(2, "+44", "GB", "United Kingdom"));
    EXPECT_EQ(app::PSTNDialInViewModel(*makeContainer()).phoneNumber()->value(), "+44 20 7946 0199");
    // Identifier 9 is not in this meeting's list, so the first number is taken and its identifier
    // 1 replaces 9 in the store.
    phoneDefaults->userSelectedDialInNumber(dialIn(9, "+33", "FR", "France"));
    app::PSTNDialInViewModel other(*makeContainer());
    EXPECT_EQ(other.phoneNumber()->value(), "+1 555 0199");
    EXPECT_EQ(defaults->integer(common::CommonUserDefaultsKeys::MostRecentPSTNDialInNumberId), 1);
    // A choice made by the user changes the shown number and the remembered identifier together.
    other.select(dialIn(2, "+44 20 7946 0199", "GB", "United Kingdom"));
    EXPECT_EQ(other.phoneNumber()->value(), "+44 20 7946 0199");
    EXPECT_EQ(phoneDefaults->mostRecentDialInNumberId()->value(), 2);
}

TEST_F(PhoneScreensTest, PartnerDialInOpensOnlyAnHttpsNumbersPage)
{
    session->phone.partnerIntegratedMeeting = true;
    session->phone.moderatorPasscode = "5555";
    // Says that a passcode exists without giving it. The participant row needs the passcode
    // itself, so it stays hidden below, while the moderator row is shown.
    session->phone.hasParticipantPasscode = true;
    session->attributes.meetingIDLabel = "Conference ID";
    // The model is built again for each address, and all three share one workspace. Had the file
    // or the custom scheme been opened, the list checked after the loop would hold more than the
    // https page.
    for (const char* address : {"file:///etc/passwd", "qvxb://join", "https://partner.example/numbers"}) {
        session->phone.pstnNumbersURL = address;
        app::PSTNDialInPartnerIntegratedViewModel model(*makeContainer());
        EXPECT_TRUE(model.isModeratorPasscodeVisible);
        EXPECT_FALSE(model.isParticipantPasscodeVisible);
        EXPECT_EQ(model.meetingIDLabel, "Conference ID");
        // The meeting gives a label for its ID but none for the pairing code, so this one falls
        // back to the built-in text.
        EXPECT_EQ(model.pairingCodeLabel, "Enter pairing code");
        model.openAllNumbersURLForPartner();
    }
    EXPECT_EQ(workspace->opened, std::vector<std::string>{"https://partner.example/numbers"});
}

TEST_F(PhoneScreensTest, PartnerFadeShowsOnlyWhileMoreLiesBelow)
{
    session->phone.partnerIntegratedMeeting = true;
    // Short: one number and the pairing code.
    session->phone.meetingID.reset();
    // Removes all numbers but the first, so that the content is short enough to fit.
    session->phone.allQVXNumbersInfo.erase(session->phone.allQVXNumbersInfo.begin() + 1,
                                           session->phone.allQVXNumbersInfo.end());
    auto shortTab = show(std::make_shared<app::PSTNDialInPartnerIntegratedViewController>());
    // Sizes are settled first, because the two checks that follow compare the content with the
    // visible area.
    window->layoutIfNeeded();
    shortTab->checkScrollViewisAtTallest();
    shortTab->checkScrollViewisAtBottom();
    // Guards the premise of the test: the content must fit within a height of 220, or the hidden
    // fade would prove nothing.
    ASSERT_LE(shortTab->documentView()->frame().size.height, 220);
    EXPECT_TRUE(shortTab->bottomGradient()->isHidden());
    // A scroll area always cuts what lies beyond it: the picture is of the content that fits.
    apptest::checkScreen(window, "phone-dial-in-partner");

    // Tall: both numbers, the link, the ID, a passcode and the code overflow the area.
    session->phone.allQVXNumbersInfo = {dialIn(1, "+1 555 0199", "US", "United States"),
                                        dialIn(2, "+44 20 7946 0199", "GB", "United Kingdom")};
    session->phone.meetingID = "100200300";
    session->phone.pstnNumbersURL = "https://partner.example/numbers";
    session->phone.moderatorPasscode = "5555";
    auto tall = show(std::make_shared<app::PSTNDialInPartnerIntegratedViewController>());
    window->layoutIfNeeded();
    // The opposite premise: the content has to be taller than the area for a fade to be due.
    ASSERT_GT(tall->documentView()->frame().size.height, 220);
    // Together with the call inside show() the tab has now appeared three times, and it must still
    // have one gradient layer.
    tall->viewDidAppear();
    tall->viewDidAppear();
    EXPECT_FALSE(tall->bottomGradient()->isHidden());
    EXPECT_EQ(tall->gradientLayerCount(), 1u) << "one fade layer, however often the tab appears";
    // Scrolled to the end the fade goes; scrolled back a little it returns.
    auto& document = *tall->documentView();
    const auto end = document.frame().size.height;
    // Making the last point visible is enough to scroll to the end. The fade follows once the
    // queue has been drained.
    document.scrollToVisible({{0, end - 1}, {1, 1}});
    clock.runUntilIdle();
    EXPECT_TRUE(tall->bottomGradient()->isHidden());
    document.scrollToVisible({{0, 0}, {1, 1}});
    clock.runUntilIdle();
    EXPECT_FALSE(tall->bottomGradient()->isHidden());
}

// ---- The dialog --------------------------------------------------------------------------------------

TEST_F(PhoneScreensTest, TheDialogOpensOnTheRememberedTab)
{
    struct Case {
        bool callMe;
        std::optional<int> stored;
        int shown;
    };
    // A stored tab counts only if it exists and may be shown: 7 falls back to dial in, and a
    // stored 1 does too when call-me is off. With nothing stored, dial in opens.
    for (const Case& entry : std::vector<Case>{{true, 0, 0},
                                               {true, 1, 1},
                                               {true, 7, 0},
                                               {true, std::nullopt, 0},
                                               {false, 1, 0},
                                               {false, 7, 0}}) {
        session->meetingFeatures.pstnDialOut = entry.callMe;
        // A row without a value removes the key, since the tab stored by the row before would
        // otherwise still be there.
        if (entry.stored)
            defaults->set(foundation::PropertyValue(*entry.stored),
                          app::UserDefaultsKeys::PhoneAudioSelectedTab);
        else
            defaults->removeObject(app::UserDefaultsKeys::PhoneAudioSelectedTab);
        // The feature and the stored tab are both set by now, because the dialog picks its tab as
        // it opens.
        auto dialog = show(std::make_shared<app::PSTNDialogViewController>());
        EXPECT_EQ(dialog->shownTab(), entry.shown) << entry.callMe << " " << entry.stored.value_or(-1);
        EXPECT_TRUE(dialog->dialInChild()) << "dial in is always made first";
        EXPECT_EQ(dialog->tabStrip()->isHidden(), !entry.callMe);
    }
}

TEST_F(PhoneScreensTest, TheDialogRemembersTheTabAndTellsTheJoinFlow)
{
    // While the user is still choosing audio for the join, the dialog offers the way back and not
    // the switch to the computer.
    managers->joinFlowState->setValue(app::JoinFlowUIState::audioSelection);
    auto dialog = show(std::make_shared<app::PSTNDialogViewController>());
    EXPECT_TRUE(controls->forcedShown());
    EXPECT_FALSE(dialog->backButton()->isHidden());
    EXPECT_TRUE(dialog->useComputerButton()->isHidden());
    apptest::checkScreen(window, "phone-dialog-dial-in");
    dialog->callMeButton()->performClick();
    // The tab is stored on the click, not when the dialog closes. The call-me child is also in
    // place after it.
    EXPECT_EQ(defaults->integer(app::UserDefaultsKeys::PhoneAudioSelectedTab), 1);
    EXPECT_EQ(dialog->shownTab(), 1);
    EXPECT_TRUE(dialog->dialOutChild());
    apptest::checkScreen(window, "phone-dialog-call-me");
    dialog->backButton()->performClick();
    dialog->alreadyOnPhoneButton()->performClick();
    // Both buttons leave the decision to the join flow; the list shows that each made exactly one
    // call, in the order clicked.
    EXPECT_EQ(managers->joinFlowCalls,
              (std::vector<std::string>{"goBackFromPhoneSelection", "alreadyOnThePhoneSelected"}));

    // The two buttons swap places in the dialog that is already open, so it has to listen to the
    // state and not read it only once.
    managers->joinFlowState->setValue(app::JoinFlowUIState::done);
    EXPECT_TRUE(dialog->backButton()->isHidden());
    EXPECT_FALSE(dialog->useComputerButton()->isHidden());
}

TEST_F(PhoneScreensTest, TheCallControlsStayShownExactlyWhileTheDialogModelLives)
{
    {
        // Creating the model forces the controls to be shown and destroying it lets them go.
        // Anything that kept the model alive past this block would leave the controls stuck on
        // screen.
        app::PSTNDialogViewModel model(*makeContainer());
        EXPECT_TRUE(controls->forcedShown());
    }
    EXPECT_FALSE(controls->forcedShown());
}

// ---- Call progress ------------------------------------------------------------------------------------

TEST_F(PhoneScreensTest, CallingShowsTheNumberReadOnceAndCancels)
{
    // The number and calling code are set before the dialog is created, because it reads them then
    // and keeps its copy. The change to "5550000000" further down does not reach it.
    core->number = "4085550100";
    core->callingCode = "1";
    core->status->setValue(DialOutStatus::ringing);
    auto calling = show(std::make_shared<app::PSTNDialOutCallingViewController>());
    EXPECT_EQ(calling->numberLabel()->stringValue(), "+1 408.555.0100");
    core->number = "5550000000";
    EXPECT_EQ(calling->model()->phoneNumber(), "408.555.0100");
    apptest::checkScreen(window, "phone-calling");
    // Ends the call through the core. Once the status is gone, a second click must not end
    // anything, so the count stays at 1.
    calling->cancelCallButton()->performClick();
    EXPECT_EQ(core->ended, 1);
    core->status->setValue(std::nullopt);
    calling->cancelCallButton()->performClick();
    EXPECT_EQ(core->ended, 1) << "nothing to end once the call is gone";

    // Without a number or a calling code the dialog still opens, showing a bare "+" and an empty
    // number.
    core->number.reset();
    core->callingCode.reset();
    core->status->setValue(DialOutStatus::connecting);
    auto connecting = show(std::make_shared<app::PSTNDialOutConnectingViewController>());
    EXPECT_EQ(connecting->model()->countryCode(), "+");
    EXPECT_EQ(connecting->model()->phoneNumber(), "");
    apptest::checkScreen(window, "phone-connecting");
}

TEST_F(PhoneScreensTest, TryAgainStopsTheTimeOutThenEndsTheCall)
{
    core->status->setValue(DialOutStatus::busy);
    auto disconnected = show(std::make_shared<app::PSTNDialOutDisconnectedViewController>());
    apptest::checkScreen(window, "phone-disconnected");
    // One click has to do two things: stop the disconnected time-out and end the call in the core.
    // Each is counted separately, so losing either one fails the test.
    disconnected->tryAgainButton()->performClick();
    EXPECT_EQ(managers->cancelledDisconnectedTimeouts, 1);
    EXPECT_EQ(core->ended, 1);
}

// ---- Room system ---------------------------------------------------------------------------------------

class RoomSystemTest : public PhoneScreensTest {
protected:
    std::shared_ptr<app::JoinWithRoomSystemDialogViewController> open()
    {
        auto dialog = show(std::make_shared<app::JoinWithRoomSystemDialogViewController>());
        clock.runUntilIdle();
        return dialog;
    }
    // Plays one edit. Tags count from 1 and the list from 0, hence the subtraction. Setting the
    // text does not count as typing, so the change notification is sent by hand afterwards.
    void type(app::JoinWithRoomSystemDialogViewController& dialog, int tag, const std::string& text)
    {
        auto box = dialog.passCodeTextFields()[static_cast<std::size_t>(tag - 1)];
        box->setStringValue(text);
        foundation::Notification notification;
        // The cast goes through View first because a void pointer may only be turned back into the
        // type it was made from; the address of the View part can differ from that of the whole
        // box.
        notification.object = std::static_pointer_cast<void>(std::static_pointer_cast<kit::View>(box));
        dialog.controlTextDidChange(notification);
    }
    // A key release without characters, so the dialog can go only by the key code.
    static kit::Event key(std::uint16_t code)
    {
        return kit::Event::keyEvent(kit::EventType::keyUp, code, "");
    }
    // The tag of the box with the focus, from 1 to 5, or 0 when no box has it.
    int focus(app::JoinWithRoomSystemDialogViewController& dialog)
    {
        return dialog.model()->textFieldTagInFocus()->value();
    }
};

TEST_F(RoomSystemTest, BoxesMoveTheFocusAsTheUserTypes)
{
    auto dialog = open();
    EXPECT_EQ(focus(*dialog), 1);
    EXPECT_EQ(dialog->passCodeTextFields().size(), 5u);
    type(*dialog, 1, "R");
    EXPECT_EQ(focus(*dialog), 2);
    // Typing into a filled box leaves two characters for a moment. The last one wins, so "xM"
    // becomes "M", and the focus moves on as after a single character.
    type(*dialog, 2, "xM");
    EXPECT_EQ(dialog->passCodeTextFields()[1]->stringValue(), "M") << "a second character replaces the first";
    EXPECT_EQ(focus(*dialog), 3);
    type(*dialog, 3, "7");
    type(*dialog, 4, "Q");
    EXPECT_FALSE(dialog->model()->enablePairWithRoomSystem()->value()) << "four characters";
    type(*dialog, 5, "2");
    EXPECT_EQ(focus(*dialog), 5) << "the last box keeps the focus";
    EXPECT_EQ(dialog->model()->roomSystemPasscode()->value(), "RM7Q2");
    EXPECT_TRUE(dialog->model()->enablePairWithRoomSystem()->value());

    // Delete in a full box erases it and keeps the focus; in an empty box it moves back.
    type(*dialog, 5, "");
    // The box was emptied by the same key press, so its release leaves the focus at 5. The second
    // release finds a box that was already empty and moves back to 4.
    dialog->keyUp(key(app::JoinWithRoomSystemDialogViewController::kDelete));
    EXPECT_EQ(focus(*dialog), 5);
    dialog->keyUp(key(app::JoinWithRoomSystemDialogViewController::kDelete));
    EXPECT_EQ(focus(*dialog), 4);
}

TEST_F(RoomSystemTest, ArrowsAtTheEndsLeaveEveryBoxUnmarked)
{
    auto dialog = open();
    // The focus starts at box 1, so one step left gives 0, which belongs to no box. The loop makes
    // sure that no border is still marked.
    dialog->keyUp(key(app::JoinWithRoomSystemDialogViewController::kLeftArrow));
    EXPECT_EQ(focus(*dialog), 0);
    for (const auto& box : dialog->passCodeTextFields())
        EXPECT_EQ(box->borderColor()->value(), app::Colors::martinGrey());
}

TEST_F(RoomSystemTest, ReturnPairsOnlyWithFiveCharactersAndShowsTheFailure)
{
    auto dialog = open();
    // Fills the first four boxes with R, M, 7 and Q, one short of a complete code.
    for (int tag = 1; tag <= 4; ++tag)
        type(*dialog, tag, std::string(1, "RM7Q"[tag - 1]));
    auto& pair = *dialog->pairWithRoomSystemButton()->button();
    EXPECT_EQ(pair.keyEquivalent(), "\r");
    // Tried through the button and directly on the model, because the rule has to hold even where
    // the disabled button is bypassed. Neither attempt may reach the core.
    pair.performClick();
    dialog->model()->pairWithRoomSystem();
    EXPECT_TRUE(core->pairings.empty());
    type(*dialog, 5, "9");
    pair.performClick();
    ASSERT_EQ(core->pairings, std::vector<std::string>{"RM7Q9"});
    // A single event, so the two incomplete attempts above were not reported either.
    EXPECT_EQ(analytics->events, std::vector<std::string>{"pairWithRoomSystem"});
    api::QACError wrong;
    wrong.errorType = api::GenericError::notFound;
    // Not found means that no room system has this code, and the user is told so. The network
    // failure below gets a different text, because there the code may be right.
    core->pairCompletion(wrong);
    EXPECT_EQ(dialog->model()->errorMessage()->value(), "Invalid pairing code");
    // The error row takes up height only while there is an error: 20 here, and 0 again after the
    // next edit.
    EXPECT_EQ(dialog->errorRowHeight(), 20);
    for (const auto& box : dialog->passCodeTextFields())
        EXPECT_EQ(box->borderColor()->value(), app::Colors::watermelon());
    apptest::checkScreen(window, "room-system-invalid-code");
    api::QACError offline;
    offline.errorType = api::GenericError::networkFailure;
    // The same completion is called again with another error, which replaces the first message
    // without a second request.
    core->pairCompletion(offline);
    EXPECT_EQ(dialog->model()->errorMessage()->value(), "Pairing failed. Check your network connection");
    type(*dialog, 5, "2");
    EXPECT_EQ(dialog->errorRowHeight(), 0) << "an edit clears the failure";
}

// ---- Confirmation --------------------------------------------------------------------------------------

TEST_F(PhoneScreensTest, TheCheckMarkComesAfterTwoAndAHalfSecondsAndTheTextFollowsTheMode)
{
    joinMode->mode->setValue(clientcore::JoinMode::Case::phone);
    auto success = show(std::make_shared<app::AudioSelectionSuccessDialogViewController>());
    EXPECT_EQ(success->messageLabel()->stringValue(),
              "You are now using your phone for audio in this meeting");
    EXPECT_TRUE(success->checkmark()->isHidden());
    // 2400 ms is just short of the 2500 ms delay and the next 200 ms pass it, so the mark appears
    // between the two checks. The spinner is removed by then.
    clock.advance(2400);
    EXPECT_TRUE(success->checkmark()->isHidden());
    clock.advance(200);
    EXPECT_FALSE(success->checkmark()->isHidden());
    EXPECT_TRUE(success->spinnerRemoved());
    // The open dialog follows the mode: the icon changes for the computer, and screen share only
    // has no text to show.
    joinMode->mode->setValue(clientcore::JoinMode::Case::allCapabilities);
    EXPECT_EQ(success->model()->connectionIcon()->value(), "computer_audio");
    joinMode->mode->setValue(clientcore::JoinMode::Case::screenShareOnly);
    EXPECT_EQ(success->messageLabel()->stringValue(), "");
    joinMode->mode->setValue(clientcore::JoinMode::Case::phone);
    clock.advance(1000);
    apptest::checkScreen(window, "audio-connected-phone");
}

TEST_F(PhoneScreensTest, ADialogGoneBeforeTheDelayShowsNoCheckMark)
{
    // Only a weak pointer is kept, so the model dies at the end of this statement with its delay
    // still pending. The delay must not hold the model strongly.
    std::weak_ptr<app::AudioSelectionSuccessDialogViewModel> model =
        app::AudioSelectionSuccessDialogViewModel::create(*makeContainer());
    // Goes past the 2500 ms at which the mark would have come, so the pending step falls due with
    // the model already gone.
    clock.advance(3000);
    EXPECT_TRUE(model.expired());
}

TEST(PhoneDialogTexts, UpperCasingFollowsTheUsersLanguage)
{
    // Changing single characters would not be enough: "ß" becomes the two letters "SS", and the
    // Turkish "i" becomes a dotted "İ". Accented letters keep their accent.
    const struct {
        const char* locale;
        const char* text;
        const char* upper;
    } cases[] = {
        {"en_US.UTF-8", "Call Me", "CALL ME"},
        {"de_DE.UTF-8", "Anrufen Straße", "ANRUFEN STRASSE"},
        {"tr_TR.UTF-8", "Dial In", "DİAL IN"},
        {"fr_FR.UTF-8", "Réessayer", "RÉESSAYER"},
    };
    for (const auto& c : cases) {
        // Created anew for each row, so that each text is converted under its own language.
        apptest::ScopedLocale locale(c.locale);
        EXPECT_EQ(app::upperCased(c.text), c.upper) << c.locale;
    }
}

} // namespace
