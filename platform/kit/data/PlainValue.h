#pragma once

#include <any>
#include <string>

namespace kit::detail {

// A type-erased model value reduced to what predicates and sort descriptors compare: nothing, a number
// (Booleans and every arithmetic type, optionals unwrapped), a string, or something else.
struct PlainValue {
    enum class Kind { null, number, string, other };
    Kind kind = Kind::null;
    double number = 0;
    std::string string;
};

PlainValue plainValue(const std::any& value);

} // namespace kit::detail
