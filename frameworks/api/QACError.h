#pragma once

#include "platform/foundation/ErrorValue.h"

#include <optional>
#include <string>
#include <variant>

namespace api {

// Failures that are not a service's own refusal. The raw values are stable: 1 is a network failure,
// which callers test for.
enum class GenericError : int {
    unknown = 0,
    // No answer: no connection, the host not found, the connection lost, a timeout.
    networkFailure = 1,
    // An answer that is not what the service sends: not JSON, or without a required member.
    invalidResponse = 2,
    // An HTTP error status without a more precise kind.
    httpError = 3,
    // The service did not accept the token (401), also after a refresh was tried.
    unauthorized = 4,
    notFound = 5,
    serverError = 6,
    cancelled = 7,
    // The request needs the user's token and nobody is signed in; nothing was sent.
    notSignedIn = 8,
    badRequest = 9,
    forbidden = 10,
};

// Refusals of the user-authentication service.
enum class UserAuthServiceError : int {
    invalidCredentials = 0,
    // The account is locked for suspected fraud; the app shows the fraud alert.
    fraudDetected = 1,
    // The account signs in through single sign-on only.
    singleSignOnRequired = 2,
    // The access or refresh token is unknown, expired or revoked.
    invalidToken = 3,
};

// Refusals of the dial-out service. The raw values are the service's: 1, 3, 8 and 10 are generic.
enum class PSTNServiceError : int {
    dialOutUnauthorized = 0,
    generic1 = 1,
    dialOutInProgress = 2,
    generic3 = 3,
    invalidNumber = 4,
    numberNotOfThisCountry = 5,
    numberNotAllowed = 6,
    dialOutNotAllowedInCountry = 7,
    generic8 = 8,
    meetingLocked = 9,
    generic10 = 10,
    ipNotAllowed = 11,
    ipOrHostnameInvalid = 12,
};

using QACErrorType = std::variant<GenericError, UserAuthServiceError, PSTNServiceError>;

// Why a request of the REST client failed. Neither description holds a token, a password or a URL
// (whose query may hold a token), so both may be logged.
struct QACError {
    QACErrorType errorType = GenericError::unknown;
    // The answer's status, when there was an answer.
    std::optional<int> httpStatusCode;
    // The service's error code from the error body ("invalid_credentials"), when it sent one.
    std::optional<std::string> serviceCode;
    // The transport's or decoder's words, for logs.
    std::string detail;

    // One sentence about the failure ("The sign-in was refused: wrong user name or password.").
    std::string description() const;
    // The kind, the status, the service's code and the detail.
    std::string debugDescription() const;

    // As the foundation's error value, for the client base's interfaces: the domain "QACErrorDomain",
    // a code that is the kind's raw value plus 1000 per kind family (generic, user auth, dial-out), and
    // the description.
    foundation::ErrorValue errorValue() const;

    bool is(GenericError kind) const;
    bool is(UserAuthServiceError kind) const;
    bool is(PSTNServiceError kind) const;
};

} // namespace api
