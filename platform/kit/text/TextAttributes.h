#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {

class Image;

// Raw values are the platform's.
enum class UnderlineStyle { none = 0, single = 1, thick = 2, doubleLine = 9 };

// An inline picture that stands for the attachment character (U+FFFC) in a text. `bounds` gives its
// size and, in its origin's y, how far its bottom sits above the baseline; a subclass may compute the
// offset from the surrounding font instead.
class TextAttachment {
public:
    TextAttachment() = default;
    explicit TextAttachment(std::shared_ptr<Image> image);
    virtual ~TextAttachment() = default;

    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image) { _image = std::move(image); }
    // Zero size: the image's own size.
    Rect bounds() const { return _bounds; }
    void setBounds(const Rect& bounds) { _bounds = bounds; }

    // The size the attachment takes in a line.
    Size cellSize() const;
    // Where the picture's bottom-left corner sits relative to the start of the baseline (y up), given
    // the font of the attachment character.
    virtual Point cellBaselineOffset(const Font& font) const;

    // The character that carries an attachment.
    static constexpr const char* kCharacter = "\xEF\xBF\xBC";

private:
    std::shared_ptr<Image> _image;
    Rect _bounds;
};

// Which attribute, for removing one.
enum class TextAttributeKey {
    font,
    foregroundColor,
    backgroundColor,
    paragraphStyle,
    link,
    underlineStyle,
    underlineColor,
    strikethroughStyle,
    kern,
    baselineOffset,
    attachment,
};

// The attributes of a run of text. An unset member is absent: the text layout uses its default (the
// system font at its size, black, the default paragraph style, no decoration).
struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> foregroundColor;
    std::optional<Color> backgroundColor;
    std::optional<ParagraphStyle> paragraphStyle;
    std::optional<std::string> link;
    std::optional<UnderlineStyle> underlineStyle;
    std::optional<Color> underlineColor;
    std::optional<UnderlineStyle> strikethroughStyle;
    // Extra space between neighbouring characters, in points (none after the last one).
    std::optional<CGFloat> kern;
    std::optional<CGFloat> baselineOffset;
    std::shared_ptr<TextAttachment> attachment;

    // Members set in `other` replace this one's.
    void merge(const TextAttributes& other);
    void remove(TextAttributeKey key);
    bool isEmpty() const;

    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

} // namespace kit
