/*
 * Gives the side panel tests a meeting whose container holds the chat and side panel services,
 * along with a fake chat state. The fixture's constructor registers the app-wide services straight
 * away and wraps the delegate's configure callback, which adds the meeting's services once a
 * container exists. A test may set fakeChat before it joins; after the join it reaches the
 * services through resolve.
 */
#pragma once

#include "frameworks/clientcore/Participant.h"

#include "app/notifications/DeviceNotificationActionsManager.h"
#include "app/video/VideoRegistrations.h"
#include "tests/app/support/InMeetingFixture.h"
#include "tests/app/support/QuietDevicePreviews.h"
#include "tests/app/support/RosterFixture.h"
#include "tests/app/support/SessionFakes.h"
#include "tests/support/common/RecordingWorkspace.h"

#include "app/chat/ChatRegistrations.h"
#include "app/services/InMeetingUIServices.h"
#include "app/sidepanel/Panel/SidePanelRegistrations.h"
#include "app/ui/foundation/DialogViewController.h"
#include "platform/render/WindowRenderer.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace sidepaneltest {

// A chat state whose unread count the test sets; it records what the side panel asks of it.
class FakeChatUIManager final : public app::ChatUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::ChatPanelTab>> currentTab() const override { return tab; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentDMPartner() const override
    {
        return partner;
    }
    // These three getters share one stored property, so setting it changes private chat
    // availability and both unread flags together.
    std::shared_ptr<const talvo::Property<bool>> isPrivateChatAvailable() const override { return available; }
    std::shared_ptr<const talvo::Property<bool>> hasUnreadEveryoneChats() const override { return available; }
    std::shared_ptr<const talvo::Property<bool>> hasUnreadDirectMessages() const override
    {
        return available;
    }
    void switchToDMList() override
    {
        tab->setValue(app::ChatPanelTab::directMessages);
        partner->setValue(nullptr);
    }
    // Passing null leaves the same state as switchToDMList.
    void switchToDM(std::shared_ptr<clientcore::Participant> participant) override
    {
        tab->setValue(app::ChatPanelTab::directMessages);
        partner->setValue(std::move(participant));
    }
    std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const override { return unread; }
    void connectAutomaticallyClearUnreadCountForCurrentTab(
        std::shared_ptr<const talvo::Property<bool>> source) override
    {
        // Just kept for a test to look at: the source turning true does not clear the unread count
        // here.
        autoClear = std::move(source);
    }
    void switchToTab(app::ChatPanelTab chatTab) override
    {
        // The partner is cleared before the tab changes, so whoever reacts to the new tab finds no
        // old partner.
        partner->setValue(nullptr);
        tab->setValue(chatTab);
    }

    // The stored properties are public for tests to write, while the protocol's getters hand out
    // the same objects as read-only ones.
    std::shared_ptr<talvo::StoredProperty<app::ChatPanelTab>> tab =
        std::make_shared<talvo::StoredProperty<app::ChatPanelTab>>(app::ChatPanelTab::everyone);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> partner =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<bool>> available =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<int>> unread = std::make_shared<talvo::StoredProperty<int>>(0);
    // Null until someone connects a source.
    std::shared_ptr<const talvo::Property<bool>> autoClear;
};

// A real meeting of the default world with the side panel's services (and the in-meeting fakes for
// everything else the screens read).
class SidePanelFixture : public inmeetingtest::InMeetingFixture {
protected:
    SidePanelFixture()
    {
        // The app-scope services the people tab reads (the clipboard and browser are the base's).
        core->container()->registerService<basecore::UserSessionProtocol>(
            [session = userSession](basecore::Resolver&) { return session; });
        // The defaults are made once, when this lambda is created, so all who resolve them in one
        // test share a store and the next fixture gets its own.
        core->container()->registerService<basecore::UserDefaultsProtocol>(
            [defaults = rostertest::freshDefaults()](basecore::Resolver&) { return defaults; });
        // The settings tab's self view and device previews, and the device banners' actions it hears.
        app::registerVideoAppServices(*core->container());
        core->container()->registerService<app::DeviceNotificationActionsManagerProtocol>(
            [banners = std::make_shared<app::DeviceNotificationActionsManager>()](basecore::Resolver&) {
                return banners;
            });
        apptest::registerQuietDevicePreviews(*core->container());
        // The apps tab's live streams run on the meeting's real live-stream manager.
        withFakeBroadcasting = false;
        app::registerInMeetingInterfaceFiles();
        app::registerSidePanelInterfaceFiles();
        app::registerChatInterfaceFiles();
        app::DialogViewController::registerStoryboardIfNeeded();
        // The earlier callback is kept and run first, as replacing it outright would lose the
        // services the base registers for a meeting.
        auto configure = delegate->onConfigure;
        delegate->onConfigure = [this, configure](const std::shared_ptr<basecore::Container>& container) {
            configure(container);
            app::registerChatMeetingServices(*container);
            app::registerSidePanelMeetingServices(*container);
            // Read when the meeting is configured, not when this lambda is made, so a value set in
            // a derived constructor or a test body counts. It comes after the real chat services
            // in order to take their place; when null, the real chat stays.
            if (fakeChat)
                container->registerService<app::ChatUIManagerProtocol>(
                    [chat = fakeChat](basecore::Resolver&) { return chat; });
        };
    }

    // False means either that the join failed or that no meeting container came of it. Callers
    // assert on the result, because the container is used without a further check.
    bool joinAsModerator(const std::string& meetingID = "100200300", const std::string& passcode = "5555")
    {
        if (!joinAndWait(information(meetingID, passcode)))
            return false;
        container = joinManager->currentMeetingContainer();
        return container != nullptr;
    }

    // Dereferences the container, so it may be called only after a successful join.
    template <typename Service> std::shared_ptr<Service> resolve()
    {
        return container->resolveRequired<Service>();
    }

    // Leaves the picture in the test's temporary folder, to look at.
    static void writePNG(const std::shared_ptr<kit::Window>& window, const std::string& name)
    {
        render::WindowRenderer renderer(window, 1);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        ASSERT_FALSE(png.empty());
        std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }

    // Initialised before the constructor's body runs, which is what lets the body capture it for
    // the session service.
    std::shared_ptr<apptest::FakeUserSession> userSession = std::make_shared<apptest::FakeUserSession>();
    // Set before joining to stand in for the chat.
    std::shared_ptr<FakeChatUIManager> fakeChat;
};

} // namespace sidepaneltest
