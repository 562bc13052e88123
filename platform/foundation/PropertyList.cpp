#include "platform/foundation/PropertyList.h"

#include <pugixml.hpp>

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <sstream>
#include <string_view>
#include <vector>

namespace foundation {

namespace {

constexpr int kMaximumDepth = 512;
// Program files larger than this are not searched for an embedded list.
constexpr std::uintmax_t kMaximumFileSize = 512ull * 1024 * 1024;
constexpr int kMaximumEmbeddedAttempts = 64;

PropertyListError corrupt(std::string message)
{
    return {PropertyListError::Kind::corruptData, std::move(message)};
}

std::string_view trimmed(std::string_view text)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text of an element: its character data and CDATA sections, in order.
std::string textOf(const pugi::xml_node& node)
{
    std::string text;
    for (const auto& child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
    return text;
}

bool hasElementChildren(const pugi::xml_node& node)
{
    for (const auto& child : node.children())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "inf" || body == "infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (body == "nan")
        return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    if (body.empty() || result.ec != std::errc() || result.ptr != body.data() + body.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<Date> parseDate(std::string_view text)
{
    text = trimmed(text);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    int consumed = 0;
    std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute, &second,
                    &zone, &consumed) != 7 ||
        zone != 'Z' || consumed != static_cast<int>(copy.size()))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return Date::withTimeIntervalSince1970(static_cast<double>(timegm(&parts)));
}

std::string formatDate(const Date& date)
{
    auto seconds = static_cast<std::time_t>(std::floor(date.timeIntervalSince1970()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer;
}

std::string formatReal(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

PropertyListResult<PropertyValue> valueOf(const pugi::xml_node& node, int depth)
{
    if (depth > kMaximumDepth)
        return corrupt("the property list is nested too deeply");
    const std::string_view name = node.name();
    if (name == "dict") {
        PropertyDictionary dictionary;
        std::optional<std::string> key;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (!key) {
                if (std::string_view(child.name()) != "key")
                    return corrupt("a <dict> holds <" + std::string(child.name()) +
                                   "> where a <key> belongs");
                key = textOf(child);
                continue;
            }
            auto value = valueOf(child, depth + 1);
            if (!value)
                return value;
            dictionary.insert_or_assign(std::move(*key), std::move(value).value());
            key.reset();
        }
        if (key)
            return corrupt("the key \"" + *key + "\" has no value");
        return PropertyValue(std::move(dictionary));
    }
    if (name == "array") {
        PropertyArray array;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element)
                continue;
            auto value = valueOf(child, depth + 1);
            if (!value)
                return value;
            array.push_back(std::move(value).value());
        }
        return PropertyValue(std::move(array));
    }
    if (hasElementChildren(node))
        return corrupt("<" + std::string(name) + "> holds other elements");
    if (name == "string")
        return PropertyValue(textOf(node));
    if (name == "true")
        return PropertyValue(true);
    if (name == "false")
        return PropertyValue(false);
    if (name == "integer") {
        if (auto value = parseInteger(textOf(node)))
            return PropertyValue(static_cast<long long>(*value));
        return corrupt("\"" + textOf(node) + "\" is no integer");
    }
    if (name == "real") {
        if (auto value = parseReal(textOf(node)))
            return PropertyValue(*value);
        return corrupt("\"" + textOf(node) + "\" is no real number");
    }
    if (name == "date") {
        if (auto value = parseDate(textOf(node)))
            return PropertyValue(*value);
        return corrupt("\"" + textOf(node) + "\" is no date");
    }
    if (name == "data") {
        if (auto value = dataFromBase64(textOf(node)))
            return PropertyValue(std::move(*value));
        return corrupt("the <data> is not base64");
    }
    return corrupt("<" + std::string(name) + "> is no property list element");
}

PropertyListResult<PropertyValue> parse(const char* bytes, std::size_t size)
{
    std::string_view text(bytes, size);
    if (text.starts_with("bplist"))
        return PropertyListError{PropertyListError::Kind::unsupportedFormat,
                                 "binary property lists are not read"};
    pugi::xml_document document;
    auto parsed = document.load_buffer(bytes, size, pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed)
        return corrupt(std::string("not XML: ") + parsed.description());
    pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) == "plist") {
        pugi::xml_node only;
        for (const auto& child : root.children()) {
            if (child.type() != pugi::node_element)
                continue;
            if (only)
                return corrupt("a <plist> holds more than one value");
            only = child;
        }
        if (!only)
            return corrupt("the <plist> is empty");
        root = only;
    }
    return valueOf(root, 0);
}

PropertyListResult<PropertyDictionary> asDictionary(PropertyListResult<PropertyValue> result)
{
    if (!result)
        return result.error();
    if (const auto* dictionary = result->dictionary())
        return *dictionary;
    return PropertyListError{PropertyListError::Kind::notADictionary, "the property list is no dictionary"};
}

void appendNode(pugi::xml_node parent, const PropertyValue& value)
{
    switch (value.type()) {
    case PropertyValue::Type::boolean:
        parent.append_child(*value.boolean() ? "true" : "false");
        break;
    case PropertyValue::Type::integer:
        parent.append_child("integer").text().set(std::to_string(*value.integer()).c_str());
        break;
    case PropertyValue::Type::real:
        parent.append_child("real").text().set(formatReal(*value.real()).c_str());
        break;
    case PropertyValue::Type::string: {
        // Set as character data so that text with NUL-free special characters is escaped, not parsed.
        auto node = parent.append_child("string");
        node.append_child(pugi::node_pcdata).set_value(value.string()->c_str());
        break;
    }
    case PropertyValue::Type::data:
        parent.append_child("data").text().set(base64EncodedString(*value.data()).c_str());
        break;
    case PropertyValue::Type::date:
        parent.append_child("date").text().set(formatDate(*value.date()).c_str());
        break;
    case PropertyValue::Type::array: {
        auto node = parent.append_child("array");
        for (const auto& element : *value.array())
            appendNode(node, element);
        break;
    }
    case PropertyValue::Type::dictionary: {
        auto node = parent.append_child("dict");
        for (const auto& [key, element] : *value.dictionary()) {
            node.append_child("key").append_child(pugi::node_pcdata).set_value(key.c_str());
            appendNode(node, element);
        }
        break;
    }
    }
}

} // namespace

PropertyListResult<PropertyValue> PropertyList::read(const Data& data)
{
    return parse(reinterpret_cast<const char*>(data.data()), data.size());
}

PropertyListResult<PropertyValue> PropertyList::readFile(const std::filesystem::path& path)
{
    Data data;
    if (auto result = FileManager::defaultManager().readData(path, data); !result)
        return PropertyListError{PropertyListError::Kind::unreadable, result.description()};
    return read(data);
}

PropertyListResult<PropertyDictionary> PropertyList::readDictionaryFile(const std::filesystem::path& path)
{
    return asDictionary(readFile(path));
}

std::string PropertyList::xmlText(const PropertyValue& value)
{
    pugi::xml_document document;
    auto declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    auto plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    appendNode(plist, value);
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

FileResult PropertyList::writeFile(const PropertyValue& value, const std::filesystem::path& path)
{
    return FileManager::defaultManager().write(xmlData(value), path, WriteMode::atomic);
}

PropertyListResult<PropertyDictionary> PropertyList::embeddedInfoDictionary(const Data& bytes)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    constexpr std::string_view kOpen = "<plist";
    constexpr std::string_view kClose = "</plist>";
    // A bounded number of attempts: a file full of "<plist" must not take quadratic time.
    int attempts = 0;
    for (std::size_t open = text.find(kOpen);
         open != std::string_view::npos && attempts < kMaximumEmbeddedAttempts;
         open = text.find(kOpen, open + 1), ++attempts) {
        auto close = text.find(kClose, open);
        if (close == std::string_view::npos)
            break;
        // Try with the XML declaration that directly precedes the element, then without it.
        const auto end = close + kClose.size();
        std::vector<std::size_t> starts;
        const auto windowStart = open > 512 ? open - 512 : 0;
        if (auto declaration = text.substr(windowStart, open - windowStart).rfind("<?xml");
            declaration != std::string_view::npos)
            starts.push_back(windowStart + declaration);
        starts.push_back(open);
        for (auto start : starts) {
            auto candidate = parse(text.data() + start, end - start);
            if (candidate && candidate->dictionary())
                return *candidate->dictionary();
        }
    }
    return corrupt("no information list is embedded");
}

PropertyListResult<PropertyDictionary> PropertyList::infoDictionaryOfFile(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return PropertyListError{PropertyListError::Kind::unreadable, path.string() + ": no such file"};
    if (!S_ISREG(info.st_mode) || static_cast<std::uintmax_t>(info.st_size) > kMaximumFileSize)
        return corrupt(path.string() + " is no program file that could carry an information list");
    Data data;
    if (auto result = FileManager::defaultManager().readData(path, data); !result)
        return PropertyListError{PropertyListError::Kind::unreadable, result.description()};
    if (auto whole = asDictionary(read(data)))
        return whole;
    return embeddedInfoDictionary(data);
}

} // namespace foundation
