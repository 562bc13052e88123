#pragma once

#include <functional>
#include <memory>

namespace basecore {
class Container;
class Resolver;
} // namespace basecore

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Whether this user controls a remote desktop now; null when the meeting has no such manager.
using RemoteControllingSource =
    std::function<std::shared_ptr<const talvo::Property<bool>>(basecore::Resolver&)>;

// The meeting-scope services of the video subsystem: the layout manager.
void registerVideoMeetingServices(basecore::Container& container, RemoteControllingSource controlling);

// The storyboards of the video subsystem: the self view and the tiled filmstrip. Registers each once,
// however often called.
void registerVideoInterfaceFiles();

// The app-scope services of the video subsystem: the camera-off still image.
void registerVideoAppServices(basecore::Container& container);
// The app-scope services to make at start-up.
void initEagerVideoObjects(basecore::Container& container);

} // namespace app
