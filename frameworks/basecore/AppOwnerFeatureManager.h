#pragma once

#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/foundation/EnumTable.h"

#include <array>
#include <cstdint>
#include <memory>

namespace basecore {

class AppOwnerManagerProtocol;

// The owner features the app asks about, in order. Raw values are the service's feature names.
enum class AppOwnerFeature {
    mergeJoinButtons,
    foregroundMajorUpdates,
    calendarImport,
    office365AddInPitch,
    office365CalendarIntegration,
};

inline constexpr foundation::EnumTable<AppOwnerFeature, 5> kAppOwnerFeatures{{{
    {AppOwnerFeature::mergeJoinButtons, "merge_join_buttons"},
    {AppOwnerFeature::foregroundMajorUpdates, "foreground_major_updates"},
    {AppOwnerFeature::calendarImport, "calendar_import"},
    {AppOwnerFeature::office365AddInPitch, "o365_addin_pitch"},
    {AppOwnerFeature::office365CalendarIntegration, "o365_calendar_integration"},
}}};
inline std::string_view rawValue(AppOwnerFeature value)
{
    return kAppOwnerFeatures.rawValue(value);
}

// Whether each owner feature is on, as events that replay their last value to late subscribers.
class AppOwnerFeatureManagerProtocol {
public:
    virtual ~AppOwnerFeatureManagerProtocol() = default;
    virtual const EventWithHistoryAndMetadata<bool>& featureEnabled(AppOwnerFeature feature) const = 0;
};

// Asks the owner manager for the enabled feature names whenever the owner changes and triggers every
// feature's event with whether its name is among them. When the names cannot be had, a feature that
// has no value yet is reported off (so nobody waits for ever); one that has a value keeps it.
class AppOwnerFeatureManager final : public AppOwnerFeatureManagerProtocol,
                                     public std::enable_shared_from_this<AppOwnerFeatureManager> {
public:
    static std::shared_ptr<AppOwnerFeatureManager>
    create(std::shared_ptr<AppOwnerManagerProtocol> appOwnerManager);
    explicit AppOwnerFeatureManager(std::shared_ptr<AppOwnerManagerProtocol> appOwnerManager);

    const EventWithHistoryAndMetadata<bool>& featureEnabled(AppOwnerFeature feature) const override;

private:
    void ownerChanged();

    std::shared_ptr<AppOwnerManagerProtocol> _appOwnerManager;
    std::array<std::unique_ptr<EventWithHistoryAndMetadata<bool>>, kAppOwnerFeatures.size()> _events;
    std::uint64_t _generation = 0;
    talvo::TalvoUpdater _updater;
};

} // namespace basecore
