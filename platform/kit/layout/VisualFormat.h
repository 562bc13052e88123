#pragma once

#include "platform/kit/layout/LayoutConstraint.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kit {

using VisualFormatViews = std::map<std::string, std::shared_ptr<View>>;
using VisualFormatMetrics = std::map<std::string, CGFloat>;

// Where a format failed to parse, and why.
struct VisualFormatError {
    std::string message;
    std::size_t position = 0;
};

struct VisualFormatResult {
    LayoutConstraints constraints;
    std::optional<VisualFormatError> error;
};

// The visual format language: "H:|-10-[a(16)]-8-[b]-(>=8)-|", "V:|[rotatedContainer]|".
//
//   format     := ("H:" | "V:")? ("|" connection)? view (connection view)* (connection "|")?
//   connection := "" | "-" | "-" number-or-metric "-" | "-(" predicate ("," predicate)* ")-"
//   view       := "[" name ("(" predicate ("," predicate)* ")")? "]"
//   predicate  := ("==" | "<=" | ">=")? (number | metric | view name) ("@" (number | metric))?
//
// A lone "-" is the standard spacing: 8 between views, 20 to the superview's edge. "|" is the
// superview of the first view. A predicate inside a view sets its width (H) or height (V), absolute or
// relative to another view's. The constraints are made, not activated. A format that does not parse,
// or names an unknown view or metric, gives an error and no constraints.
class VisualFormat final {
public:
    static constexpr CGFloat kStandardSpacing = 8;
    static constexpr CGFloat kStandardSuperviewSpacing = 20;

    static VisualFormatResult parse(std::string_view format, const VisualFormatMetrics& metrics,
                                    const VisualFormatViews& views);
};

// The platform's convenience: the constraints of a format, or none (and an error logged) when it does
// not parse.
LayoutConstraints constraintsWithVisualFormat(std::string_view format, const VisualFormatMetrics& metrics,
                                              const VisualFormatViews& views);

} // namespace kit
