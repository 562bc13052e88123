#include "platform/kit/controllers/Storyboard.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/WindowController.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>

namespace kit {

namespace detail {

[[noreturn]] void wrongInterfaceClass(const std::string& what, const char* expected)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(expected, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : expected;
    std::free(demangled);
    foundation::fatalError(what + " is not of class " + name);
}

} // namespace detail

namespace {

// Definitions live as long as the program, so a storyboard may refer to its own.
std::map<std::string, Storyboard::Definition, std::less<>>& storyboards()
{
    static std::map<std::string, Storyboard::Definition, std::less<>> registry;
    return registry;
}

std::map<std::string, Nib::Factory, std::less<>>& nibs()
{
    static std::map<std::string, Nib::Factory, std::less<>> registry;
    return registry;
}

} // namespace

void Storyboard::registerStoryboard(std::string name, Definition definition)
{
    foundation::precondition(!name.empty(), "a storyboard needs a name");
    auto [it, inserted] = storyboards().emplace(name, std::move(definition));
    foundation::precondition(inserted, "storyboard \"" + name + "\" is registered twice");
}

bool Storyboard::isRegistered(const std::string& name)
{
    return storyboards().count(name) != 0;
}

// The definition is exchanged in place, never erased: storyboards already made refer to it.
Storyboard::Substitution::Substitution(std::string name, Definition definition)
    : _name(std::move(name))
    , _replaced(std::move(definition))
{
    auto it = storyboards().find(_name);
    foundation::precondition(it != storyboards().end(),
                             "storyboard \"" + _name + "\" is substituted but not registered");
    std::swap(it->second, _replaced);
}

Storyboard::Substitution::~Substitution()
{
    std::swap(storyboards().find(_name)->second, _replaced);
}

std::shared_ptr<Storyboard> Storyboard::named(const std::string& name)
{
    auto it = storyboards().find(name);
    if (it == storyboards().end())
        foundation::fatalError("Storyboard named \"" + name + "\" is not in the application");
    return std::make_shared<Storyboard>(name, it->second);
}

Storyboard::Storyboard(std::string name, const Definition& definition)
    : _name(std::move(name))
    , _definition(definition)
{
}

std::shared_ptr<Responder> Storyboard::instantiateInitialController()
{
    if (_definition.initialScene.empty())
        foundation::fatalError("storyboard \"" + _name + "\" has no initial controller");
    return make(_definition.initialScene);
}

std::shared_ptr<Responder> Storyboard::instantiateController(const std::string& identifier)
{
    return make(identifier);
}

std::shared_ptr<Responder> Storyboard::make(const std::string& identifier)
{
    for (const auto& [sceneIdentifier, factory] : _definition.scenes) {
        if (sceneIdentifier != identifier)
            continue;
        auto controller = factory(*this);
        if (!controller)
            foundation::fatalError("storyboard \"" + _name + "\" scene \"" + identifier +
                                   "\" made no controller");
        if (auto viewController = std::dynamic_pointer_cast<ViewController>(controller))
            viewController->setStoryboard(shared_from_this());
        else if (auto windowController = std::dynamic_pointer_cast<WindowController>(controller))
            windowController->setStoryboard(shared_from_this());
        return controller;
    }
    foundation::fatalError("storyboard \"" + _name + "\" has no controller with identifier \"" + identifier +
                           "\"");
}

void Nib::registerNib(std::string name, Factory factory)
{
    foundation::precondition(!name.empty() && factory != nullptr, "a nib needs a name and a factory");
    auto [it, inserted] = nibs().emplace(name, std::move(factory));
    foundation::precondition(inserted, "nib \"" + name + "\" is registered twice");
}

bool Nib::isRegistered(const std::string& name)
{
    return nibs().count(name) != 0;
}

std::shared_ptr<Nib> Nib::named(const std::string& name)
{
    auto it = nibs().find(name);
    if (it == nibs().end())
        foundation::fatalError("Nib named \"" + name + "\" is not in the application");
    return std::make_shared<Nib>(name, it->second);
}

std::vector<std::shared_ptr<Responder>> Nib::instantiate(Responder* owner)
{
    return _factory(owner);
}

} // namespace kit
