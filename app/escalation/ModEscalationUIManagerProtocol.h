#pragma once

#include "app/escalation/ModEscalationUIState.h"
#include "frameworks/clientcore/Enumerations.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// One meeting's request to become its moderator: which prompt is open, which tab of the signed-out
// prompt is chosen, and why the last attempt failed. Meeting scope. Main thread only.
class ModEscalationUIManagerProtocol {
public:
    virtual ~ModEscalationUIManagerProtocol() = default;

    virtual std::shared_ptr<const talvo::Property<ModEscalationUIState>> state() const = 0;
    // Kept for the whole meeting, across prompts.
    virtual std::shared_ptr<const talvo::Property<ModEscalationTab>> currentTab() const = 0;
    // Absent: nothing to show.
    virtual std::shared_ptr<const talvo::Property<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const = 0;

    // Opens the prompt that fits the signed-in flag; ignored while a prompt is open.
    virtual void startModeratorEscalationFlow() = 0;
    // Sends the passcode unchanged. A refusal keeps the prompt open, stores the reason and runs `onFail`;
    // a success closes the prompt. An answer to a request made before `cancel()` changes nothing.
    virtual void escalate(const std::string& passcode, std::function<void()> onFail) = 0;
    // Closes the prompt; the tab and the failure reason stay.
    virtual void cancel() = 0;
    virtual void selectTab(ModEscalationTab tab) = 0;
};

} // namespace app
