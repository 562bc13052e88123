#pragma once

#include "platform/kit/Responder.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace kit {

namespace detail {
[[noreturn]] void wrongInterfaceClass(const std::string& what, const char* expected);
}

// A named nib: a factory in code that makes its top-level objects and connects the owner's outlets
// and actions. One nib may serve several owner classes (a subclass loads its base's nib): the factory
// connects on whatever owner it is given, through `ownerAs`.
//
// Nibs are registered by name before use, as storyboards are. A missing name, an owner of the wrong
// class or a requested top-level class the nib does not hold stops the program: packaging faults.
//
// Main thread only.
class Nib final {
public:
    using Factory = std::function<std::vector<std::shared_ptr<Responder>>(Responder* owner)>;

    static void registerNib(std::string name, Factory factory);
    static bool isRegistered(const std::string& name);
    // The nib of that name (`NSNib(nibNamed:bundle:)`).
    static std::shared_ptr<Nib> named(const std::string& name);

    const std::string& name() const { return _name; }

    // Makes the top-level objects, connecting `owner` (which may be null).
    std::vector<std::shared_ptr<Responder>> instantiate(Responder* owner);
    // The first top-level object of class `T` (subclasses included).
    template <typename T> std::shared_ptr<T> instantiateFirst(Responder* owner)
    {
        for (auto& object : instantiate(owner))
            if (auto typed = std::dynamic_pointer_cast<T>(object))
                return typed;
        detail::wrongInterfaceClass("nib \"" + _name + "\" top-level object", typeid(T).name());
    }
    // For factories: the owner as the class whose outlets the nib connects.
    template <typename T> static T& ownerAs(Responder* owner, const std::string& nibName)
    {
        auto* typed = dynamic_cast<T*>(owner);
        if (!typed)
            detail::wrongInterfaceClass("owner of nib \"" + nibName + "\"", typeid(T).name());
        return *typed;
    }

    Nib(std::string name, const Factory& factory)
        : _name(std::move(name))
        , _factory(factory)
    {
    }

private:
    std::string _name;
    const Factory& _factory;
};

} // namespace kit
