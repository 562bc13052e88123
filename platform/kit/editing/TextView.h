#pragma once

#include "platform/foundation/TextRange.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/text/TextAttributes.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class Timer;
}

namespace kit {

class TextLayout;
class TextView;

// Names of the editing commands a text view performs, as the platform spells them. Keys map to them
// (`TextView::commandForKey`); the delegate may take any of them first.
namespace commands {
inline constexpr std::string_view moveLeft = "moveLeft:";
inline constexpr std::string_view moveRight = "moveRight:";
inline constexpr std::string_view moveUp = "moveUp:";
inline constexpr std::string_view moveDown = "moveDown:";
inline constexpr std::string_view moveWordLeft = "moveWordLeft:";
inline constexpr std::string_view moveWordRight = "moveWordRight:";
inline constexpr std::string_view moveToBeginningOfLine = "moveToBeginningOfLine:";
inline constexpr std::string_view moveToEndOfLine = "moveToEndOfLine:";
inline constexpr std::string_view moveUpAndModifySelection = "moveUpAndModifySelection:";
inline constexpr std::string_view moveDownAndModifySelection = "moveDownAndModifySelection:";
inline constexpr std::string_view moveLeftAndModifySelection = "moveLeftAndModifySelection:";
inline constexpr std::string_view moveRightAndModifySelection = "moveRightAndModifySelection:";
inline constexpr std::string_view moveWordLeftAndModifySelection = "moveWordLeftAndModifySelection:";
inline constexpr std::string_view moveWordRightAndModifySelection = "moveWordRightAndModifySelection:";
inline constexpr std::string_view moveToBeginningOfLineAndModifySelection =
    "moveToBeginningOfLineAndModifySelection:";
inline constexpr std::string_view moveToEndOfLineAndModifySelection = "moveToEndOfLineAndModifySelection:";
inline constexpr std::string_view deleteBackward = "deleteBackward:";
inline constexpr std::string_view deleteForward = "deleteForward:";
inline constexpr std::string_view deleteWordBackward = "deleteWordBackward:";
inline constexpr std::string_view deleteWordForward = "deleteWordForward:";
inline constexpr std::string_view selectAll = "selectAll:";
inline constexpr std::string_view cut = "cut:";
inline constexpr std::string_view copy = "copy:";
inline constexpr std::string_view paste = "paste:";
inline constexpr std::string_view undo = "undo:";
inline constexpr std::string_view redo = "redo:";
inline constexpr std::string_view insertNewline = "insertNewline:";
inline constexpr std::string_view insertLineBreak = "insertLineBreak:";
inline constexpr std::string_view insertNewlineIgnoringFieldEditor = "insertNewlineIgnoringFieldEditor:";
inline constexpr std::string_view insertTab = "insertTab:";
inline constexpr std::string_view insertBacktab = "insertBacktab:";
inline constexpr std::string_view cancelOperation = "cancelOperation:";
} // namespace commands

// How editing ended, for the field editor's client.
enum class TextMovement { other = 0, returnKey = 0x10, tab = 0x11, backtab = 0x12, cancel = 0x17 };

// What a text view tells the object it edits for (a text field, when it is the field editor).
class TextViewDelegate {
public:
    virtual ~TextViewDelegate() = default;
    // Asked before an edit replaces `range` with `replacement` (UTF-8); false vetoes it.
    virtual bool textViewShouldChangeText(TextView& /*textView*/, foundation::TextRange /*range*/,
                                          const std::string& /*replacement*/)
    {
        return true;
    }
    virtual void textDidBeginEditing(TextView& /*textView*/) {}
    virtual void textDidChange(TextView& /*textView*/) {}
    virtual bool textShouldEndEditing(TextView& /*textView*/) { return true; }
    virtual void textDidEndEditing(TextView& /*textView*/, TextMovement /*movement*/) {}
    // Offered every command first; true means the delegate handled it and the view does nothing.
    virtual bool textViewDoCommand(TextView& /*textView*/, std::string_view /*command*/) { return false; }
    // A click on a link (the text's link attribute) at character `index`; true when the delegate handled
    // it. Otherwise the view opens web and mail links in the user's browser or mail program.
    virtual bool textViewClickedOnLink(TextView& /*textView*/, const std::string& /*link*/,
                                       std::size_t /*index*/)
    {
        return false;
    }
};

// Editable, selectable text: the window's field editor (editing a text field's string on its behalf)
// and multi-line text.
//
// The text is attributed: each run keeps its own font, colour and link. Attributes a run does not set
// come from the view's font and text colour. Typed text takes the typing attributes, which follow the
// character before the caret whenever the selection moves (links excepted: typing after a link does
// not extend it). `setFont` and `setTextColor` apply to the whole text and the typing attributes.
//
// Links (the link attribute) are drawn with `linkTextAttributes` over their own, show the pointing
// hand, and a click on one (press and release on the same link) goes to the delegate's
// `textViewClickedOnLink`. `checkTextInDocument` marks web addresses and mail addresses as links when
// automatic link detection is on and the view is editable, as the platform's text checking does.
//
// Geometry: the text container sits at `textContainerOrigin` (the inset, overridable) and, while it
// tracks the view's width, wraps at the bounds' width less twice the inset. A multi-line view that is
// vertically resizable grows and shrinks its frame to the text (never below the height of the clip
// view it is the document of), and keeps the caret visible in its scroll view. `usedRect` is the
// rectangle the laid-out text takes (one line high when empty), the measure that drawing uses.
//
// The caret blinks (on for 0.5 s, off for 0.5 s on the main run loop's clock) while the view is first
// responder of the key window, editable and without a selection; any edit or move shows it again at
// once. Otherwise no timer runs.
//
// Positions and ranges count UTF-16 code units, as the text layout's do, so carets, hit tests and
// selection rectangles come from the same Pango layout that draws the text. Moves step over surrogate
// pairs whole. Words are runs of letters, digits and other non-space, non-punctuation characters.
//
// Edits go through `replaceCharacters`: the delegate may veto them; each one is undoable (consecutive
// typing is one undo step), and the delegate hears `textDidBeginEditing` before the first and
// `textDidChange` after every one. Setting the string from code is not an edit: it clears the undo
// history and tells nobody.
//
// Marked text (input-method composition) is a range of provisional text: `setMarkedText` replaces it
// (or the selection), `insertText` commits text in its place, `unmarkText` keeps it as typed.
//
// A secure view draws one bullet per character, refuses to copy or cut, and keeps its text out of
// its description.
//
// Main thread only.
class TextView : public View {
public:
    // A multi-line text field with its text; editable as the view is. Its own parts are not elements.
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::textField; }
    std::optional<std::string> accessibilityText() const override { return string(); }
    std::optional<std::pair<std::size_t, std::size_t>> accessibilitySelection() const override;
    std::optional<Rect> accessibilityCharacterFrame(std::size_t character) const override;
    unsigned accessibilityStates() const override;
    bool accessibilityExposesSubviews() const override { return false; }
    explicit TextView(const Rect& frame = Rect::zero());
    ~TextView() override;

    // A text view set up as a field editor (one line, Return and Tab are commands for the delegate).
    static std::shared_ptr<TextView> makeFieldEditor();
    // Makes windows create their field editor with `makeFieldEditor`, unless another factory is set.
    static void installFieldEditorFactory();

    std::string string() const;
    // Replaces the text (with the typing attributes); not an edit.
    void setString(std::string_view string);
    std::size_t length() const { return _text.size(); }

    // ---- Attributed text ----
    const AttributedString& attributedString() const { return _storage; }
    // Replaces the text with its attributes; not an edit: undo is cleared and nobody is told.
    void setAttributedString(const AttributedString& string);
    // Appends text with its attributes (also to a read-only view); the selection stays.
    void appendAttributedString(const AttributedString& string);
    // Changes attributes of a range of the text (clamped); not an edit.
    void addAttributes(const TextAttributes& attributes, foundation::TextRange range);
    void removeAttribute(TextAttributeKey key, foundation::TextRange range);
    // What typed text takes; the view's font and colour fill what it leaves unset.
    const TextAttributes& typingAttributes() const { return _typingAttributes; }
    void setTypingAttributes(const TextAttributes& attributes) { _typingAttributes = attributes; }
    // Drawn over link runs; a blue single underline by default.
    const TextAttributes& linkTextAttributes() const { return _linkAttributes; }
    void setLinkTextAttributes(const TextAttributes& attributes);
    // The link at a character, and the whole run of it.
    std::optional<std::string> linkAt(std::size_t index, foundation::TextRange* range = nullptr) const;

    bool isAutomaticLinkDetectionEnabled() const { return _detectsLinks; }
    void setAutomaticLinkDetectionEnabled(bool enabled) { _detectsLinks = enabled; }
    // Runs text checking over the whole text: with link detection on and the view editable, web
    // addresses ("https://…", "www.…") and mail addresses become links. Not an edit.
    void checkTextInDocument();

    // Drawn in the text's place while the text is empty.
    const std::optional<AttributedString>& placeholderAttributedString() const { return _placeholder; }
    void setPlaceholderAttributedString(std::optional<AttributedString> placeholder);

    // Clamped to the text: an out-of-range selection becomes the nearest one inside it.
    foundation::TextRange selectedRange() const { return _selection; }
    void setSelectedRange(foundation::TextRange range);
    std::string selectedText() const;

    bool isEditable() const { return _editable; }
    void setEditable(bool editable) { _editable = editable; }
    bool isSelectable() const { return _selectable || _editable; }
    void setSelectable(bool selectable) { _selectable = selectable; }
    bool isFieldEditor() const { return _fieldEditor; }
    void setFieldEditor(bool fieldEditor) { _fieldEditor = fieldEditor; }
    // A field editor for a wrapping field wraps its lines at its width instead of scrolling sideways.
    bool fieldEditorWrapsLines() const { return _fieldEditorWrapsLines; }
    void setFieldEditorWrapsLines(bool wraps);
    bool isSecure() const { return _secure; }
    void setSecure(bool secure);

    Font font() const { return _font; }
    void setFont(const Font& font);
    Color textColor() const { return _textColor; }
    void setTextColor(Color color);
    Color insertionPointColor() const { return _insertionPointColor; }
    void setInsertionPointColor(Color color) { _insertionPointColor = color; }
    TextAlignment alignment() const { return _alignment; }
    void setAlignment(TextAlignment alignment);

    TextViewDelegate* delegate() const { return _delegate; }
    // Not owned; the delegate clears it before it goes away.
    void setDelegate(TextViewDelegate* delegate) { _delegate = delegate; }

    // ---- Editing ----
    // Replaces `range` (clamped) with `text`, as the user's edit: asks the delegate, records undo,
    // notifies. The caret lands after the new text. False when vetoed or not editable.
    bool replaceCharacters(foundation::TextRange range, std::string_view text);
    // Types `text` in place of the marked text, or else the selection.
    void insertText(std::string_view text);
    void setMarkedText(std::string_view text, foundation::TextRange selectedRangeInMarked);
    void unmarkText();
    bool hasMarkedText() const { return _marked.has_value(); }
    foundation::TextRange markedRange() const
    {
        return _marked.value_or(foundation::TextRange{_selection.location, 0});
    }

    // Performs an editing command (see `commands`); the delegate is offered it first. False when
    // nobody performed it.
    bool doCommand(std::string_view command);
    // The command a key stands for, or empty when the key types its characters.
    static std::string_view commandForKey(const Event& event);

    bool canUndo() const { return !_undo.empty(); }
    bool canRedo() const { return !_redo.empty(); }

    // ---- Geometry ----
    // Where the text container starts inside the bounds: the inset (less the field editor's sideways
    // scroll, which keeps the caret in view). Subclasses may place the text elsewhere.
    virtual Point textContainerOrigin() const;
    Size textContainerInset() const { return _inset; }
    void setTextContainerInset(Size inset);
    // The space each line leaves at its start and end inside the container, as the platform's text
    // container's line fragment padding: the text starts that far right of `textContainerOrigin` and
    // wraps that much sooner. None unless set.
    CGFloat lineFragmentPadding() const { return _lineFragmentPadding; }
    void setLineFragmentPadding(CGFloat padding);
    // While true (the default) the container is as wide as the bounds less twice the inset; otherwise
    // it keeps `textContainerSize` (a zero width: unlimited).
    bool widthTracksTextView() const { return _widthTracksTextView; }
    void setWidthTracksTextView(bool tracks);
    Size textContainerSize() const;
    void setTextContainerSize(Size size);
    // A multi-line view grows and shrinks its height to the text (true by default).
    bool isVerticallyResizable() const { return _verticallyResizable; }
    void setVerticallyResizable(bool resizable);
    // The rectangle the text takes in the container (one empty line for an empty text).
    Rect usedRect() const;
    // Scrolls the enclosing scroll view to show the characters of `range`.
    void scrollRangeToVisible(foundation::TextRange range);
    // Whether the blinking caret shows at this moment.
    bool isInsertionPointVisible() const { return _caretOn && caretShouldShow(); }
    CGFloat horizontalScrollOffset() const { return _scrollX; }
    // The caret's rectangle in the view's coordinates.
    Rect insertionPointRect() const;
    // The character position nearest to a point in the view's coordinates.
    std::size_t characterIndexForPoint(Point point) const;
    const TextLayout& textLayout() const;

    // ---- Responder ----
    bool acceptsFirstResponder() const override { return isSelectable(); }
    // A field editor is never a stop of the key-view loop: the field it edits is.
    bool canBecomeKeyView() const override { return !_fieldEditor && View::canBecomeKeyView(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void keyDown(const Event& event) override;
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    void resetCursorRects() override;
    void setFrame(const Rect& frame) override;
    void viewDidMoveToWindow() override;
    void viewDidMoveToSuperview() override;
    void insertNewline(const std::any& sender) override;
    void insertTab(const std::any& sender) override;
    void insertBacktab(const std::any& sender) override;
    void cancelOperation(const std::any& sender) override;

    bool isFlipped() const override { return true; }
    void draw(const Rect& dirtyRect) override;
    std::string description() const override;

    // Ends editing for the delegate: asks it, tells it how editing ended. False when it refused.
    bool endEditing(TextMovement movement, bool force);

private:
    struct Snapshot {
        std::u16string text;
        AttributedString storage;
        foundation::TextRange selection;
    };
    enum class EditKind { typing, other };

    bool applyEdit(foundation::TextRange range, std::u16string replacement, EditKind kind);
    void beginEditingIfNeeded();
    void moveTo(std::size_t index, bool extend);
    std::size_t previousIndex(std::size_t index) const;
    std::size_t nextIndex(std::size_t index) const;
    std::size_t wordStartBefore(std::size_t index) const;
    std::size_t wordEndAfter(std::size_t index) const;
    foundation::TextRange wordRange(std::size_t index) const;
    void deleteTo(std::size_t index);
    std::size_t verticalNeighbour(std::size_t index, bool down) const;
    Rect caretRect(std::size_t index) const;
    bool copySelection();
    void paste();
    void restore(const Snapshot& snapshot);
    void textLayoutDidChange();
    void scrollCaretToVisible();
    // The storage with the view's defaults and the link attributes filled in, as drawn (bullets for a
    // secure view).
    AttributedString displayText() const;
    // Replaces the storage wholesale and keeps `_text` in step.
    void storageDidChange();
    void typingAttributesFollowSelection();
    CGFloat containerWidth() const;
    // Where the laid-out text starts: the container's origin moved right by the line fragment padding.
    Point layoutOrigin() const;
    void fitHeightToText();
    void selectionDidMove();
    // The caret blink: restarted on every move, stopped when the caret cannot show.
    bool caretShouldShow() const;
    void updateBlink();
    void observeWindowKey();

    std::u16string _text;
    MutableAttributedString _storage;
    TextAttributes _typingAttributes;
    TextAttributes _linkAttributes;
    std::optional<AttributedString> _placeholder;
    foundation::TextRange _selection;
    // The end of the selection that stays put while a shifted move or a drag extends it.
    std::size_t _anchor = 0;
    std::optional<foundation::TextRange> _marked;
    std::vector<Snapshot> _undo;
    std::vector<Snapshot> _redo;
    bool _coalescing = false;
    bool _editing = false;
    // How editing ends if first responder moves now (Tab and Shift-Tab set it while they move it).
    TextMovement _pendingMovement = TextMovement::other;
    Font _font;
    Color _textColor = Color::textColor();
    Color _insertionPointColor = Color::black();
    TextAlignment _alignment = TextAlignment::natural;
    Size _inset{0, 0};
    CGFloat _lineFragmentPadding = 0;
    CGFloat _scrollX = 0;
    TextViewDelegate* _delegate = nullptr;
    bool _editable = true;
    bool _selectable = true;
    bool _fieldEditor = false;
    bool _fieldEditorWrapsLines = false;
    bool _secure = false;
    bool _detectsLinks = false;
    bool _widthTracksTextView = true;
    bool _verticallyResizable = true;
    bool _fittingHeight = false;
    Size _containerSize{0, 0};
    // The granularity of the current mouse selection: 1 characters, 2 words, 3 everything.
    int _clickCount = 1;
    // The link under the press that may become a click on it.
    std::optional<foundation::TextRange> _pressedLink;
    bool _caretOn = true;
    std::shared_ptr<foundation::Timer> _blinkTimer;
    std::vector<std::shared_ptr<void>> _keyObservers;
    mutable std::unique_ptr<TextLayout> _layout;
    mutable CGFloat _layoutWidth = -1;
};

} // namespace kit
