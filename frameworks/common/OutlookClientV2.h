#pragma once

#include <functional>
#include <optional>

namespace common {

enum class OutlookErrorV2 { notInstalled, notDetermined, denied };

// The Outlook desktop program, which this desktop does not have: it is never installed here, so the
// manager reports the fifth error and no meetings.
class OutlookClientV2Protocol {
public:
    virtual ~OutlookClientV2Protocol() = default;
    virtual bool isOutlookInstalled() const = 0;
    // Whether the app may control Outlook; `prompt` false asks without prompting the user.
    virtual std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const = 0;
    // Starts Outlook; the completion runs once Outlook runs, on any queue. Here it cannot start.
    virtual std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) = 0;
};

class OutlookClientV2 final : public OutlookClientV2Protocol {
public:
    OutlookClientV2() = default;
    bool isOutlookInstalled() const override { return false; }
    std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const override;
    std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) override;
};

} // namespace common
