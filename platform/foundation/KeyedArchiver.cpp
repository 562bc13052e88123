/*
 * Turns object trees, index sets, rectangles and property values into compact JSON bytes and reads
 * them back. For writing, encodeObject pushes an empty field set, lets the object's own encode
 * fill it through setField, then pops it into the encoded object; finish wraps the root with a
 * format name and version. For reading, open checks that wrapper and keeps the root, and the
 * header's templates push an object's fields, run its class's decode and pop them again. The first
 * failure recorded while decoding is kept and fails the whole unarchive. Both directions consult
 * one process-wide, mutex-guarded table of class names, which has to be filled before archives are
 * written or read.
 */
#include "platform/foundation/KeyedArchiver.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace foundation {

namespace {

constexpr const char* kArchiverName = "CorvanaKeyedArchive";
// open accepts only an archive with an equal version, so raising this number makes archives
// written under the former one unreadable.
constexpr int kFormatVersion = 1;
// Limits the recursion of decodePropertyValue, which counts one level per array or dictionary.
// Nested objects have their own limit, kMaximumDepth.
constexpr int kMaximumValueDepth = 512;
// The most indices an archived index set holds, all its ranges together: far more rows than any table
// shows, and little enough memory and time to build.
constexpr std::int64_t kMaximumIndexSetCount = 1 << 20;

// $class and $fields occur together in a two-member object; each tag below stands alone in a
// one-member object. That difference in size keeps an object from being taken for a tagged value.
// The tags are part of the stored format, so changing one makes existing archives unreadable.
constexpr const char* kClassTag = "$class";
constexpr const char* kFieldsTag = "$fields";
constexpr const char* kDataTag = "$data";
constexpr const char* kDateTag = "$date";
constexpr const char* kRealTag = "$real";
constexpr const char* kDictionaryTag = "$dict";
constexpr const char* kIndexSetTag = "$indexSet";
constexpr const char* kRectTag = "$rect";

// The two maps are independent: giving a class a name for writing does not make that name
// readable. A class archived under a mapped name needs a matching setClass before it can be
// decoded. The mutex guards both maps.
struct ClassNames {
    std::mutex mutex;
    std::map<std::type_index, std::string> archiveNames;                // archiver: class -> name
    // std::less<> lets nameMatches look up a string_view without building a temporary string.
    std::map<std::string, std::type_index, std::less<>> decodedClasses; // unarchiver: name -> class
};

ClassNames& classNames()
{
    static auto* names = new ClassNames; // never destroyed: archives may be read during exit
    return *names;
}

// JSON numbers cannot express NaN or the infinities, so these become tagged strings, such as
// {"$real": "-inf"}. Finite values stay plain numbers.
nlohmann::json encodeReal(double value)
{
    if (std::isnan(value))
        return {{kRealTag, "nan"}};
    if (std::isinf(value))
        return {{kRealTag, value > 0 ? "inf" : "-inf"}};
    return value;
}

// Stores runs rather than single indices: the set 3, 4, 5, 9 becomes {"$indexSet": [[3, 3], [9,
// 1]]}, each pair being first index and length.
nlohmann::json encodeIndexSet(const IndexSet& set)
{
    auto ranges = nlohmann::json::array();
    for (auto [first, length] : set.ranges())
        ranges.push_back({first, length});
    return {{kIndexSetTag, std::move(ranges)}};
}

nlohmann::json encodeRect(const RectValue& rect)
{
    // The order x, y, width, height is the only thing that identifies the parts; decodeRectValue
    // reads them by position.
    return {{kRectTag,
             {encodeReal(rect.x), encodeReal(rect.y), encodeReal(rect.width), encodeReal(rect.height)}}};
}

nlohmann::json encodePropertyValue(const PropertyValue& value)
{
    switch (value.type()) {
    case PropertyValue::Type::boolean:
        return *value.boolean();
    case PropertyValue::Type::integer:
        return *value.integer();
    // A whole real stays a real: 5.0 is written with its decimal point, so the decoder does not
    // read it back as the integer 5.
    case PropertyValue::Type::real:
        return encodeReal(*value.real());
    case PropertyValue::Type::string:
        return *value.string();
    case PropertyValue::Type::data:
        return {{kDataTag, base64EncodedString(*value.data())}};
    case PropertyValue::Type::date:
        return {{kDateTag, encodeReal(value.date()->timeIntervalSince1970())}};
    case PropertyValue::Type::array: {
        auto array = nlohmann::json::array();
        for (const auto& element : *value.array())
            array.push_back(encodePropertyValue(element));
        return array;
    }
    case PropertyValue::Type::dictionary: {
        auto members = nlohmann::json::object();
        for (const auto& [key, element] : *value.dictionary())
            members[key] = encodePropertyValue(element);
        // The wrapper keeps a dictionary's own keys apart from the tags. A dictionary with the
        // single key "$date" becomes {"$dict": {"$date": ...}} and cannot be mistaken for a date.
        return {{kDictionaryTag, std::move(members)}};
    }
    }
    // Reached only by a type without a case above. decodePropertyValue has no reading for JSON
    // null and refuses it.
    return nullptr;
}

// The single tag of a tagged value and what it holds, or null.
const nlohmann::json* tagged(const nlohmann::json& value, const char* tag)
{
    // Exactly one member is required, so a tag accompanied by anything else is treated as
    // malformed instead of having the extra member ignored.
    if (!value.is_object() || value.size() != 1)
        return nullptr;
    auto found = value.find(tag);
    return found == value.end() ? nullptr : &*found;
}

// Also accepts integers, so 3 reads as 3.0. Integers beyond 2^53 are rounded to the nearest
// double: 9007199254740993 becomes 9007199254740992.
std::optional<double> decodeReal(const nlohmann::json& value)
{
    if (value.is_number() && !value.is_boolean())
        return value.get<double>();
    if (const auto* special = tagged(value, kRealTag)) {
        if (*special == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (*special == "inf")
            return std::numeric_limits<double>::infinity();
        if (*special == "-inf")
            return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

std::optional<std::int64_t> decodeInteger(const nlohmann::json& value)
{
    if (value.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned. Without this check
        // 9223372036854775808, one above the int64 maximum, would turn into a negative number in
        // the conversion below.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return value.get<std::int64_t>();
    }
    return std::nullopt;
}

std::optional<Data> decodeDataValue(const nlohmann::json& value)
{
    const auto* text = tagged(value, kDataTag);
    if (!text || !text->is_string())
        return std::nullopt;
    return dataFromBase64(text->get_ref<const std::string&>());
}

// The number is seconds since 1970 and goes through decodeReal, so whole seconds written as an
// integer are accepted too.
std::optional<Date> decodeDateValue(const nlohmann::json& value)
{
    const auto* seconds = tagged(value, kDateTag);
    if (!seconds)
        return std::nullopt;
    auto real = decodeReal(*seconds);
    if (!real)
        return std::nullopt;
    return Date::withTimeIntervalSince1970(*real);
}

std::optional<IndexSet> decodeIndexSetValue(const nlohmann::json& value)
{
    const auto* ranges = tagged(value, kIndexSetTag);
    if (!ranges || !ranges->is_array())
        return std::nullopt;
    // Every range is checked, and their lengths added up, before any index is inserted.
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    runs.reserve(ranges->size());
    std::int64_t total = 0;
    for (const auto& range : *ranges) {
        if (!range.is_array() || range.size() != 2)
            return std::nullopt;
        auto first = decodeInteger(range[0]);
        auto length = decodeInteger(range[1]);
        // Refuse what cannot be a row index rather than building a huge set from a corrupt archive.
        if (!first || !length || *first < 0 || *length < 0 || *first > std::numeric_limits<int>::max() ||
            *length > kMaximumIndexSetCount || *first + *length > std::numeric_limits<int>::max())
            return std::nullopt;
        // The checks above keep this arithmetic from overflowing: a length is at most 2^20, and so
        // is the total before each addition. Two ranges of 600000 indices pass singly, but their
        // sum of 1200000 exceeds 1048576 and the set is refused. Overlapping ranges count in full
        // each time.
        total += *length;
        if (total > kMaximumIndexSetCount)
            return std::nullopt;
        runs.emplace_back(*first, *length);
    }
    IndexSet set;
    // A range of length zero inserts nothing. The cast cannot truncate, because first + length was
    // held to the int maximum: [3, 3] inserts 3, 4 and 5.
    for (const auto& [first, length] : runs)
        for (std::int64_t index = first; index < first + length; ++index)
            set.insert(static_cast<int>(index));
    return set;
}

std::optional<RectValue> decodeRectValue(const nlohmann::json& value)
{
    const auto* parts = tagged(value, kRectTag);
    if (!parts || !parts->is_array() || parts->size() != 4)
        return std::nullopt;
    auto x = decodeReal((*parts)[0]);
    auto y = decodeReal((*parts)[1]);
    auto width = decodeReal((*parts)[2]);
    auto height = decodeReal((*parts)[3]);
    // One unreadable part refuses the whole rectangle; no part is replaced by zero.
    if (!x || !y || !width || !height)
        return std::nullopt;
    return RectValue{*x, *y, *width, *height};
}

// A property value; nothing for objects, index sets, rectangles and anything malformed.
std::optional<PropertyValue> decodePropertyValue(const nlohmann::json& value, int depth = 0)
{
    // The root is at depth 0, so an element inside 512 nested containers is still read and one
    // inside 513 is refused. This keeps a deeply nested archive from exhausting the stack.
    if (depth > kMaximumValueDepth)
        return std::nullopt;
    if (value.is_boolean())
        return PropertyValue(value.get<bool>());
    // Must come before decodeReal, which also accepts integers; in the other order 5 would come
    // back as a real and lose its type.
    if (auto integer = decodeInteger(value))
        return PropertyValue(static_cast<long long>(*integer));
    if (value.is_string())
        return PropertyValue(value.get<std::string>());
    if (auto real = decodeReal(value))
        return PropertyValue(*real);
    if (auto data = decodeDataValue(value))
        return PropertyValue(std::move(*data));
    if (auto date = decodeDateValue(value))
        return PropertyValue(*date);
    if (value.is_array()) {
        PropertyArray array;
        array.reserve(value.size());
        for (const auto& element : value) {
            auto decoded = decodePropertyValue(element, depth + 1);
            // A single unreadable element refuses the array and, through the recursion, everything
            // around it. An object or index set buried in a list therefore makes the whole value
            // unreadable.
            if (!decoded)
                return std::nullopt;
            array.push_back(std::move(*decoded));
        }
        return PropertyValue(std::move(array));
    }
    // Only the wrapped form counts as a dictionary; a bare JSON object such as {"a": 1} falls
    // through and is refused.
    if (const auto* members = tagged(value, kDictionaryTag); members && members->is_object()) {
        PropertyDictionary dictionary;
        for (const auto& [key, element] : members->items()) {
            auto decoded = decodePropertyValue(element, depth + 1);
            if (!decoded)
                return std::nullopt;
            dictionary.emplace(key, std::move(*decoded));
        }
        return PropertyValue(std::move(dictionary));
    }
    return std::nullopt;
}

// Supplies wording for error messages only; no decoding decision rests on it. The question mark
// stands in for a class name that is not a string.
std::string describeKind(const nlohmann::json& value)
{
    if (value.is_object() && value.contains(kClassTag)) {
        const auto& name = value.at(kClassTag);
        return "an object of class " + (name.is_string() ? name.get<std::string>() : std::string("?"));
    }
    if (value.is_array())
        return "an array";
    if (tagged(value, kIndexSetTag))
        return "an index set";
    if (tagged(value, kRectTag))
        return "a rectangle";
    return "a value";
}

} // namespace

// MARK: - Archiving

void KeyedArchiver::setClassName(std::type_index type, std::string className)
{
    auto& names = classNames();
    std::lock_guard lock(names.mutex);
    names.archiveNames.insert_or_assign(type, std::move(className));
}

std::string KeyedArchiver::className(const Coding& object)
{
    auto& names = classNames();
    {
        std::lock_guard lock(names.mutex);
        // typeid on the reference gives the object's dynamic type, so a mapping applies to exactly
        // that class. A subclass does not inherit it and falls back to its own name.
        if (auto found = names.archiveNames.find(std::type_index(typeid(object)));
            found != names.archiveNames.end())
            return found->second;
    }
    // The inner scope has released the lock by now, so the class's virtual method runs without
    // holding the mutex.
    return std::string(object.archiveClassName());
}

Data KeyedArchiver::archivedData(const std::shared_ptr<const Coding>& rootObject)
{
    precondition(static_cast<bool>(rootObject), "KeyedArchiver: the root object is null");
    // Each call has its own archiver, so separate archives share no field stacks, only the table
    // of class names.
    KeyedArchiver archiver;
    return archiver.finish(archiver.encodeObject(*rootObject));
}

Data KeyedArchiver::archivedData(const IndexSet& rootIndexSet)
{
    return KeyedArchiver().finish(encodeIndexSet(rootIndexSet));
}

Data KeyedArchiver::archivedData(const RectValue& rootRect)
{
    return KeyedArchiver().finish(encodeRect(rootRect));
}

Data KeyedArchiver::archivedData(const PropertyValue& rootValue)
{
    return KeyedArchiver().finish(encodePropertyValue(rootValue));
}

void KeyedArchiver::encode(bool value, std::string_view key)
{
    setField(key, value);
}
void KeyedArchiver::encode(long value, std::string_view key)
{
    setField(key, static_cast<std::int64_t>(value));
}
void KeyedArchiver::encode(double value, std::string_view key)
{
    setField(key, encodeReal(value));
}
void KeyedArchiver::encode(const std::string& value, std::string_view key)
{
    setField(key, value);
}
void KeyedArchiver::encode(const Data& value, std::string_view key)
{
    // Data and dates go through PropertyValue so that a field has the same tagged form as the same
    // value inside an array or dictionary.
    encodeValue(PropertyValue(value), key);
}
void KeyedArchiver::encode(const Date& value, std::string_view key)
{
    encodeValue(PropertyValue(value), key);
}
void KeyedArchiver::encode(const IndexSet& value, std::string_view key)
{
    setField(key, encodeIndexSet(value));
}
void KeyedArchiver::encode(const RectValue& value, std::string_view key)
{
    setField(key, encodeRect(value));
}

void KeyedArchiver::encode(const std::shared_ptr<const Coding>& object, std::string_view key)
{
    // encodeObject has finished, and popped the child's fields, before setField looks up the
    // innermost entry. The result therefore lands in the parent's fields.
    if (object)
        setField(key, encodeObject(*object));
}

void KeyedArchiver::encodeValue(const PropertyValue& value, std::string_view key)
{
    setField(key, encodePropertyValue(value));
}

nlohmann::json KeyedArchiver::encodeObject(const Coding& object)
{
    // Compares addresses along the current path only. A holding B holding A is stopped here, while
    // A holding C twice passes, because C is removed from the path after its first encoding.
    precondition(std::find(_encoding.begin(), _encoding.end(), &object) == _encoding.end(),
                 "KeyedArchiver: an object contains itself; only trees of objects can be archived");
    _encoding.push_back(&object);
    _fields.push_back(nlohmann::json::object());
    // Calls back into this archiver: each encode call the object makes writes to the entry just
    // pushed. Nested objects push and pop their own entries on top of it.
    object.encode(*this);
    // The fields are moved out before the pop destroys their entry. The result has exactly the two
    // members that objectFields demands on reading.
    nlohmann::json encoded = {{kClassTag, className(object)}, {kFieldsTag, std::move(_fields.back())}};
    _fields.pop_back();
    _encoding.pop_back();
    return encoded;
}

void KeyedArchiver::setField(std::string_view key, nlohmann::json value)
{
    precondition(!_fields.empty(), "KeyedArchiver: encode is called from an object's encode only");
    // Encoding the same key twice in one object keeps the later value. Keys may begin with a
    // dollar sign, since fields sit in their own JSON object, away from the class tag.
    _fields.back()[std::string(key)] = std::move(value);
}

Data KeyedArchiver::finish(nlohmann::json root) const
{
    nlohmann::json archive = {
        {"$archiver", kArchiverName}, {"$version", kFormatVersion}, {"$root", std::move(root)}};
    // Strings that are not valid UTF-8 get replacement characters; the default handler would throw
    // instead. JSON object members are written in key order, so the order of an object's encode
    // calls does not affect the bytes.
    return dataFromString(archive.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// MARK: - Unarchiving

void KeyedUnarchiver::setClass(std::type_index type, std::string className)
{
    auto& names = classNames();
    std::lock_guard lock(names.mutex);
    names.decodedClasses.insert_or_assign(std::move(className), type);
}

bool KeyedUnarchiver::nameMatches(std::string_view archivedName, std::type_index type,
                                  std::string_view ownName)
{
    auto& names = classNames();
    std::lock_guard lock(names.mutex);
    // A mapping takes precedence over own names. Once a name is mapped to one class, it no longer
    // matches another class that has it as its own name. A mapped class still answers to its own
    // name, as long as that name is not mapped elsewhere.
    if (auto mapped = names.decodedClasses.find(archivedName); mapped != names.decodedClasses.end())
        return mapped->second == type;
    return archivedName == ownName;
}

ArchiveResult<KeyedUnarchiver> KeyedUnarchiver::open(const Data& data)
{
    auto parsed = parseJson(data);
    if (!parsed || !parsed->is_object())
        return ArchiveError{ArchiveError::Kind::corruptData, "the data is not a keyed archive"};
    auto& archive = *parsed;
    auto archiver = archive.find("$archiver");
    auto version = archive.find("$version");
    auto root = archive.find("$root");
    if (archiver == archive.end() || *archiver != kArchiverName || version == archive.end() ||
        *version != kFormatVersion || root == archive.end())
        return ArchiveError{ArchiveError::Kind::corruptData,
                            "the data is not a keyed archive of this format"};
    // The unarchiver takes ownership of the tree. The pointers later held in _fields point into
    // _root, so it must stay unchanged while objects are being decoded.
    return KeyedUnarchiver(std::move(*root));
}

ArchiveResult<IndexSet> KeyedUnarchiver::unarchivedIndexSet(const Data& data)
{
    auto unarchiver = open(data);
    if (!unarchiver)
        return unarchiver.error();
    if (auto set = decodeIndexSetValue(unarchiver->_root))
        return std::move(*set);
    return ArchiveError{ArchiveError::Kind::typeMismatch,
                        "the root is " + describeKind(unarchiver->_root) + ", not an index set"};
}

ArchiveResult<RectValue> KeyedUnarchiver::unarchivedRect(const Data& data)
{
    auto unarchiver = open(data);
    if (!unarchiver)
        return unarchiver.error();
    if (auto rect = decodeRectValue(unarchiver->_root))
        return *rect;
    return ArchiveError{ArchiveError::Kind::typeMismatch,
                        "the root is " + describeKind(unarchiver->_root) + ", not a rectangle"};
}

ArchiveResult<PropertyValue> KeyedUnarchiver::unarchivedValue(const Data& data)
{
    auto unarchiver = open(data);
    if (!unarchiver)
        return unarchiver.error();
    // An object at the root has two members and matches no tag, so it ends in the error below.
    if (auto value = decodePropertyValue(unarchiver->_root))
        return std::move(*value);
    return ArchiveError{ArchiveError::Kind::typeMismatch,
                        "the root is " + describeKind(unarchiver->_root) + ", not a plain value"};
}

const nlohmann::json* KeyedUnarchiver::find(std::string_view key) const
{
    precondition(!_fields.empty(), "KeyedUnarchiver: decode is called from a class's decode only");
    // Looks only in the innermost object; a nested class's decode cannot see its parent's keys.
    const auto& fields = *_fields.back();
    auto found = fields.find(key);
    return found == fields.end() ? nullptr : &*found;
}

void KeyedUnarchiver::fail(ArchiveError::Kind kind, std::string message)
{
    // Keeps the first error, which is nearest the cause. Later ones often only follow from the
    // false, zero or empty result returned after it.
    if (!_error)
        _error = ArchiveError{kind, std::move(message)};
}

void KeyedUnarchiver::failWithError(std::string message)
{
    // If a field has already failed, that earlier error stands and this message is dropped. Once
    // an error is recorded, decodeObjectValue discards the object even if decode returns one.
    fail(ArchiveError::Kind::refused, std::move(message));
}

const nlohmann::json* KeyedUnarchiver::objectFields(const nlohmann::json& value, std::type_index type,
                                                    std::string_view ownName, const std::string& where)
{
    auto className = value.is_object() ? value.find(kClassTag) : value.end();
    auto fields = value.is_object() ? value.find(kFieldsTag) : value.end();
    // The test for an object comes first, and the iterators are dereferenced only after comparison
    // with end. Requiring exactly two members refuses an object with anything beside its class and
    // fields.
    if (!value.is_object() || value.size() != 2 || className == value.end() || !className->is_string() ||
        fields == value.end() || !fields->is_object()) {
        fail(ArchiveError::Kind::typeMismatch, where + " is " + describeKind(value) + ", not an object");
        return nullptr;
    }
    const auto& name = className->get_ref<const std::string&>();
    // Runs before the class's decode is called, so a wrong name is reported without any of that
    // class's code seeing the fields.
    if (!nameMatches(name, type, ownName)) {
        fail(ArchiveError::Kind::unexpectedClass,
             where + " is of class \"" + name + "\", not the expected class " + std::string(ownName));
        return nullptr;
    }
    return &*fields;
}

bool KeyedUnarchiver::containsValue(std::string_view key) const
{
    // True for a field of any kind, even one the typed reads would refuse, and records no error.
    // It lets a decoder tell an absent key from a stored false or 0.
    return find(key) != nullptr;
}

bool KeyedUnarchiver::decodeBool(std::string_view key)
{
    const auto* field = find(key);
    if (!field)
        return false;
    // No conversion from numbers: a stored 1 is a mismatch. The decoder gets false and carries on,
    // but the unarchive as a whole fails.
    if (!field->is_boolean()) {
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not a Boolean");
        return false;
    }
    return field->get<bool>();
}

std::int64_t KeyedUnarchiver::decodeInt64(std::string_view key)
{
    const auto* field = find(key);
    if (!field)
        return 0;
    // Reals are refused even when whole, so 3.0 fails here although decodeDouble accepts both 3
    // and 3.0.
    auto value = decodeInteger(*field);
    if (!value) {
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not an integer");
        return 0;
    }
    return *value;
}

double KeyedUnarchiver::decodeDouble(std::string_view key)
{
    const auto* field = find(key);
    if (!field)
        return 0;
    auto value = decodeReal(*field);
    if (!value) {
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not a number");
        return 0;
    }
    return *value;
}

namespace {

// An empty result has two causes, and mismatch separates them: an absent field leaves the flag as
// the caller set it, and a field that cannot be decoded sets it to true. Callers must start it at
// false, or an absent key would be reported as an error.
template <typename T, typename Decode>
std::optional<T> decodeField(const nlohmann::json* field, Decode decode, bool& mismatch)
{
    if (!field)
        return std::nullopt;
    auto value = decode(*field);
    mismatch = !value.has_value();
    return value;
}

} // namespace

std::optional<std::string> KeyedUnarchiver::decodeString(std::string_view key)
{
    bool mismatch = false;
    auto value = decodeField<std::string>(
        find(key),
        [](const nlohmann::json& field) {
            // The optional type is spelled out because the conditional needs a common type for a
            // string and nullopt.
            return field.is_string() ? std::optional<std::string>(field.get<std::string>()) : std::nullopt;
        },
        mismatch);
    if (mismatch)
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not a string");
    return value;
}

std::optional<Data> KeyedUnarchiver::decodeData(std::string_view key)
{
    bool mismatch = false;
    auto value = decodeField<Data>(find(key), decodeDataValue, mismatch);
    if (mismatch)
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not data");
    return value;
}

std::optional<Date> KeyedUnarchiver::decodeDate(std::string_view key)
{
    bool mismatch = false;
    auto value = decodeField<Date>(find(key), decodeDateValue, mismatch);
    if (mismatch)
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not a date");
    return value;
}

std::optional<IndexSet> KeyedUnarchiver::decodeIndexSet(std::string_view key)
{
    bool mismatch = false;
    auto value = decodeField<IndexSet>(find(key), decodeIndexSetValue, mismatch);
    if (mismatch)
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not an index set");
    return value;
}

std::optional<RectValue> KeyedUnarchiver::decodeRect(std::string_view key)
{
    bool mismatch = false;
    auto value = decodeField<RectValue>(find(key), decodeRectValue, mismatch);
    if (mismatch)
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not a rectangle");
    return value;
}

std::optional<PropertyValue> KeyedUnarchiver::decodeValue(std::string_view key)
{
    bool mismatch = false;
    // decodePropertyValue is wrapped in a lambda because its default depth argument is lost when a
    // function is passed by pointer; each field thus starts again at depth 0.
    auto value = decodeField<PropertyValue>(
        find(key), [](const nlohmann::json& field) { return decodePropertyValue(field); }, mismatch);
    if (mismatch)
        fail(ArchiveError::Kind::typeMismatch, std::string(key) + " is not a plain value");
    return value;
}

} // namespace foundation
