#pragma once

#include "platform/foundation/Fatal.h"

#include <concepts>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace foundation {

class ClassRegistry;

// A class as the runtime knows it: the name it was registered under ("Zelk.MainViewModel",
// "XCTestCase"), its C++ type and its registered base class. Lives as long as the program.
class Class final {
public:
    // The registered name, with its module where it has one.
    const std::string& name() const { return _name; }
    // The name as the language prints a type: without its module ("MainViewModel").
    std::string typeName() const;
    std::type_index type() const { return _type; }
    // The registered base class; null for a root class and while the base is not registered yet.
    const Class* superclass() const;
    // True for this class and every class derived from it.
    bool isSubclass(const Class& ancestor) const;

    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

private:
    friend class ClassRegistry;
    friend class AnyObject;
    using Upcast = void* (*)(void*);
    Class(std::string name, std::type_index type, std::optional<std::type_index> superType, Upcast upcast);

    std::string _name;
    std::type_index _type;
    std::optional<std::type_index> _superType;
    // From a pointer to this class's object to its base-class part.
    Upcast _upcast;
};

// A type-erased strong reference to a live object with its dynamic type, so the runtime can find its
// class and read or call what the class registered. The runtime does not track constness: an object
// handed in as const may be reached through its registered actions.
class AnyObject final {
public:
    // `object` must not be null.
    template <typename T> static AnyObject of(const std::shared_ptr<T>& object);

    // The most derived type where the static type is polymorphic, else the static type.
    std::type_index dynamicType() const { return _dynamicType; }
    std::type_index staticType() const { return _staticType; }
    // The object's identity: the address of its most derived part.
    const void* identity() const { return _dynamicAddress; }

    // The class the runtime starts at for this object: the dynamic type's when registered, else the
    // static type's, else null. `address` receives the matching part of the object.
    const Class* runtimeClass(void** address = nullptr) const;

    // The object as T when its class is T or registered as derived from T, else null.
    template <typename T> std::shared_ptr<T> as() const;
    // The part of the object of that type, found the same way; null when the runtime cannot reach it.
    void* address(std::type_index asType) const;

    bool operator==(const AnyObject& other) const { return _dynamicAddress == other._dynamicAddress; }

private:
    friend class WeakAnyObject;
    AnyObject(std::shared_ptr<void> owner, void* staticAddress, void* dynamicAddress,
              std::type_index staticType, std::type_index dynamicType);

    std::shared_ptr<void> _owner;
    void* _staticAddress;
    void* _dynamicAddress;
    std::type_index _staticType;
    std::type_index _dynamicType;
};

// A weak reference in the same form, for targets that must not be kept alive.
class WeakAnyObject final {
public:
    WeakAnyObject() = default;
    WeakAnyObject(const AnyObject& object);
    template <typename T> static WeakAnyObject of(const std::shared_ptr<T>& object)
    {
        return WeakAnyObject(AnyObject::of(object));
    }

    // Absent once the object is gone (or when none was given).
    std::optional<AnyObject> lock() const;

private:
    std::weak_ptr<void> _owner;
    void* _staticAddress = nullptr;
    void* _dynamicAddress = nullptr;
    std::type_index _staticType = typeid(void);
    std::type_index _dynamicType = typeid(void);
};

// The process-wide table of classes by name and by type. Classes register before they are looked up,
// usually from a namespace-scope constant in the class's own source file or from a static accessor the
// class's constructor calls. Register a base class as well, or the walk to it stops there.
//
// Registering the same type under the same name again returns the first registration; another type
// under a taken name, or another name for a registered type, is a wiring fault and stops the program.
// Safe to use from any thread.
class ClassRegistry final {
public:
    static ClassRegistry& shared();

    template <typename T> const Class& registerClass(std::string name)
    {
        return add(std::move(name), typeid(T), std::nullopt, nullptr);
    }

    template <typename T, typename Base>
    requires std::derived_from<T, Base>
    const Class& registerClass(std::string name)
    {
        return add(std::move(name), typeid(T), std::type_index(typeid(Base)),
                   [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); });
    }

    // Null when no class of that name was registered.
    const Class* classNamed(std::string_view name) const;
    const Class* classFor(std::type_index type) const;
    template <typename T> const Class* classOf() const { return classFor(typeid(T)); }

private:
    ClassRegistry() = default;
    const Class& add(std::string name, std::type_index type, std::optional<std::type_index> superType,
                     Class::Upcast upcast);

    mutable std::mutex _mutex;
    std::vector<std::unique_ptr<Class>> _classes;
    std::unordered_map<std::string, const Class*> _byName;
    std::unordered_map<std::type_index, const Class*> _byType;
};

// The class registered under `name`, as the platform's lookup of a class by its name answers.
inline const Class* classFromString(std::string_view name)
{
    return ClassRegistry::shared().classNamed(name);
}

// The readable name of a C++ type without the namespaces of its outer name ("std::vector<int>" gives
// "vector<int>", "app::MainViewModel" gives "MainViewModel").
std::string demangledTypeName(std::type_index type);

// The registered name of T, or its readable C++ name when T is not registered.
template <typename T> std::string className()
{
    if (const Class* registered = ClassRegistry::shared().classOf<T>())
        return registered->name();
    return demangledTypeName(typeid(T));
}

template <typename T> AnyObject AnyObject::of(const std::shared_ptr<T>& object)
{
    using Mutable = std::remove_const_t<T>;
    precondition(object != nullptr, "AnyObject::of needs an object");
    auto owner = std::const_pointer_cast<Mutable>(object);
    void* staticAddress = static_cast<void*>(owner.get());
    void* dynamicAddress = staticAddress;
    std::type_index dynamicType = typeid(Mutable);
    if constexpr (std::is_polymorphic_v<Mutable>) {
        dynamicAddress = dynamic_cast<void*>(owner.get());
        dynamicType = typeid(*owner);
    }
    return AnyObject(std::static_pointer_cast<void>(owner), staticAddress, dynamicAddress, typeid(Mutable),
                     dynamicType);
}

template <typename T> std::shared_ptr<T> AnyObject::as() const
{
    using Mutable = std::remove_const_t<T>;
    void* address = this->address(typeid(Mutable));
    if (!address)
        return nullptr;
    return std::shared_ptr<T>(_owner, static_cast<Mutable*>(address));
}

} // namespace foundation
