#include "platform/foundation/TextFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace foundation;

TEST(TextFormatTest, FillsTheConversionsTheAppUses)
{
    const std::string title = "Daily";
    EXPECT_EQ(Text::format("%@ \u2014 ID: %@", title, "123 456 789"), "Daily \u2014 ID: 123 456 789");
    EXPECT_EQ(Text::format("%d \u00d7 %d", 640, 360), "640 \u00d7 360");
    EXPECT_EQ(Text::format("%d Messages", 12), "12 Messages");
    EXPECT_EQ(Text::format("wave%05d", 7), "wave00007");
    EXPECT_EQ(Text::format("%ld", std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
    EXPECT_EQ(Text::format("%d", -5), "-5");
    EXPECT_EQ(Text::format("%lu", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Text::format("%d", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615")
        << "an unsigned value too big for a signed conversion prints unsigned";
    EXPECT_EQ(Text::format("%x %X %o", 255, 255, 8), "ff FF 10");
    EXPECT_EQ(Text::format("%.1f", 2.26), "2.3");
    EXPECT_EQ(Text::format("%f", 0.5), "0.500000");
    EXPECT_EQ(Text::format("%.2f%%", 99.5), "99.50%");
    EXPECT_EQ(Text::format("%e", 1500.0), "1.500000e+03");
    EXPECT_EQ(Text::format("%f %f %f", NAN, INFINITY, -INFINITY), "nan inf -inf");
    EXPECT_EQ(Text::format("%c%c", 65, 0x1F389), "A\U0001F389");
    EXPECT_EQ(Text::format("Welcome to Corvana, %@! \U0001F389", "Ann"),
              "Welcome to Corvana, Ann! \U0001F389");
    EXPECT_EQ(Text::format("no conversions"), "no conversions");
}

TEST(TextFormatTest, PositionsWidthsAndFlags)
{
    EXPECT_EQ(Text::format("%2$@ %1$@", "world", "hello"), "hello world");
    EXPECT_EQ(Text::format("%1$@ and %1$@", "x"), "x and x");
    EXPECT_EQ(Text::format("[%5@][%-5@]", "ab", "ab"), "[   ab][ab   ]");
    EXPECT_EQ(Text::format("[%3@]", "\u00e9\u00e9"), "[ \u00e9\u00e9]")
        << "widths count UTF-16 units, not bytes";
    EXPECT_EQ(Text::format("[%+d][% d][%-4d]", 5, 5, 5), "[+5][ 5][5   ]");
    EXPECT_EQ(Text::format("[%*d]", 4, 7), "[   7]");
    EXPECT_EQ(Text::format("[%.*f]", 2, 1.0), "[1.00]");
    EXPECT_EQ(Text::format("%.3@", "abcdef"), "abc");
    EXPECT_EQ(Text::format("%@ %@", 5, 0.5), "5 0.5") << "numbers in %@ describe themselves";
}

TEST(TextFormatTest, FormatsThatDoNotFitTheirArgumentsAreDefined)
{
    EXPECT_EQ(Text::format("%@ and %@", "a"), "a and ") << "a missing argument prints nothing";
    EXPECT_EQ(Text::format("%d items", "many"), "many items") << "a text in a numeric conversion stays text";
    EXPECT_EQ(Text::format("%d", 2.9), "2") << "a floating value in a whole-number conversion is truncated";
    EXPECT_EQ(Text::format("%.1f", 3), "3.0") << "a whole number in a floating conversion converts";
    EXPECT_EQ(Text::format("%k %@", "a"), "%k a") << "an unknown conversion prints as written";
    EXPECT_EQ(Text::format("100%"), "100%") << "a format that ends inside a conversion";
    EXPECT_EQ(Text::format("%3$@", "a"), "");
    EXPECT_EQ(Text::format("%0$@", "a"), "");
    EXPECT_EQ(Text::format("%n %s", "a"), "%n a") << "%n writes nothing anywhere";
}

TEST(TextFormatTest, LocalizedFormatWritesNumbersAsTheLocaleDoes)
{
    EXPECT_EQ(Text::localizedFormat("en_US", "%d", 1234567), "1,234,567");
    EXPECT_EQ(Text::localizedFormat("de_DE", "%d", 1234567), "1.234.567");
    EXPECT_EQ(Text::localizedFormat("fr_FR", "%d", 1234), "1\u202f234");
    EXPECT_EQ(Text::localizedFormat("de", "%.1f", 0.5), "0,5");
    EXPECT_EQ(Text::localizedFormat("en", "%.2f", 1234.5), "1,234.50");
    EXPECT_EQ(Text::localizedFormat("de", "%e", 1.5), "1,500000e+00");
    EXPECT_EQ(Text::localizedFormat("de", "%@ (%d)", "Ann", -3), "Ann (-3)");
    EXPECT_EQ(Text::localizedFormat("de", "%f", NAN), "nan");
}

TEST(TextFormatTest, DescribesFloatingPointValuesAsThePlatform)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {640.0, "640.0"},
        {360.0, "360.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {100.0, "100.0"},
        {123456.789, "123456.789"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {9007199254740992.0, "9007199254740992.0"}, // 2^53: still decimal
        {1e16, "1e+16"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {NAN, "nan"},
        {-NAN, "nan"},
        {INFINITY, "inf"},
        {-INFINITY, "-inf"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(Text::describe(item.value), item.text);

    EXPECT_EQ(Text::describe(0.1F), "0.1");
    EXPECT_EQ(Text::describe(16777216.0F), "16777216.0");
    EXPECT_EQ(Text::describe(16777218.0F), "1.6777218e+07");
}
