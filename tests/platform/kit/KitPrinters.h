#pragma once

#include "platform/kit/Geometry.h"

#include <ostream>

// Readable geometry in test failures.
namespace kit {
inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << toString(rect);
}
inline void PrintTo(const Point& point, std::ostream* out)
{
    *out << toString(point);
}
inline void PrintTo(const Size& size, std::ostream* out)
{
    *out << toString(size);
}
} // namespace kit
