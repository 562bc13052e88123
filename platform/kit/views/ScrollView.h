#pragma once

#include "platform/kit/View.h"
#include "platform/kit/views/Scroller.h"

namespace foundation {
class Timer;
}

namespace kit {

class ClipView;
class Cursor;

// A clip view over a document view, with optional scrollers. Overlay scrollers take no room; legacy
// ones take `kLegacyScrollerWidth` beside the clip view while they show. The scrollers are `Scroller`
// views (replaceable by subclasses that draw their own way) whose knobs follow the scroll position;
// overlay scrollers are transparent except for a moment after the view scrolls by the wheel or
// `flashScrollers` is called. Magnification scales the clip
// view's bounds: at magnification 2 it shows half as much of the document, twice as large.
class ScrollView : public View {
public:
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::scrollArea; }
    static constexpr CGFloat kLegacyScrollerWidth = 15;
    static constexpr const char* preferredScrollerStyleDidChangeNotification =
        "NSPreferredScrollerStyleDidChangeNotification";

    explicit ScrollView(const Rect& frame = Rect::zero());

    const std::shared_ptr<ClipView>& contentView() const { return _clipView; }
    // Replaces the clip view (kept filling the scroll view); its document view goes with it.
    void setContentView(std::shared_ptr<ClipView> clipView);
    std::shared_ptr<View> documentView() const;
    void setDocumentView(std::shared_ptr<View> view);
    Size contentSize() const;
    Rect documentVisibleRect() const;

    bool hasVerticalScroller() const { return _hasVerticalScroller; }
    void setHasVerticalScroller(bool has);
    bool hasHorizontalScroller() const { return _hasHorizontalScroller; }
    void setHasHorizontalScroller(bool has);
    bool autohidesScrollers() const { return _autohidesScrollers; }
    void setAutohidesScrollers(bool autohides);
    // Made when the scroll view first has one; a replacement takes its place.
    const std::shared_ptr<Scroller>& verticalScroller() const { return _verticalScroller; }
    void setVerticalScroller(std::shared_ptr<Scroller> scroller);
    const std::shared_ptr<Scroller>& horizontalScroller() const { return _horizontalScroller; }
    void setHorizontalScroller(std::shared_ptr<Scroller> scroller);
    // Shows overlay scrollers for a moment (then they fade); legacy ones always show.
    void flashScrollers();
    // How long overlay scrollers stay after a flash or a scroll, before they fade.
    static constexpr double kOverlayScrollerShowTime = 1.0;
    // Brings the scrollers' knobs in line with the clip view's position (the clip view calls it).
    void reflectScrolledClipView(ClipView& clipView);
    // Whether each scroller shows now: present, and not hidden for a document that fits.
    bool isVerticalScrollerVisible() const;
    bool isHorizontalScrollerVisible() const;
    ScrollerStyle scrollerStyle() const { return _scrollerStyle; }
    void setScrollerStyle(ScrollerStyle style);

    // The user's preferred scroller style; changing it posts the change notification (object none).
    static ScrollerStyle preferredScrollerStyle();
    static void setPreferredScrollerStyle(ScrollerStyle style);

    EdgeInsets contentInsets() const;
    void setContentInsets(const EdgeInsets& insets);

    bool allowsMagnification() const { return _allowsMagnification; }
    void setAllowsMagnification(bool allows) { _allowsMagnification = allows; }
    CGFloat magnification() const { return _magnification; }
    // Clamped to the minimum and maximum; keeps the visible centre in place.
    void setMagnification(CGFloat magnification);
    void setMagnification(CGFloat magnification, Point centeredAt);
    CGFloat minMagnification() const { return _minMagnification; }
    void setMinMagnification(CGFloat value);
    CGFloat maxMagnification() const { return _maxMagnification; }
    void setMaxMagnification(CGFloat value);
    // Magnifies so that `rect` (document coordinates) fits, centred.
    void magnifyToFit(const Rect& rect);

    // The cursor over the visible part of the document (the app's: an open hand when zoomed, a closed
    // hand while pressed); null leaves the cursor to what lies inside.
    const std::shared_ptr<Cursor>& documentCursor() const { return _documentCursor; }
    void setDocumentCursor(std::shared_ptr<Cursor> cursor);
    void resetCursorRects() override;

    void scroll(Point point);
    // Wheel and trackpad scrolling: the document moves with the fingers (a positive vertical delta
    // shows more of its top), within its bounds.
    void scrollWheel(const Event& event) override;

    // Places the clip view and sizes it for the scrollers that show.
    void tile();
    void layout() override;

private:
    void placeScroller(const std::shared_ptr<Scroller>& scroller, bool visible, const Rect& frame);
    void updateOverlayAlpha();

    std::shared_ptr<ClipView> _clipView;
    std::shared_ptr<Scroller> _verticalScroller;
    std::shared_ptr<Scroller> _horizontalScroller;
    std::shared_ptr<foundation::Timer> _overlayHideTimer;
    bool _overlayShown = false;
    std::shared_ptr<Cursor> _documentCursor;
    CGFloat _magnification = 1;
    CGFloat _minMagnification = 0.25;
    CGFloat _maxMagnification = 4;
    ScrollerStyle _scrollerStyle;
    bool _hasVerticalScroller = false;
    bool _hasHorizontalScroller = false;
    bool _autohidesScrollers = false;
    bool _allowsMagnification = false;
};

} // namespace kit
