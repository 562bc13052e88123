#include "platform/foundation/URLError.h"

#include <fmt/format.h>

namespace foundation {

std::string URLError::localizedDescription() const
{
    switch (code) {
    case Code::unknown:
        return "An unknown error occurred.";
    case Code::cancelled:
        return "cancelled";
    case Code::badURL:
        return "unsupported URL";
    case Code::timedOut:
        return "The request timed out.";
    case Code::unsupportedURL:
        return "unsupported URL";
    case Code::cannotFindHost:
        return "A server with the specified hostname could not be found.";
    case Code::cannotConnectToHost:
        return "Could not connect to the server.";
    case Code::networkConnectionLost:
        return "The network connection was lost.";
    case Code::httpTooManyRedirects:
        return "too many HTTP redirects";
    case Code::notConnectedToInternet:
        return "The Internet connection appears to be offline.";
    case Code::badServerResponse:
        return "The server returned a bad response.";
    case Code::cannotDecodeContentData:
        return "The server's answer could not be decoded.";
    case Code::secureConnectionFailed:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case Code::serverCertificateUntrusted:
        return "The certificate for this server is invalid.";
    case Code::cannotCreateFile:
        return "The file for the download could not be created.";
    case Code::cannotWriteToFile:
        return "The download could not be written to its file.";
    }
    return "An unknown error occurred.";
}

ErrorValue URLError::errorValue() const
{
    return ErrorValue("NSURLErrorDomain", rawCode(), localizedDescription());
}

std::string URLError::debugDescription() const
{
    if (detail.empty())
        return fmt::format("URLError {}: {}", rawCode(), localizedDescription());
    return fmt::format("URLError {}: {} ({})", rawCode(), localizedDescription(), detail);
}

} // namespace foundation
