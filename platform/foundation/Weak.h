#pragma once

#include <memory>
#include <utility>

namespace foundation {

// Wraps a member call so that the closure holds its owner weakly and does nothing once the owner is
// gone. The owner is locked for the length of the call.
//
//   timer = Timer::scheduledTimer(1, false, weakCapture(shared_from_this(), [](Self& self, Timer&) { ... }));
template <typename Owner, typename Function>
auto weakCapture(const std::shared_ptr<Owner>& owner, Function function)
{
    return [weak = std::weak_ptr<Owner>(owner), function = std::move(function)](auto&&... arguments) {
        if (auto strong = weak.lock())
            function(*strong, std::forward<decltype(arguments)>(arguments)...);
    };
}

template <typename Owner, typename Function>
auto weakCapture(const std::weak_ptr<Owner>& owner, Function function)
{
    return [weak = owner, function = std::move(function)](auto&&... arguments) {
        if (auto strong = weak.lock())
            function(*strong, std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace foundation
