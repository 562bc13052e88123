#pragma once

#include "frameworks/simservice/SimulatedOutlook.h"

#include <functional>
#include <memory>
#include <optional>

namespace common {

enum class OutlookErrorV2 { notInstalled, notDetermined, denied };

// The Outlook desktop program.
class OutlookClientV2Protocol {
public:
    virtual ~OutlookClientV2Protocol() = default;
    virtual bool isOutlookInstalled() const = 0;
    // Whether the app may control Outlook; `prompt` false asks without prompting the user.
    virtual std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const = 0;
    // Starts Outlook; the completion runs once Outlook runs, on any queue. Here it cannot start.
    virtual std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) = 0;
};

// The desktop's Outlook as the simulated desktop has it (the world's "desktopCalendar" section): installed
// or not, running or not, and whether Corvana may control it. Without a world it is not installed. A
// launch of an installed Outlook has it running at once. The program is shared with the desktop's
// permission settings, so a grant there reaches the next check here. Any thread.
class OutlookClientV2 final : public OutlookClientV2Protocol {
public:
    using Automation = simservice::SimulatedOutlook::Automation;
    using Desktop = simservice::SimulatedOutlook::State;

    // A program of its own, not installed.
    OutlookClientV2();
    // A program of its own, as given.
    explicit OutlookClientV2(Desktop desktop);
    // The simulated desktop's program (not null).
    explicit OutlookClientV2(std::shared_ptr<simservice::SimulatedOutlook> program);

    bool isOutlookInstalled() const override;
    bool isOutlookRunning() const;
    std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const override;
    std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) override;

private:
    std::shared_ptr<simservice::SimulatedOutlook> _program;
};

} // namespace common
