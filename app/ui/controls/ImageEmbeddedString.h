#pragma once

#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Image;
}

namespace app {

// An instruction text with picture places ("Tick {{checkbox}} to allow") and the pictures, in the
// order of the places. A place is "{{", the shortest run up to the next "}}" (not across a line end),
// and "}}"; what stands between the braces is ignored.
class ImageEmbeddedStringConfig {
public:
    ImageEmbeddedStringConfig(std::string string, std::vector<std::shared_ptr<kit::Image>> images)
        : string(std::move(string))
        , images(std::move(images))
    {
    }

    // The places, braces included, left to right, as byte ranges of `string`.
    struct Location {
        std::size_t offset;
        std::size_t length;
    };
    std::vector<Location> imageLocations() const;

    std::string string;
    std::vector<std::shared_ptr<kit::Image>> images;
};

// A picture in a line of text, centred on the capital letters of `fontForOffsetCalculation` (with no
// font, or no picture, it rests on the baseline). It keeps its own size.
class ImageEmbeddedStringAttachmentCell final : public kit::TextAttachment {
public:
    ImageEmbeddedStringAttachmentCell(std::shared_ptr<kit::Image> image,
                                      std::optional<kit::Font> fontForOffsetCalculation)
        : TextAttachment(std::move(image))
        , fontForOffsetCalculation(std::move(fontForOffsetCalculation))
    {
    }

    kit::Point cellBaselineOffset(const kit::Font& font) const override;

    std::optional<kit::Font> fontForOffsetCalculation;
};

// The text with each place replaced by the next picture (a place without a picture left is removed).
// The text pieces carry no attributes: `font` only places the pictures; the view that shows the
// result styles the text.
kit::MutableAttributedString makeImageEmbeddedString(const ImageEmbeddedStringConfig& config,
                                                     const std::optional<kit::Font>& font);

} // namespace app
