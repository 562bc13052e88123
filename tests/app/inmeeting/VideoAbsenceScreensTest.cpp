// Which screen covers the stage when there is no video to show, what the sharing splash says, and the
// meeting link's copy feedback.

#include "app/inmeeting/InMeeting_Stage/MainInmeetingAreaViewModel.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/GenericMainAreaViewModel.h"
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/SharingSplashScreen.h"
#include "app/services/PasteboardProtocol.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/VideoAbsenceManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Screen.h"
#include "platform/kit/drawing/Image.h"
#include "tests/app/support/MeetingCoreFakes.h"

#include <gtest/gtest.h>

namespace {

using Flag = std::shared_ptr<talvo::StoredProperty<bool>>;
// Each call makes a new property that starts at false, so two flags of one fake can change
// independently of each other.
Flag flag()
{
    return std::make_shared<talvo::StoredProperty<bool>>(false);
}

// Every getter hands out the same stored property that the test writes to, as a read-only view. A
// setValue in the test is therefore visible to whoever took the property earlier, which lets a
// model be built first and its inputs changed later.
class FakeVideoAbsence final : public clientcore::VideoAbsenceManagerProtocol {
public:
    Flag noModerator_ = flag(), noModeratorInScreenShareOnly_ = flag(), noVideo_ = flag(),
         oneParticipant_ = flag(), noSharing_ = flag();
    // Three participants for every case; no test here changes the number, so the one-participant
    // screen is driven by its own flag and not by this count.
    std::shared_ptr<talvo::StoredProperty<int>> count = std::make_shared<talvo::StoredProperty<int>>(3);
    std::shared_ptr<const talvo::Property<bool>> noModerator() const override { return noModerator_; }
    std::shared_ptr<const talvo::Property<bool>> noModeratorInScreenShareOnly() const override
    {
        return noModeratorInScreenShareOnly_;
    }
    std::shared_ptr<const talvo::Property<bool>> noVideo() const override { return noVideo_; }
    std::shared_ptr<const talvo::Property<bool>> oneParticipant() const override { return oneParticipant_; }
    std::shared_ptr<const talvo::Property<bool>> noSharing() const override { return noSharing_; }
    std::shared_ptr<const talvo::Property<int>> participantCount() const override { return count; }
};

// The layout source for the model under test. It offers the video and content layouts as public
// properties, so a test changes the layout by setting the value directly and not by the select
// methods of the interface.
class FakeLayouts final : public app::InMeetingLayoutUIManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<app::InMeetingVideoLayout>> video =
        std::make_shared<talvo::StoredProperty<app::InMeetingVideoLayout>>(
            app::InMeetingVideoLayout::currentSpeaker);
    // The content layout is optional: nullopt means that no content layout is in force, which is a
    // different input from any of the named layouts.
    std::shared_ptr<talvo::StoredProperty<std::optional<app::InMeetingContentLayout>>> content =
        std::make_shared<talvo::StoredProperty<std::optional<app::InMeetingContentLayout>>>(std::nullopt);
    std::shared_ptr<const talvo::Property<app::InMeetingVideoLayout>> currentVideoLayout() const override
    {
        return video;
    }
    std::shared_ptr<const talvo::Property<std::optional<app::InMeetingContentLayout>>>
    currentContentLayout() const override
    {
        return content;
    }
    std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const override { return _fit; }
    std::shared_ptr<const talvo::Property<app::LayoutControlsYOffset>> layoutControlsYOffset() const override
    {
        return _offset;
    }
    // The four setters do nothing. A layout choice made through the interface would leave the
    // properties as they are, so only the test itself can move them.
    void selectContentLayout(app::InMeetingContentLayout) override {}
    void selectVideoLayout(app::InMeetingVideoLayout) override {}
    void setFitVideoToView(bool) override {}
    void setLayoutControlsYOffSet(double) override {}

private:
    Flag _fit = flag();
    std::shared_ptr<talvo::StoredProperty<app::LayoutControlsYOffset>> _offset =
        std::make_shared<talvo::StoredProperty<app::LayoutControlsYOffset>>(app::LayoutControlsYOffset{});
};

using Mode = clientcore::JoinMode::Case;
using Content = app::InMeetingContentLayout;
using Ids = app::VideoAbsenceScreenIds;

// One row of the table below. All inputs default to the quiet state, so a row names only what
// differs from it. The initialisers are designated ones, which C++ requires in the order of the
// declarations here: a field moved in this struct makes rows that name it fail to compile.
struct ScreenCase {
    const char* name;
    bool noModerator = false, noModeratorInScreenShareOnly = false, noVideo = false, oneParticipant = false,
         noSharing = false, sharing = false, whiteboarding = false;
    Mode joinMode = Mode::allCapabilities;
    std::optional<Content> content = std::nullopt;
    // An expected nullopt means that no screen covers the stage; the same field also decides
    // whether the main area counts as hidden.
    std::optional<std::string_view> expected = std::nullopt;
};

// Rows with more than one condition pin the priority. With noModerator and sharing both set, the
// waiting screen wins; with noVideo and oneParticipant both set, the one-participant screen wins.
// A reordering of the model's checks shows up in these rows first.
TEST(VideoAbsenceScreenChoice, TheFirstScreenWhoseConditionHoldsIsShown)
{
    // The join mode and the content layout can change or suppress a screen. noSharing gives
    // roomSystem in a room system but noSharingSplash in screen share only. A whiteboard leaves
    // the stage open with all capabilities but gives noSharingSplash in screen share only. One
    // participant is covered under peopleOnly but not under contentAndPeople, and noVideo is not
    // covered under fiftyFifty.
    const ScreenCase cases[] = {
        {.name = "nothing to cover", .expected = std::nullopt},
        {.name = "waiting beats sharing", .noModerator = true, .sharing = true, .expected = Ids::noModerator},
        {.name = "waiting in a room system",
         .noModerator = true,
         .joinMode = Mode::connectingRoomSystem,
         .expected = Ids::noModeratorInRoomSystem},
        {.name = "waiting, screen share only flag off",
         .noModerator = true,
         .joinMode = Mode::screenShareOnly,
         .expected = Ids::noModerator},
        {.name = "waiting, screen share only",
         .noModerator = true,
         .noModeratorInScreenShareOnly = true,
         .joinMode = Mode::screenShareOnly,
         .expected = Ids::noModeratorInScreenShareOnly},
        {.name = "sharing", .sharing = true, .expected = Ids::sharingSplash},
        {.name = "nothing shared in a room system",
         .noSharing = true,
         .joinMode = Mode::roomSystem,
         .expected = Ids::roomSystem},
        {.name = "nothing shared",
         .noSharing = true,
         .joinMode = Mode::screenShareOnly,
         .expected = Ids::noSharingSplash},
        {.name = "whiteboard without received video",
         .sharing = true,
         .whiteboarding = true,
         .joinMode = Mode::screenShareOnly,
         .expected = Ids::noSharingSplash},
        {.name = "whiteboard with video", .sharing = true, .whiteboarding = true, .expected = std::nullopt},
        {.name = "alone beside content",
         .oneParticipant = true,
         .content = Content::contentAndPeople,
         .expected = std::nullopt},
        {.name = "alone, people only",
         .oneParticipant = true,
         .content = Content::peopleOnly,
         .expected = Ids::oneParticipant},
        {.name = "alone and no video",
         .noVideo = true,
         .oneParticipant = true,
         .expected = Ids::oneParticipant},
        {.name = "no video", .noVideo = true, .expected = Ids::noVideo},
        {.name = "no video under 50/50",
         .noVideo = true,
         .content = Content::fiftyFifty,
         .expected = std::nullopt},
    };
    // Each row gets its own fakes, managers, container and model, so a share or whiteboard started
    // for one row can't reach the next.
    for (const auto& c : cases) {
        auto absence = std::make_shared<FakeVideoAbsence>();
        auto share = std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
        // The join mode begins at allCapabilities for every row and gets the row's mode only after
        // the model exists, so a model that read the mode once in its constructor would fail the
        // room system and screen share only rows.
        auto joinMode =
            std::make_shared<clientcore::JoinModeManager>(clientcore::JoinMode(Mode::allCapabilities));
        auto layouts = std::make_shared<FakeLayouts>();
        auto container = basecore::Container::create();
        // The factory captures the shared pointer and returns that same object, so the model works
        // on the very instance the test changes below. A factory that built a new fake would cut
        // this link. The other registrations follow the same pattern.
        container->registerService<clientcore::VideoAbsenceManagerProtocol>(
            [absence](auto&) { return absence; });
        container->registerService<clientcore::ContentShareManagerProtocol>([share](auto&) { return share; });
        container->registerService<clientcore::JoinModeManagerProtocol>(
            [joinMode](auto&) { return joinMode; });
        container->registerService<app::InMeetingLayoutUIManagerProtocol>(
            [layouts](auto&) { return layouts; });
        // The model takes the container in its constructor, so all four services are registered
        // before this line.
        app::MainInmeetingAreaViewModel model(*container);

        // The choice follows every change: the inputs are set after the model is built.
        absence->noModerator_->setValue(c.noModerator);
        // The inputs change one at a time, so the model may pass through other screens on the way.
        // Only the state after the last input is compared.
        absence->noModeratorInScreenShareOnly_->setValue(c.noModeratorInScreenShareOnly);
        absence->noVideo_->setValue(c.noVideo);
        absence->oneParticipant_->setValue(c.oneParticipant);
        absence->noSharing_->setValue(c.noSharing);
        joinMode->setJoinMode(c.joinMode);
        // Set even when the row leaves it at nullopt, so the row's value and not the fake's start
        // value is what counts.
        layouts->content->setValue(c.content);
        // The whiteboard is checked first, so in the whiteboard rows the sharing flag starts no
        // screen share of its own; those rows test a whiteboard alone.
        if (c.whiteboarding)
            share->startWhiteboard();
        else if (c.sharing)
            share->share(clientcore::ShareableScreen{0, "Screen"}, false);

        const auto& shown = model.screenToShow()->value();
        // Both sides become an optional string_view, so the identifiers are compared by their
        // characters and "no screen" equals nullopt. The row's name is printed on failure, as all
        // rows share this one line.
        EXPECT_EQ(shown ? std::optional<std::string_view>(*shown) : std::nullopt, c.expected) << c.name;
        // The area is hidden exactly when no screen is expected. For "no video" the expected
        // screen is set, so hidden must be false; for "nothing to cover" it must be true.
        EXPECT_EQ(model.mainInMeetingAreaHidden()->value(), !c.expected) << c.name;
    }
}

// Calls the static title function directly, without a container or a model. Its result is the text
// with the icon's placeholder still in it, and the icon as a separate value; putting the two
// together is covered by the next test.
TEST(SharingSplashTitle, NamesWhatIsSharedWithItsIcon)
{
    // Two screens are in place for the whole test. The shared screens below carry an empty name,
    // so the title has to come from the index: index 1 reads "Screen 2", counted from one, while
    // index 5 is beyond the two screens and reads "Your screen".
    kit::Screen::Arrangement screens(
        {std::make_shared<kit::Screen>(kit::Rect{{0, 0}, {1920, 1080}}, kit::Rect{{0, 0}, {1920, 1050}}),
         std::make_shared<kit::Screen>(kit::Rect{{1920, 0}, {1280, 720}},
                                       kit::Rect{{1920, 0}, {1280, 720}})});
    // Icons are compared as shared pointers further down, so a row passes only with this very
    // object and not with another image of the same size.
    const auto editorIcon = std::make_shared<kit::Image>(kit::Size{16, 16});
    auto editor =
        std::make_shared<clientcore::ShareableApp>("Editor", 42, clientcore::ShareableAppScreen{}, false);
    editor->icon = editorIcon;
    auto plain =
        std::make_shared<clientcore::ShareableApp>("Plain", 43, clientcore::ShareableAppScreen{}, false);
    // The 42 matches the number given to the editor above, and the owner is linked by hand on the
    // next line. The owner provides the icon, and also the name when the window has no title of
    // its own.
    auto namedWindow = std::make_shared<clientcore::ShareableWindow>(1, "Notes.txt", std::nullopt, 42);
    namedWindow->owner = editor;
    auto ownedNameless = std::make_shared<clientcore::ShareableWindow>(2, "", std::nullopt, 42);
    ownedNameless->owner = editor;
    auto plainWindow = std::make_shared<clientcore::ShareableWindow>(4, "Draft", std::nullopt, 43);
    plainWindow->owner = plain;
    // No owner is set and the number 7 belongs to neither program here, so there is no name and no
    // icon to borrow: the title falls back to plain "Window".
    auto orphan = std::make_shared<clientcore::ShareableWindow>(3, "", std::nullopt, 7);
    const auto screenIcon = app::SharingSplashViewModel::sharingScreenIcon();
    // A null icon would make the screen rows compare null with null and pass without proving
    // anything, so the test stops here in that case.
    ASSERT_TRUE(screenIcon);
    // The fields before text stand in the order of title's parameters. The flags are separate from
    // the pointers, so a row can say that an application is shared while no application is given.
    struct Case {
        const char* name;
        bool app, screen;
        std::shared_ptr<clientcore::ShareableApp> sharedApp;
        std::optional<clientcore::ShareableScreen> sharedScreen;
        bool window;
        std::shared_ptr<clientcore::ShareableWindow> sharedWindow;
        std::string text;
        std::shared_ptr<kit::Image> icon;
    };
    // The fallbacks are the rows to watch. An unknown screen leaves nothing after the placeholder,
    // so the text ends in a space. A nameless window of the editor reads "Editor Window". With the
    // app flag set but no app, the title moves on to the window and gives "Notes.txt" with the
    // editor's icon.
    const Case cases[] = {
        {"second screen", false, true, nullptr, clientcore::ShareableScreen{1, ""}, false, nullptr,
         "You are sharing {{ app icon }} Screen 2", screenIcon},
        {"unplugged screen", false, true, nullptr, clientcore::ShareableScreen{5, ""}, false, nullptr,
         "You are sharing {{ app icon }} Your screen", screenIcon},
        {"screen not known", false, true, nullptr, std::nullopt, false, nullptr,
         "You are sharing {{ app icon }} ", screenIcon},
        {"application", true, false, editor, std::nullopt, false, nullptr,
         "You are sharing {{ app icon }} Editor", editorIcon},
        {"application without an icon", true, false, plain, std::nullopt, false, nullptr,
         "You are sharing {{ app icon }} Plain", nullptr},
        {"named window", false, false, nullptr, std::nullopt, true, namedWindow,
         "You are sharing {{ app icon }} Notes.txt", editorIcon},
        {"window of a program without an icon", false, false, nullptr, std::nullopt, true, plainWindow,
         "You are sharing {{ app icon }} Draft", nullptr},
        {"nameless window of a known app", false, false, nullptr, std::nullopt, true, ownedNameless,
         "You are sharing {{ app icon }} Editor Window", editorIcon},
        {"nameless window, owner gone", false, false, nullptr, std::nullopt, true, orphan,
         "You are sharing {{ app icon }} Window", nullptr},
        {"app flag without an app", true, false, nullptr, std::nullopt, true, namedWindow,
         "You are sharing {{ app icon }} Notes.txt", editorIcon},
    };
    for (const auto& c : cases) {
        const auto title = app::SharingSplashViewModel::title(c.app, c.screen, c.sharedApp, c.sharedScreen,
                                                              c.window, c.sharedWindow);
        EXPECT_EQ(title.text, c.text) << c.name;
        EXPECT_EQ(title.icon, c.icon) << c.name;
    }
}

// The label's text: a screen keeps its icon's place; a program without an icon reads as words alone,
// with one space between them.
TEST(SharingSplashTitle, ShownTitleHasOneSpaceWhereNoIconIsPlaced)
{
    auto share = std::make_shared<clientcore::ContentShareManager>(true, [] { return true; });
    auto container = basecore::Container::create();
    container->registerService<clientcore::ContentShareManagerProtocol>([share](auto&) { return share; });
    // The model is built before anything is shared, so each text checked below has to come from
    // following the share manager.
    app::SharingSplashViewModel model(*container);

    // This program has no icon. Cutting only the placeholder from "You are sharing {{ app icon }}
    // Editor" would leave two spaces in a row, so one of them has to go as well.
    share->share(
        std::make_shared<clientcore::ShareableApp>("Editor", 42, clientcore::ShareableAppScreen{}, false),
        false);
    EXPECT_EQ(model.currentlySharingAttrText()->value().string(), "You are sharing Editor");
    // The new share starts without stopping the one before it, and the title has to switch to the
    // screen.
    share->share(clientcore::ShareableScreen{0, ""}, false);
    // The attachment character marks the place of an image inside attributed text, so finding it
    // in the plain string shows that an icon was placed there.
    const std::string iconPlace = "You are sharing " + std::string(kit::TextAttachment::kCharacter) + " ";
    // rfind with position 0 can match only at the start, so this is a "starts with" check. The
    // screen's name after the icon is left out of the comparison, as this test sets up no screens
    // of its own.
    EXPECT_EQ(model.currentlySharingAttrText()->value().string().rfind(iconPlace, 0), 0u);
    // A program with an icon shows it in the title's line.
    auto withIcon =
        std::make_shared<clientcore::ShareableApp>("Viewer", 44, clientcore::ShareableAppScreen{}, false);
    // The icon is set before the share, so it is already there when the title is first made for
    // this program.
    withIcon->icon = std::make_shared<kit::Image>(kit::Size{16, 16});
    share->share(withIcon, false);
    EXPECT_EQ(model.currentlySharingAttrText()->value().string(), iconPlace + "Viewer");
}

// Stands in for the system pasteboard: it keeps the strings written to it and can be told to
// refuse a write.
class RecordingPasteboard final : public app::PasteboardProtocol {
public:
    bool accept = true;
    std::vector<std::string> written;
    // Clearing drops the recorded strings and returns a new, higher change count, so written holds
    // only what came after the last clear.
    std::int64_t clearContents() override
    {
        written.clear();
        return ++_changes;
    }
    // A refused write returns before anything is recorded, so written never holds text that the
    // caller was told had failed.
    bool writeObjects(const std::vector<foundation::PasteboardObject>& objects) override
    {
        if (!accept)
            return false;
        // Only the string alternative is recorded. Other kinds of object are passed over and the
        // write still reports success.
        for (const auto& object : objects)
            if (const auto* text = std::get_if<std::string>(&object))
                written.push_back(*text);
        return true;
    }
    std::optional<std::vector<std::shared_ptr<foundation::PasteboardItem>>> pasteboardItems() const override
    {
        return std::nullopt;
    }

private:
    std::int64_t _changes = 0;
};

// The times are counted from the first copy. The second copy comes at 1500 ms, so its feedback
// runs until 3500. At 2500 the first copy's two seconds are over, yet the feedback must still
// stand; at 3600 it must be gone.
TEST(MeetingLinkCopy, TheFeedbackLastsTwoSecondsFromTheLastCopyAndAFailedCopyGivesNone)
{
    // Time moves only when the test advances this clock, so the two seconds pass without real
    // waiting.
    foundation::TestClock clock;
    auto session = std::make_shared<apptest::FakeMeetingSession>();
    auto meeting = std::make_shared<api::ScheduledMeeting>();
    // The link that gets copied is read from the session's scheduled meeting, so the meeting is
    // set up before copyLink is called.
    meeting->participantWebJoinURL = "https://corvana.example/123";
    session->scheduled = meeting;
    auto pasteboard = std::make_shared<RecordingPasteboard>();
    auto container = basecore::Container::create();
    container->registerService<clientcore::MeetingSessionProtocol>([session](auto&) { return session; });
    container->registerService<app::PasteboardProtocol>([pasteboard](auto&) { return pasteboard; });
    auto model = std::make_shared<app::GenericMainAreaViewModel>(*container);

    model->copyLink();
    EXPECT_EQ(pasteboard->written, std::vector<std::string>{"https://corvana.example/123"});
    EXPECT_TRUE(model->meetingURLCopied()->value());
    clock.advance(1500);
    model->copyLink(); // a second copy gets its own two seconds
    clock.advance(1000);
    // This fails if the first copy's timer, due at 2000, is still able to end the feedback of the
    // second.
    EXPECT_TRUE(model->meetingURLCopied()->value());
    clock.advance(1100);
    EXPECT_FALSE(model->meetingURLCopied()->value());

    // The feedback is already off at this point, so a true value after the next copy could come
    // only from the refused write.
    pasteboard->accept = false;
    model->copyLink();
    EXPECT_FALSE(model->meetingURLCopied()->value());
}

} // namespace
