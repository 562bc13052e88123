#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

// The microphone and camera mute outside a meeting, mirrored into and out of the meeting while one
// runs, and the two saved preferences for joining muted. App scope; main thread only.
class OutOfMeetingMuteManagerProtocol {
public:
    virtual ~OutOfMeetingMuteManagerProtocol() = default;
    // The current choices, put into the next join. Setting them directly records no analytics.
    virtual std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const = 0;
    virtual std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const = 0;
    // The saved preferences.
    virtual std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const = 0;
    // Set the current choice; a change is recorded in analytics.
    virtual void updateAudioMuteState(bool muted) = 0;
    virtual void updateVideoMuteState(bool muted) = 0;
    // Change and store a saved preference.
    virtual void saveDefaultAudioMuteState(bool muted) = 0;
    virtual void saveDefaultVideoMuteState(bool muted) = 0;
};

} // namespace app
