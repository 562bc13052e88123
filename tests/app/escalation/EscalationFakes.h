/*
 * Stands in for two services that moderator escalation talks to: the join manager that carries its
 * requests and the sign-in UI. Requests are not answered here; they wait in a list until the test
 * calls one of their completions. The fraud flag changes when the test sets it or when the alert
 * is dismissed.
 */
#pragma once

#include "app/join/ZelkMeetingJoinManagerProtocol.h"
#include "app/session/SignInUIManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace escalationtest {

using Reason = std::optional<clientcore::MeetingJoinFailureReason>;

// Keeps every escalation request with its completions, for the test to answer when it likes.
class FakeZelkJoinManager final : public app::ZelkMeetingJoinManagerProtocol {
public:
    // withToken tells the two kinds of request apart. An empty passcode does not, since a passcode
    // request may carry an empty text too.
    struct Request {
        bool withToken = false;
        std::string passcode;
        std::function<void()> onSucceed;
        std::function<void(Reason)> onFail;
    };
    // Grows in call order, so back() is the newest request. Adding one may move the elements, so a
    // request needed for longer has to be copied.
    std::vector<Request> requests;

    void joinMeeting(app::ZelkJoinInformation, std::function<void()>) override {}
    void skipJoinDelay() override {}
    void escalateToModerator(const std::string& passcode, std::function<void()> onSucceed,
                             std::function<void(Reason)> onFail) override
    {
        requests.push_back({false, passcode, std::move(onSucceed), std::move(onFail)});
    }
    void escalateToModeratorWithUserToken(std::function<void()> onSucceed,
                                          std::function<void(Reason)> onFail) override
    {
        requests.push_back({true, {}, std::move(onSucceed), std::move(onFail)});
    }
};

class FakeSignInUIManager final : public app::SignInUIManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> fraud = std::make_shared<talvo::StoredProperty<bool>>(false);
    int fraudDismissals = 0;

    std::shared_ptr<const talvo::Property<bool>> isShowingSignInUI() const override { return _showing; }
    std::shared_ptr<const talvo::Property<bool>> showFraudulentErrorMessage() const override { return fraud; }
    void showSignInUI() override {}
    void hideSignInUI() override {}
    // Lowers the flag as well as counting, so code that reads it afterwards finds the message
    // gone.
    void dismissFraudAlertDialog() override
    {
        ++fraudDismissals;
        fraud->setValue(false);
    }

private:
    // Stays false, as showing and hiding do nothing here.
    std::shared_ptr<talvo::StoredProperty<bool>> _showing =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace escalationtest
