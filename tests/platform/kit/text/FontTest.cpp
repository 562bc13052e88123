#include "platform/kit/text/Font.h"

#include <gtest/gtest.h>

using kit::Font;
using kit::FontWeight;

TEST(FontTest, TheAppsFacesMapToInstalledFaces)
{
    struct Case {
        const char* name;
        FontWeight weight;
        bool italic;
    };
    const Case cases[] = {
        {"ProximaNova-Regular", FontWeight::regular, false},
        {"ProximaNova-Semibold", FontWeight::semibold, false},
        {"ProximaNova-Bold", FontWeight::bold, false},
        {"ProximaNova-Light", FontWeight::light, false},
        {"ProximaNova-RegularIt", FontWeight::regular, true},
    };
    for (const Case& c : cases) {
        auto font = Font::named(c.name, 14);
        ASSERT_TRUE(font.has_value()) << c.name;
        EXPECT_EQ(font->fontName(), c.name);
        EXPECT_EQ(font->familyName(), "Inter");
        EXPECT_EQ(font->weight(), c.weight);
        EXPECT_EQ(font->isItalic(), c.italic);
        EXPECT_EQ(font->pointSize(), 14);
    }
    EXPECT_FALSE(Font::named("Helvetica-Nonexistent", 12).has_value());
    EXPECT_DEATH(Font::requiredNamed("Helvetica-Nonexistent", 12), "Helvetica-Nonexistent");
}

TEST(FontTest, MetricsAreConsistentAndScaleWithTheSize)
{
    Font font = Font::requiredNamed("ProximaNova-Regular", 20);
    EXPECT_GT(font.ascender(), 0);
    EXPECT_LT(font.descender(), 0);
    EXPECT_GT(font.capHeight(), font.xHeight());
    EXPECT_LT(font.capHeight(), font.ascender());
    EXPECT_GT(font.xHeight(), 0);
    EXPECT_NEAR(font.lineHeight(), font.ascender() - font.descender() + font.leading(), 1e-9);
    // Inter's capital letters are 0.727 em tall.
    EXPECT_NEAR(font.capHeight() / font.pointSize(), 0.727, 0.02);

    Font twice = font.withSize(40);
    EXPECT_NEAR(twice.ascender(), 2 * font.ascender(), 0.05);
    EXPECT_NEAR(twice.capHeight(), 2 * font.capHeight(), 0.05);
}

TEST(FontTest, SystemFonts)
{
    Font system = Font::systemFont(12);
    EXPECT_EQ(system.familyName(), "Inter");
    EXPECT_EQ(system.weight(), FontWeight::regular);
    Font bold = Font::boldSystemFont(10);
    EXPECT_EQ(bold.weight(), FontWeight::bold);
    EXPECT_EQ(bold.pointSize(), 10);
    EXPECT_NE(system, bold);
    EXPECT_EQ(Font::systemFont(0).pointSize(), Font::systemFontSize());
}
