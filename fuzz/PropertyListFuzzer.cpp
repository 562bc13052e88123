// A property list as it may be found on disk, and a program's bytes searched for the information list
// embedded in them. Whatever the bytes, reading ends in a value or an error; a value that was read is
// written as XML again and reads back equal.

#include "fuzz/FuzzInput.h"

#include "platform/foundation/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    using foundation::PropertyList;
    const foundation::Data bytes(data, data + size);
    if (auto value = PropertyList::read(bytes)) {
        auto again = PropertyList::read(PropertyList::xmlData(*value));
        if (!again || (!fuzz::holdsNaN(*value) && !(*again == *value)))
            __builtin_trap();
    }
    (void)PropertyList::embeddedInfoDictionary(bytes);
    return 0;
}
