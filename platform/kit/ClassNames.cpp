#include "platform/kit/ClassNames.h"

#include "platform/kit/View.h"
#include "platform/kit/views/Box.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/StackView.h"
#include "platform/kit/views/VisualEffectView.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>

namespace kit {

namespace {
std::map<std::type_index, std::string>& registry()
{
    static std::map<std::type_index, std::string> names = {
        {typeid(View), "NSView"},
        {typeid(StackView), "NSStackView"},
        {typeid(ScrollView), "NSScrollView"},
        {typeid(ClipView), "NSClipView"},
        {typeid(Box), "NSBox"},
        {typeid(ImageView), "NSImageView"},
        {typeid(VisualEffectView), "NSVisualEffectView"},
    };
    return names;
}
} // namespace

void registerClassName(const std::type_info& type, std::string name)
{
    registry()[type] = std::move(name);
}

std::string classNameOf(const std::type_info& type)
{
    auto found = registry().find(type);
    if (found != registry().end())
        return found->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

} // namespace kit
