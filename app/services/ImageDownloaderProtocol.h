#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/URLError.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

// Downloads the bytes behind an image URL (the custom branding's logos and icon).
class ImageDownloaderProtocol {
public:
    virtual ~ImageDownloaderProtocol() = default;

    using Success = std::function<void(std::optional<foundation::Data>)>;
    using Failure = std::function<void(std::optional<foundation::URLError>)>;

    // Returns at once; exactly one handler runs. A text that is no valid URL fails with no error before
    // the call returns, with an info line "Invalid url <text>". Otherwise the handler runs later on the
    // main queue: a transport error fails with that error, an answer whose status is not 2xx fails with
    // no error (both logged at info level, "Error downloading image: ..."), and any other answer
    // succeeds with the body (nothing when the body could not be read).
    virtual void downloadData(const std::string& url, Success onSuccess, Failure onFailure) = 0;
};

} // namespace app
