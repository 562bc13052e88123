#pragma once

#include "platform/foundation/DispatchQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>

namespace basecore {

// Trailing-edge debouncing: the debounced function runs once, `delay` milliseconds after the last call
// of a burst, on the given queue, with the arguments of that last call. Each call restarts the wait. On
// the main queue the wait runs on the main run loop's clock.
//
// The queue must outlive the debounced function (the main queue always does). The debounced function
// keeps the pending call alive; a closure that must not outlive its owner should
// capture it weakly.
class Debouncer final {
public:
    template <typename... Arguments>
    static std::function<void(Arguments...)>
    debounce(int delayMS, foundation::DispatchQueue& queue,
             std::type_identity_t<std::function<void(Arguments...)>> function)
    {
        struct State {
            std::mutex mutex;
            std::uint64_t generation = 0;
            std::optional<std::tuple<Arguments...>> arguments;
        };
        auto state = std::make_shared<State>();
        auto shared = std::make_shared<std::function<void(Arguments...)>>(std::move(function));
        foundation::DispatchQueue* target = &queue;
        double delay = delayMS > 0 ? delayMS / 1000.0 : 0;
        return [state, shared, target, delay](Arguments... arguments) {
            std::uint64_t generation;
            {
                std::lock_guard lock(state->mutex);
                generation = ++state->generation;
                state->arguments.emplace(std::move(arguments)...);
            }
            target->asyncAfter(delay, [state, shared, generation] {
                std::optional<std::tuple<Arguments...>> latest;
                {
                    std::lock_guard lock(state->mutex);
                    if (generation != state->generation || !state->arguments)
                        return;
                    latest = std::move(state->arguments);
                    state->arguments.reset();
                }
                std::apply(*shared, std::move(*latest));
            });
        };
    }
};

} // namespace basecore
