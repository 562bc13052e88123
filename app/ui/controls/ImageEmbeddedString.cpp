/*
 * Builds attributed text in which double-brace places give way to pictures. imageLocations finds
 * the places as byte ranges; makeImageEmbeddedString walks them left to right, copying the text
 * between them and using up one picture per place. Each picture's cell later computes its own
 * vertical offset from the font it was given.
 */
#include "app/ui/controls/ImageEmbeddedString.h"

#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/Text.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {

const foundation::RegularExpression& placeExpression()
{
    // Compiled once, on first use. The lazy ".*?" stops at the nearest "}}", so "{{a}} {{b}}"
    // gives two places, not one.
    static const foundation::RegularExpression expression =
        foundation::RegularExpression::compiled(R"(\{\{.*?\}\})");
    return expression;
}

} // namespace

std::vector<ImageEmbeddedStringConfig::Location> ImageEmbeddedStringConfig::imageLocations() const
{
    std::vector<Location> locations;
    for (const auto& match : placeExpression().matches(string)) {
        // Match ranges do not count bytes, but the caller cuts the std::string with substr, so
        // they are converted here.
        if (const auto bytes = foundation::Text::byteRange(string, match.range()))
            locations.push_back({bytes->offset, bytes->length});
    }
    return locations;
}

kit::Point ImageEmbeddedStringAttachmentCell::cellBaselineOffset(const kit::Font& /*font*/) const
{
    if (!image() || !fontForOffsetCalculation)
        return {0, 0};
    // With capitals 10 high and a cell 16 high the offset is (10 - 16) * 0.5 = -3: the picture
    // reaches 3 below the baseline and 3 above the capitals.
    return {0, (fontForOffsetCalculation->capHeight() - cellSize().height) * 0.5};
}

kit::MutableAttributedString makeImageEmbeddedString(const ImageEmbeddedStringConfig& config,
                                                     const std::optional<kit::Font>& font)
{
    kit::MutableAttributedString result;
    std::size_t end = 0;
    std::size_t index = 0;
    for (const auto& place : config.imageLocations()) {
        if (place.offset > end)
            result.append(config.string.substr(end, place.offset - end), kit::TextAttributes{});
        // Moves past the place even when no picture is left, which is what drops its braces from
        // the result. In "Tick {{checkbox}} to allow" the place is at 5 with length 12, so copying
        // resumes at 17.
        end = place.offset + place.length;
        if (index < config.images.size()) {
            kit::TextAttributes attachment;
            attachment.attachment =
                std::make_shared<ImageEmbeddedStringAttachmentCell>(config.images[index], font);
            result.append(kit::TextAttachment::kCharacter, attachment);
        }
        ++index;
    }
    if (end < config.string.size())
        result.append(config.string.substr(end), kit::TextAttributes{});
    return result;
}

} // namespace app
