/*
 * Checks the manager that holds the side panel's current tab, with no meeting and no window. It
 * runs on real chat, private chat, highlight and apps managers; the device notifications are the
 * one fake. The tests either switch tabs or raise an event at one of these sources, then read the
 * manager's properties straight after, without advancing the clock. The unread counts depend on
 * which tab is showing when something arrives, so the order of switching and sending matters
 * throughout.
 */
#include "tests/app/sidepanel/Panel/SidePanelFixture.h"

#include "app/chat/ChatUIManager.h"
#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/sidepanel/AppPanel/AppPanelUIManager.h"
#include "app/sidepanel/Panel/SidePanelUIManager.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "frameworks/clientcore/PrivateChatManager.h"

#include <gtest/gtest.h>

namespace {

using app::SidePanelTab;

// Triggers the edit-devices event on demand, in place of a banner's action. The other request is
// ignored.
class FakeDeviceNotifications final : public app::DeviceNotificationActionsManagerProtocol {
public:
    const app::DeviceNotificationActionsManagerEvents& events() const override { return _events; }
    void editDevices() override { _events.editDevices.trigger(); }
    void reviewBlackListedDeviceFromSettings(clientcore::DeviceType) override {}

private:
    app::DeviceNotificationActionsManagerEvents _events;
};

// A chat message from someone else; its notification's action is the core asking to show the chat.
std::function<void()> receiveMessage(clientcore::ChatManager& chat)
{
    // Stays empty if no notification is raised, and calling an empty function throws, so a caller
    // can test the result first.
    std::function<void()> action;
    // Limits the subscription to this call. Being declared after the action, it is destroyed
    // before it, so a later message cannot write to a dead local.
    talvo::Lifetime lifetime;
    chat.events().newChatMessageRecieved.subscribe(
        lifetime,
        [&action](const clientcore::ChatNotification& notification) { action = notification.action; });
    chat.received(std::make_shared<const clientcore::ChatMessage>("g-frank", "Frank", false, "Hi",
                                                                  foundation::wallClockNow()));
    return action;
}

class SidePanelUIManagerTest : public testing::Test {
protected:
    // Declared first, so it exists before the managers are built and outlasts them.
    foundation::TestClock clock;
    std::shared_ptr<clientcore::ChatManager> chat = std::make_shared<clientcore::ChatManager>(nullptr);
    std::shared_ptr<clientcore::PrivateChatManager> privateChat =
        std::make_shared<clientcore::PrivateChatManager>(
            std::make_shared<talvo::StoredProperty<clientcore::ParticipantList>>(
                clientcore::ParticipantList{}),
            "g-self", "Tess", true);
    std::shared_ptr<app::ChatUIManager> chatUI = app::ChatUIManager::create(chat, privateChat);
    std::shared_ptr<clientcore::HighlightManager> highlights =
        std::make_shared<clientcore::HighlightManager>("g-self", "Tess");
    std::shared_ptr<app::AppPanelUIManager> apps = app::AppPanelUIManager::create(highlights);
    std::shared_ptr<FakeDeviceNotifications> devices = std::make_shared<FakeDeviceNotifications>();
    // Declared last because its initialiser uses four of the members above; members are
    // initialised in the order of their declaration, so moving it up would pass in null pointers.
    std::shared_ptr<app::SidePanelUIManager> manager =
        app::SidePanelUIManager::create(nullptr, chatUI, chat, devices, apps);
};

TEST_F(SidePanelUIManagerTest, CurrentTabGivesTheOpenStateAndTheActiveFlags)
{
    // Every tab but closed counts as open, while the two active flags are each true for a single
    // tab. People and apps therefore open the panel with both flags false.
    struct Case {
        SidePanelTab tab;
        bool open, chatActive, settingsActive;
    };
    EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::closed);
    for (const auto& c :
         {Case{SidePanelTab::people, true, false, false}, Case{SidePanelTab::chat, true, true, false},
          Case{SidePanelTab::apps, true, false, false}, Case{SidePanelTab::settings, true, false, true},
          Case{SidePanelTab::closed, false, false, false}}) {
        manager->switchToTab(c.tab);
        // Asking for the tab that is current keeps it: there is no toggle.
        manager->switchToTab(c.tab);
        SCOPED_TRACE(std::string(app::kSidePanelTabs.rawValue(c.tab)));
        EXPECT_EQ(manager->currentTab()->value(), c.tab);
        EXPECT_EQ(manager->isSidePanelOpen()->value(), c.open);
        EXPECT_EQ(manager->chatTabActive()->value(), c.chatActive);
        EXPECT_EQ(manager->settingsTabActive()->value(), c.settingsActive);
    }
}

TEST_F(SidePanelUIManagerTest, RawValuesMatchExactly)
{
    EXPECT_EQ(app::kSidePanelTabs.fromRawValue("people"), SidePanelTab::people);
    EXPECT_EQ(app::kSidePanelTabs.fromRawValue("closed"), SidePanelTab::closed);
    // Nothing is folded or trimmed, so a different case, an empty text and a trailing space all
    // give no tab.
    for (const char* text : {"People", "CHAT", "", "settings "})
        EXPECT_EQ(app::kSidePanelTabs.fromRawValue(text), std::nullopt) << '"' << text << '"';
}

TEST_F(SidePanelUIManagerTest, TheChatCountsOnlyWhileItsTabIsNotShown)
{
    manager->switchToTab(SidePanelTab::chat);
    // Arrives while the chat is showing, so it must not count. Were it merely held back, the check
    // after the next two messages would find 3 and not 2.
    receiveMessage(*chat);
    EXPECT_EQ(manager->unreadChatCount()->value(), 0);
    manager->switchToTab(SidePanelTab::people);
    receiveMessage(*chat);
    receiveMessage(*chat);
    EXPECT_EQ(manager->unreadChatCount()->value(), 2);
    // Coming back to the chat clears what it counted meanwhile.
    manager->switchToTab(SidePanelTab::chat);
    EXPECT_EQ(manager->unreadChatCount()->value(), 0);
}

TEST_F(SidePanelUIManagerTest, EditDevicesOpensSettingsWhateverWasShown)
{
    // The panel is still closed here; the second round starts from the chat tab, so both opening
    // and switching are covered.
    devices->editDevices();
    EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::settings);
    manager->switchToTab(SidePanelTab::chat);
    devices->editDevices();
    EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::settings);
    // The chat counts again now that its tab is gone.
    receiveMessage(*chat);
    EXPECT_EQ(manager->unreadChatCount()->value(), 1);
}

TEST_F(SidePanelUIManagerTest, TheCoreAskingForTheChatOpensItOnEveryone)
{
    // Moves the chat off the everyone tab first, as otherwise the check for it below would prove
    // nothing.
    chatUI->switchToTab(app::ChatPanelTab::directMessages);
    auto showChat = receiveMessage(*chat);
    ASSERT_TRUE(showChat);
    // The message came while the panel was closed, so showing the chat also has to bring its
    // unread count back to 0.
    showChat();
    EXPECT_EQ(manager->currentTab()->value(), SidePanelTab::chat);
    EXPECT_EQ(chatUI->currentTab()->value(), app::ChatPanelTab::everyone);
    EXPECT_EQ(manager->unreadChatCount()->value(), 0);
}

TEST_F(SidePanelUIManagerTest, EventsAfterTheManagerIsGoneDoNothing)
{
    // The action is fetched while the manager is alive and run after it is gone, which is the case
    // under test.
    auto showChat = receiveMessage(*chat);
    std::weak_ptr<app::SidePanelUIManager> weak = manager;
    manager.reset();
    // Shows that nothing else owns the manager, its own subscriptions included, so the reset
    // really destroyed it. Without this the calls below could still reach a live manager.
    ASSERT_TRUE(weak.expired());
    devices->editDevices();
    showChat();
    EXPECT_EQ(chatUI->currentTab()->value(), app::ChatPanelTab::everyone);
}

TEST_F(SidePanelUIManagerTest, TheAppsCountPassesThroughAndClearsOnlyWhileTheOpenAppsTabShowsHighlights)
{
    // Far more than two digits, to show that the count is passed on without a cap.
    for (int i = 0; i < 250; ++i)
        highlights->added({"h" + std::to_string(i), "Erin", std::nullopt, std::nullopt, "g-erin"}, false);
    EXPECT_EQ(manager->unreadCountForApps()->value(), 250);
    using app::AppPanelSubview;
    struct Case {
        AppPanelSubview subview;
        app::SidePanelTab tab;
        bool cleared;
    };
    // Clearing takes both conditions: the smart meeting subview and the apps tab being open. The
    // first row has both, and each of the others lacks one.
    const Case cases[] = {
        {AppPanelSubview::smartMeeting, app::SidePanelTab::apps, true},
        {AppPanelSubview::smartMeeting, app::SidePanelTab::people, false},
        {AppPanelSubview::smartMeeting, app::SidePanelTab::closed, false},
        {AppPanelSubview::mainAppList, app::SidePanelTab::apps, false},
        {AppPanelSubview::breakoutSession, app::SidePanelTab::apps, false},
    };
    // Gives each highlight an id of its own: two per case, n0 to n9 over the five cases, apart
    // from the h ids above.
    int next = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.subview)) + " on " +
                     std::string(app::kSidePanelTabs.rawValue(c.tab)));
        // Puts each case back to a state where highlights count, since the first case ends with
        // them on show. The first case then goes from 251 to 0 and stays there; the second starts
        // from 0, reaches 1 with its first highlight, keeps it on the people tab and ends at 2.
        manager->switchToTab(app::SidePanelTab::people);
        apps->setSubview(AppPanelSubview::mainAppList);
        highlights->added({"n" + std::to_string(next++), "Erin", std::nullopt, std::nullopt, "g-erin"},
                          false);
        // There must be something to clear, or a count of 0 below would say nothing.
        ASSERT_GT(manager->unreadCountForApps()->value(), 0);
        // The subview is set while the people tab is still showing, so in the first case it is the
        // tab switch that clears the count.
        apps->setSubview(c.subview);
        manager->switchToTab(c.tab);
        // Compares two booleans, so a row marked false requires a count other than 0 and does not
        // fix its size.
        EXPECT_EQ(manager->unreadCountForApps()->value() == 0, c.cleared) << "on showing";
        highlights->added({"n" + std::to_string(next++), "Erin", std::nullopt, std::nullopt, "g-erin"},
                          false);
        EXPECT_EQ(manager->unreadCountForApps()->value() == 0, c.cleared) << "a new highlight meanwhile";
    }
}

} // namespace
