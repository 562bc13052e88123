#pragma once

#include "frameworks/common/InterAppCommunicationManager.h"

#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/EnumTable.h"

#include <memory>

namespace basecore {
class AppOwnerManagerProtocol;
}

namespace common {

// Whether the app owner brands the app. The first case means it does.
enum class CustomBrandingStatus { hasBranding, noBranding, unknown };

// The statuses' names as the state dump writes them.
inline constexpr foundation::EnumTable<CustomBrandingStatus, 3> kCustomBrandingStatusNames{{{
    {CustomBrandingStatus::hasBranding, "hasBranding"},
    {CustomBrandingStatus::noBranding, "noBranding"},
    {CustomBrandingStatus::unknown, "unknown"},
}}};
inline std::string_view caseName(CustomBrandingStatus status)
{
    return kCustomBrandingStatusNames.rawValue(status);
}

// Follows the app owner's custom branding (its attribute of that name) for the menu-bar helper, and
// tells the other program when it changed, which then asks its own app owner again.
class CustomBrandingMonitorProtocol {
public:
    virtual ~CustomBrandingMonitorProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<CustomBrandingStatus>> customBrandingStatus() const = 0;
};

class CustomBrandingMonitor final : public CustomBrandingMonitorProtocol,
                                    public std::enable_shared_from_this<CustomBrandingMonitor> {
public:
    static std::shared_ptr<CustomBrandingMonitor>
    create(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
           std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

    CustomBrandingMonitor(std::shared_ptr<basecore::AppOwnerManagerProtocol> appOwnerManager,
                          std::shared_ptr<InterAppCommunicationManagerProtocol> interAppCommunicationManager);

    std::shared_ptr<const talvo::Property<CustomBrandingStatus>> customBrandingStatus() const override
    {
        return _status;
    }

private:
    void refresh(bool tellOtherProgram);

    std::shared_ptr<basecore::AppOwnerManagerProtocol> _appOwnerManager;
    std::shared_ptr<InterAppCommunicationManagerProtocol> _interApp;
    std::shared_ptr<talvo::StoredProperty<CustomBrandingStatus>> _status;
    talvo::TalvoUpdater _updater;
    InterAppObservation _observation;
};

} // namespace common
