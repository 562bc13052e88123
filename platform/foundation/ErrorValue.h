#pragma once

#include <string>
#include <string_view>
#include <system_error>

// GLib's error record; callers that hold a GError pass it as it is.
struct _GError;

namespace foundation {

// An expected failure as a value: the domain that defines the code, the code, and a message for logs
// and for the user. Errors of the operating system (errno, std::error_code, GLib's GError) become one
// of these at the boundary, so the layers above see one kind of error.
class ErrorValue final {
public:
    // The domain of the C library's error numbers (errno).
    static constexpr std::string_view kPOSIXDomain = "NSPOSIXErrorDomain";

    ErrorValue(std::string domain, long code, std::string message);

    // An errno value; the message is the C library's text, after `context` and ": " when given
    // ("Cannot open /x: No such file or directory").
    static ErrorValue fromErrno(int errorNumber, std::string_view context = {});
    // System and generic codes land in the POSIX domain; other categories under their own name.
    static ErrorValue fromErrorCode(const std::error_code& code, std::string_view context = {});
    // The code of the exception, with its own text as the message.
    static ErrorValue fromSystemError(const std::system_error& error);
    // The GError's domain name, code and message; a null GError is a programmer error.
    static ErrorValue fromGError(const _GError* error);

    const std::string& domain() const { return _domain; }
    long code() const { return _code; }
    // The message alone.
    const std::string& localizedDescription() const { return _message; }
    // The full text for logs: Error Domain=NSPOSIXErrorDomain Code=2 "No such file or directory".
    std::string description() const;

    bool isPOSIX(int errorNumber) const { return _domain == kPOSIXDomain && _code == errorNumber; }

    bool operator==(const ErrorValue&) const = default;

private:
    std::string _domain;
    long _code = 0;
    std::string _message;
};

} // namespace foundation
