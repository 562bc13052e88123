#include "platform/foundation/ErrorValue.h"

#include "platform/foundation/Fatal.h"

#include <fmt/format.h>
#include <glib.h>

#include <cstring>
#include <utility>

namespace foundation {

namespace {

std::string withContext(std::string_view context, const std::string& message)
{
    if (context.empty())
        return message;
    return fmt::format("{}: {}", context, message);
}

std::string errnoText(int errorNumber)
{
    char buffer[256] = {};
    // The GNU variant returns the text, which may or may not live in the buffer.
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

} // namespace

ErrorValue::ErrorValue(std::string domain, long code, std::string message)
    : _domain(std::move(domain))
    , _code(code)
    , _message(std::move(message))
{
}

ErrorValue ErrorValue::fromErrno(int errorNumber, std::string_view context)
{
    return ErrorValue(std::string(kPOSIXDomain), errorNumber, withContext(context, errnoText(errorNumber)));
}

ErrorValue ErrorValue::fromErrorCode(const std::error_code& code, std::string_view context)
{
    const auto& category = code.category();
    if (category == std::system_category() || category == std::generic_category())
        return fromErrno(code.value(), context);
    return ErrorValue(category.name(), code.value(), withContext(context, code.message()));
}

ErrorValue ErrorValue::fromSystemError(const std::system_error& error)
{
    ErrorValue value = fromErrorCode(error.code());
    value._message = error.what();
    return value;
}

ErrorValue ErrorValue::fromGError(const _GError* error)
{
    precondition(error != nullptr, "ErrorValue::fromGError needs an error");
    const char* domain = g_quark_to_string(error->domain);
    return ErrorValue(domain ? domain : "", error->code, error->message ? error->message : "");
}

std::string ErrorValue::description() const
{
    return fmt::format("Error Domain={} Code={} \"{}\"", _domain, _code, _message);
}

} // namespace foundation
