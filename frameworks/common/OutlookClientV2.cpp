#include "frameworks/common/OutlookClientV2.h"

namespace common {

std::optional<OutlookErrorV2> OutlookClientV2::checkAutomationPermission(bool /*prompt*/, bool& allowed) const
{
    allowed = false;
    return OutlookErrorV2::notInstalled;
}

std::optional<OutlookErrorV2> OutlookClientV2::launchOutlook(std::function<void()> /*completion*/)
{
    return OutlookErrorV2::notInstalled;
}

} // namespace common
