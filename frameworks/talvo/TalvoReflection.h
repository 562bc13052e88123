#pragma once

#include "frameworks/talvo/UntypedProperty.h"

#include <string>

namespace talvo {

// Reads properties without knowing their value types, for the state dump.
class TalvoReflection final {
public:
    // The property's current value as text: the value formatted where its type can be, a placeholder
    // otherwise.
    static std::string valueOf(const UntypedProperty& property) { return property.describeValue(); }
};

} // namespace talvo
