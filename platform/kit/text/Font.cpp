#include "platform/kit/text/Font.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/kit/text/PangoSupport.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <map>
#include <set>
#include <tuple>

namespace kit {

namespace {

// The app's faces and the installed faces that draw them.
struct FaceEntry {
    std::string_view name;
    std::string_view family;
    FontWeight weight;
    bool italic;
};

constexpr std::string_view kFamily = "Inter";

constexpr std::array kFaces = {
    FaceEntry{"ProximaNova-Regular", kFamily, FontWeight::regular, false},
    FaceEntry{"ProximaNova-Semibold", kFamily, FontWeight::semibold, false},
    FaceEntry{"ProximaNova-Bold", kFamily, FontWeight::bold, false},
    FaceEntry{"ProximaNova-Light", kFamily, FontWeight::light, false},
    FaceEntry{"ProximaNova-RegularIt", kFamily, FontWeight::regular, true},
    FaceEntry{"Inter-Regular", kFamily, FontWeight::regular, false},
    FaceEntry{"Inter-SemiBold", kFamily, FontWeight::semibold, false},
    FaceEntry{"Inter-Bold", kFamily, FontWeight::bold, false},
};

} // namespace

namespace text {

PangoContext* sharedContext()
{
    static PangoContext* context = [] {
        PangoFontMap* fontMap = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 72);
        PangoContext* created = pango_font_map_create_context(fontMap);
        g_object_unref(fontMap);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(created, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(created, FALSE);
        return created;
    }();
    return context;
}

void requireInstalledFamily(const char* family)
{
    static std::set<std::string, std::less<>> checked;
    if (checked.contains(family))
        return;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    bool installed = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (!installed)
        foundation::fatalError(
            fmt::format("the font family \"{}\" is not installed (install fonts-inter)", family));
    checked.emplace(family);
}

} // namespace text

struct Font::Metrics {
    CGFloat ascender = 0;
    CGFloat descender = 0;
    CGFloat leading = 0;
    CGFloat capHeight = 0;
    CGFloat xHeight = 0;
    CGFloat underlinePosition = 0;
    CGFloat underlineThickness = 1;
};

Font::Font(std::string name, std::string family, FontWeight weight, bool italic, CGFloat size)
    : _name(std::move(name))
    , _family(std::move(family))
    , _weight(weight)
    , _italic(italic)
    , _size(size > 0 ? size : systemFontSize())
{
}

std::optional<Font> Font::named(std::string_view name, CGFloat size)
{
    for (const FaceEntry& face : kFaces) {
        if (face.name == name) {
            text::requireInstalledFamily(std::string(face.family).c_str());
            return Font(std::string(name), std::string(face.family), face.weight, face.italic, size);
        }
    }
    LOG_ERROR("the font face \"{}\" is not in the face table; the app names only faces it ships", name);
    return std::nullopt;
}

void Font::loadFontConfigurationInBackground()
{
    // Fontconfig keeps one configuration for the process and loads it safely from any thread; Pango's
    // font map, made later on the main thread, then finds it loaded.
    foundation::DispatchQueue::global(foundation::DispatchQueue::QualityOfService::userInitiated).async([] {
        if (!FcInit())
            LOG_WARNING("Cannot read the font configuration; text may not show");
    });
}

Font Font::requiredNamed(std::string_view name, CGFloat size)
{
    auto font = named(name, size);
    if (!font)
        foundation::fatalError(fmt::format("the font face \"{}\" is missing", name));
    return *font;
}

Font Font::systemFont(CGFloat size, FontWeight weight)
{
    text::requireInstalledFamily(std::string(kFamily).c_str());
    std::string name = weight == FontWeight::regular
                           ? ".SystemFont"
                           : fmt::format(".SystemFont-{}", static_cast<int>(weight));
    return Font(std::move(name), std::string(kFamily), weight, false, size);
}

std::optional<Font> Font::forFamilyList(std::string_view families, CGFloat size, FontWeight weight)
{
    for (const std::string& listed : foundation::Text::components(families, ',')) {
        std::string entry = foundation::Text::trimmingWhitespace(listed);
        if (entry.size() >= 2 && (entry.front() == '"' || entry.front() == '\'') &&
            entry.back() == entry.front())
            entry = entry.substr(1, entry.size() - 2);
        std::string_view family;
        if (entry == "sans-serif") {
            family = kFamily;
        } else {
            for (const FaceEntry& face : kFaces)
                if (face.family == entry)
                    family = face.family;
        }
        if (family.empty())
            continue;
        text::requireInstalledFamily(std::string(family).c_str());
        return Font(std::move(entry), std::string(family), weight, false, size);
    }
    return std::nullopt;
}

Font Font::withSize(CGFloat size) const
{
    Font font = *this;
    font._size = size > 0 ? size : systemFontSize();
    return font;
}

PangoFontDescription* text::newFontDescription(const Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.familyName().c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight()));
    pango_font_description_set_style(description, font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_font_description_set_absolute_size(description, font.pointSize() * PANGO_SCALE);
    return description;
}

const Font::Metrics& Font::metrics() const
{
    using Key = std::tuple<std::string, int, bool, CGFloat>;
    static std::map<Key, Metrics> cache;
    Key key{_family, static_cast<int>(_weight), _italic, _size};
    if (auto found = cache.find(key); found != cache.end())
        return found->second;

    PangoFontDescription* description = text::newFontDescription(*this);
    PangoContext* context = text::sharedContext();
    Metrics m;
    if (PangoFont* font = pango_context_load_font(context, description)) {
        PangoFontMetrics* pm = pango_font_get_metrics(font, nullptr);
        m.ascender = CGFloat(pango_font_metrics_get_ascent(pm)) / PANGO_SCALE;
        m.descender = -CGFloat(pango_font_metrics_get_descent(pm)) / PANGO_SCALE;
        m.leading = std::max<CGFloat>(0, CGFloat(pango_font_metrics_get_height(pm)) / PANGO_SCALE -
                                             (m.ascender - m.descender));
        m.underlinePosition = CGFloat(pango_font_metrics_get_underline_position(pm)) / PANGO_SCALE;
        m.underlineThickness = CGFloat(pango_font_metrics_get_underline_thickness(pm)) / PANGO_SCALE;
        pango_font_metrics_unref(pm);
        // Cap and x heights from the ink of "H" and "x".
        if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font))) {
            cairo_text_extents_t extents;
            cairo_scaled_font_text_extents(scaled, "H", &extents);
            m.capHeight = -extents.y_bearing;
            cairo_scaled_font_text_extents(scaled, "x", &extents);
            m.xHeight = -extents.y_bearing;
        }
        g_object_unref(font);
    }
    pango_font_description_free(description);
    return cache.emplace(key, m).first->second;
}

CGFloat Font::ascender() const
{
    return metrics().ascender;
}
CGFloat Font::descender() const
{
    return metrics().descender;
}
CGFloat Font::leading() const
{
    return metrics().leading;
}
CGFloat Font::capHeight() const
{
    return metrics().capHeight;
}
CGFloat Font::xHeight() const
{
    return metrics().xHeight;
}
CGFloat Font::underlinePosition() const
{
    return metrics().underlinePosition;
}
CGFloat Font::underlineThickness() const
{
    return metrics().underlineThickness;
}

} // namespace kit
