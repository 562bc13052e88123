#include "platform/foundation/ActionRegistry.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/Reflection.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using namespace foundation;

namespace runtime_test {

// Stands in for the reactive properties of a framework above the foundation: a family of types with a
// common base that reads the current value as text.
struct FakeUntypedProperty {
    virtual ~FakeUntypedProperty() = default;
    virtual std::string describeValue() const = 0;
};

template <typename T> struct FakeReactive final : FakeUntypedProperty {
    explicit FakeReactive(T value)
        : current(value)
    {
    }
    std::string describeValue() const override { return *foundation::reflectValue(current).text; }
    T current;
};

struct Model {
    std::string name = "model";
};

struct Plain {
    int value = 7;
};

class Base {
public:
    virtual ~Base() = default;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    std::string title = "Base title";
    int taps = 0;
    std::string lastSender;
    void tap() { ++taps; }
};

// Puts Base at an offset inside Derived, so a wrong pointer adjustment reads garbage.
class Padding {
public:
    virtual ~Padding() = default;
    double padding[4] = {1, 2, 3, 4};
};

class Derived final : public Padding, public Base {
public:
    std::optional<int> pending;
    std::vector<std::string> names{"a", "b\"c"};
    std::shared_ptr<FakeReactive<bool>> isMuted = std::make_shared<FakeReactive<bool>>(true);
    std::function<void()> callback = [] {};
    double ratio = 640;
    std::shared_ptr<Plain> helper = std::make_shared<Plain>();
    std::vector<std::shared_ptr<FakeReactive<int>>> levels{std::make_shared<FakeReactive<int>>(3),
                                                           std::make_shared<FakeReactive<int>>(4)};
    std::map<std::string, int> counts{{"x", 1}};
    Date since = Date::withTimeIntervalSince1970(0);
    int volume = 5;
};

// Registered with no class of its own: reflection falls back to its static type.
class UnregisteredChild final : public Base {};

struct XCTestCaseMarker {};
struct ZappMarker {};

} // namespace runtime_test

// The framework's hook: every type of its property family is reactive and reads as its current value.
template <typename P>
struct foundation::ReflectionTraits<
    P, std::enable_if_t<std::is_base_of_v<runtime_test::FakeUntypedProperty, P>>> {
    static ReflectedValue reflect(const P& property)
    {
        ReflectedValue result;
        result.text = property.describeValue();
        result.typeName = demangledTypeName(typeid(P));
        result.isReactive = true;
        return result;
    }
};

namespace runtime_test {
namespace {

const bool kRegistered = [] {
    auto& classes = ClassRegistry::shared();
    classes.registerClass<Derived, Base>("Zelk.Derived"); // before its base: the order must not matter
    classes.registerClass<Base>("Zelk.Base");
    classes.registerClass<Model>("Zelk.Model");
    classes.registerClass<XCTestCaseMarker>("XCTestCase");
    classes.registerClass<ZappMarker>("ZelkUITests.Zapp");

    Reflection::registerStoredProperties(
        StoredProperties<Base>().add("model", &Base::model).add("title", &Base::title));
    Reflection::registerStoredProperties(
        StoredProperties<Derived>()
            .add("pending", &Derived::pending)
            .add("names", &Derived::names)
            .add("isMuted", &Derived::isMuted)
            .add("callback", &Derived::callback)
            .add("ratio", &Derived::ratio)
            .add("helper", &Derived::helper)
            .add("levels", &Derived::levels)
            .add("counts", &Derived::counts)
            .add("since", &Derived::since)
            .addReactive("volume", [](const Derived& d) { return d.volume * 10; }));
    Reflection::registerStoredProperties(StoredProperties<Model>().add("name", &Model::name));

    auto& actions = ActionRegistry::shared();
    actions.registerAction<Base>("tap", &Base::tap);
    actions.registerAction<Derived>("starSelected:", [](Derived& target, const std::any& sender) {
        if (const auto* text = std::any_cast<std::string>(&sender))
            target.lastSender = *text;
    });
    return true;
}();

TEST(ClassRegistryTest, ClassesByNameAndByType)
{
    ASSERT_TRUE(kRegistered);
    EXPECT_EQ(classFromString("XCTestCase"), ClassRegistry::shared().classOf<XCTestCaseMarker>());
    ASSERT_NE(classFromString("ZelkUITests.Zapp"), nullptr);
    EXPECT_EQ(classFromString("ZelkUITests.Zapp")->typeName(), "Zapp");
    EXPECT_EQ(classFromString("ZelkUITests.zapp"), nullptr) << "names compare exactly";
    EXPECT_EQ(classFromString("NoSuchClass"), nullptr);

    const Class* derived = ClassRegistry::shared().classOf<Derived>();
    const Class* base = ClassRegistry::shared().classOf<Base>();
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->superclass(), base);
    EXPECT_TRUE(derived->isSubclass(*base));
    EXPECT_FALSE(base->isSubclass(*derived));
    EXPECT_EQ(&ClassRegistry::shared().registerClass<Base>("Zelk.Base"), base)
        << "the same registration again";

    EXPECT_EQ(className<Derived>(), "Zelk.Derived");
    EXPECT_EQ(className<UnregisteredChild>(), "UnregisteredChild");
    EXPECT_EQ(demangledTypeName(typeid(std::vector<int>)), "vector<int, std::allocator<int> >");
}

TEST(ClassRegistryDeathTest, ConflictingRegistrationsStop)
{
    EXPECT_DEATH(ClassRegistry::shared().registerClass<Plain>("Zelk.Base"), "Zelk.Base");
    EXPECT_DEATH(ClassRegistry::shared().registerClass<Base>("Zelk.Other"), "Zelk.Base");
}

TEST(AnyObjectTest, CastsAlongTheRegisteredClasses)
{
    auto derived = std::make_shared<Derived>();
    const std::shared_ptr<Base> asBase = derived;
    const auto object = AnyObject::of(asBase);
    EXPECT_EQ(object.dynamicType(), std::type_index(typeid(Derived)));
    EXPECT_EQ(object.runtimeClass(), ClassRegistry::shared().classOf<Derived>());
    EXPECT_EQ(object.as<Derived>(), derived);
    EXPECT_EQ(object.as<Base>().get(), asBase.get());
    EXPECT_EQ(object.as<Model>(), nullptr);
    EXPECT_EQ(AnyObject::of(derived), object) << "identity is the whole object";

    const WeakAnyObject weak = object;
    EXPECT_TRUE(weak.lock().has_value());
}

TEST(ReflectionTest, OwnStoredPropertiesInDeclarationOrderWithTheirKinds)
{
    auto derived = std::make_shared<Derived>();
    const auto properties = Reflection::storedProperties(AnyObject::of(std::shared_ptr<Base>(derived)));
    std::vector<std::string> names;
    for (const auto& [name, value] : properties)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"pending", "names", "isMuted", "callback", "ratio", "helper",
                                               "levels", "counts", "since", "volume"}))
        << "own properties only, in declaration order";
    EXPECT_EQ(Reflection::storedPropertyNames(typeid(Base)), (std::vector<std::string>{"model", "title"}));

    auto value = [&](const std::string& name) {
        for (const auto& [propertyName, reflected] : properties) {
            if (propertyName == name)
                return reflected;
        }
        ADD_FAILURE() << name;
        return ReflectedValue{};
    };
    EXPECT_TRUE(value("pending").isEmptyOptional);
    EXPECT_FALSE(value("pending").text.has_value());

    EXPECT_TRUE(value("names").isArray);
    EXPECT_TRUE(value("names").isEncodable);
    EXPECT_EQ(value("names").text, R"(["a", "b\"c"])");

    EXPECT_TRUE(value("isMuted").isReactive);
    EXPECT_EQ(value("isMuted").text, "true") << "a reactive property is its current value";
    EXPECT_EQ(value("levels").text, "[3, 4]") << "reactive elements by their current values";
    EXPECT_TRUE(value("levels").isArray);

    EXPECT_FALSE(value("callback").text.has_value());
    EXPECT_FALSE(value("callback").isEncodable);
    EXPECT_EQ(value("ratio").text, "640.0");
    EXPECT_EQ(*value("ratio").valueAs<double>(), 640.0);
    EXPECT_FALSE(value("helper").text.has_value()) << "plain objects have no text";
    ASSERT_TRUE(value("helper").object.has_value());
    EXPECT_EQ(value("helper").object->as<Plain>(), derived->helper);
    EXPECT_EQ(value("counts").text, R"(["x": 1])");
    EXPECT_EQ(value("since").text, "1970-01-01 00:00:00 +0000");
    EXPECT_TRUE(value("volume").isReactive);
    EXPECT_EQ(value("volume").text, "50");
}

TEST(ReflectionTest, ReadsByNameThroughBaseClasses)
{
    auto derived = std::make_shared<Derived>();
    derived->title = "Derived's title";
    const auto title = Reflection::getPropertyValue("title", std::shared_ptr<Base>(derived));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->text, "Derived's title") << "found in the base class, at the base part of the object";
    EXPECT_FALSE(Reflection::getPropertyValue("Title", derived).has_value());
    EXPECT_FALSE(Reflection::getPropertyValue("missing", derived).has_value());
    EXPECT_FALSE(Reflection::getPropertyValue("title", std::shared_ptr<Base>()).has_value());

    // The state dump's walk: the controller's "model", then the model's own properties.
    const auto model = Reflection::getPropertyValue("model", derived);
    ASSERT_TRUE(model && model->object);
    EXPECT_EQ(model->typeName, "Model");
    const auto modelProperties = Reflection::storedProperties(*model->object);
    ASSERT_EQ(modelProperties.size(), 1u);
    EXPECT_EQ(modelProperties[0].second.text, "model");

    derived->model.reset();
    EXPECT_TRUE(Reflection::getPropertyValue("model", derived)->isEmptyOptional);

    // A subclass that registered no class of its own is read as the class it is held as.
    auto child = std::make_shared<UnregisteredChild>();
    EXPECT_EQ(Reflection::getPropertyValue("title", std::shared_ptr<Base>(child))->text, "Base title");
    EXPECT_TRUE(Reflection::storedProperties(AnyObject::of(std::make_shared<Plain>())).empty());
}

TEST(ActionRegistryTest, PerformsByNameOnTargetsAndTheirBaseClasses)
{
    auto derived = std::make_shared<Derived>();
    const auto target = AnyObject::of(std::shared_ptr<Base>(derived));
    EXPECT_TRUE(ActionRegistry::shared().respondsTo(target, "tap"));
    EXPECT_TRUE(ActionRegistry::shared().perform(target, "tap"));
    EXPECT_EQ(derived->taps, 1) << "the base class's action on the base part";
    EXPECT_TRUE(ActionRegistry::shared().perform(target, "starSelected:", std::string("star 4")));
    EXPECT_EQ(derived->lastSender, "star 4");
    EXPECT_TRUE(ActionRegistry::shared().perform(target, "starSelected:", 4)) << "another sender is ignored";
    EXPECT_EQ(derived->lastSender, "star 4");

    EXPECT_FALSE(ActionRegistry::shared().perform(target, "nothing"));
    auto base = std::make_shared<Base>();
    EXPECT_FALSE(ActionRegistry::shared().respondsTo(AnyObject::of(base), "starSelected:"))
        << "a derived class's action is not its base's";
    EXPECT_EQ(ActionRegistry::shared().actionNames(typeid(Base)), std::vector<std::string>{"tap"});

    const WeakAnyObject weak = WeakAnyObject::of(base);
    EXPECT_TRUE(ActionRegistry::shared().perform(weak, "tap"));
    EXPECT_EQ(base->taps, 1);
    base.reset();
    EXPECT_FALSE(ActionRegistry::shared().perform(weak, "tap")) << "a gone target receives nothing";
}

} // namespace
} // namespace runtime_test
