#include "platform/foundation/ClassRegistry.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <utility>

namespace foundation {

Class::Class(std::string name, std::type_index type, std::optional<std::type_index> superType, Upcast upcast)
    : _name(std::move(name))
    , _type(type)
    , _superType(superType)
    , _upcast(upcast)
{
}

std::string Class::typeName() const
{
    const auto dot = _name.rfind('.');
    return dot == std::string::npos ? _name : _name.substr(dot + 1);
}

const Class* Class::superclass() const
{
    // Looked up on use: base and derived classes may register in any order.
    return _superType ? ClassRegistry::shared().classFor(*_superType) : nullptr;
}

bool Class::isSubclass(const Class& ancestor) const
{
    for (const Class* current = this; current; current = current->superclass()) {
        if (current == &ancestor)
            return true;
    }
    return false;
}

AnyObject::AnyObject(std::shared_ptr<void> owner, void* staticAddress, void* dynamicAddress,
                     std::type_index staticType, std::type_index dynamicType)
    : _owner(std::move(owner))
    , _staticAddress(staticAddress)
    , _dynamicAddress(dynamicAddress)
    , _staticType(staticType)
    , _dynamicType(dynamicType)
{
}

const Class* AnyObject::runtimeClass(void** address) const
{
    auto& registry = ClassRegistry::shared();
    if (const Class* dynamicClass = registry.classFor(_dynamicType)) {
        if (address)
            *address = _dynamicAddress;
        return dynamicClass;
    }
    if (const Class* staticClass = registry.classFor(_staticType)) {
        if (address)
            *address = _staticAddress;
        return staticClass;
    }
    return nullptr;
}

void* AnyObject::address(std::type_index type) const
{
    if (type == _dynamicType)
        return _dynamicAddress;
    if (type == _staticType)
        return _staticAddress;
    void* address = nullptr;
    for (const Class* current = runtimeClass(&address); current; current = current->superclass()) {
        if (current->type() == type)
            return address;
        if (!current->_upcast)
            break;
        address = current->_upcast(address);
    }
    return nullptr;
}

WeakAnyObject::WeakAnyObject(const AnyObject& object)
    : _owner(object._owner)
    , _staticAddress(object._staticAddress)
    , _dynamicAddress(object._dynamicAddress)
    , _staticType(object._staticType)
    , _dynamicType(object._dynamicType)
{
}

std::optional<AnyObject> WeakAnyObject::lock() const
{
    auto owner = _owner.lock();
    if (!owner)
        return std::nullopt;
    return AnyObject(std::move(owner), _staticAddress, _dynamicAddress, _staticType, _dynamicType);
}

ClassRegistry& ClassRegistry::shared()
{
    static auto* registry = new ClassRegistry; // never destroyed: classes are looked up during exit
    return *registry;
}

const Class& ClassRegistry::add(std::string name, std::type_index type,
                                std::optional<std::type_index> superType, Class::Upcast upcast)
{
    std::lock_guard lock(_mutex);
    const auto byName = _byName.find(name);
    const auto byType = _byType.find(type);
    if (byName != _byName.end() && byName->second->type() == type)
        return *byName->second;
    if (byName != _byName.end())
        fatalError(fmt::format("The class name \"{}\" is registered for {} and cannot name {} as well", name,
                               demangledTypeName(byName->second->type()), demangledTypeName(type)));
    if (byType != _byType.end())
        fatalError(fmt::format("{} is registered as \"{}\" and cannot be registered as \"{}\"",
                               demangledTypeName(type), byType->second->name(), name));
    auto& added = _classes.emplace_back(new Class(std::move(name), type, superType, upcast));
    _byName.emplace(added->name(), added.get());
    _byType.emplace(type, added.get());
    return *added;
}

const Class* ClassRegistry::classNamed(std::string_view name) const
{
    std::lock_guard lock(_mutex);
    const auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second;
}

const Class* ClassRegistry::classFor(std::type_index type) const
{
    std::lock_guard lock(_mutex);
    const auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second;
}

std::string demangledTypeName(std::type_index type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Drop the namespaces of the outermost name only; template arguments keep theirs.
    const auto templateStart = name.find('<');
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos && (templateStart == std::string::npos || lastScope < templateStart))
        name.erase(0, lastScope + 2);
    return name;
}

} // namespace foundation
