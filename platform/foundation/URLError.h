#pragma once

#include "platform/foundation/ErrorValue.h"
#include "platform/foundation/URL.h"

#include <optional>
#include <string>

namespace foundation {

// Why a transfer failed: the platform's URL error codes (their raw values are the platform's), the
// URL that failed and the transport's own words. An HTTP answer with an error status is no URLError:
// it is a response with that status.
struct URLError {
    enum class Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        httpTooManyRedirects = -1007,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        cannotDecodeContentData = -1016,
        secureConnectionFailed = -1200,
        serverCertificateUntrusted = -1202,
        cannotCreateFile = -3000,
        cannotWriteToFile = -3003,
    };

    Code code = Code::unknown;
    std::optional<URL> failingURL;
    // The transport's description of what went wrong, for logs; may be empty.
    std::string detail;

    int rawCode() const { return static_cast<int>(code); }
    // A sentence for the user, without the URL (whose query may carry a token).
    std::string localizedDescription() const;
    // The code, its sentence and the detail, for logs; also without the URL.
    std::string debugDescription() const;

    // As the layer's general error value, in the domain "NSURLErrorDomain".
    ErrorValue errorValue() const;

    bool operator==(const URLError&) const = default;
};

} // namespace foundation
