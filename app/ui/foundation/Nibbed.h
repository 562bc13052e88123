#pragma once

#include "platform/kit/View.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/ViewController.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

namespace app {

// A view or view controller kept in a nib: the class names the nib in its class-level
// `static constexpr std::string_view NibName`. A subclass inherits the name and so loads its parent's
// nib, unless it names its own.
template <typename T>
concept Nibbed = requires
{
    {
        T::NibName
        } -> std::convertible_to<std::string_view>;
};

// A new instance of `T` from its nib.
//
// A view: the nib is instantiated without an owner and the first of its top-level objects, in the
// nib's order, that is a `T` (instances of subclasses count) is returned.
// A view controller: made with `T(std::string nibName)`, given `T::NibName`; its view loads from the
// nib when first asked for, with the controller as owner.
//
// A nib that is not in the application, or one without a top-level `T`, stops the program: a
// packaging fault, not a run-time condition. Main thread only.
template <Nibbed T>
requires std::derived_from<T, kit::View> || std::derived_from<T, kit::ViewController> std::shared_ptr<T>
instantiateFromNib()
{
    const std::string name(T::NibName);
    if constexpr (std::derived_from<T, kit::View>)
        return kit::Nib::named(name)->template instantiateFirst<T>(nullptr);
    else
        return std::make_shared<T>(name);
}

} // namespace app
