#pragma once

#include "platform/kit/Geometry.h"

#include <optional>
#include <string>

namespace kit {

// What an interface file records about one view: the design-time frame and the attributes set in the
// editor. A view built from it has its design-time frame in place before any layout runs.
class Coder {
public:
    Rect frame;
    std::string identifier;
    int tag = 0;
    bool hidden = false;
    // Interface files record the setting per view; views made in them keep their autoresizing mask
    // translated unless the file says otherwise.
    bool translatesAutoresizingMaskIntoConstraints = true;
    std::optional<unsigned> autoresizingMask;
};

} // namespace kit
