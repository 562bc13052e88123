#include "platform/kit/text/AttributedString.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/text/TextLayout.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace kit {

namespace Text = foundation::Text;
using foundation::TextRange;

AttributedString::AttributedString(std::string string, const TextAttributes& attributes)
    : _string(std::move(string))
    , _length(Text::utf16Length(_string))
{
    if (_length > 0)
        _runs.push_back({_length, attributes});
}

const TextAttributes& AttributedString::attributes(std::size_t index, TextRange* effectiveRange) const
{
    foundation::precondition(index < _length, "attribute index past the end of the text");
    std::size_t start = 0;
    for (const Run& run : _runs) {
        if (index < start + run.length) {
            if (effectiveRange)
                *effectiveRange = {start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    foundation::fatalError("attribute runs do not cover the text");
}

void AttributedString::enumerateAttributes(
    TextRange range, const std::function<void(const TextAttributes&, TextRange)>& body) const
{
    std::size_t start = 0;
    std::size_t end = std::min(range.end(), _length);
    for (const Run& run : _runs) {
        std::size_t runEnd = start + run.length;
        std::size_t from = std::max(start, range.location), to = std::min(runEnd, end);
        if (from < to)
            body(run.attributes, {from, to - from});
        start = runEnd;
        if (start >= end)
            break;
    }
}

AttributedString AttributedString::attributedSubstring(TextRange range) const
{
    foundation::precondition(range.end() <= _length, "substring range past the end of the text");
    AttributedString result;
    auto text = Text::substring(_string, range);
    foundation::precondition(text.has_value(), "substring range splits a character");
    result._string = std::move(*text);
    result._length = range.length;
    enumerateAttributes(range, [&](const TextAttributes& attributes, TextRange part) {
        result._runs.push_back({part.length, attributes});
    });
    return result;
}

AttributedString AttributedString::uppercased(std::string_view localeIdentifier) const
{
    std::string locale =
        localeIdentifier.empty() ? foundation::Locale::current().identifier() : std::string(localeIdentifier);
    AttributedString result;
    enumerateAttributes({0, _length}, [&](const TextAttributes& attributes, TextRange part) {
        std::string upper = foundation::Text::uppercased(*Text::substring(_string, part), locale);
        std::size_t length = Text::utf16Length(upper);
        result._string += upper;
        result._length += length;
        result._runs.push_back({length, attributes});
    });
    result.normalize();
    return result;
}

void AttributedString::normalize()
{
    std::vector<Run> runs;
    for (Run& run : _runs) {
        if (run.length == 0)
            continue;
        if (!runs.empty() && runs.back().attributes == run.attributes)
            runs.back().length += run.length;
        else
            runs.push_back(std::move(run));
    }
    _runs = std::move(runs);
}

std::size_t AttributedString::splitAt(std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < _runs.size(); ++i) {
        if (index == start)
            return i;
        if (index < start + _runs[i].length) {
            Run tail{start + _runs[i].length - index, _runs[i].attributes};
            _runs[i].length = index - start;
            _runs.insert(_runs.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
        start += _runs[i].length;
    }
    return _runs.size();
}

Size AttributedString::size() const
{
    TextLayout layout(*this, Size{0, 0}, TextLayout::Mode::singleLine);
    return layout.usedRect().size;
}

Rect AttributedString::boundingRect(Size size, unsigned options) const
{
    bool multiline = options & usesLineFragmentOrigin;
    TextLayout layout(*this, size, multiline ? TextLayout::Mode::wrapping : TextLayout::Mode::singleLine);
    if (options & truncatesLastVisibleLine)
        layout.setTruncatesLastVisibleLine(true);
    Rect used = layout.usedRect();
    if (!multiline) {
        // Measured from the baseline origin: the rectangle reaches up by the ascent.
        CGFloat baseline = layout.firstBaselineOffset();
        return {0, -(used.height() - baseline), used.width(), used.height()};
    }
    return {0, 0, used.width(), used.height()};
}

void AttributedString::draw(Point point) const
{
    TextLayout layout(*this, Size{0, 0}, TextLayout::Mode::wrapping);
    layout.draw(point);
}

void AttributedString::draw(const Rect& rect) const
{
    draw(rect, usesLineFragmentOrigin);
}

void AttributedString::draw(const Rect& rect, unsigned options) const
{
    bool multiline = options & usesLineFragmentOrigin;
    TextLayout layout(*this, rect.standardized().size,
                      multiline ? TextLayout::Mode::wrapping : TextLayout::Mode::singleLine);
    if (options & truncatesLastVisibleLine)
        layout.setTruncatesLastVisibleLine(true);
    layout.draw(rect);
}

void MutableAttributedString::checkRange(TextRange range) const
{
    if (range.end() > _length)
        foundation::fatalError(fmt::format("range {{{}, {}}} out of bounds of a text of length {}",
                                           range.location, range.length, _length));
}

void MutableAttributedString::replaceCharacters(TextRange range, std::string_view string)
{
    checkRange(range);
    TextAttributes attributes;
    if (_length > 0)
        attributes =
            this->attributes(range.length > 0 || range.location == 0 ? std::min(range.location, _length - 1)
                                                                     : range.location - 1);
    replaceCharacters(range, AttributedString(std::string(string), attributes));
}

void MutableAttributedString::replaceCharacters(TextRange range, const AttributedString& string)
{
    checkRange(range);
    auto replaced = Text::replacingCharacters(_string, range, string.string());
    foundation::precondition(replaced.has_value(), "replacement range splits a character");
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    _runs.erase(_runs.begin() + static_cast<std::ptrdiff_t>(first),
                _runs.begin() + static_cast<std::ptrdiff_t>(last));
    _runs.insert(_runs.begin() + static_cast<std::ptrdiff_t>(first), string._runs.begin(),
                 string._runs.end());
    _string = std::move(*replaced);
    _length = _length - range.length + string.length();
    normalize();
}

void MutableAttributedString::insert(const AttributedString& string, std::size_t location)
{
    replaceCharacters({location, 0}, string);
}

void MutableAttributedString::append(const AttributedString& string)
{
    insert(string, _length);
}

void MutableAttributedString::append(std::string_view string, const TextAttributes& attributes)
{
    append(AttributedString(std::string(string), attributes));
}

void MutableAttributedString::deleteCharacters(TextRange range)
{
    replaceCharacters(range, AttributedString());
}

void MutableAttributedString::editAttributes(TextRange range,
                                             const std::function<void(TextAttributes&)>& edit)
{
    checkRange(range);
    if (range.length == 0)
        return;
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i)
        edit(_runs[i].attributes);
    normalize();
}

void MutableAttributedString::setAttributes(const TextAttributes& attributes, TextRange range)
{
    editAttributes(range, [&](TextAttributes& a) { a = attributes; });
}

void MutableAttributedString::addAttributes(const TextAttributes& attributes, TextRange range)
{
    editAttributes(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void MutableAttributedString::removeAttribute(TextAttributeKey key, TextRange range)
{
    editAttributes(range, [&](TextAttributes& a) { a.remove(key); });
}

} // namespace kit
