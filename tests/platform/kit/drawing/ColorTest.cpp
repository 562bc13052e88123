#include "platform/kit/drawing/Color.h"

#include <gtest/gtest.h>

using kit::Color;

TEST(ColorTest, ComponentsAreKeptAsGivenAndClampedOnlyForPainting)
{
    // A 0–255 value passed where 0–1 is expected stays as it is, as on the platform.
    Color wrong = Color::deviceRGB(255, 0.5, -1, 1);
    EXPECT_EQ(wrong.redComponent(), 255);
    EXPECT_EQ(wrong.blueComponent(), -1);
    EXPECT_EQ(wrong.clamped(), Color(1, 0.5, 0, 1));

    Color bytes = Color::fromBytes(51, 102, 255, 0.5);
    EXPECT_DOUBLE_EQ(bytes.redComponent(), 0.2);
    EXPECT_DOUBLE_EQ(bytes.greenComponent(), 0.4);
    EXPECT_DOUBLE_EQ(bytes.blueComponent(), 1);
    EXPECT_DOUBLE_EQ(bytes.alphaComponent(), 0.5);
}

TEST(ColorTest, AlphaWhiteAndBlending)
{
    EXPECT_EQ(Color::white(0.25, 0.5), Color(0.25, 0.25, 0.25, 0.5));
    EXPECT_EQ(Color::black().withAlphaComponent(0.3), Color(0, 0, 0, 0.3));
    EXPECT_EQ(Color::clear().alphaComponent(), 0);
    Color mid = Color::black().blended(0.5, Color::white());
    EXPECT_EQ(mid, Color(0.5, 0.5, 0.5, 1));
    EXPECT_EQ(Color::red().blended(0, Color::blue()), Color::red());
    EXPECT_EQ(Color::red().blended(1, Color::blue()), Color::blue());
    EXPECT_EQ(Color::calibratedRGB(0.796078, 0.823529, 0.854902).greenComponent(), 0.823529);
}

TEST(ColorTest, HexStrings)
{
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"00ff0080", Color(0, 1, 0, 128.0 / 255)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Color::fromHex(c.text), c.expected) << c.text;
}
