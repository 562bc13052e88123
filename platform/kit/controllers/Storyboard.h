#pragma once

#include "platform/kit/Responder.h"
#include "platform/kit/controllers/StoryboardSegue.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kit {

namespace detail {
[[noreturn]] void wrongInterfaceClass(const std::string& what, const char* expected);
}

// A named storyboard: a set of scenes, each a factory in code that makes a view or window controller
// (with its view loader, outlets, bindings and embed segues), one of them the initial scene.
//
// Storyboards are registered by name before use (the program registers its own at start: a static
// registration inside a static library would be dropped by the linker). Asking for a name nobody
// registered, for the initial controller of a storyboard without one, for an unknown identifier or for
// a controller of the wrong class stops the program: each is a packaging fault.
//
// Main thread only.
class Storyboard final : public std::enable_shared_from_this<Storyboard> {
public:
    using SceneFactory = std::function<std::shared_ptr<Responder>(Storyboard&)>;
    struct Definition {
        // The identifier of the initial scene among `scenes`; empty for a storyboard without one.
        std::string initialScene;
        std::vector<std::pair<std::string, SceneFactory>> scenes;
    };

    // Registering a name twice is a programming error.
    static void registerStoryboard(std::string name, Definition definition);
    static bool isRegistered(const std::string& name);

    // Stands `definition` in for the registered storyboard `name` for its own lifetime and puts the
    // registered one back when it ends, so that what one user of the registry substitutes never reaches
    // the next. Storyboards already made of that name see whichever definition is in place when they
    // make a controller. The name must be registered; substitutions of one name end in the reverse order
    // of their making. For tests that stand a controller of their own in for one of the program's.
    class Substitution final {
    public:
        Substitution(std::string name, Definition definition);
        ~Substitution();
        Substitution(const Substitution&) = delete;
        Substitution& operator=(const Substitution&) = delete;

    private:
        std::string _name;
        Definition _replaced;
    };

    // The storyboard of that name (`NSStoryboard(name:bundle:)`).
    static std::shared_ptr<Storyboard> named(const std::string& name);

    const std::string& name() const { return _name; }

    // A new controller of the initial scene; its `storyboard()` is this one.
    std::shared_ptr<Responder> instantiateInitialController();
    std::shared_ptr<Responder> instantiateController(const std::string& identifier);
    template <typename T> std::shared_ptr<T> instantiateInitialControllerAs()
    {
        return checked<T>(instantiateInitialController(), "initial controller");
    }
    template <typename T> std::shared_ptr<T> instantiateControllerAs(const std::string& identifier)
    {
        return checked<T>(instantiateController(identifier), "controller \"" + identifier + "\"");
    }

    Storyboard(std::string name, const Definition& definition);

private:
    template <typename T>
    std::shared_ptr<T> checked(std::shared_ptr<Responder> object, const std::string& what)
    {
        auto typed = std::dynamic_pointer_cast<T>(object);
        if (!typed)
            detail::wrongInterfaceClass("storyboard \"" + _name + "\" " + what, typeid(T).name());
        return typed;
    }
    std::shared_ptr<Responder> make(const std::string& identifier);

    std::string _name;
    const Definition& _definition;
};

} // namespace kit
