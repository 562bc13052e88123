#pragma once

#include "platform/foundation/ErrorValue.h"

#include <functional>
#include <optional>

namespace basecore {

// Runs `block` and turns an exception it throws into an error value, for calls into platform code that
// reports failures by throwing (an output device that refuses to be chosen). Absent when the block ran
// through. An exception that is not a std::exception still becomes an error, never a crash.
std::optional<foundation::ErrorValue> catchException(const std::function<void()>& block);

} // namespace basecore
