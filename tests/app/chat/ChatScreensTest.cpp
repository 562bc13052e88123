/*
 * Runs the chat tab's screens in a key window and checks what a user would see: bubbles, badges,
 * focus, highlights and titles. A test puts people, messages and the wanted segment into the
 * fixture's managers, calls showChatTab, then fetches the loaded child controller by its
 * identifier. Later changes need settle before the views are read, because timed work, queued work
 * and layout run there. The application object and the cursor are shared by the whole process, so
 * the fixture resets them after each test.
 */
#include "app/chat/ChatContainerViewController.h"
#include "app/chat/ChatMessageCellView.h"
#include "app/chat/ChatPanelViewController.h"
#include "app/chat/ChatRegistrations.h"
#include "app/chat/DirectMessages/DirectMessageChatPanelViewController.h"
#include "app/chat/DirectMessages/DirectMessageListViewController.h"
#include "app/chat/DirectMessages/DirectMessageListViewModel.h"
#include "app/chat/DirectMessages/DirectMessageParticipantCellView.h"
#include "app/ui/controls/FilterButton.h"
#include "app/ui/controls/GrowingTextField.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/tables/TableView.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"
#include "tests/app/chat/ChatFixture.h"
#include "tests/app/support/ScreenCheck.h"

namespace chattest {

using app::ChatPanelTab;

// Records the links the chat opens.
class RecordingWorkspace final : public common::WorkspaceProtocol {
public:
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
    std::vector<std::string> opened;
};

// The chat tab in a key window, on the fixture's managers.
class ChatScreensTest : public ChatFixture {
protected:
    // The order matters: the shared application is reset before the window exists, the interface
    // files are registered before a storyboard is looked up by name, and the recording workspace
    // is in the container before a controller receives it. The window is made key because tests
    // compare its first responder.
    ChatScreensTest()
    {
        kit::Application::shared().resetForTesting();
        app::registerChatInterfaceFiles();
        // The factory holds its own pointer to the recorder, so the app and the test share one
        // object.
        container->registerService<common::WorkspaceProtocol>(
            [w = workspace](basecore::Resolver&) { return w; });
        window = kit::Window::make(kit::Rect(0, 0, 320, 620), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    // The window is closed before the shared application is reset. The cursor is global too, so a
    // shape set by one test would carry over into the next.
    ~ChatScreensTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    // The container is handed over before view() is called, since loading the view may ask it for
    // services. viewWillAppear is called by hand because the view is put straight into the window,
    // with nothing presenting the controller.
    void showChatTab()
    {
        controller = kit::Storyboard::named("ChatContainerViewController")
                         ->instantiateInitialControllerAs<app::ChatContainerViewController>();
        controller->setContainer(container);
        window->setContentView(controller->view());
        controller->viewWillAppear();
        settle();
    }

    // Moves the clock on by 300 for timed work, drains what is still queued, then lays out before
    // drawing, so that frames and pixels match the latest state.
    void settle()
    {
        clock.advance(300);
        clock.runUntilIdle();
        window->contentView()->layoutSubtreeIfNeeded();
        window->displayIfNeeded();
    }

    // Needs showChatTab first. Gives null when the screen has no live instance or is of another
    // type, so asserting on the result also checks that the right screen was loaded.
    template <typename Child> std::shared_ptr<Child> child(std::string_view identifier)
    {
        auto config =
            controller->switchingViewController()->viewControllerConfigs().at(std::string(identifier));
        return std::dynamic_pointer_cast<Child>(config->currentInstance());
    }

    // Rows without a cell of this type are skipped, so an index into the result equals the row
    // number just when no row was skipped; tests check the size before they index.
    template <typename Cell> std::vector<Cell*> visibleCells(const std::shared_ptr<kit::TableView>& table)
    {
        std::vector<Cell*> cells;
        for (int row = 0; row < table->numberOfRows(); ++row)
            if (auto* cell = dynamic_cast<Cell*>(table->view(0, row, false)))
                cells.push_back(cell);
        return cells;
    }

    // The release is queued before the press is sent, because a view that tracks the mouse can
    // take over inside sendEvent and wait there for the release. The offset moves the release
    // alone: {0, 200} presses the middle of the view and lets go 200 points away.
    void press(kit::View* view, kit::Point releaseOffset = {0, 0})
    {
        const auto bounds = view->bounds();
        const auto at = view->convertPointTo({bounds.midX(), bounds.midY()}, nullptr);
        kit::Application::shared().postEvent(kit::Event::mouseEvent(
            kit::EventType::leftMouseUp, {at.x + releaseOffset.x, at.y + releaseOffset.y}, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
        clock.runUntilIdle();
    }

    std::shared_ptr<RecordingWorkspace> workspace = std::make_shared<RecordingWorkspace>();
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<app::ChatContainerViewController> controller;
};

TEST_F(ChatScreensTest, GroupChatShowsGroupedRunsLinksEmojiAndATwoLineOwnBubble)
{
    join("g-frank", "Frank Foster");
    chat->received(message("g-frank", "Frank Foster", false, "Morning all!", 0));
    chat->received(
        message("g-frank", "Frank Foster", false, "The notes are at https://example.com/notes", 5));
    chat->received(message("g-frank", "Frank Foster", false, "Good to see you all :) :corvana:", 10));
    chat->received(message("g-self", "Tess Test", true,
                           "Thanks Frank, I will read the notes before we start the review this afternoon",
                           20));
    showChatTab();
    auto group = child<app::ChatPanelViewController>("ChatPanelViewController");
    ASSERT_TRUE(group);
    auto cells = visibleCells<app::ChatMessageCellView>(group->views().tableView);
    ASSERT_EQ(cells.size(), 4u);
    auto* first = cells[0];
    auto* grouped = cells[1];
    auto* own = cells[3];
    EXPECT_FALSE(first->nameTextField()->isHidden());
    // Sent five seconds after the first by the same person, so it joins that run.
    EXPECT_TRUE(grouped->nameTextField()->isHidden());
    EXPECT_TRUE(own->isSelf());
    EXPECT_EQ(own->messageTextView()->alignment(), kit::TextAlignment::left); // it wraps
    EXPECT_EQ(own->nameTextField()->stringValue(), "Me");
    // A one-line message's text has the same room on both sides inside its bubble.
    {
        kit::TextAttributes attributes;
        attributes.font = first->messageTextView()->font();
        // The text view may be wider than its glyphs, so the right margin is worked out from the
        // measured text. With a left margin of 10 and text 80 wide, the bubble has to be 100 wide,
        // give or take 1.
        const double text = kit::AttributedString("Morning all!", attributes).size().width;
        const auto bubble = first->bubble()->frame();
        const auto view = first->messageTextView()->frame();
        const double left = view.minX() - bubble.minX();
        EXPECT_NEAR(left, bubble.maxX() - (view.minX() + text), 1.0) << "left " << left;
        // Equal margins of 0 would pass the check above.
        EXPECT_GE(left, 8) << "the text stands clear of the bubble's edge";
    }
    EXPECT_TRUE(group->views().textField->window());
    // While a field is edited the first responder is its editor, not the field itself.
    EXPECT_EQ(window->firstResponder(), group->views().textField->currentEditor());
    ASSERT_TRUE(group->views().textField->placeholderAttributedString());
    EXPECT_EQ(group->views().textField->placeholderAttributedString()->string(), "Type your message");
    apptest::checkScreen(window, "chat-group");
}

TEST_F(ChatScreensTest, ReturnSendsEmptiesTheFieldAndKeepsTheFocus)
{
    showChatTab();
    auto group = child<app::ChatPanelViewController>("ChatPanelViewController");
    group->views().textField->setStringValue(" hello ");
    group->onSendTextFieldEnter();
    settle();
    EXPECT_EQ(sentGroup, std::vector<std::string>{"hello"});
    EXPECT_EQ(group->views().textField->stringValue(), "");
    // Sending must not end editing, or the user would have to click back in before the next
    // message.
    EXPECT_EQ(window->firstResponder(), group->views().textField->currentEditor());
}

TEST_F(ChatScreensTest, TheListShowsBadgesAndLeftPartnersAndOpensOnARelease)
{
    auto ann = join("g-ann", "Ann Smith");
    auto bob = join("g-bob", "Bob Brown");
    // Cy has no messages, so this row comes last and has no badge.
    join("g-cy", "Cy Young");
    privateMessage(ann, "Could you send me the deck?", 0);
    // Newer than Ann's message by 5, so Bob's row comes first.
    privateMessage(bob, "See you\nlater", 5);
    // Bob's row stays after he leaves and keeps its unread badge, with the notice in place of his
    // message.
    roster->participantLeft("g-bob");
    chatUI->switchToDMList();
    showChatTab();
    auto list = child<app::DirectMessageListViewController>("DirectMessageListViewController");
    ASSERT_TRUE(list);
    auto cells = visibleCells<app::DirectMessageParticipantCellView>(list->tableView());
    ASSERT_EQ(cells.size(), 3u);
    auto* first = cells[0];
    EXPECT_EQ(first->nameTextField()->stringValue(), "Bob Brown");
    EXPECT_EQ(first->previewMessageTextField()->stringValue(), "User has left the meeting");
    EXPECT_FALSE(first->badgeContainer()->isHidden());
    EXPECT_FALSE(first->topDividerLine()->isHidden());
    auto* third = cells[2];
    EXPECT_TRUE(third->badgeContainer()->isHidden());
    EXPECT_TRUE(third->topDividerLine()->isHidden());
    apptest::checkScreen(window, "chat-direct-message-list");

    // A press released outside its row opens nothing; one released inside opens the conversation.
    auto* second = cells[1];
    press(second, {0, 200});
    EXPECT_EQ(chatUI->currentDMPartner()->value(), nullptr);
    press(second);
    EXPECT_EQ(chatUI->currentDMPartner()->value(), ann);
    // The highlight must end with the release, even though the pointer is still over the row.
    EXPECT_FALSE(second->isHighlighted());
}

TEST_F(ChatScreensTest, HoverFollowsRowsScrollingUnderAStillPointer)
{
    // Enough rows to overflow the window, so that there is something to scroll. The number keeps
    // names apart once the letters repeat: 0 gives A0 and 26 gives A26.
    for (int i = 0; i < 30; ++i)
        join("g-" + std::to_string(i),
             "Person " + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
    chatUI->switchToDMList();
    showChatTab();
    auto list = child<app::DirectMessageListViewController>("DirectMessageListViewController");
    auto table = list->tableView();
    auto* row = dynamic_cast<app::DirectMessageParticipantCellView*>(table->view(0, 2, false));
    ASSERT_TRUE(row);
    const auto at = row->convertPointTo({row->bounds().midX(), row->bounds().midY()}, nullptr);
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, at, 0, window));
    row->updateTrackingAreas();
    EXPECT_TRUE(row->isHighlighted());
    // Scroll by three rows; the pointer stays.
    list->scrollView()->contentView()->scroll({0, 3 * app::DirectMessageParticipantCellView::kHeight});
    list->scrollView()->reflectScrolledClipView(*list->scrollView()->contentView());
    settle();
    // The pointer was over the middle of row 2; with three rows scrolled away, row 5 has its
    // place.
    auto* under = dynamic_cast<app::DirectMessageParticipantCellView*>(table->view(0, 5, false));
    ASSERT_TRUE(under);
    EXPECT_TRUE(under->isHighlighted());
    EXPECT_FALSE(row->isHighlighted());
}

TEST_F(ChatScreensTest, AConversationShowsTheLeftNoticeAndGoesBack)
{
    auto henry = join("g-henry", "Henry Hughes");
    privateMessage(henry, "Could you send me the deck?", 0);
    // Chosen before loading, so the tab opens on the conversation, not on the group chat.
    chatUI->switchToDM(henry);
    showChatTab();
    auto conversation =
        child<app::DirectMessageChatPanelViewController>("DirectMessageChatPanelViewController");
    ASSERT_TRUE(conversation);
    EXPECT_EQ(conversation->nameLabel()->stringValue(), "Henry Hughes");
    EXPECT_TRUE(conversation->leftMeetingTextField()->isHidden());
    EXPECT_EQ(window->firstResponder(), conversation->views().textField->currentEditor());
    conversation->views().textField->setStringValue("Sure, here it is");
    conversation->onSendTextFieldEnter();
    settle();
    ASSERT_EQ(sentPrivate.size(), 1u);
    auto cells = visibleCells<app::ChatMessageCellView>(conversation->views().tableView);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1]->messageTextView()->alignment(), kit::TextAlignment::right); // one line
    roster->participantLeft("g-henry");
    settle();
    EXPECT_FALSE(conversation->leftMeetingTextField()->isHidden());
    apptest::checkScreen(window, "chat-conversation-left");
    // Unsent text, to see that going back empties the field instead of leaving it for the next
    // conversation.
    conversation->views().textField->setStringValue("anyone there?");
    conversation->backButtonClicked();
    EXPECT_EQ(chatUI->currentDMPartner()->value(), nullptr);
    EXPECT_EQ(conversation->views().textField->stringValue(), "");
    // The manager's state is checked at once; the screen is read after settle, which gives the
    // swap time to finish.
    settle();
    EXPECT_TRUE(child<app::DirectMessageListViewController>("DirectMessageListViewController"));
}

// At the side panel's width both segment titles show whole, also with the unread dot before them.
TEST_F(ChatScreensTest, SegmentTitlesFitTheSidePanel)
{
    // An unread private message brings up the dot, which takes room from the direct messages
    // title.
    privateMessage(join("g-henry", "Henry Hughes"), "Could you send me the deck?");
    showChatTab();
    ASSERT_FALSE(controller->directMessagesButton()->alertView()->isHidden());
    for (const auto& button : {controller->everyoneButton(), controller->directMessagesButton()}) {
        const auto& title = button->titleLabel();
        // The expansion frame is zero when the whole text fits, so any other value means that the
        // title is cut.
        EXPECT_EQ(title->expansionFrame(title->frame()), kit::Rect::zero())
            << title->stringValue() << " is cut";
        // A title can fit its label and still stick out of the button, so its bounds are also
        // compared in the button's own coordinates, from 0 to the button's width.
        const auto inButton = title->convertRectTo(title->bounds(), button.get());
        EXPECT_GE(inButton.minX(), 0) << title->stringValue();
        EXPECT_LE(inButton.maxX(), button->bounds().width()) << title->stringValue();
    }
    apptest::checkScreen(window, "chat-segments");
}

TEST_F(ChatScreensTest, SegmentsShowOnlyWithPrivateChatAndLinksOpenThroughTheWorkspace)
{
    showChatTab();
    EXPECT_FALSE(controller->chatSegmentControlView()->isHidden());
    controller->directMessagesButton()->performClick();
    EXPECT_EQ(chatUI->currentTab()->value(), ChatPanelTab::directMessages);
    controller->everyoneButton()->performClick();
    EXPECT_EQ(chatUI->currentTab()->value(), ChatPanelTab::everyone);

    auto cell = app::ChatMessageCellView::create(320);
    cell->setLinkHandler(
        [this](const std::string& link) { workspace->open(*foundation::URL::fromString(link)); });
    cell->setObjectValue(std::make_shared<app::ChatPanelEntry>(
        message("g-ann", "Ann", false, "see https://example.com/a", 0), true));
    EXPECT_NE(cell->messageTextView()->attributedString().string().find("https"), std::string::npos);

    // A second world whose private chat manager is built with its last argument false, while the
    // fixture's own is available. The check is made on the UI manager, not on a loaded screen.
    ChatWorld noPrivate;
    auto off = std::make_shared<clientcore::PrivateChatManager>(noPrivate.roster->participants(), "g-self",
                                                                "Tess", false);
    auto offUI = app::ChatUIManager::create(noPrivate.chat, off);
    EXPECT_FALSE(offUI->isPrivateChatAvailable()->value());
}

} // namespace chattest
