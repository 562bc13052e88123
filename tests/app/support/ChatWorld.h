/*
 * Wires chat managers together so that a test can play both ends of a conversation. Incoming
 * traffic enters through `join`, `groupMessage` and `privateMessage`, which hand it to the
 * managers; outgoing texts come back through send callbacks into two vectors. The constructor
 * builds in order of dependency, from the own participant and the roster to the chats and the chat
 * tab's state, and then registers them in the container, where code under test finds the same
 * objects that the fields expose.
 */
#pragma once

// The meeting core's real chat, private chat and roster managers behind a meeting container, with the
// chat tab's state and a side panel to set: what the chat tests and the chat benchmark run on.

#include "tests/app/support/SidePanelFakes.h"

#include "app/chat/ChatUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ChatManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/PrivateChatManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/TestClock.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace chattest {

// The core's real chat, private chat and roster managers behind a meeting container, with the chat tab's
// state and a side panel the test sets. Sent texts are recorded; nothing answers unless the test does.
struct ChatWorld {
    ChatWorld()
    {
        // The guid and name are repeated for the private chat manager below; the two places must
        // stay the same for both to mean the same user.
        self = std::make_shared<clientcore::Participant>(
            "g-self", "Tess Test", clientcore::ParticipantEndpointType::currentApp, true);
        roster = std::make_shared<clientcore::RosterManager>(self);
        // The callbacks capture `this`, so the world must stay where it was built: the managers of
        // a copy would still write into the original's vectors.
        chat = std::make_shared<clientcore::ChatManager>(
            [this](const std::string& text) { sentGroup.push_back(text); });
        // Takes the roster's participants property, so the roster has to exist by now.
        privateChat = std::make_shared<clientcore::PrivateChatManager>(
            roster->participants(), "g-self", "Tess Test", true,
            [this](const std::string& guid, const std::string& text) {
                sentPrivate.emplace_back(guid, text);
            });
        chatUI = app::ChatUIManager::create(chat, privateChat);
        // Each factory holds its own shared pointer and returns it on every call, so resolving
        // gives the instance built above, and the container keeps it alive.
        container->registerService<clientcore::ChatManagerProtocol>(
            [c = chat](basecore::Resolver&) { return c; });
        container->registerService<clientcore::PrivateChatManagerProtocol>(
            [c = privateChat](basecore::Resolver&) { return c; });
        container->registerService<clientcore::RosterManagerProtocol>(
            [r = roster](basecore::Resolver&) { return r; });
        container->registerService<app::ChatUIManagerProtocol>(
            [c = chatUI](basecore::Resolver&) { return c; });
        container->registerService<app::SidePanelUIManagerProtocol>(
            [s = sidePanel](basecore::Resolver&) { return s; });
    }

    // Returns the very object given to the roster, ready to be passed to `privateMessage` as the
    // sender.
    std::shared_ptr<clientcore::Participant> join(const std::string& guid, const std::string& name)
    {
        auto participant = std::make_shared<clientcore::Participant>(
            guid, name, clientcore::ParticipantEndpointType::currentApp, false);
        roster->participantJoined(participant);
        return participant;
    }

    // A message `secondsAfterStart` after a fixed start.
    static std::shared_ptr<const clientcore::ChatMessage> message(const std::string& guid,
                                                                  const std::string& name, bool bySelf,
                                                                  const std::string& text,
                                                                  double secondsAfterStart)
    {
        using namespace std::chrono;
        // A constant rather than the current time, so that timestamps are the same in every run.
        const auto start = foundation::WallTime(seconds(1'800'000'000));
        // The offset may have a fraction: 1.5 becomes 1,500,000,000 ns. The cast is needed because
        // a duration counted in double does not convert to whole nanoseconds implicitly.
        return std::make_shared<const clientcore::ChatMessage>(
            guid, name, bySelf, text,
            start + duration_cast<nanoseconds>(duration<double>(secondsAfterStart)));
    }

    // The guid doubles as the sender's name, and the roster is not consulted. `bySelf` is not
    // worked out from the guid, so a message from "g-self" counts as one's own just when it is
    // passed as true. Messages sent without `at` share one timestamp; pass rising values where
    // time matters.
    void groupMessage(const std::string& guid, const std::string& text, double at = 0, bool bySelf = false)
    {
        chat->received(message(guid, guid, bySelf, text, at));
    }

    void privateMessage(const std::shared_ptr<clientcore::Participant>& from, const std::string& text,
                        double at = 0)
    {
        // `from` must not be null. A participant without a name sends under an empty one, and the
        // message is marked as not by oneself.
        privateChat->received(from,
                              message(from->guid(), from->name()->value().value_or(""), false, text, at));
    }

    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<clientcore::Participant> self;
    std::shared_ptr<clientcore::RosterManager> roster;
    std::shared_ptr<clientcore::ChatManager> chat;
    std::shared_ptr<clientcore::PrivateChatManager> privateChat;
    std::shared_ptr<app::ChatUIManager> chatUI;
    std::shared_ptr<apptest::FakeSidePanel> sidePanel =
        std::make_shared<apptest::FakeSidePanel>(app::SidePanelTab::chat);
    std::shared_ptr<talvo::StoredProperty<bool>> autoClear =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::vector<std::string> sentGroup;
    // Each pair holds the guid passed to the send callback, then the text.
    std::vector<std::pair<std::string, std::string>> sentPrivate;
};

struct ClockHolder {
    foundation::TestClock clock;
};

} // namespace chattest
