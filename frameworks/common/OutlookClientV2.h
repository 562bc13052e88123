#pragma once

#include <functional>
#include <mutex>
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
// launch of an installed Outlook has it running at once. Any thread.
class OutlookClientV2 final : public OutlookClientV2Protocol {
public:
    enum class Automation { notDetermined, denied, granted };
    struct Desktop {
        bool installed = false;
        bool running = false;
        Automation automation = Automation::notDetermined;
    };

    OutlookClientV2();
    explicit OutlookClientV2(Desktop desktop);
    bool isOutlookInstalled() const override;
    bool isOutlookRunning() const;
    std::optional<OutlookErrorV2> checkAutomationPermission(bool prompt, bool& allowed) const override;
    std::optional<OutlookErrorV2> launchOutlook(std::function<void()> completion) override;

private:
    mutable std::mutex _mutex;
    Desktop _desktop;
};

} // namespace common
