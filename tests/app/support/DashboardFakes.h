/*
 * Stands in for the dashboard's state machine. The two getters hand out read-only views of the
 * public properties `value` and `reason`, so a test drives a screen by setting those. The four
 * reports append their own method name to `calls` and leave both properties alone, so a report
 * moves the state no further by itself.
 */
#pragma once

#include "app/services/DashboardUIManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// A dashboard state machine whose state the test sets; the screens' reports are recorded in order.
class FakeDashboardUIManager final : public app::DashboardUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::DashboardUIState>> state() const override { return value; }
    std::shared_ptr<const talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>
    joinFailureReason() const override
    {
        return reason;
    }
    void transitionToJoiningComplete() override { calls.emplace_back("transitionToJoiningComplete"); }
    void transitionToDashboardComplete() override { calls.emplace_back("transitionToDashboardComplete"); }
    void ultimateJoinScreenComplete() override { calls.emplace_back("ultimateJoinScreenComplete"); }
    void errorAcknowledged() override { calls.emplace_back("errorAcknowledged"); }

    // Change the state with `setValue` on this object, not by assigning a new pointer: a screen
    // that has already called `state()` keeps the property it was given.
    std::shared_ptr<talvo::StoredProperty<app::DashboardUIState>> value =
        std::make_shared<talvo::StoredProperty<app::DashboardUIState>>(app::DashboardUIState::dashboard);
    std::shared_ptr<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>> reason =
        std::make_shared<talvo::StoredProperty<std::optional<clientcore::MeetingJoinFailureReason>>>(
            std::nullopt);
    std::vector<std::string> calls;
};

} // namespace apptest
