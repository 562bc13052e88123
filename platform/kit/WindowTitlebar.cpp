/*
 * Draws a window's title bar and its buttons, and turns mouse and accessibility presses into
 * window actions or the main menu. `TitlebarView` measures the room its visible subviews leave and
 * draws the title there. The buttons keep small hover and press flags that their mouse handlers
 * change, asking for a redraw, and `draw` reads those flags along with the window's key state.
 * Actions and menu tracking can outlive the button's place in the window, so the button holds
 * itself alive while they run.
 */
#include "platform/kit/WindowTitlebar.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/menus/Menu.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

// Room kept between the title and what sits beside it.
constexpr CGFloat kTitleMargin = 8;
// The glyphs of the buttons, in points.
constexpr CGFloat kGlyphSize = 8;
// Stroke width of the close cross; the zoom glyph sets its own, and the bars are filled instead of
// stroked.
constexpr CGFloat kGlyphLineWidth = 1.5;

// A view in no window counts as not key, so it draws dimmed.
bool windowIsKey(const View& view)
{
    return view.window() && view.window()->isKeyWindow();
}

// Used for both measuring and drawing, so the measured size matches the text that is drawn.
AttributedString titleText(const std::string& title, bool key)
{
    TextAttributes attributes;
    attributes.font = Font::systemFont(TitlebarView::kTitleFontSize, FontWeight::bold);
    attributes.foregroundColor = key ? TitlebarView::kTitleColor : TitlebarView::kInactiveTitleColor;
    ParagraphStyle style;
    style.lineBreakMode = LineBreakMode::byTruncatingTail;
    attributes.paragraphStyle = style;
    return AttributedString(title, attributes);
}

} // namespace

// On a bar 400 wide with buttons ending at 70, the room runs from 78 to 392. A title 100 wide is
// centred at x 150; one 300 wide would start at 50 and is pushed to 78.
Rect TitlebarView::titleRect() const
{
    Window* owner = window();
    if (!owner || owner->title().empty() || owner->titleVisibility() == WindowTitleVisibility::hidden ||
        owner->titlebarAppearsTransparent())
        return Rect::zero();
    Rect b = bounds();
    // What sits on either half of the bar (buttons, accessories) bounds the title's room; a view across
    // the middle lies over the bar and bounds nothing.
    CGFloat left = b.minX() + kTitleMargin, right = b.maxX() - kTitleMargin;
    for (const auto& subview : subviews()) {
        if (subview->isHidden())
            continue;
        Rect f = subview->frame();
        // A view ending exactly at the middle counts as left, and one starting there as right.
        if (f.maxX() <= b.midX())
            left = std::max(left, f.maxX() + kTitleMargin);
        else if (f.minX() >= b.midX())
            right = std::min(right, f.minX() - kTitleMargin);
    }
    // Beyond leaving no room to draw, this keeps the width below positive and the bounds of the
    // clamp in order.
    if (right <= left)
        return Rect::zero();
    // Measured as if key: the two states differ only in colour, so the title does not shift when
    // key status changes.
    Size size = titleText(owner->title(), true).size();
    CGFloat width = std::min(std::ceil(size.width), right - left);
    CGFloat x = std::clamp(b.midX() - width / 2, left, right - width);
    CGFloat height = std::ceil(size.height);
    return {std::round(x), std::round(b.minY() + (b.height() - height) / 2), width, height};
}

// Paints from back to front: background, a one-point line along the bottom edge, then the title.
void TitlebarView::draw(const Rect&)
{
    Window* owner = window();
    if (!owner || owner->titlebarAppearsTransparent())
        return;
    bool key = owner->isKeyWindow();
    Rect b = bounds();
    (key ? kBackgroundColor : kInactiveBackgroundColor).setFill();
    BezierPath::rect(b).fill();
    Color::black().withAlphaComponent(0.14).setFill();
    BezierPath::rect({b.minX(), b.minY(), b.width(), 1}).fill();
    Rect rect = titleRect();
    if (!rect.isEmpty())
        titleText(owner->title(), key).draw(rect);
}

StandardWindowButton::StandardWindowButton(WindowButton kind, const Rect& frame)
    : View(frame)
    , _kind(kind)
{
}

// Done here because `shared_from_this` needs an owner, which does not exist yet in the
// constructor. The empty check keeps a move to another window from adding a second area.
void StandardWindowButton::viewDidMoveToWindow()
{
    if (window() && trackingAreas().empty())
        addTrackingArea(TrackingArea::make(Rect::zero(),
                                           trackingMouseEnteredAndExited | trackingActiveAlways |
                                               trackingInVisibleRect | trackingEnabledDuringMouseDrag,
                                           shared_from_this()));
}

// The handlers change both flags through here, so repeated drag events that alter nothing cause no
// redraw.
void StandardWindowButton::setLook(bool hovered, bool pressed)
{
    if (hovered == _hovered && pressed == _pressed)
        return;
    _hovered = hovered;
    _pressed = pressed;
    setNeedsDisplay(true);
}

bool StandardWindowButton::containsEvent(const Event& event) const
{
    return bounds().contains(convertPointFrom(event.locationInWindow(), nullptr));
}

void StandardWindowButton::mouseDown(const Event&)
{
    _tracking = true;
    setLook(true, true);
}

// While the press is held, leaving the button clears its look and coming back restores it;
// `_tracking` stays set throughout.
void StandardWindowButton::mouseDragged(const Event& event)
{
    if (_tracking)
        setLook(containsEvent(event), containsEvent(event));
}

void StandardWindowButton::mouseUp(const Event& event)
{
    // Clears the flag before the action runs and ignores a release whose press did not begin here.
    if (!std::exchange(_tracking, false))
        return;
    bool inside = containsEvent(event);
    setLook(inside, false);
    if (inside)
        performAction();
}

// True means the request was sent, not that the window obeyed: a delegate may still refuse the
// close.
bool StandardWindowButton::performAction()
{
    Window* owner = window();
    if (!owner)
        return false;
    // The action may close the window and take this button with it.
    auto keepWindow = owner->shared_from_this();
    auto keepSelf = shared_from_this();
    switch (_kind) {
    case WindowButton::closeButton:
        owner->performClose();
        break;
    case WindowButton::miniaturizeButton:
        owner->miniaturize();
        break;
    case WindowButton::zoomButton:
        owner->zoom();
        break;
    }
    return true;
}

// Tracking stays on during drags, so a held press that re-enters must look pressed again and not
// merely hovered.
void StandardWindowButton::mouseEntered(const Event&)
{
    setLook(true, _tracking);
}

void StandardWindowButton::mouseExited(const Event&)
{
    setLook(false, false);
}

// The glyph is laid out around a rounded centre. In a 20 by 20 button the centre is 10 and the
// cross runs from 6 to 14.
void StandardWindowButton::draw(const Rect&)
{
    Rect b = bounds();
    if (_hovered || _pressed) {
        Color::black().withAlphaComponent(_pressed ? 0.2 : 0.09).setFill();
        BezierPath::oval(b.insetBy(1, 1)).fill();
    }
    bool key = windowIsKey(*this);
    Color glyphColor = key || _hovered ? TitlebarView::kTitleColor : TitlebarView::kInactiveTitleColor;
    CGFloat half = kGlyphSize / 2;
    Point c{std::round(b.midX()), std::round(b.midY())};
    BezierPath glyph;
    glyph.setLineWidth(kGlyphLineWidth);
    glyph.setLineCapStyle(LineCapStyle::round);
    switch (_kind) {
    case WindowButton::closeButton:
        glyph.move({c.x - half, c.y - half});
        glyph.line({c.x + half, c.y + half});
        glyph.move({c.x - half, c.y + half});
        glyph.line({c.x + half, c.y - half});
        break;
    case WindowButton::miniaturizeButton:
        // A bar on whole pixels, crisp at every scale.
        glyphColor.setFill();
        BezierPath::rect({c.x - half, c.y - half, kGlyphSize, 2}).fill();
        // Already filled, so it skips the stroke at the end.
        return;
    case WindowButton::zoomButton:
        // Lines of one point on half points, so that they fill whole pixels.
        glyph.setLineWidth(1);
        if (window() && window()->isZoomed()) {
            // With the centre at 10, the front square spans 6.5 to 11.5. The lines after it trace
            // only the top and right edges of the one behind, from 8.5 to 13.5.
            glyph.appendRect({c.x - half + 0.5, c.y - half + 0.5, kGlyphSize - 3, kGlyphSize - 3});
            glyph.move({c.x - half + 2.5, c.y + half - 0.5});
            glyph.line({c.x + half - 0.5, c.y + half - 0.5});
            glyph.line({c.x + half - 0.5, c.y - half + 2.5});
        } else {
            // From 6.5 to 13.5 with the centre at 10, so the one-point lines cover 6 to 7 and 13
            // to 14 exactly.
            glyph.appendRect({c.x - half + 0.5, c.y - half + 0.5, kGlyphSize - 1, kGlyphSize - 1});
        }
        break;
    }
    glyphColor.setStroke();
    glyph.stroke();
}

MainMenuButton::MainMenuButton(const Rect& frame)
    : View(frame)
{
}

std::string MainMenuButton::accessibilityTitle() const
{
    return foundation::localized("Main Menu", "The title-bar button that opens the application's menu");
}

// Answers true before the menu is tried, so `openMenu` may still decline later. The weak reference
// lets the button go away in the meantime.
bool MainMenuButton::accessibilityPerformPress()
{
    // The menu tracks in a loop of its own: the press is answered first, then the menu opens.
    std::weak_ptr<View> weak = weak_from_this();
    foundation::DispatchQueue::main().async([weak] {
        if (auto self = std::static_pointer_cast<MainMenuButton>(weak.lock()))
            self->openMenu();
    });
    return true;
}

void MainMenuButton::viewDidMoveToWindow()
{
    if (window() && trackingAreas().empty())
        addTrackingArea(TrackingArea::make(Rect::zero(),
                                           trackingMouseEnteredAndExited | trackingActiveAlways |
                                               trackingInVisibleRect | trackingEnabledDuringMouseDrag,
                                           shared_from_this()));
}

// `_open` also blocks a second call while the first is still tracking. With a button 28 wide and a
// menu 200 wide, the menu starts at x -172, so both right edges fall at 28.
bool MainMenuButton::openMenu()
{
    auto menu = Application::shared().mainMenu();
    if (!menu || !window() || Menu::trackingMenu() || _open)
        return false;
    // The button may be removed while the menu tracks, yet `_open` is written and a redraw
    // requested afterwards.
    auto keepSelf = shared_from_this();
    _open = true;
    setNeedsDisplay(true);
    // Dropped down from the bottom edge, its right edge on the button's.
    const bool chosen = menu->popUp(nullptr, {bounds().maxX() - menu->width(), bounds().minY()}, this);
    _open = false;
    setNeedsDisplay(true);
    return chosen;
}

// Opens on the press, not the release, and does not return until the menu has closed, so there is
// no press state to track.
void MainMenuButton::mouseDown(const Event&)
{
    openMenu();
}

void MainMenuButton::mouseEntered(const Event&)
{
    _hovered = true;
    setNeedsDisplay(true);
}

// Clears only the hover flag; the backdrop stays while the menu is open because `draw` also looks
// at `_open`.
void MainMenuButton::mouseExited(const Event&)
{
    _hovered = false;
    setNeedsDisplay(true);
}

void MainMenuButton::draw(const Rect&)
{
    Rect b = bounds();
    if (_hovered || _open) {
        Color::black().withAlphaComponent(_open ? 0.2 : 0.09).setFill();
        BezierPath::oval(b.insetBy(1, 1)).fill();
    }
    const bool key = windowIsKey(*this);
    (key || _hovered ? TitlebarView::kTitleColor : TitlebarView::kInactiveTitleColor).setFill();
    // Three bars on whole pixels, as the minimise button's.
    const CGFloat half = kGlyphSize / 2;
    const Point c{std::round(b.midX()), std::round(b.midY())};
    // With the centre at 10 the bars fill 6 to 8, 9 to 11 and 12 to 14, one point apart, and run
    // from 5 to 15 across.
    for (CGFloat dy : {-4.0, -1.0, 2.0})
        BezierPath::rect({c.x - half - 1, c.y + dy, kGlyphSize + 2, 2}).fill();
}

} // namespace kit
