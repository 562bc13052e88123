#pragma once

#include "platform/foundation/Result.h"
#include "platform/kit/controllers/KeyValueSource.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Why a predicate format was refused, and where (a byte offset into the format).
struct PredicateError {
    std::string message;
    std::size_t position = 0;
};

// A condition on an object, read from a small format language and evaluated by key path on each object
// (the filter of an array controller):
//
//     speaking.value = true
//     name.value MATCHES %@                        (with the pattern as argument)
//     NOT (muted.value == YES) AND (role.value != "host" OR age.value >= 18)
//
// Comparisons: = ==, != <>, < <= > >=, MATCHES (the whole string matches an ICU regular expression),
// CONTAINS, BEGINSWITH, ENDSWITH; the string operators take [c] to ignore case. Operands: key paths
// (a key path names a value of the object), "double" or 'single' quoted strings
// with backslash escapes, numbers, true/false/YES/NO, nil/NULL, and %@ (the next argument as a
// value) or %K (the next argument as a key path). Conditions combine with AND/&&, OR/||, NOT/! and
// parentheses; TRUEPREDICATE and FALSEPREDICATE are constant. Keywords ignore case.
//
// Values compare by kind: Booleans and numbers as numbers (YES = 1), strings as strings, nil equals
// only an empty value; values of other kinds, or of different kinds, are never equal nor ordered.
//
// A malformed format, a wrong number of arguments or a regular expression that does not compile is a
// `PredicateError`, never a crash. A value; cheap to copy.
class Predicate final {
public:
    static foundation::Result<Predicate, PredicateError> create(std::string_view format,
                                                                std::vector<std::any> arguments = {});
    // A predicate written in the code: a malformed one is a programming fault and stops the program.
    static Predicate compiled(std::string_view format, std::vector<std::any> arguments = {});
    static Predicate constant(bool value);

    bool evaluate(const KeyValueSource& object) const;
    // The format as given.
    const std::string& format() const { return _format; }
    // The key paths the predicate reads, in order of appearance, each once.
    const std::vector<std::string>& keyPaths() const { return _keyPaths; }

    struct Node;

private:
    Predicate(std::string format, std::shared_ptr<const Node> root, std::vector<std::string> keyPaths);

    std::string _format;
    std::shared_ptr<const Node> _root;
    std::vector<std::string> _keyPaths;
};

} // namespace kit
