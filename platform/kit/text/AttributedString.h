#pragma once

#include "platform/foundation/TextRange.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/text/TextAttributes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Options of `boundingRect`; raw values are the platform's.
enum StringDrawingOptions : unsigned {
    // Lay out lines from the top of the rectangle and wrap at its width; without it the text is one
    // line measured from its baseline origin.
    usesLineFragmentOrigin = 1 << 0,
    usesFontLeading = 1 << 1,
    truncatesLastVisibleLine = 1 << 5,
};

// A text with attributes over ranges of it. The text is UTF-8; ranges and the length count UTF-16
// code units, as the platform's do. A value type.
class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string string, const TextAttributes& attributes = {});

    const std::string& string() const { return _string; }
    // In UTF-16 code units.
    std::size_t length() const { return _length; }
    bool empty() const { return _string.empty(); }

    // The attributes at `index` (< length) and, when asked, the longest range round it that shares them.
    const TextAttributes& attributes(std::size_t index,
                                     foundation::TextRange* effectiveRange = nullptr) const;
    // Runs of equal attributes inside `range`, in order.
    void
    enumerateAttributes(foundation::TextRange range,
                        const std::function<void(const TextAttributes&, foundation::TextRange)>& body) const;
    AttributedString attributedSubstring(foundation::TextRange range) const;

    // The text upper-cased by the rules of a language ("tr": "i" becomes "İ"); each run keeps its
    // attributes. An empty identifier takes the current locale's.
    AttributedString uppercased(std::string_view localeIdentifier = {}) const;

    // ---- Measuring and drawing (through the text layout) ----
    // The size of the text laid out without a width limit.
    Size size() const;
    // The rectangle the text needs inside `size` (a zero or infinite side is unlimited); the sides are
    // rounded up only by the caller.
    Rect boundingRect(Size size, unsigned options = usesLineFragmentOrigin) const;
    // Draws in the current graphics context with its top-left (flipped view) or bottom-left
    // (unflipped view) corner at `point`.
    void draw(Point point) const;
    // Draws inside `rect`, wrapping and truncating by the paragraph style, clipped to it.
    void draw(const Rect& rect) const;
    void draw(const Rect& rect, unsigned options) const;

    friend bool operator==(const AttributedString&, const AttributedString&) = default;

protected:
    struct Run {
        std::size_t length = 0; // UTF-16 code units
        TextAttributes attributes;
        friend bool operator==(const Run&, const Run&) = default;
    };
    // Joins neighbouring runs with equal attributes and drops empty ones.
    void normalize();
    // Splits runs so that `index` starts one; returns that run's position.
    std::size_t splitAt(std::size_t index);

    std::string _string;
    std::size_t _length = 0;
    std::vector<Run> _runs;

    friend class TextLayout;
    friend class MutableAttributedString;
};

// An attributed string that can be edited.
class MutableAttributedString : public AttributedString {
public:
    MutableAttributedString() = default;
    explicit MutableAttributedString(std::string string, const TextAttributes& attributes = {})
        : AttributedString(std::move(string), attributes)
    {
    }
    explicit MutableAttributedString(const AttributedString& other)
        : AttributedString(other)
    {
    }

    // The new characters take the attributes of the first replaced one (or of the character before
    // when none is replaced). A range past the end, or one that splits a character, stops the program.
    void replaceCharacters(foundation::TextRange range, std::string_view string);
    void replaceCharacters(foundation::TextRange range, const AttributedString& string);
    void insert(const AttributedString& string, std::size_t location);
    void append(const AttributedString& string);
    void append(std::string_view string, const TextAttributes& attributes);
    void deleteCharacters(foundation::TextRange range);

    void setAttributes(const TextAttributes& attributes, foundation::TextRange range);
    void addAttributes(const TextAttributes& attributes, foundation::TextRange range);
    void removeAttribute(TextAttributeKey key, foundation::TextRange range);
    // Applies to the whole text.
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, {0, _length}); }

private:
    void checkRange(foundation::TextRange range) const;
    void editAttributes(foundation::TextRange range, const std::function<void(TextAttributes&)>& edit);
};

} // namespace kit
