#include "frameworks/basecore/CatchException.h"

#include <exception>
#include <system_error>

namespace basecore {

std::optional<foundation::ErrorValue> catchException(const std::function<void()>& block)
{
    try {
        block();
        return std::nullopt;
    } catch (const std::system_error& error) {
        return foundation::ErrorValue::fromSystemError(error);
    } catch (const std::exception& error) {
        return foundation::ErrorValue("com.corvananet.Exception", 1, error.what());
    } catch (...) {
        return foundation::ErrorValue("com.corvananet.Exception", 2, "an unknown exception was raised");
    }
}

} // namespace basecore
