#include "app/maintenance/ReleaseNotesText.h"

#include "platform/foundation/Text.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr kit::CGFloat kBodySize = 13;
constexpr const char* kRegularFace = "ProximaNova-Regular";
constexpr const char* kItalicFace = "ProximaNova-RegularIt";
constexpr const char* kBoldFace = "ProximaNova-Bold";
// Deeper lists indent no further.
constexpr int kMaxListIndent = 6;
constexpr const char* kIndent = "    ";
constexpr const char* kBullet = "\u2022 ";
constexpr const char* kEllipsis = "\u2026";

// Elements whose whole content is dropped, text included.
constexpr std::array kDroppedElements{"script", "style",    "head", "title", "template", "iframe",
                                      "object", "noscript", "svg",  "math",  "textarea", "select"};

bool isAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive search for `needle` (lower case) from `from`; npos when absent.
std::size_t findInsensitive(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.empty() || text.size() < needle.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && asciiLower(text[i + k]) == needle[k])
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string_view::npos;
}

// The input cut to at most `limit` bytes, at a character boundary.
std::string_view cutAtCharacter(std::string_view text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    std::size_t end = limit;
    // Step back over continuation bytes so that no character is split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

struct Tag {
    std::string name;
    bool closing = false;
    // One past the tag's ">" (or the end of the input for a tag never closed).
    std::size_t end = 0;
};

// Reads the tag that starts at `start` (on "<", followed by a letter or "/" and a letter). Quoted
// attribute values may hold ">"; a tag with no ">" runs to the end of the input.
Tag readTag(std::string_view html, std::size_t start)
{
    Tag tag;
    std::size_t i = start + 1;
    if (i < html.size() && html[i] == '/') {
        tag.closing = true;
        ++i;
    }
    while (i < html.size() && (isAsciiAlpha(html[i]) || (html[i] >= '0' && html[i] <= '9')))
        tag.name.push_back(asciiLower(html[i++]));
    char quote = 0;
    while (i < html.size()) {
        const char c = html[i++];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            tag.end = i;
            return tag;
        }
    }
    tag.end = html.size();
    return tag;
}

// A character reference at `start` (on "&"): appends its character and returns the bytes it took, or
// returns 0 when it is no reference the renderer knows (the "&" is then plain text).
std::size_t readReference(std::string_view html, std::size_t start, std::string& out)
{
    struct Named {
        std::string_view name;
        const char* text;
    };
    static constexpr std::array kNamed{
        Named{"amp;", "&"},        Named{"lt;", "<"},         Named{"gt;", ">"},
        Named{"quot;", "\""},      Named{"apos;", "'"},       Named{"nbsp;", "\u00A0"},
        Named{"mdash;", "\u2014"}, Named{"ndash;", "\u2013"}, Named{"hellip;", "\u2026"}};
    const std::string_view rest = html.substr(start + 1);
    if (!rest.empty() && rest[0] == '#') {
        const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
        std::size_t i = hex ? 2 : 1;
        std::uint32_t value = 0;
        bool overflow = false;
        const std::size_t digitsStart = i;
        for (; i < rest.size(); ++i) {
            const char c = rest[i];
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                break;
            if (value > 0x10FFFF)
                overflow = true;
            else
                value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        }
        if (i == digitsStart)
            return 0;
        const std::size_t length = 1 + i + ((i < rest.size() && rest[i] == ';') ? 1 : 0);
        // NUL, surrogates, out of range and control characters other than white space are no text.
        const bool control = value < 0x20 && value != '\t' && value != '\n' && value != '\r';
        if (overflow || value == 0 || control || (value >= 0x7F && value < 0xA0) ||
            !foundation::Text::appendScalar(out, value))
            foundation::Text::appendScalar(out, 0xFFFD);
        return length;
    }
    for (const auto& named : kNamed) {
        if (rest.substr(0, named.name.size()) == named.name) {
            out += named.text;
            return 1 + named.name.size();
        }
    }
    return 0;
}

// Builds the attributed text from the elements the subset knows. Block boundaries ask for line breaks
// that are written only before the next visible text, so empty blocks and breaks at either end leave
// nothing behind.
class Renderer {
public:
    kit::AttributedString finish(bool cut)
    {
        if (cut) {
            _breaks = 0;
            _pendingSpace = false;
            word(kEllipsis);
        }
        if (!_pending.empty())
            _out.append(_pending, _pendingAttributes);
        return _out;
    }

    void text(std::string_view characters)
    {
        for (std::size_t i = 0; i < characters.size();) {
            const auto scalar = foundation::Text::decodeScalar(characters, i);
            i += scalar.byteLength;
            const char32_t c = scalar.scalar;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                _pendingSpace = true;
                continue;
            }
            // Other control characters, and the non-characters a feed has no business sending.
            if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF)
                continue;
            std::string encoded;
            foundation::Text::appendScalar(encoded, c);
            word(encoded);
        }
    }

    void openTag(const std::string& name)
    {
        if (name == "br") {
            // Each break is a line of its own, also in a row of them.
            if (_hasOutput)
                ++_breaks;
            _pendingSpace = false;
        } else if (name == "p" || name == "div") {
            blockBreak(2);
        } else if (isHeading(name)) {
            blockBreak(2);
            _heading = name[1] - '0';
        } else if (name == "ul" || name == "ol") {
            blockBreak(_lists.empty() ? 2 : 1);
            _lists.push_back({name == "ol", 0});
        } else if (name == "li") {
            blockBreak(1);
            startListItem();
        } else if (name == "em" || name == "i") {
            ++_italic;
        } else if (name == "strong" || name == "b") {
            ++_bold;
        } else if (name == "a") {
            ++_link;
        }
    }

    void closeTag(const std::string& name)
    {
        if (name == "p" || name == "div") {
            blockBreak(2);
        } else if (isHeading(name)) {
            if (_heading != 0) {
                _heading = 0;
                blockBreak(2);
            }
        } else if (name == "ul" || name == "ol") {
            if (!_lists.empty()) {
                _lists.pop_back();
                blockBreak(_lists.empty() ? 2 : 1);
            }
        } else if (name == "li") {
            blockBreak(1);
            _itemPrefix.clear();
        } else if (name == "em" || name == "i") {
            _italic = std::max(0, _italic - 1);
        } else if (name == "strong" || name == "b") {
            _bold = std::max(0, _bold - 1);
        } else if (name == "a") {
            _link = std::max(0, _link - 1);
        }
    }

private:
    struct List {
        bool ordered = false;
        int count = 0;
    };

    static bool isHeading(const std::string& name)
    {
        return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6';
    }

    kit::TextAttributes attributes() const
    {
        kit::TextAttributes attributes;
        const char* face = kRegularFace;
        kit::CGFloat size = kBodySize;
        if (_heading != 0) {
            face = kBoldFace;
            size = _heading == 1 ? 20 : _heading == 2 ? 17 : _heading == 3 ? 15 : kBodySize;
        } else if (_bold > 0) {
            face = kBoldFace;
        } else if (_italic > 0) {
            face = kItalicFace;
        }
        attributes.font = kit::Font::named(face, size);
        if (_link > 0) {
            // Drawn as a link, with no address behind it: a click follows nothing.
            attributes.foregroundColor = kit::Color::linkColor();
            attributes.underlineStyle = kit::UnderlineStyle::single;
        }
        return attributes;
    }

    void word(std::string_view characters)
    {
        if (_breaks > 0) {
            if (_hasOutput)
                appendRaw(std::string(static_cast<std::size_t>(_breaks), '\n'));
            _breaks = 0;
            _atLineStart = true;
            _pendingSpace = false;
        }
        if (!_itemPrefix.empty()) {
            appendRaw(_itemPrefix);
            _itemPrefix.clear();
            _atLineStart = false;
            _pendingSpace = false;
        }
        if (_pendingSpace && !_atLineStart)
            appendRaw(" ", !(_link > 0 && _lastInLink));
        _pendingSpace = false;
        appendRaw(characters);
        _lastInLink = _link > 0;
        _hasOutput = true;
        _atLineStart = false;
    }

    // `plain`: a space at the edge of a link, which the link's look does not cover.
    void appendRaw(std::string_view characters, bool plain = false)
    {
        // Neighbouring characters with the same look join into one run.
        auto attributes = this->attributes();
        if (plain) {
            attributes.foregroundColor.reset();
            attributes.underlineStyle.reset();
        }
        if (!_pending.empty() && !(_pendingAttributes == attributes)) {
            _out.append(_pending, _pendingAttributes);
            _pending.clear();
        }
        _pending += characters;
        _pendingAttributes = std::move(attributes);
    }

    void blockBreak(int lines)
    {
        _breaks = std::max(_breaks, lines);
        _pendingSpace = false;
    }

    // The item's mark is written with its first text, so an empty item leaves none behind.
    void startListItem()
    {
        std::string prefix;
        const int depth = std::min(static_cast<int>(_lists.size()), kMaxListIndent);
        for (int level = 1; level < depth; ++level)
            prefix += kIndent;
        if (!_lists.empty() && _lists.back().ordered)
            prefix += std::to_string(++_lists.back().count) + ". ";
        else
            prefix += kBullet;
        _itemPrefix = std::move(prefix);
    }

    kit::MutableAttributedString _out;
    std::string _pending;
    kit::TextAttributes _pendingAttributes;
    std::vector<List> _lists;
    std::string _itemPrefix;
    int _breaks = 0;
    int _heading = 0;
    int _italic = 0;
    int _bold = 0;
    int _link = 0;
    bool _pendingSpace = false;
    bool _atLineStart = true;
    bool _hasOutput = false;
    bool _lastInLink = false;
};

} // namespace

kit::AttributedString attributedReleaseNotes(std::string_view html)
{
    const bool cut = html.size() > kMaxReleaseNotesBytes;
    html = cutAtCharacter(html, kMaxReleaseNotesBytes);
    Renderer renderer;
    std::string run;
    auto flushText = [&] {
        if (!run.empty()) {
            renderer.text(run);
            run.clear();
        }
    };
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            const std::size_t taken = readReference(html, i, run);
            if (taken > 0) {
                i += taken;
                continue;
            }
            run.push_back(c);
            ++i;
            continue;
        }
        if (c != '<') {
            run.push_back(c);
            ++i;
            continue;
        }
        const std::string_view rest = html.substr(i);
        if (rest.substr(0, 4) == "<!--") {
            // A comment runs to "-->", or to the end when it never closes.
            const auto end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            // A declaration or processing instruction ("<!DOCTYPE html>", "<?xml …?>").
            const auto end = html.find('>', i);
            i = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        const bool opensTag = rest.size() > 1 && isAsciiAlpha(rest[1]);
        const bool closesTag = rest.size() > 2 && rest[1] == '/' && isAsciiAlpha(rest[2]);
        if (!opensTag && !closesTag) {
            run.push_back(c);
            ++i;
            continue;
        }
        flushText();
        const Tag tag = readTag(html, i);
        i = tag.end;
        if (tag.closing) {
            renderer.closeTag(tag.name);
            continue;
        }
        if (std::find(kDroppedElements.begin(), kDroppedElements.end(), tag.name) != kDroppedElements.end()) {
            // Skip to the matching end tag; without one, the rest of the input is its content.
            const auto end = findInsensitive(html, "</" + tag.name, i);
            i = end == std::string_view::npos ? html.size() : readTag(html, end).end;
            continue;
        }
        renderer.openTag(tag.name);
    }
    flushText();
    return renderer.finish(cut);
}

} // namespace app
