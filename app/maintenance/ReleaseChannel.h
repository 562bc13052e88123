#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// The release channel an installation follows; its appcast feed is `baseURL` + ".appcast".
struct ReleaseChannel {
    std::string name;
    // The feed's base URL, "/" and the name.
    std::string baseURL;

    bool operator==(const ReleaseChannel&) const = default;
};

// Decides the release channel at the start of every update check. Exactly one of the two answers is
// called per request; a success without a channel means that none applies.
class ReleaseChannelProvider {
public:
    virtual ~ReleaseChannelProvider() = default;
    virtual void getReleaseChannel(std::function<void(const std::optional<ReleaseChannel>&)> onSuccess,
                                   std::function<void()> onFailure) = 0;
};

} // namespace app
