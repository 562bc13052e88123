#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Whether the user has ever been in a meeting with audio and video, remembered across launches.
// App scope; main thread only.
class FirstTimeMeetingJoinManagerProtocol {
public:
    virtual ~FirstTimeMeetingJoinManagerProtocol() = default;
    // Turns true once, never back.
    virtual std::shared_ptr<const talvo::Property<bool>>
    hasUserEverJoinedAMeetingWithAudioVideoCapabilitiesBefore() const = 0;
    // True while the current join may send audio and video, or at least a preview.
    virtual std::shared_ptr<const talvo::Property<bool>> audioVideoCapabilitiesEnabled() const = 0;
    // Records the first join with audio and video (the pre-meeting mute choices become the saved
    // defaults) unless it is recorded already or the join has no such capabilities.
    virtual void onJoinMeeting() = 0;
};

} // namespace app
