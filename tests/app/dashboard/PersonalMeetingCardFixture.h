/*
 * Puts a personal meeting card on fakes, so a test can drive the room, the merge flag and the
 * pasteboard and then look at a live view. The constructor registers the services in the base
 * fixture's container, makeCard builds the controller from that container and places its view in
 * the key window, and the destructor closes the window. The fakes are shared with the container,
 * so what a test sets on them reaches the card.
 */
#pragma once

#include "app/dashboard/PersonalMeetingViewController.h"
#include "app/dashboard/PersonalMeetingViewModel.h"
#include "app/join/ZelkRoomJoinManagerProtocol.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/PasteboardProtocol.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/RoomManager.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "tests/app/dashboard/DashboardFixture.h"
#include "tests/app/support/JoinFlowFakes.h"
#include "tests/app/support/RoomFakes.h"

namespace dashtest {

// A pasteboard that takes nothing, as one another program holds locked.
class RefusingPasteboard final : public app::PasteboardProtocol {
public:
    // Counts although writeObjects refuses, so a test can tell that the clear was reached even
    // when nothing gets written.
    std::int64_t clearContents() override { return ++clears; }
    bool writeObjects(const std::vector<foundation::PasteboardObject>&) override { return false; }
    std::optional<std::vector<std::shared_ptr<foundation::PasteboardItem>>> pasteboardItems() const override
    {
        return std::vector<std::shared_ptr<foundation::PasteboardItem>>{};
    }
    int clears = 0;
};

// The card's services over the dashboard fakes: the room as the test sets it, a private pasteboard
// unless a test puts another in, and a key window to show the card in.
class PersonalMeetingCardFixture : public DashboardFixture {
protected:
    PersonalMeetingCardFixture()
    {
        // The application object is shared by the whole process, so what an earlier test left in
        // it is dropped before this window becomes key.
        kit::Application::shared().resetForTesting();
        add<app::ZelkRoomJoinManagerProtocol>(roomJoins);
        add<basecore::RoomManagerProtocol>(room);
        add<basecore::AppOwnerFeatureManagerProtocol>(features);
        add<app::AnalyticsUtilProtocol>(analyticsUtil);
        // The factory reads the pasteboard member when the service is resolved, not when it is
        // registered. A test can therefore assign another pasteboard after this constructor has
        // run, as long as it does so before makeCard.
        container->registerService<app::PasteboardProtocol>(
            [this](basecore::Resolver&) { return pasteboard; });
        window = kit::Window::make(kit::Rect(0, 0, 360, 200), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~PersonalMeetingCardFixture() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
    }

    std::shared_ptr<app::PersonalMeetingViewController> makeCard()
    {
        auto card = std::make_shared<app::PersonalMeetingViewController>(container);
        card->loadViewIfNeeded();
        window->contentView()->addSubview(card->view());
        card->view()->setFrameOrigin({20, 20});
        // Lays the card out now, so that its frames are settled before a test clicks or takes a
        // picture.
        window->contentView()->layoutSubtreeIfNeeded();
        return card;
    }
    // Reads the private pasteboard even when a test has put another one in, so it tells nothing
    // about writes to the replacement.
    std::optional<std::string> pasteboardText() const { return privatePasteboard->string(); }

    std::shared_ptr<apptest::RecordingRoomJoinManager> roomJoins =
        std::make_shared<apptest::RecordingRoomJoinManager>();
    std::shared_ptr<apptest::FakeRoomManager> room = std::make_shared<apptest::FakeRoomManager>();
    std::shared_ptr<apptest::SettableFeatureManager> features =
        std::make_shared<apptest::SettableFeatureManager>();
    std::shared_ptr<apptest::RecordingAnalyticsUtil> analyticsUtil =
        std::make_shared<apptest::RecordingAnalyticsUtil>();
    // Declared before pasteboard, whose initialiser wraps it: members are initialised in the order
    // of their declaration.
    std::shared_ptr<foundation::Pasteboard> privatePasteboard =
        foundation::Pasteboard::withName("personal-card-test");
    std::shared_ptr<app::PasteboardProtocol> pasteboard =
        std::make_shared<app::SystemPasteboard>(privatePasteboard);
    std::shared_ptr<kit::Window> window;
};

} // namespace dashtest
