/*
 * Answers questions about the desktop's Outlook from a shared simulated program whose state is
 * read anew on each call, so a change made elsewhere shows in the next answer.
 */
#include "frameworks/common/OutlookClientV2.h"

#include "platform/foundation/Fatal.h"

namespace common {

OutlookClientV2::OutlookClientV2()
    : OutlookClientV2(Desktop{})
{
}

OutlookClientV2::OutlookClientV2(Desktop desktop)
    : OutlookClientV2(std::make_shared<simservice::SimulatedOutlook>(desktop))
{
}

OutlookClientV2::OutlookClientV2(std::shared_ptr<simservice::SimulatedOutlook> program)
    : _program(std::move(program))
{
    foundation::precondition(_program != nullptr, "OutlookClientV2: the desktop's Outlook is required");
}

bool OutlookClientV2::isOutlookInstalled() const
{
    return _program->state().installed;
}

bool OutlookClientV2::isOutlookRunning() const
{
    return _program->state().running;
}

std::optional<OutlookErrorV2> OutlookClientV2::checkAutomationPermission(bool /*prompt*/, bool& allowed) const
{
    // One copy of the state serves both checks below, so they judge the same moment.
    const auto desktop = _program->state();
    allowed = false;
    if (!desktop.installed)
        return OutlookErrorV2::notInstalled;
    switch (desktop.automation) {
    case Automation::notDetermined:
        return OutlookErrorV2::notDetermined;
    // A refusal is not returned as an error: the result is empty and `allowed` stays false, so
    // callers must look at both.
    case Automation::denied:
        return std::nullopt;
    case Automation::granted:
        allowed = true;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<OutlookErrorV2> OutlookClientV2::launchOutlook(std::function<void()> completion)
{
    if (!_program->launch())
        return OutlookErrorV2::notInstalled;
    // The completion runs on the caller's thread before this returns, and not at all when the
    // launch failed.
    if (completion)
        completion();
    return std::nullopt;
}

} // namespace common
