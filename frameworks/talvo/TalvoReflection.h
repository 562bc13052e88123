#pragma once

#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/UntypedProperty.h"
#include "platform/foundation/Reflection.h"

#include <string>
#include <type_traits>

namespace talvo {

// Reads properties without knowing their value types, for the state dump.
class TalvoReflection final {
public:
    // The property's current value as text: the value formatted where its type can be, a placeholder
    // otherwise.
    static std::string valueOf(const UntypedProperty& property) { return property.describeValue(); }
};

} // namespace talvo

namespace foundation {

// A property of any kind (stored, derived, connectable, ...) reflects as its current value, marked
// reactive: a class registers its property members (or the accessors that hand them out) and the dump
// shows what they hold now; a value without a text (an object, a closure) leaves the property out.
// Include this header where such a class registers its properties.
template <typename P>
struct ReflectionTraits<P, std::enable_if_t<std::is_base_of_v<talvo::Property<typename P::ValueType>, P>>> {
    static ReflectedValue reflect(const P& property)
    {
        ReflectedValue result = reflectValue(property.value());
        result.isReactive = true;
        return result;
    }
};

} // namespace foundation
