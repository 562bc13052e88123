#pragma once

#include <functional>
#include <memory>

namespace basecore {
class Container;
}
namespace clientcore {
struct ApplicationComponents;
}

namespace app {

// The composition root. Every manager of the application is made by a factory registered here (or by
// the meeting core); view models and view controllers only resolve them.
//
// The app scope: the meeting core's client object is made first from the application's components
// (analytics, the user-session persistence, in the keychain whenever a Secret Service answers), and owns
// the container; the application's services are then registered in it, subsystem by subsystem, each
// with its scope, and the eager services are created before the container is returned.
// A factory whose dependency is missing is a wiring fault and stops the program.
//
// The meeting scope: the application's meeting-scope services are registered in the child container
// that the meeting core made for a meeting session, and its eager services created.
//
// Main thread only.
class ZelkContainer final {
public:
    ZelkContainer() = delete;

    // `withReflection` goes to the client object only.
    static std::shared_ptr<basecore::Container> createContainer(bool withReflection);
    // For tests: `adjustComponents` may change the client object's components (a simulated service,
    // devices, the termination reply) before the client object is made.
    static std::shared_ptr<basecore::Container>
    createContainer(bool withReflection,
                    const std::function<void(clientcore::ApplicationComponents&)>& adjustComponents);

    static void createMeetingContainer(const std::shared_ptr<basecore::Container>& container);
    // The meeting scope's registrations alone, without creating its eager services (which need the
    // meeting core's services of a session).
    static void registerMeetingScope(basecore::Container& container);

private:
    static void registerAppScope(basecore::Container& container);
    static void initEagerObjects(basecore::Container& container);
    static void initEagerMeetingObjects(basecore::Container& container);
};

} // namespace app
