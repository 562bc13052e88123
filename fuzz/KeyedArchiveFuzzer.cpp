// A keyed archive as it may be found in the settings or on the pasteboard: the signed-in user's token,
// the preferred devices, dragged rows (an index set), a rectangle and a plain value, each read from the
// same bytes. Whatever the bytes, reading ends in a value or an error value; a value that was read is
// archived again and reads back equal.

#include "fuzz/FuzzInput.h"

#include "frameworks/basecore/ZelkUserToken.h"
#include "frameworks/clientcore/AVDevice.h"
#include "platform/foundation/KeyedArchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::silenceTheLog();
    static const bool registered = [] {
        basecore::ZelkUserToken::installArchiveClassName();
        return true;
    }();
    (void)registered;
    using foundation::KeyedArchiver;
    using foundation::KeyedUnarchiver;
    const foundation::Data bytes(data, data + size);

    if (auto token = basecore::ZelkUserToken::fromArchivedData(bytes)) {
        auto again = basecore::ZelkUserToken::fromArchivedData((*token)->archivedData());
        if (!again || !(**again == **token))
            __builtin_trap();
    }
    if (auto devices = KeyedUnarchiver::unarchivedArrayOfObjects<clientcore::AVDevice>(bytes)) {
        auto again = KeyedUnarchiver::unarchivedArrayOfObjects<clientcore::AVDevice>(
            KeyedArchiver::archivedData(*devices));
        if (!again || again->size() != devices->size())
            __builtin_trap();
        for (std::size_t index = 0; index < devices->size(); ++index)
            if (!(*(*again)[index] == *(*devices)[index]))
                __builtin_trap();
    }
    if (auto rows = KeyedUnarchiver::unarchivedIndexSet(bytes)) {
        auto again = KeyedUnarchiver::unarchivedIndexSet(KeyedArchiver::archivedData(*rows));
        if (!again || !(*again == *rows))
            __builtin_trap();
    }
    if (auto rect = KeyedUnarchiver::unarchivedRect(bytes)) {
        auto again = KeyedUnarchiver::unarchivedRect(KeyedArchiver::archivedData(*rect));
        const bool hasNaN =
            std::isnan(rect->x) || std::isnan(rect->y) || std::isnan(rect->width) || std::isnan(rect->height);
        if (!again || (!hasNaN && !(*again == *rect)))
            __builtin_trap();
    }
    if (auto value = KeyedUnarchiver::unarchivedValue(bytes)) {
        auto again = KeyedUnarchiver::unarchivedValue(KeyedArchiver::archivedData(*value));
        if (!again || (!fuzz::holdsNaN(*value) && !(*again == *value)))
            __builtin_trap();
    }
    return 0;
}
