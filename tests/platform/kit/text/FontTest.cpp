#include "platform/kit/text/Font.h"

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <algorithm>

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

// The metrics are Pango's for the face and size: what Pango's layout uses for the lines' heights.
TEST(FontTest, MetricsAreThoseOfPangosFontMetrics)
{
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    for (const char* name : {"ProximaNova-Regular", "ProximaNova-Semibold", "ProximaNova-Bold",
                             "ProximaNova-Light", "ProximaNova-RegularIt"}) {
        for (double size : {9.0, 11.0, 13.0, 14.5, 20.0, 36.0}) {
            Font font = Font::requiredNamed(name, size);
            PangoFontDescription* description = pango_font_description_new();
            pango_font_description_set_family(description, font.familyName().c_str());
            pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight()));
            pango_font_description_set_style(description,
                                             font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
            pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
            PangoFont* loaded = pango_context_load_font(context, description);
            ASSERT_NE(loaded, nullptr) << name;
            PangoFontMetrics* metrics = pango_font_get_metrics(loaded, nullptr);
            const double ascent = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
            const double descent = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
            const double height = pango_font_metrics_get_height(metrics) / double(PANGO_SCALE);
            EXPECT_EQ(font.ascender(), ascent) << name << " " << size;
            EXPECT_EQ(font.descender(), -descent) << name << " " << size;
            EXPECT_DOUBLE_EQ(font.lineHeight(), std::max(height, ascent + descent)) << name << " " << size;
            EXPECT_EQ(font.underlinePosition(),
                      pango_font_metrics_get_underline_position(metrics) / double(PANGO_SCALE))
                << name << " " << size;
            EXPECT_EQ(font.underlineThickness(),
                      pango_font_metrics_get_underline_thickness(metrics) / double(PANGO_SCALE))
                << name << " " << size;
            pango_font_metrics_unref(metrics);
            g_object_unref(loaded);
            pango_font_description_free(description);
        }
    }
    g_object_unref(context);
    g_object_unref(map);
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
