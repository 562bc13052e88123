#pragma once

#include <memory>

namespace talvo {
template <typename T> class Property;
}

namespace app {

// Whether the "Join meeting now" screen is shown: to a user who never joined with audio and video,
// for a join with those capabilities that did not start on the dashboard, while no blocking first-time
// dialog is up. App scope; main thread only.
class UltimateJoinScreenUIManagerProtocol {
public:
    virtual ~UltimateJoinScreenUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> isShowingUltimateJoinScreen() const = 0;
    // The user pressed "Join meeting now": the first join is recorded and the screen goes.
    virtual void ultimateJoinScreenDone() = 0;
};

} // namespace app
