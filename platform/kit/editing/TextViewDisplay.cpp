// The display half of TextView: attributed storage, links, the text container's geometry, the caret's
// blink and drawing.

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/Workspace.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/editing/LinkDetector.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/text/TextLayout.h"
#include "platform/kit/views/ClipView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace kit {

namespace {

constexpr foundation::TimeInterval kBlinkHalfPeriod = 0.5;

// Cuts a range to a text of `length` units. With length 10, {8, 5} becomes {8, 2} and {12, 3}
// becomes the empty {10, 0}. Taking the larger of the end and the location first means an end that
// falls before the location gives an empty range, so the unsigned subtraction cannot wrap.
foundation::TextRange clamped(foundation::TextRange range, std::size_t length)
{
    std::size_t location = std::min(range.location, length);
    std::size_t end = std::min(std::max(range.end(), location), length);
    return {location, end - location};
}

} // namespace

// ---- Attributed text ----

void TextView::storageDidChange()
{
    // `_text` and `_storage` are indexed by the same UTF-16 positions, so `_text` is derived again
    // before anything measures or clamps against it.
    _text = foundation::Text::toUtf16(_storage.string());
    // The marked range counts positions in the old text, so it cannot outlive it. The selection is
    // left alone here: a caller that shortens the text has to place it itself.
    _marked.reset();
    textLayoutDidChange();
}

void TextView::setAttributedString(const AttributedString& string)
{
    _storage = MutableAttributedString(string);
    // Each snapshot holds a whole text with its selection, so restoring one after this would bring
    // back the content just replaced.
    _undo.clear();
    _redo.clear();
    _coalescing = false;
    storageDidChange();
    // Must follow `storageDidChange`, which brings `_text` up to date; read earlier, the size
    // would be the old text's. The caret and the anchor both land at the end, leaving nothing
    // selected.
    _selection = {_text.size(), 0};
    _anchor = _text.size();
    scrollCaretToVisible();
    updateBlink();
}

void TextView::appendAttributedString(const AttributedString& string)
{
    if (string.empty())
        return;
    _storage.append(string);
    // Undo restores whole snapshots, so a step kept from before the append would remove the
    // appended text as well.
    _undo.clear();
    _redo.clear();
    _coalescing = false;
    storageDidChange();
}

void TextView::addAttributes(const TextAttributes& attributes, foundation::TextRange range)
{
    // The range is cut to the text before the storage sees it, and an empty result returns without
    // discarding the layout.
    range = clamped(range, _text.size());
    if (range.length == 0)
        return;
    _storage.addAttributes(attributes, range);
    textLayoutDidChange();
}

void TextView::removeAttribute(TextAttributeKey key, foundation::TextRange range)
{
    range = clamped(range, _text.size());
    if (range.length == 0)
        return;
    _storage.removeAttribute(key, range);
    textLayoutDidChange();
}

void TextView::setLinkTextAttributes(const TextAttributes& attributes)
{
    _linkAttributes = attributes;
    textLayoutDidChange();
}

std::optional<std::string> TextView::linkAt(std::size_t index, foundation::TextRange* range) const
{
    if (index >= _text.size())
        return std::nullopt;
    // An index at or past the end was turned away above, so this lookup has a character to read.
    const auto& link = _storage.attributes(index).link;
    if (!link)
        return std::nullopt;
    if (range) {
        // A link may span runs that differ in other attributes: its range is all of them.
        std::size_t start = index;
        // `end` is exclusive. For a link on characters 4 to 8 asked about at 6, `start` walks down
        // to 4 and `end` up to 9, giving {4, 5}. Only the link value is compared, so two touching
        // links with the same target count as one.
        std::size_t end = index + 1;
        while (start > 0 && _storage.attributes(start - 1).link == link)
            --start;
        while (end < _text.size() && _storage.attributes(end).link == link)
            ++end;
        *range = {start, end - start};
    }
    return link;
}

void TextView::checkTextInDocument()
{
    // As on the platform, text checking changes only text the user could edit.
    if (!_detectsLinks || !_editable)
        return;
    bool changed = false;
    // Only attributes change inside the loop, never characters, so the ranges found at the start
    // stay valid throughout.
    for (const DetectedLink& found : detectLinks(_text)) {
        // One character that already has a link is enough to skip the whole match, so a link set
        // from code keeps its target and is not partly overwritten.
        bool linked = false;
        for (std::size_t i = found.range.location; i < found.range.end() && !linked; ++i)
            linked = _storage.attributes(i).link.has_value();
        if (linked)
            continue;
        TextAttributes attributes;
        attributes.link = found.url;
        _storage.addAttributes(attributes, found.range);
        changed = true;
    }
    // The layout is discarded once after the loop, and not at all when nothing new was linked.
    if (changed)
        textLayoutDidChange();
}

void TextView::setPlaceholderAttributedString(std::optional<AttributedString> placeholder)
{
    _placeholder = std::move(placeholder);
    // With text present the placeholder is not drawn, so changing it needs no redraw.
    if (_text.empty())
        setNeedsDisplay(true);
}

void TextView::typingAttributesFollowSelection()
{
    // With no character to copy from, the typing attributes stay as they were, so text typed after
    // deleting everything keeps its look.
    if (_text.empty())
        return;
    // Reads the character before the selection's start: {5, 3} takes character 4. At position 0
    // nothing precedes the caret, so the first character is used.
    std::size_t from = _selection.location > 0 ? _selection.location - 1 : 0;
    TextAttributes attributes = _storage.attributes(from);
    attributes.link.reset();
    // The attachment belongs to that one character; left in, it would be carried into whatever is
    // typed next.
    attributes.attachment = nullptr;
    _typingAttributes = attributes;
}

void TextView::selectionDidMove()
{
    typingAttributesFollowSelection();
    updateBlink();
}

// ---- Geometry ----

AttributedString TextView::displayText() const
{
    ParagraphStyle paragraph;
    paragraph.alignment = _fieldEditor ? TextAlignment::left : _alignment;
    TextAttributes defaults;
    defaults.font = _font;
    defaults.foregroundColor = _textColor;
    defaults.paragraphStyle = paragraph;
    // One bullet per UTF-16 unit, and the bullet is itself a single unit, so carets, hit tests and
    // selections computed on the bullets are valid indices into `_text`. The storage's own runs
    // are left out; only the defaults apply.
    if (_secure)
        return AttributedString(foundation::Text::fromUtf16(std::u16string(_text.size(), u'\u2022')),
                                defaults);
    MutableAttributedString text(_storage);
    std::vector<std::pair<foundation::TextRange, TextAttributes>> runs;
    text.enumerateAttributes({0, text.length()},
                             [&](const TextAttributes& given, foundation::TextRange range) {
                                 // Later merges win: the view's defaults, then what the run sets,
                                 // then the link attributes if the run is a link.
                                 TextAttributes attributes = defaults;
                                 attributes.merge(given);
                                 if (given.link)
                                     attributes.merge(_linkAttributes);
                                 runs.emplace_back(range, attributes);
                             });
    // Applied only after the enumeration has ended, because setting attributes changes the very
    // runs being enumerated.
    for (const auto& [range, attributes] : runs)
        text.setAttributes(attributes, range);
    return text;
}

void TextView::setFieldEditorWrapsLines(bool wraps)
{
    if (wraps == _fieldEditorWrapsLines)
        return;
    _fieldEditorWrapsLines = wraps;
    // A wrapping field editor does not scroll sideways, and `scrollCaretToVisible` returns early
    // for one, so an old offset would stay and shift the text.
    _scrollX = 0;
    textLayoutDidChange();
}

// The width lines wrap at before padding, where 0 means unlimited. The floor of 1 keeps the two
// apart: a view 10 wide with an inset of 5 would come to 0 and stop wrapping, so it gets 1. A
// field editor on one line reports 0 whatever the container settings say.
CGFloat TextView::containerWidth() const
{
    if (_fieldEditor && _fieldEditorWrapsLines)
        return std::max<CGFloat>(1, bounds().width() - 2 * _inset.width);
    if (_fieldEditor)
        return 0;
    if (_widthTracksTextView)
        return std::max<CGFloat>(1, bounds().width() - 2 * _inset.width);
    return _containerSize.width;
}

Size TextView::textContainerSize() const
{
    return {containerWidth(), _containerSize.height};
}

void TextView::setTextContainerSize(Size size)
{
    _containerSize = size;
    textLayoutDidChange();
}

void TextView::setWidthTracksTextView(bool tracks)
{
    if (tracks == _widthTracksTextView)
        return;
    // Has to run before the flag changes: afterwards `containerWidth` would just return the stored
    // width, which is the unset value being filled in here.
    if (!tracks && _containerSize.width <= 0)
        _containerSize.width = containerWidth(); // keeps the width it has now, as the platform does
    _widthTracksTextView = tracks;
    textLayoutDidChange();
}

void TextView::setVerticallyResizable(bool resizable)
{
    _verticallyResizable = resizable;
    fitHeightToText();
}

// Builds the layout on first use and keeps it until `textLayoutDidChange` drops it or the wrap
// width differs, so a resize needs no explicit reset. The returned reference is good only until
// then; do not hold it across an edit or a resize.
const TextLayout& TextView::textLayout() const
{
    const CGFloat container = containerWidth();
    // A zero width is no limit; otherwise the padding at both ends comes off it.
    const CGFloat width = container > 0 ? std::max<CGFloat>(1, container - 2 * _lineFragmentPadding) : 0;
    if (!_layout || width != _layoutWidth) {
        AttributedString text = displayText();
        if (_fieldEditor && !_fieldEditorWrapsLines)
            _layout = std::make_unique<TextLayout>(text, Size{0, 0}, TextLayout::Mode::singleLine);
        else
            _layout = std::make_unique<TextLayout>(text, Size{width, 0}, TextLayout::Mode::wrapping);
        _layoutWidth = width;
    }
    return *_layout;
}

void TextView::textLayoutDidChange()
{
    // Dropped before the height is fitted, since `fitHeightToText` measures through `textLayout`
    // and would otherwise size the view to the old text. Every change to text, attributes or
    // container has to come through here.
    _layout.reset();
    setNeedsDisplay(true);
    fitHeightToText();
    if (Window* window = this->window())
        window->invalidateCursorRectsForView(this);
}

Rect TextView::usedRect() const
{
    Rect used = textLayout().usedRect();
    if (_text.empty())
        return {0, 0, 0, _font.lineHeight()};
    return used;
}

void TextView::fitHeightToText()
{
    // Only a multi-line document view of a scroll view follows its text's height.
    auto* clip = dynamic_cast<ClipView*>(superview());
    // `setFrame` calls this method, so `_fittingHeight` stops the resize below from starting
    // another fit.
    if (_fieldEditor || !_verticallyResizable || _fittingHeight || !clip)
        return;
    _fittingHeight = true;
    // Rounded up so that the last line is not cut: text ending at 95.2 with an inset of 4 needs
    // 103.2 and gets 104. In a clip view 300 high the result is 300, so the view still fills it.
    const CGFloat needed = std::ceil(usedRect().maxY() + 2 * _inset.height);
    const CGFloat height = std::max(needed, clip->bounds().height());
    if (height != frame().height())
        setFrameSize({frame().width(), height});
    _fittingHeight = false;
}

void TextView::setFrame(const Rect& frame)
{
    const bool widthChanged = frame.width() != this->frame().width();
    View::setFrame(frame);
    // A document view keeps the height its text needs, whatever frame it is given.
    fitHeightToText();
    // A new width wraps the lines differently and moves the links, so their pointer rectangles
    // have to be made again.
    if (widthChanged && _widthTracksTextView && !_fieldEditor) {
        if (Window* window = this->window())
            window->invalidateCursorRectsForView(this);
    }
}

void TextView::scrollRangeToVisible(foundation::TextRange range)
{
    if (_fieldEditor || !dynamic_cast<ClipView*>(superview()))
        return;
    range = clamped(range, _text.size());
    Rect rect = range.length > 0 ? textLayout().boundingRect(range) : caretRect(range.location);
    // `boundingRect` answers in layout coordinates and needs the origin added; `caretRect` has
    // already added it.
    if (range.length > 0) {
        Point origin = layoutOrigin();
        rect = rect.offsetBy(origin.x, origin.y);
    }
    scrollToVisible(rect);
}

Point TextView::textContainerOrigin() const
{
    // `_scrollX` is taken off here, so drawing, hit tests and caret rectangles that start from
    // this origin all follow the sideways scroll.
    return {_inset.width - _scrollX, _inset.height};
}

Point TextView::layoutOrigin() const
{
    const Point origin = textContainerOrigin();
    return {origin.x + _lineFragmentPadding, origin.y};
}

void TextView::setLineFragmentPadding(CGFloat padding)
{
    if (padding == _lineFragmentPadding)
        return;
    _lineFragmentPadding = padding;
    textLayoutDidChange();
}

Rect TextView::insertionPointRect() const
{
    // The caret is the end that moves, opposite the anchor. For a selection {3, 4}, an anchor at 3
    // puts it at 7 and an anchor at 7 puts it at 3.
    return caretRect(_selection.location == _anchor ? _selection.end() : _selection.location);
}

Rect TextView::caretRect(std::size_t caret) const
{
    const TextLayout& layout = textLayout();
    Point origin = layoutOrigin();
    // The view's font gives the height when no character precedes the caret, or when that
    // character's rectangle has none.
    CGFloat height = _font.lineHeight();
    CGFloat x = 0;
    CGFloat y = 0;
    if (caret > 0) {
        // The right edge of the character before the caret, on its line.
        Rect before = layout.boundingRect({previousIndex(caret), caret - previousIndex(caret)});
        x = before.maxX();
        y = before.minY();
        height = before.height() > 0 ? before.height() : height;
        // After a newline the caret belongs to the next line, which may have no characters to
        // measure yet. In "ab\n" the caret at 3 goes to x 0, directly below the first line.
        if (caret <= _text.size() && _text[caret - 1] == u'\n') {
            x = 0;
            y = before.maxY();
        }
    }
    return {origin.x + x, origin.y + y, 1, height};
}

std::size_t TextView::characterIndexForPoint(Point point) const
{
    Point origin = layoutOrigin();
    return std::min(textLayout().nearestCharacterIndex({point.x - origin.x, point.y - origin.y}),
                    _text.size());
}

void TextView::scrollCaretToVisible()
{
    if (!_fieldEditor || _fieldEditorWrapsLines || bounds().width() <= 0)
        return;
    Rect caret = insertionPointRect();
    CGFloat visible = bounds().width() - 2 * _inset.width;
    // `insertionPointRect` already has the scroll taken off, so adding it back gives a position
    // that does not depend on the current offset.
    CGFloat x = caret.minX() + _scrollX - _inset.width; // the caret in text coordinates
    // With 100 visible and the caret at 150, the offset becomes 51, which puts the one-unit-wide
    // caret at 99, just inside the right edge.
    if (x - _scrollX > visible - 1)
        _scrollX = x - visible + 1;
    else if (x < _scrollX)
        _scrollX = x;
    CGFloat used = textLayout().usedRect().maxX();
    // After text is deleted the old offset may lie past the end; this pulls it back so that the
    // text fills the field again, with one unit spare for the caret at the end.
    _scrollX = std::clamp<CGFloat>(_scrollX, 0, std::max<CGFloat>(0, used + 1 - visible));
}

// ---- Links and the pointer ----

void TextView::mouseUp(const Event& event)
{
    // The press is forgotten before anything else happens, so every way out of this method, and
    // any call the delegate makes back into the view, finds none pending.
    auto pressed = std::exchange(_pressedLink, std::nullopt);
    if (!pressed) {
        View::mouseUp(event);
        return;
    }
    Point point = convertPointFrom(event.locationInWindow(), nullptr);
    Point origin = layoutOrigin();
    // Unlike `characterIndexForPoint`, this may give no index, so a release beside the text is not
    // taken for the nearest link.
    auto index = textLayout().characterIndex({point.x - origin.x, point.y - origin.y});
    if (!index || !pressed->contains(*index))
        return; // released off the link: no click
    // Looked up again at release, since the text may have changed since the press stored its
    // range.
    auto link = linkAt(*index);
    if (!link)
        return;
    // The delegate may drop the last other reference to this view while handling the click;
    // holding one keeps the members used below valid.
    auto keepAlive = weak_from_this().lock();
    if (_delegate && _delegate->textViewClickedOnLink(*this, *link, *index))
        return;
    // Unhandled: web and mail links open in the user's programs (the workspace refuses other schemes).
    if (auto url = foundation::URL::fromString(*link))
        foundation::Workspace::shared().open(*url);
    else
        LOG_WARNING("{}: a link that is not a URL was clicked", description());
}

void TextView::resetCursorRects()
{
    if (!_secure && !_fieldEditor && !_text.empty()) {
        // One pass over the runs; neighbouring runs of one link make one range.
        std::vector<foundation::TextRange> links;
        std::optional<std::string> previous;
        _storage.enumerateAttributes({0, _text.size()},
                                     [&](const TextAttributes& attributes, foundation::TextRange range) {
                                         // Runs {0, 4} and {4, 3} with the same link become {0,
                                         // 7}, so a link that is partly bold is still one range.
                                         if (attributes.link && attributes.link == previous &&
                                             !links.empty() && links.back().end() == range.location)
                                             links.back().length += range.length;
                                         else if (attributes.link)
                                             links.push_back(range);
                                         previous = attributes.link;
                                     });
        const Point origin = layoutOrigin();
        for (const auto& range : links)
            for (Rect rect : textLayout().rects(range))
                addCursorRect(rect.offsetBy(origin.x, origin.y), Cursor::pointingHand());
    }
    // Rectangles added first win where they overlap: the links keep their hand.
    if (isSelectable())
        addCursorRect(visibleRect(), Cursor::iBeam());
}

// ---- The caret's blink ----

bool TextView::caretShouldShow() const
{
    // Tests the conditions for a caret, not the phase of its blink; that is `_caretOn`.
    Window* window = this->window();
    return window && window->isKeyWindow() && window->firstResponder() == this && _editable &&
           _selection.length == 0 && !isHiddenOrHasHiddenAncestor();
}

void TextView::updateBlink()
{
    // Set even when the caret cannot show, so that it begins lit the next time it can.
    _caretOn = true;
    if (!caretShouldShow()) {
        if (_blinkTimer) {
            _blinkTimer->invalidate();
            _blinkTimer = nullptr;
            // The rectangle is redrawn because the timer may have stopped while the caret was
            // painted.
            setNeedsDisplay(insertionPointRect());
        }
        return;
    }
    // Every move restarts the period, so the caret shows at once where it went.
    if (_blinkTimer)
        _blinkTimer->invalidate();
    // The timer holds the view weakly: it does not keep it alive, and stops itself at the first
    // tick after the view is gone. This relies on the view being owned by a `shared_ptr`.
    std::weak_ptr<View> weak = weak_from_this();
    _blinkTimer = foundation::Timer::scheduledTimer(kBlinkHalfPeriod, true, [weak](foundation::Timer& timer) {
        auto self = std::static_pointer_cast<TextView>(weak.lock());
        if (!self) {
            timer.invalidate();
            return;
        }
        self->_caretOn = !self->_caretOn;
        self->setNeedsDisplay(self->insertionPointRect());
    });
    setNeedsDisplay(insertionPointRect());
}

void TextView::observeWindowKey()
{
    // Cleared first, so that calling this again holds one pair of observers for the current window
    // instead of adding to the old ones.
    _keyObservers.clear();
    Window* window = this->window();
    if (!window)
        return;
    std::weak_ptr<View> weak = weak_from_this();
    auto update = [weak](const foundation::Notification&) {
        if (auto self = std::static_pointer_cast<TextView>(weak.lock()))
            self->updateBlink();
    };
    auto& center = foundation::NotificationCenter::defaultCenter();
    auto object = window->weak_from_this().lock();
    _keyObservers.push_back(
        center.addObserver(std::string(Window::didBecomeKeyNotification), object, update));
    _keyObservers.push_back(
        center.addObserver(std::string(Window::didResignKeyNotification), object, update));
}

void TextView::viewDidMoveToWindow()
{
    View::viewDidMoveToWindow();
    if (!window())
        _keyObservers.clear();
    // Without a window the caret cannot show, so this also stops a running timer.
    updateBlink();
}

void TextView::viewDidMoveToSuperview()
{
    View::viewDidMoveToSuperview();
    // The height follows the text only inside a clip view, so the fit is due when the superview
    // changes.
    fitHeightToText();
}

// ---- Drawing ----

void TextView::draw(const Rect& /*dirtyRect*/)
{
    auto* context = GraphicsContext::current();
    if (!context)
        return;
    const TextLayout& layout = textLayout();
    Point origin = layoutOrigin();
    bool focused = window() && window()->firstResponder() == this;
    // Painted before the text, so the glyphs stay visible over the highlight; the marked-text
    // underline and the caret come after it.
    if (_selection.length > 0) {
        context->setFillColor(focused ? Color::selectedTextBackgroundColor() : Color::white(0.86));
        for (Rect rect : layout.rects(_selection))
            context->fillRect(rect.offsetBy(origin.x, origin.y));
    }
    if (_text.empty() && _placeholder && !_placeholder->empty()) {
        TextAttributes defaults;
        defaults.font = _font;
        defaults.foregroundColor = Color::placeholderTextColor();
        // The placeholder starts out with the view's font and the placeholder colour, and its own
        // attributes are then added over them, so only what it leaves unset falls back.
        MutableAttributedString placeholder(_placeholder->string(), defaults);
        _placeholder->enumerateAttributes({0, _placeholder->length()},
                                          [&](const TextAttributes& given, foundation::TextRange range) {
                                              placeholder.addAttributes(given, range);
                                          });
        TextLayout placeholderLayout(placeholder, layout.containerSize(), TextLayout::Mode::wrapping);
        placeholderLayout.draw(origin);
    }
    Size container = layout.containerSize();
    // An unlimited container reports a width of 0, which would leave no room to draw in, so the
    // width of the text plus one is used instead.
    layout.draw(Rect{origin.x, origin.y, container.width > 0 ? container.width : layout.usedRect().maxX() + 1,
                     std::max(bounds().height(), layout.usedRect().maxY())});
    if (_marked) {
        context->setFillColor(_textColor);
        for (Rect rect : layout.rects(*_marked))
            context->fillRect({rect.minX() + origin.x, rect.maxY() + origin.y - 1, rect.width(), 1});
    }
    if (focused && _selection.length == 0 && _editable && _caretOn) {
        context->setFillColor(_insertionPointColor);
        context->fillRect(insertionPointRect());
    }
}

std::string TextView::description() const
{
    // Never the text: descriptions end up in logs, and the text may be a password.
    return fmt::format("<{}: {}{}>", className(), fmt::ptr(this), _secure ? " secure" : "");
}

} // namespace kit
