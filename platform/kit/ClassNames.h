#pragma once

#include <string>
#include <typeinfo>

namespace kit {

// The names classes report as `className()`, as the platform's runtime would: the kit's classes under
// the platform's names ("NSView", "NSStackView"), the app's module-qualified ("Zelk.DialogView").
// A class without a registered name reports its C++ name.
void registerClassName(const std::type_info& type, std::string name);
template <typename T> void registerClassName(std::string name)
{
    registerClassName(typeid(T), std::move(name));
}
std::string classNameOf(const std::type_info& type);

} // namespace kit
