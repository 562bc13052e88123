#include "frameworks/api/QACError.h"

#include <fmt/format.h>

namespace api {

namespace {

const char* nameOf(GenericError kind)
{
    switch (kind) {
    case GenericError::unknown:
        return "unknown";
    case GenericError::networkFailure:
        return "networkFailure";
    case GenericError::invalidResponse:
        return "invalidResponse";
    case GenericError::httpError:
        return "httpError";
    case GenericError::unauthorized:
        return "unauthorized";
    case GenericError::notFound:
        return "notFound";
    case GenericError::serverError:
        return "serverError";
    case GenericError::cancelled:
        return "cancelled";
    case GenericError::notSignedIn:
        return "notSignedIn";
    case GenericError::badRequest:
        return "badRequest";
    case GenericError::forbidden:
        return "forbidden";
    }
    return "unknown";
}

const char* nameOf(UserAuthServiceError kind)
{
    switch (kind) {
    case UserAuthServiceError::invalidCredentials:
        return "invalidCredentials";
    case UserAuthServiceError::fraudDetected:
        return "fraudDetected";
    case UserAuthServiceError::singleSignOnRequired:
        return "singleSignOnRequired";
    case UserAuthServiceError::invalidToken:
        return "invalidToken";
    }
    return "unknown";
}

std::string kindName(const QACErrorType& type)
{
    struct Visitor {
        std::string operator()(GenericError kind) const
        {
            return fmt::format("GenericError.{}", nameOf(kind));
        }
        std::string operator()(UserAuthServiceError kind) const
        {
            return fmt::format("UserAuthServiceError.{}", nameOf(kind));
        }
        std::string operator()(PSTNServiceError kind) const
        {
            return fmt::format("PSTNServiceError({})", static_cast<int>(kind));
        }
    };
    return std::visit(Visitor{}, type);
}

template <typename Kind> bool holds(const QACErrorType& type, Kind kind)
{
    const auto* value = std::get_if<Kind>(&type);
    return value && *value == kind;
}

} // namespace

std::string QACError::description() const
{
    if (const auto* kind = std::get_if<UserAuthServiceError>(&errorType)) {
        switch (*kind) {
        case UserAuthServiceError::invalidCredentials:
            return "The sign-in was refused: wrong user name or password.";
        case UserAuthServiceError::fraudDetected:
            return "The account is locked.";
        case UserAuthServiceError::singleSignOnRequired:
            return "The account signs in through single sign-on.";
        case UserAuthServiceError::invalidToken:
            return "The session is no longer valid.";
        }
    }
    if (std::holds_alternative<PSTNServiceError>(errorType))
        return "The call could not be placed.";
    switch (std::get<GenericError>(errorType)) {
    case GenericError::networkFailure:
        return "The service could not be reached.";
    case GenericError::invalidResponse:
        return "The service sent an answer that could not be read.";
    case GenericError::unauthorized:
        return "The service did not accept the session.";
    case GenericError::notFound:
        return "The service does not know what was asked for.";
    case GenericError::serverError:
        return "The service failed.";
    case GenericError::cancelled:
        return "The request was cancelled.";
    case GenericError::notSignedIn:
        return "Nobody is signed in.";
    case GenericError::badRequest:
        return "The service refused the request.";
    case GenericError::forbidden:
        return "The service does not allow this.";
    case GenericError::httpError:
    case GenericError::unknown:
        break;
    }
    return "The request failed.";
}

std::string QACError::debugDescription() const
{
    std::string text = kindName(errorType);
    text += httpStatusCode ? fmt::format(" status {}", *httpStatusCode) : std::string(" status nil");
    if (serviceCode)
        text += fmt::format(" code \"{}\"", *serviceCode);
    if (!detail.empty())
        text += ": " + detail;
    return text;
}

foundation::ErrorValue QACError::errorValue() const
{
    long code = std::visit([](auto kind) { return static_cast<long>(kind); }, errorType) +
                1000L * static_cast<long>(errorType.index());
    return foundation::ErrorValue("QACErrorDomain", code, description());
}

bool QACError::is(GenericError kind) const
{
    return holds(errorType, kind);
}
bool QACError::is(UserAuthServiceError kind) const
{
    return holds(errorType, kind);
}
bool QACError::is(PSTNServiceError kind) const
{
    return holds(errorType, kind);
}

} // namespace api
