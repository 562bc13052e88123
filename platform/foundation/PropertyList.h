#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace foundation {

struct PropertyListError {
    enum class Kind {
        unreadable,        // the file could not be read
        corruptData,       // not a property list, or one with a malformed value
        unsupportedFormat, // a binary property list
        notADictionary,    // a property list whose root is not the dictionary asked for
    };
    Kind kind = Kind::corruptData;
    std::string message;
};

template <typename T> using PropertyListResult = Result<T, PropertyListError>;

// XML property lists ("<plist version="1.0">…</plist>"), read and written, and the information list
// that a program carries embedded in its own bytes.
//
// Reading follows the format strictly: <dict> holds <key> and value pairs, <integer> is a decimal 64-bit
// integer, <real> a decimal number (or nan, inf), <date> is "yyyy-MM-ddTHH:mm:ssZ", <data> is base64,
// <string>, <array>, <true/> and <false/>. Anything else, a key without value, or nesting deeper than
// 512 levels is `corruptData`. The reader expands no external entities and reads no document type.
class PropertyList final {
public:
    static PropertyListResult<PropertyValue> read(const Data& data);
    static PropertyListResult<PropertyValue> readFile(const std::filesystem::path& path);
    // A property list file whose root must be a dictionary (an info list).
    static PropertyListResult<PropertyDictionary> readDictionaryFile(const std::filesystem::path& path);

    // The XML text of a value, tab-indented, with the XML declaration and the <plist> element.
    static std::string xmlText(const PropertyValue& value);
    static Data xmlData(const PropertyValue& value) { return dataFromString(xmlText(value)); }
    // Writes the XML atomically (temporary file and rename).
    static FileResult writeFile(const PropertyValue& value, const std::filesystem::path& path);

    // The information list embedded in a program's bytes: the first well-formed XML property list
    // with a dictionary root found anywhere in them.
    static PropertyListResult<PropertyDictionary> embeddedInfoDictionary(const Data& bytes);
    // The information list of a program file: the file itself when it is a property list, else the
    // one embedded in it. A file with neither is `corruptData`; a missing file `unreadable`.
    static PropertyListResult<PropertyDictionary> infoDictionaryOfFile(const std::filesystem::path& path);
};

} // namespace foundation
