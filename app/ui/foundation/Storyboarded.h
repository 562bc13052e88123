#pragma once

#include "platform/kit/controllers/Storyboard.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// A view controller that is the initial controller of a storyboard: the class names the storyboard in
// its class-level `static constexpr std::string_view StoryboardName`.
template <typename T>
concept Storyboarded = requires
{
    {
        T::StoryboardName
        } -> std::convertible_to<std::string_view>;
};

// A new instance of the initial controller of `T::StoryboardName`, as a `T`. A storyboard that is not
// in the application, one without an initial controller, or one whose initial controller is of
// another class stops the program: a packaging fault. Main thread only.
template <Storyboarded T> std::shared_ptr<T> instantiateFromStoryboard()
{
    return kit::Storyboard::named(std::string(T::StoryboardName))
        ->template instantiateInitialControllerAs<T>();
}

} // namespace app
