#include "platform/kit/text/TextLayout.h"

#include "platform/foundation/Text.h"
#include "platform/kit/drawing/CairoSupport.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/PangoSupport.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace Text = foundation::Text;

namespace {

constexpr CGFloat kDefaultFontSize = 12;

bool unlimited(CGFloat side)
{
    return side <= 0 || !std::isfinite(side) || side >= 1e7;
}

int toPango(CGFloat value)
{
    return static_cast<int>(std::lround(value * PANGO_SCALE));
}
CGFloat fromPango(int value)
{
    return CGFloat(value) / PANGO_SCALE;
}

bool isTruncating(LineBreakMode mode)
{
    return mode == LineBreakMode::byTruncatingHead || mode == LineBreakMode::byTruncatingTail ||
           mode == LineBreakMode::byTruncatingMiddle;
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::byTruncatingHead:
        return PANGO_ELLIPSIZE_START;
    case LineBreakMode::byTruncatingMiddle:
        return PANGO_ELLIPSIZE_MIDDLE;
    default:
        return PANGO_ELLIPSIZE_END;
    }
}

void addAttribute(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end)
{
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

guint16 channel(CGFloat value)
{
    return static_cast<guint16>(std::lround(std::clamp<CGFloat>(value, 0, 1) * 65535));
}

// Pango reads an alpha of 0 as "not set", which draws opaque: the least it takes is 1.
guint16 alphaChannel(CGFloat value)
{
    return std::max<guint16>(1, channel(value));
}

// Draws an attachment's picture where Pango left room for it.
void renderShape(cairo_t* cr, PangoAttrShape* shape, gboolean doPath, gpointer)
{
    if (doPath || !shape->data)
        return;
    auto* attachment = static_cast<const TextAttachment*>(shape->data);
    if (!attachment->image() || !attachment->image()->isValid())
        return;
    double x, y;
    cairo_get_current_point(cr, &x, &y);
    Size size = attachment->cellSize();
    auto rep = attachment->image()->bestRepresentation(2);
    cairo_save(cr);
    cairo_translate(cr, x + fromPango(shape->logical_rect.x), y + fromPango(shape->logical_rect.y));
    rep->render(cr, size, Rect::zero());
    cairo_restore(cr);
}

PangoContext* layoutContext()
{
    static PangoContext* context = [] {
        PangoContext* shared = text::sharedContext();
        pango_cairo_context_set_shape_renderer(shared, renderShape, nullptr, nullptr);
        return shared;
    }();
    return context;
}

} // namespace

struct TextLayout::Impl {
    AttributedString text;
    Size container;
    Mode mode;
    int maximumLines = 0;
    std::optional<LineBreakMode> lineBreakMode;
    bool truncatesLastVisibleLine = false;

    PangoLayout* layout = nullptr;
    CGFloat originX = 0; // the head indent (and the alignment of unwrapped lines) moves every line right
    CGFloat alignmentShift = 0; // of unwrapped lines aligned in a container wider than they are
    bool ellipsized = false;
    bool overflows = false;
    // Thick underlines, which Pango cannot draw: byte ranges with their colour.
    struct Thick {
        std::size_t start, end;
        Color color;
        Font font;
    };
    std::vector<Thick> thick;

    ~Impl()
    {
        if (layout)
            g_object_unref(layout);
    }

    void invalidate()
    {
        if (layout)
            g_object_unref(layout);
        layout = nullptr;
    }

    ParagraphStyle style() const
    {
        if (text.length() == 0)
            return {};
        return text.attributes(0).paragraphStyle.value_or(ParagraphStyle{});
    }

    Font firstFont() const
    {
        if (text.length() > 0 && text.attributes(0).font)
            return *text.attributes(0).font;
        return Font::systemFont(kDefaultFontSize);
    }

    PangoAttrList* attributes(CGFloat extraKern)
    {
        PangoAttrList* list = pango_attr_list_new();
        thick.clear();
        const std::string& s = text.string();
        text.enumerateAttributes({0, text.length()}, [&](const TextAttributes& a,
                                                         foundation::TextRange range) {
            std::size_t start = *Text::byteOffset(s, range.location);
            std::size_t end = *Text::byteOffset(s, range.end());
            Font font = a.font.value_or(Font::systemFont(kDefaultFontSize));
            PangoFontDescription* description = text::newFontDescription(font);
            addAttribute(list, pango_attr_font_desc_new(description), start, end);
            pango_font_description_free(description);
            if (a.foregroundColor) {
                Color c = *a.foregroundColor;
                addAttribute(list,
                             pango_attr_foreground_new(channel(c.redComponent()), channel(c.greenComponent()),
                                                       channel(c.blueComponent())),
                             start, end);
                addAttribute(list, pango_attr_foreground_alpha_new(alphaChannel(c.alphaComponent())), start,
                             end);
            }
            // A clear background draws nothing (Pango would take an alpha of 0 for opaque).
            if (a.backgroundColor && a.backgroundColor->alphaComponent() > 0) {
                Color c = *a.backgroundColor;
                addAttribute(list,
                             pango_attr_background_new(channel(c.redComponent()), channel(c.greenComponent()),
                                                       channel(c.blueComponent())),
                             start, end);
                addAttribute(list, pango_attr_background_alpha_new(alphaChannel(c.alphaComponent())), start,
                             end);
            }
            UnderlineStyle underline = a.underlineStyle.value_or(UnderlineStyle::none);
            if (underline == UnderlineStyle::single || underline == UnderlineStyle::doubleLine) {
                addAttribute(list,
                             pango_attr_underline_new(underline == UnderlineStyle::single
                                                          ? PANGO_UNDERLINE_SINGLE
                                                          : PANGO_UNDERLINE_DOUBLE),
                             start, end);
            } else if (underline == UnderlineStyle::thick) {
                thick.push_back({start, end,
                                 a.underlineColor.value_or(a.foregroundColor.value_or(Color::black())),
                                 font});
            }
            if (a.underlineColor && underline != UnderlineStyle::none && underline != UnderlineStyle::thick) {
                Color c = *a.underlineColor;
                addAttribute(list,
                             pango_attr_underline_color_new(channel(c.redComponent()),
                                                            channel(c.greenComponent()),
                                                            channel(c.blueComponent())),
                             start, end);
            }
            if (a.strikethroughStyle.value_or(UnderlineStyle::none) != UnderlineStyle::none)
                addAttribute(list, pango_attr_strikethrough_new(TRUE), start, end);
            if (a.kern || extraKern != 0)
                addAttribute(list, pango_attr_letter_spacing_new(toPango(a.kern.value_or(0) + extraKern)),
                             start, end);
            if (a.baselineOffset)
                addAttribute(list, pango_attr_rise_new(toPango(*a.baselineOffset)), start, end);
            if (a.attachment) {
                Size size = a.attachment->cellSize();
                Point offset = a.attachment->cellBaselineOffset(font);
                PangoRectangle rect{0, toPango(-(offset.y + size.height)), toPango(size.width),
                                    toPango(size.height)};
                addAttribute(
                    list, pango_attr_shape_new_with_data(&rect, &rect, a.attachment.get(), nullptr, nullptr),
                    start, end);
            }
        });
        // Line heights clamped by the paragraph style apply to every line.
        ParagraphStyle paragraph = style();
        if (paragraph.minimumLineHeight > 0 || paragraph.maximumLineHeight > 0 ||
            paragraph.lineHeightMultiple > 0) {
            Font font = firstFont();
            CGFloat natural = font.ascender() - font.descender();
            if (paragraph.lineHeightMultiple > 0)
                natural *= paragraph.lineHeightMultiple;
            CGFloat height = natural;
            if (paragraph.minimumLineHeight > 0)
                height = std::max(height, paragraph.minimumLineHeight);
            if (paragraph.maximumLineHeight > 0)
                height = std::min(height, paragraph.maximumLineHeight);
            addAttribute(list, pango_attr_line_height_new_absolute(toPango(height)), 0, s.size());
        }
        return list;
    }

    void build(CGFloat extraKern = 0)
    {
        invalidate();
        layout = pango_layout_new(layoutContext());
        const std::string& s = text.string();
        pango_layout_set_text(layout, s.data(), static_cast<int>(s.size()));
        PangoAttrList* list = attributes(extraKern);
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);

        ParagraphStyle paragraph = style();
        LineBreakMode breakMode = lineBreakMode.value_or(paragraph.lineBreakMode);
        switch (paragraph.alignment) {
        case TextAlignment::right:
            pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
            break;
        case TextAlignment::center:
            pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
            break;
        case TextAlignment::justified:
            pango_layout_set_justify(layout, TRUE);
            [[fallthrough]];
        default:
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        }
        pango_layout_set_spacing(layout, toPango(paragraph.lineSpacing));
        originX = paragraph.headIndent;
        pango_layout_set_indent(layout, toPango(paragraph.firstLineHeadIndent - paragraph.headIndent));

        bool widthLimited = !unlimited(container.width);
        bool heightLimited = !unlimited(container.height);
        CGFloat width = container.width - paragraph.headIndent;
        if (paragraph.tailIndent > 0)
            width = paragraph.tailIndent - paragraph.headIndent;
        else if (paragraph.tailIndent < 0)
            width += paragraph.tailIndent;
        bool wraps = mode == Mode::wrapping && widthLimited && breakMode != LineBreakMode::byClipping &&
                     (!isTruncating(breakMode) || maximumLines > 1 || truncatesLastVisibleLine);
        bool cutsAtWidth = widthLimited;
        if (widthLimited && !wraps && isTruncating(breakMode)) {
            // With letter spacing Pango cuts a line exactly as wide as the width (its cut counts one
            // more gap than its measurement): lines that fit stay whole and are aligned below.
            PangoRectangle natural;
            pango_layout_get_extents(layout, nullptr, &natural);
            cutsAtWidth = natural.x + natural.width > toPango(std::max<CGFloat>(width, 0));
        }
        if (cutsAtWidth && (wraps || isTruncating(breakMode)))
            pango_layout_set_width(layout, toPango(std::max<CGFloat>(width, 0)));
        pango_layout_set_wrap(layout, breakMode == LineBreakMode::byCharWrapping ? PANGO_WRAP_CHAR
                                                                                 : PANGO_WRAP_WORD_CHAR);
        if (cutsAtWidth && (isTruncating(breakMode) || truncatesLastVisibleLine)) {
            // One line per paragraph, or the last line that fits the lines or the height allowed; a
            // wrapping text with neither limit has nothing to cut.
            PangoEllipsizeMode ellipsis =
                isTruncating(breakMode) ? ellipsizeMode(breakMode) : PANGO_ELLIPSIZE_END;
            if (!wraps) {
                pango_layout_set_ellipsize(layout, ellipsis);
                pango_layout_set_height(layout, -1);
            } else if (maximumLines > 0) {
                pango_layout_set_ellipsize(layout, ellipsis);
                pango_layout_set_height(layout, -maximumLines);
            } else if (heightLimited) {
                pango_layout_set_ellipsize(layout, ellipsis);
                pango_layout_set_height(layout, toPango(container.height));
            }
        }
        ellipsized = pango_layout_is_ellipsized(layout);
        // Lines that do not fit without an ellipsis are left out or clipped.
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        int lines = pango_layout_get_line_count(layout);
        overflows = (maximumLines > 0 && lines > maximumLines) ||
                    (heightLimited && fromPango(logical.height) > container.height + 0.5) ||
                    (widthLimited && fromPango(logical.x + logical.width) > width + 0.5);
        if (maximumLines > 0 && lines > maximumLines && !pango_layout_get_ellipsize(layout)) {
            // Keep only the allowed lines: cut the text after the last one.
            PangoLayoutLine* last = pango_layout_get_line_readonly(layout, maximumLines - 1);
            int keep = last->start_index + last->length;
            pango_layout_set_text(layout, s.data(), keep);
        }
        if (ellipsized && !wraps && extraKern == 0 && paragraph.allowsDefaultTighteningForTruncation) {
            // Tighten the letters by what the line is too long, up to 5% of the size each, before cutting.
            PangoLayout* probe = pango_layout_copy(layout);
            pango_layout_set_width(probe, -1);
            pango_layout_set_ellipsize(probe, PANGO_ELLIPSIZE_NONE);
            PangoRectangle natural;
            pango_layout_get_extents(probe, nullptr, &natural);
            g_object_unref(probe);
            CGFloat overflow = fromPango(natural.width) - width;
            CGFloat gaps = std::max<CGFloat>(1, CGFloat(text.length()) - 1);
            if (overflow > 0 && overflow / gaps <= firstFont().pointSize() * 0.05) {
                build(-(overflow / gaps) - 0.01);
                if (ellipsized)
                    build(0);
                return;
            }
        }
        alignInContainer(paragraph, widthLimited ? std::max<CGFloat>(width, 0) : 0);
    }

    // Pango aligns lines only within a width it wraps or cuts at; a line that neither wraps nor is cut
    // is aligned here, as a block in the container's width (its lines are already aligned to the
    // widest of them).
    void alignInContainer(const ParagraphStyle& paragraph, CGFloat width)
    {
        alignmentShift = 0;
        if (width <= 0 || pango_layout_get_width(layout) >= 0)
            return;
        CGFloat share = paragraph.alignment == TextAlignment::center  ? 0.5
                        : paragraph.alignment == TextAlignment::right ? 1
                                                                      : 0;
        if (share == 0)
            return;
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // A line wider than the container keeps its start in view and is cut at its end.
        alignmentShift = std::max<CGFloat>(0, (width - fromPango(logical.x + logical.width)) * share);
        originX += alignmentShift;
    }

    PangoLayout* get()
    {
        if (!layout)
            build();
        return layout;
    }
};

TextLayout::TextLayout(const AttributedString& text, Size containerSize, Mode mode)
    : _impl(std::make_unique<Impl>())
{
    _impl->text = text;
    _impl->container = containerSize;
    _impl->mode = mode;
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

TextLayout::Impl& TextLayout::impl() const
{
    _impl->get();
    return *_impl;
}

void TextLayout::setMaximumNumberOfLines(int lines)
{
    _impl->maximumLines = std::max(lines, 0);
    _impl->invalidate();
}

void TextLayout::setLineBreakMode(LineBreakMode mode)
{
    _impl->lineBreakMode = mode;
    _impl->invalidate();
}

void TextLayout::setTruncatesLastVisibleLine(bool truncates)
{
    _impl->truncatesLastVisibleLine = truncates;
    _impl->invalidate();
}

Size TextLayout::containerSize() const
{
    return _impl->container;
}

Rect TextLayout::usedRect() const
{
    if (_impl->text.empty())
        return Rect::zero();
    PangoRectangle logical;
    pango_layout_get_extents(impl().layout, nullptr, &logical);
    return {fromPango(logical.x) + _impl->originX, fromPango(logical.y), fromPango(logical.width),
            fromPango(logical.height)};
}

Size TextLayout::neededSize() const
{
    if (_impl->text.empty())
        return {};
    Impl& i = impl();
    // Lines measured from their own start, so that an alignment's shift does not count.
    int indent = pango_layout_get_indent(i.layout);
    int widest = 0;
    for (GSList* item = pango_layout_get_lines_readonly(i.layout); item; item = item->next) {
        auto* line = static_cast<PangoLayoutLine*>(item->data);
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        int lineIndent = line->is_paragraph_start ? std::max(indent, 0) : std::max(-indent, 0);
        widest = std::max(widest, logical.x + logical.width + lineIndent);
    }
    CGFloat headIndent = i.originX - i.alignmentShift;
    return {headIndent + fromPango(widest), usedRect().maxY()};
}

int TextLayout::lineCount() const
{
    if (_impl->text.empty())
        return 0;
    return pango_layout_get_line_count(impl().layout);
}

bool TextLayout::isTruncated() const
{
    if (_impl->text.empty())
        return false;
    Impl& i = impl();
    return i.ellipsized || i.overflows;
}

CGFloat TextLayout::firstBaselineOffset() const
{
    if (_impl->text.empty())
        return _impl->firstFont().ascender();
    return fromPango(pango_layout_get_baseline(impl().layout));
}

CGFloat TextLayout::lastBaselineOffset() const
{
    if (_impl->text.empty())
        return _impl->firstFont().ascender();
    PangoLayoutIter* iter = pango_layout_get_iter(impl().layout);
    while (pango_layout_iter_next_line(iter)) {
    }
    int baseline = pango_layout_iter_get_baseline(iter);
    pango_layout_iter_free(iter);
    return fromPango(baseline);
}

std::optional<std::size_t> TextLayout::characterIndex(Point point) const
{
    if (_impl->text.empty())
        return std::nullopt;
    int index = 0, trailing = 0;
    bool inside = pango_layout_xy_to_index(impl().layout, toPango(point.x - _impl->originX), toPango(point.y),
                                           &index, &trailing);
    if (!inside)
        return std::nullopt;
    return Text::utf16Offset(_impl->text.string(), static_cast<std::size_t>(index));
}

std::size_t TextLayout::nearestCharacterIndex(Point point) const
{
    if (_impl->text.empty())
        return 0;
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(impl().layout, toPango(point.x - _impl->originX), toPango(point.y), &index,
                             &trailing);
    const std::string& s = _impl->text.string();
    std::size_t byte = static_cast<std::size_t>(index);
    // Past the middle of a character: after it.
    for (int t = 0; t < trailing && byte < s.size(); ++t)
        byte += std::max<std::size_t>(1, Text::decodeScalar(s, byte).byteLength);
    return Text::utf16Offset(s, std::min(byte, s.size())).value_or(_impl->text.length());
}

std::vector<Rect> TextLayout::rects(foundation::TextRange range) const
{
    std::vector<Rect> result;
    if (_impl->text.empty() || range.length == 0)
        return result;
    const std::string& s = _impl->text.string();
    auto startByte = Text::byteOffset(s, std::min(range.location, _impl->text.length()));
    auto endByte = Text::byteOffset(s, std::min(range.end(), _impl->text.length()));
    if (!startByte || !endByte)
        return result;
    PangoLayout* layout = impl().layout;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        int lineStart = line->start_index, lineEnd = line->start_index + line->length;
        int from = std::max<int>(lineStart, static_cast<int>(*startByte));
        int to = std::min<int>(lineEnd, static_cast<int>(*endByte));
        if (from >= to)
            continue;
        int y0, y1;
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
        int* ranges = nullptr;
        int count = 0;
        pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
        CGFloat left = std::numeric_limits<CGFloat>::max(), right = -left;
        for (int i = 0; i < count; ++i) {
            left = std::min(left, fromPango(ranges[2 * i]));
            right = std::max(right, fromPango(ranges[2 * i + 1]));
        }
        g_free(ranges);
        if (count > 0)
            result.push_back({left + _impl->originX, fromPango(y0), right - left, fromPango(y1 - y0)});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return result;
}

Rect TextLayout::boundingRect(foundation::TextRange range) const
{
    Rect bounds = Rect::zero();
    bool first = true;
    for (const Rect& r : rects(range)) {
        bounds = first ? r : bounds.unionWith(r);
        first = false;
    }
    return bounds;
}

void TextLayout::draw(Point point) const
{
    CGFloat height = usedRect().maxY();
    auto* context = GraphicsContext::current();
    if (!context || _impl->text.empty())
        return;

    cairo_t* cr = context->cairo();
    cairo_save(cr);
    if (context->isFlipped()) {
        cairo_translate(cr, point.x, point.y);
    } else {
        cairo_translate(cr, point.x, point.y + height);
        cairo_scale(cr, 1, -1);
    }
    if (context->textObserver())
        reportDrawing(*context);
    const AffineTransform& motion = context->animationMotion();
    if (motion.m11 != 1 || motion.m12 != 0 || motion.m21 != 0 || motion.m22 != 1) {
        // A translation alone draws the same glyphs; a scale or turn would make new ones.
        paintMoved(*context, motion);
        cairo_restore(cr);
        return;
    }
    bool group = context->alpha() < 1;
    if (group)
        cairo_push_group(cr);
    context->applyOperation();
    paintLines(cr);
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, context->alpha());
        drawing::checkDrawing(cr, "a translucent text (its group)");
    }
    cairo_restore(cr);
}

void TextLayout::paintLines(cairo_t* cr) const
{
    Impl& i = impl();
    drawing::setSourceColor(cr, Color::black());
    cairo_move_to(cr, i.originX, 0);
    pango_cairo_show_layout(cr, i.layout);
    drawing::checkDrawing(cr, "a text's glyphs (pango_cairo_show_layout)");
    for (const auto& underline : i.thick) {
        for (const Rect& r : rects({*Text::utf16Offset(i.text.string(), underline.start),
                                    *Text::utf16Offset(i.text.string(), underline.end) -
                                        *Text::utf16Offset(i.text.string(), underline.start)})) {
            CGFloat thickness = underline.font.underlineThickness() * 2;
            CGFloat baseline = r.minY() + underline.font.ascender();
            drawing::setSourceColor(cr, underline.color);
            cairo_rectangle(cr, r.minX(), baseline - underline.font.underlinePosition(), r.width(),
                            thickness);
            cairo_fill(cr);
        }
    }
}

void TextLayout::paintMoved(GraphicsContext& context, const AffineTransform& motion) const
{
    if (std::abs(motion.m11 * motion.m22 - motion.m12 * motion.m21) < 1e-9)
        return; // a motion that flattens the text shows nothing of it
    cairo_t* cr = context.cairo();
    const AffineTransform back = motion.inverted();
    cairo_matrix_t current;
    cairo_get_matrix(cr, &current);
    // The layout's space to the device as if nothing animated.
    const AffineTransform atRest = drawing::fromMatrix(current).appending(back);

    // What of the lines can show, in pixels at rest: their ink and logical boxes (thick underlines lie
    // within the logical one), within the clip carried back to rest.
    PangoRectangle ink, logical;
    pango_layout_get_extents(impl().layout, &ink, &logical);
    const CGFloat x0 = fromPango(std::min(ink.x, logical.x)) + _impl->originX;
    const CGFloat y0 = fromPango(std::min(ink.y, logical.y));
    const CGFloat x1 = fromPango(std::max(ink.x + ink.width, logical.x + logical.width)) + _impl->originX;
    const CGFloat y1 = fromPango(std::max(ink.y + ink.height, logical.y + logical.height));
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_restore(cr);
    const Rect visible = atRest.transform(Rect{x0, y0, x1 - x0, y1 - y0})
                             .intersection(back.transform(Rect{cx0, cy0, cx1 - cx0, cy1 - cy0}));
    if (visible.isEmpty())
        return;
    // A pixel more on each side, for the smoothing at the picture's edges.
    const Rect area = visible.insetBy(-1, -1).integral();

    cairo_matrix_t moving = drawing::toMatrix(motion);
    cairo_matrix_t fromPicture;
    cairo_matrix_init_translate(&fromPicture, -area.minX(), -area.minY());
    {
        // A motion that shrinks the text nearly to nothing shows none of it, and Cairo could not sample
        // its picture (the draw would fail and leave the target in error).
        cairo_save(cr);
        cairo_set_matrix(cr, &moving);
        const bool shows = drawing::canSample(cr, fromPicture);
        cairo_restore(cr);
        if (!shows)
            return;
    }
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(area.width()),
                                                          static_cast<int>(area.height()));
    if (!drawing::checkSurface(picture, "a moving text's picture (cairo_image_surface_create)")) {
        cairo_surface_destroy(picture);
        return;
    }
    cairo_t* pictureCr = cairo_create(picture);
    cairo_matrix_t toPicture =
        drawing::toMatrix(atRest.appending(AffineTransform::translation(-area.minX(), -area.minY())));
    cairo_set_matrix(pictureCr, &toPicture);
    paintLines(pictureCr);
    cairo_destroy(pictureCr);

    cairo_save(cr);
    cairo_set_matrix(cr, &moving);
    cairo_set_source_surface(cr, picture, area.minX(), area.minY());
    context.applyOperation();
    cairo_paint_with_alpha(cr, context.alpha());
    drawing::checkDrawing(cr, "a moving text (cairo_paint of its picture)");
    cairo_restore(cr);
    cairo_surface_destroy(picture);
}

void TextLayout::reportDrawing(GraphicsContext& context) const
{
    // In the layout's space (the container's top-left corner at the origin), the lines' box; then
    // both it and the clip in device space.
    cairo_t* cr = context.cairo();
    Rect used = usedRect();
    auto toDevice = [cr](double x0, double y0, double x1, double y1) {
        double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
        double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
        for (int k = 0; k < 4; ++k) {
            cairo_user_to_device(cr, &xs[k], &ys[k]);
            minX = std::min(minX, xs[k]), maxX = std::max(maxX, xs[k]);
            minY = std::min(minY, ys[k]), maxY = std::max(maxY, ys[k]);
        }
        return Rect{minX, minY, maxX - minX, maxY - minY};
    };
    DrawnText drawn;
    drawn.string = _impl->text.string();
    drawn.lines = toDevice(used.minX(), used.minY(), used.maxX(), used.maxY());
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    drawn.visible = toDevice(x0, y0, x1, y1);
    drawn.truncated = isTruncated();
    context.textObserver()(drawn);
}

void TextLayout::draw(const Rect& rect) const
{
    auto* context = GraphicsContext::current();
    if (!context || _impl->text.empty())
        return;
    Rect r = rect.standardized();
    cairo_t* cr = context->cairo();
    cairo_save(cr);
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_clip(cr);
    CGFloat height = usedRect().maxY();
    // The top of the text at the top of the rectangle.
    draw(context->isFlipped() ? r.origin : Point{r.minX(), r.maxY() - height});
    cairo_restore(cr);
}

} // namespace kit
