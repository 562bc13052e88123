#pragma once

#include "platform/kit/controllers/KeyValueObserving.h"
#include "platform/kit/data/KeyValueCoding.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace datatest {

// A property wrapper as the app's are: one observable key, "value".
class Wrapper final : public kit::KeyValueObservable {
public:
    explicit Wrapper(std::any value)
        : _value(std::move(value))
    {
        registerKey("value", [this] { return _value; });
    }
    void set(std::any value)
    {
        willChangeValue("value");
        _value = std::move(value);
        didChangeValue("value");
    }

private:
    std::any _value;
};

// A row of a list: wrappers under "name", "speaking" and "age", reached as "name.value" and so on.
class Person final : public kit::KeyValueObservable {
public:
    Person(std::string name, bool speaking = false, int age = 30)
        : name(std::make_shared<Wrapper>(std::move(name)))
        , speaking(std::make_shared<Wrapper>(speaking))
        , age(std::make_shared<Wrapper>(age))
    {
        registerKey("name",
                    [this] { return std::any(std::static_pointer_cast<kit::KeyValueSource>(this->name)); });
        registerKey("speaking", [this] {
            return std::any(std::static_pointer_cast<kit::KeyValueSource>(this->speaking));
        });
        registerKey("age",
                    [this] { return std::any(std::static_pointer_cast<kit::KeyValueSource>(this->age)); });
    }
    // Puts a new wrapper in place of the name's, as a model that rebuilds a property does.
    void replaceName(std::string text)
    {
        willChangeValue("name");
        name = std::make_shared<Wrapper>(std::move(text));
        didChangeValue("name");
    }

    std::shared_ptr<Wrapper> name;
    std::shared_ptr<Wrapper> speaking;
    std::shared_ptr<Wrapper> age;
};

inline std::shared_ptr<Person> person(std::string name, bool speaking = false, int age = 30)
{
    return std::make_shared<Person>(std::move(name), speaking, age);
}

inline std::vector<std::string> names(const std::vector<kit::KeyValueObject>& objects)
{
    std::vector<std::string> result;
    for (const auto& object : objects)
        result.push_back(std::any_cast<std::string>(kit::valueForKeyPath(*object, "name.value")));
    return result;
}

} // namespace datatest
