#pragma once

#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <vector>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {
class Container;
}

namespace app {

// The screens that cover the stage when it has no video to show or the user shares, each named by its
// controller's class (also its storyboard's name), highest priority first.
struct VideoAbsenceScreenIds {
    static constexpr std::string_view noModeratorInScreenShareOnly =
        "NoModeratorInScreenShareOnlyViewController";
    static constexpr std::string_view noModeratorInRoomSystem = "NoModeratorInRoomSystemViewController";
    static constexpr std::string_view noModerator = "NoModeratorScreenViewController";
    static constexpr std::string_view sharingSplash = "SharingSplashScreenViewController";
    static constexpr std::string_view roomSystem = "RoomSystemScreenViewController";
    static constexpr std::string_view noSharingSplash = "NoSharingSplashScreenViewController";
    static constexpr std::string_view oneParticipant = "OneParticipantScreenViewController";
    static constexpr std::string_view noVideo = "NoVideoScreenViewController";
};

// Which of the stage's video-absence screens shows, if any: the first, in priority order, whose
// condition over the meeting's video-absence flags, the user's sharing, the join mode and the content
// layout holds. The only-participant and no-video screens never cover received content unless the
// user chose people only. Re-evaluated on every change of those inputs; nothing else triggers it.
//
// The meeting core's video-absence, content-share and join-mode managers and the layout manager must
// be registered. Main thread only.
class MainInmeetingAreaViewModel final {
public:
    explicit MainInmeetingAreaViewModel(basecore::Container& container);
    MainInmeetingAreaViewModel(const MainInmeetingAreaViewModel&) = delete;
    MainInmeetingAreaViewModel& operator=(const MainInmeetingAreaViewModel&) = delete;

    // The identifier of the screen to show; absent for none.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> screenToShow() const
    {
        return _screenToShow;
    }
    // True while no screen is to be shown.
    std::shared_ptr<const talvo::Property<bool>> mainInMeetingAreaHidden() const
    {
        return _mainInMeetingAreaHidden;
    }

private:
    // (condition, screen) pairs, highest priority first.
    std::vector<std::pair<std::shared_ptr<const talvo::Property<bool>>, std::string>> _screens;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _screenToShow;
    std::shared_ptr<const talvo::Property<bool>> _mainInMeetingAreaHidden;
};

} // namespace app
