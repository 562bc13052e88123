#include "frameworks/common/OutlookClientV2.h"

namespace common {

OutlookClientV2::OutlookClientV2()
    : OutlookClientV2(Desktop{})
{
}

OutlookClientV2::OutlookClientV2(Desktop desktop)
    : _desktop(desktop)
{
    _desktop.running = _desktop.running && _desktop.installed;
}

bool OutlookClientV2::isOutlookInstalled() const
{
    std::lock_guard lock(_mutex);
    return _desktop.installed;
}

bool OutlookClientV2::isOutlookRunning() const
{
    std::lock_guard lock(_mutex);
    return _desktop.running;
}

std::optional<OutlookErrorV2> OutlookClientV2::checkAutomationPermission(bool /*prompt*/, bool& allowed) const
{
    std::lock_guard lock(_mutex);
    allowed = false;
    if (!_desktop.installed)
        return OutlookErrorV2::notInstalled;
    switch (_desktop.automation) {
    case Automation::notDetermined:
        return OutlookErrorV2::notDetermined;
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
    {
        std::lock_guard lock(_mutex);
        if (!_desktop.installed)
            return OutlookErrorV2::notInstalled;
        _desktop.running = true;
    }
    if (completion)
        completion();
    return std::nullopt;
}

} // namespace common
