#pragma once

#include <string_view>

namespace common {

// The user-defaults keys the shared services and the application both use.
struct CommonUserDefaultsKeys {
    // Bool, absent = false: keep the signed-in session in the keychain instead of the defaults.
    static constexpr std::string_view EnableKeychain = "EnableKeychain";
    static constexpr std::string_view SavedAudioMuteState = "SavedAudioMuteState";
    static constexpr std::string_view SavedVideoMuteState = "SavedVideoMuteState";
    // "computer" or "phone".
    static constexpr std::string_view AudioSelection = "AudioSelection";
    static constexpr std::string_view FitVideoToView = "FitVideoToView";
    static constexpr std::string_view MostRecentPSTNDialInNumberId = "MostRecentPSTNDialInNumberId";
    static constexpr std::string_view MostRecentDialOutNumber = "MostRecentDialOutNumber";
    static constexpr std::string_view MostRecentPSTNDialOutCountryCode = "MostRecentPSTNDialOutCountryCode";
    static constexpr std::string_view LaunchedAfterUpdateFromOstrel = "launchedAfterUpdateFromOstrel";
    // The calendar connection the user chose, and the two flags of the calendar reminder.
    static constexpr std::string_view ConnectedCalendarService = "ConnectedCalendarService";
    static constexpr std::string_view CalendarRemindMeLater = "CalendarRemindMeLater";
    static constexpr std::string_view CalendarNoCalendar = "CalendarNoCalendar";
    // Integer: the user whose calendar is connected; a connection comes back at start only for them.
    static constexpr std::string_view CalendarConnectionUserID = "CalendarConnectionUserID";
};

} // namespace common
