/*
 * Checks how {{...}} places in a string are swapped for pictures and how a picture is set against
 * the text's baseline. A helper turns the resulting attributed string back into plain text with
 * picture numbers, so that each case compares two strings.
 */
#include "app/ui/controls/ImageEmbeddedString.h"

#include "platform/kit/drawing/Image.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

std::shared_ptr<kit::Image> picture(kit::CGFloat height)
{
    // Every call makes a new object, so pictures of equal size can still be told apart by pointer.
    return std::make_shared<kit::Image>(kit::Size{16, height});
}

// The string with each attachment shown as "[n]", n the index of its picture in `images`.
std::string render(const kit::AttributedString& text, const std::vector<std::shared_ptr<kit::Image>>& images)
{
    std::string shown;
    text.enumerateAttributes(
        {0, text.length()}, [&](const kit::TextAttributes& attributes, foundation::TextRange range) {
            if (attributes.attachment) {
                // Compares pointers, not contents. A picture that is not in the list adds nothing,
                // so the case then fails on the missing "[n]".
                for (std::size_t i = 0; i < images.size(); ++i)
                    if (attributes.attachment->image() == images[i])
                        shown += "[" + std::to_string(i) + "]";
                return;
            }
            EXPECT_FALSE(attributes.font || attributes.foregroundColor) << "the text pieces are plain";
            shown += text.attributedSubstring(range).string();
        });
    return shown;
}

} // namespace

TEST(ImageEmbeddedStringTest, PlacesBecomePicturesInOrder)
{
    const std::vector<std::shared_ptr<kit::Image>> one{picture(16)};
    const std::vector<std::shared_ptr<kit::Image>> two{picture(16), picture(12)};
    // Places are filled from left to right. A place with no picture left is removed, so "{{x}}
    // then {{y}}" with one picture ends in "then ", and surplus pictures are ignored. A line break
    // between the braces makes it ordinary text.
    struct Case {
        std::string text;
        std::vector<std::shared_ptr<kit::Image>> images;
        std::string shown;
    } cases[] = {
        {"no places", one, "no places"}, {"", one, ""},
        {"a {{x}} b", one, "a [0] b"},   {"{{x}} then {{y}}", one, "[0] then "},
        {"{{x}}", two, "[0]"},           {"{{a}}}", one, "[0]}"},
        {"{{a}", one, "{{a}"},           {"{{a}}{{b}}", two, "[0][1]"},
        {"{{a\n}}", one, "{{a\n}}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(makeImageEmbeddedString(ImageEmbeddedStringConfig(c.text, c.images), std::nullopt),
                         c.images),
                  c.shown)
            << c.text;

    const ImageEmbeddedStringConfig config("Tick {{box}} and {{ app icon }}", {});
    // The list of pictures is empty here, so finding the places does not depend on having pictures
    // for them.
    const auto places = config.imageLocations();
    ASSERT_EQ(places.size(), 2u);
    // Offset and length cover the braces and the spaces inside them.
    EXPECT_EQ(config.string.substr(places[1].offset, places[1].length), "{{ app icon }}");
}

TEST(ImageEmbeddedStringTest, PicturesCentreOnTheCapHeight)
{
    const kit::Font font = kit::Font::requiredNamed("ProximaNova-Regular", 12);
    const ImageEmbeddedStringAttachmentCell centred(picture(16), font);
    // Half the difference between the cap height and the picture's height. With a cap height of 8,
    // a 16 point picture moves by -4, so it reaches 4 below the baseline and 4 above the capitals.
    EXPECT_DOUBLE_EQ(centred.cellBaselineOffset(font).y, (font.capHeight() - 16) * 0.5);
    EXPECT_LT(centred.cellBaselineOffset(font).y, 0);
    const ImageEmbeddedStringAttachmentCell resting(picture(16), std::nullopt);
    EXPECT_EQ(resting.cellBaselineOffset(font), (kit::Point{0, 0})) << "no font: on the baseline";
    // Without a picture there is no height to centre, so the offset is zero even with a font.
    const ImageEmbeddedStringAttachmentCell empty(nullptr, font);
    EXPECT_EQ(empty.cellBaselineOffset(font), (kit::Point{0, 0}));
}
