#pragma once

#include "app/services/ContainerProvider.h"
#include "platform/kit/app/ApplicationDelegate.h"

#include <functional>
#include <memory>

namespace app {

// The delegate under the unit-test framework: it configures logging for tests and the service
// credentials and builds the app container, nothing else (no window, no managers, no meeting
// container).
class TestAppDelegate final : public kit::ApplicationDelegate, public ContainerProvider {
public:
    // The container a test target supplies in place of the ordinary one; none: the ordinary one.
    using TestContainer = std::function<std::shared_ptr<basecore::Container>()>;
    static void setTestContainer(TestContainer testContainer);

    void applicationDidFinishLaunching() override;
    void applicationWillTerminate() override {}
    std::shared_ptr<basecore::Container> container() const override { return _container; }
    void createContainer();

private:
    std::shared_ptr<basecore::Container> _container;
};

// The delegate the program entry uses: with the UI-test class registered the full `AppDelegate`;
// otherwise, with the unit-test class registered, a `TestAppDelegate`; otherwise an `AppDelegate`.
std::shared_ptr<kit::ApplicationDelegate> createAppropriateAppDelegate();

} // namespace app
