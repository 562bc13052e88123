// A property list as it may be found on disk, and a program's bytes searched for the information list
// embedded in them. Whatever the bytes, reading ends in a value or an error; a value that was read is
// written as XML again and reads back equal.

#include "fuzz/FuzzInput.h"

#include "platform/foundation/PropertyList.h"

#include <cmath>

namespace {

bool holdsNaN(const foundation::PropertyValue& value)
{
    if (const double* real = value.real())
        return std::isnan(*real);
    if (const auto* array = value.array()) {
        for (const auto& element : *array)
            if (holdsNaN(element))
                return true;
    }
    if (const auto* dictionary = value.dictionary()) {
        for (const auto& [key, element] : *dictionary)
            if (holdsNaN(element))
                return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    using foundation::PropertyList;
    const foundation::Data bytes(data, data + size);
    if (auto value = PropertyList::read(bytes)) {
        auto again = PropertyList::read(PropertyList::xmlData(*value));
        if (!again || (!holdsNaN(*value) && !(*again == *value)))
            __builtin_trap();
    }
    (void)PropertyList::embeddedInfoDictionary(bytes);
    return 0;
}
