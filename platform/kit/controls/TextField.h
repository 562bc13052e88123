#pragma once

#include "platform/kit/controls/Control.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

class TextLayout;
class Formatter;
class TextFieldCell;
class TextFieldDelegate;

// A text field in its label form: a string (or an attributed string) drawn in the field's font,
// colour, alignment and line-break mode, with an intrinsic size from the same text layout that draws
// it, so that layout and drawing agree to the pixel. Editing (the field editor) builds on it.
//
// The text sits inside a padding of 2 points left and right, as the platform's label cell sets it.
// A label wraps when it allows more than one line (`maximumNumberOfLines` 0 or above 1) and its
// line-break mode wraps. Its intrinsic size is then that of the text wrapped at
// `preferredMaxLayoutWidth` when one is set (as wide as its widest line, never wider than the preferred
// width); without one, as wide as the text on its own lines and as high as the text wraps in the
// label's current width, which the label asks Auto Layout to measure again whenever that width
// changes, so the frame a layout pass settles on always holds the wrapped text. A truncating mode keeps
// it to one line unless more lines are allowed, when the last line is cut.
//
// Alignment places the lines inside the text's rectangle (the bounds less the padding), so a
// centred label's text is centred in its frame whether it wraps or not.
//
// Setters that change nothing return at once; the others invalidate the intrinsic size and the
// display. Flipped, like every control. Main thread only.
//
// An editable (or selectable) field edits through the window's field editor: when the field becomes
// first responder it places the editor over its text and hands first responder to it; the editor's
// edits reach the field's string and its delegate (see TextFieldDelegate.h) as they happen. Return
// ends the editing, sends the field's action and leaves the text selected for more; a formatter
// vetoes edits it finds invalid.
class TextField : public Control, private TextViewDelegate {
public:
    explicit TextField(const Rect& frame = Rect::zero());
    ~TextField() override;

    // A one-line label that neither wraps nor truncates.
    static std::shared_ptr<TextField> labelWithString(std::string string);
    static std::shared_ptr<TextField> labelWithAttributedString(const AttributedString& string);
    // A label that wraps by words.
    static std::shared_ptr<TextField> wrappingLabelWithString(std::string string);

    const std::string& stringValue() const { return _string; }
    void setStringValue(std::string string);
    // The string in the field's font, colour and paragraph style, or the attributed string it was given
    // with those filled in wherever a run sets none.
    AttributedString attributedStringValue() const;
    // The given attributes win; characters without a font, colour or paragraph style take the field's.
    void setAttributedStringValue(const AttributedString& string);
    // Shown in a placeholder colour while the string is empty (also while editing). The field has one
    // placeholder: setting the plain string replaces an attributed placeholder (even with the same text).
    virtual const std::string& placeholderString() const { return _placeholder; }
    void setPlaceholderString(std::string placeholder);
    // A placeholder with its own attributes (colour, font); it wins over the plain placeholder string.
    // Characters without a font or paragraph style take the field's, those without a colour the
    // placeholder colour.
    virtual const std::optional<AttributedString>& placeholderAttributedString() const
    {
        return _placeholderAttributed;
    }
    void setPlaceholderAttributedString(std::optional<AttributedString> placeholder);
    // What shows while the field is empty: the attributed placeholder, else the placeholder string in
    // the placeholder colour; empty when there is none.
    AttributedString effectivePlaceholder() const;

    Font font() const { return _font; }
    void setFont(const Font& font);
    Color textColor() const { return _textColor; }
    void setTextColor(Color color);

    // `field->animator().setTextColor(color)`: blends the text colour to `color` over the current
    // animation context's duration (at once when it is 0); a later animated change takes over from the
    // colour then shown. Holds the field weakly.
    class Animator : public View::Animator {
    public:
        explicit Animator(const std::shared_ptr<TextField>& field)
            : View::Animator(field)
            , _field(field)
        {
        }
        void setTextColor(Color color);

    private:
        std::weak_ptr<TextField> _field;
    };
    Animator animator();
    TextAlignment alignment() const { return _alignment; }
    void setAlignment(TextAlignment alignment);
    LineBreakMode lineBreakMode() const { return _lineBreakMode; }
    void setLineBreakMode(LineBreakMode mode);
    // 0: no limit.
    int maximumNumberOfLines() const { return _maximumLines; }
    void setMaximumNumberOfLines(int lines);
    CGFloat preferredMaxLayoutWidth() const { return _preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(CGFloat width);
    bool usesSingleLineMode() const { return _singleLine; }
    void setUsesSingleLineMode(bool singleLine);
    // Draws the text in the middle of the bounds' height rather than from the top.
    bool isVerticallyCentered() const { return _verticallyCentered; }
    void setVerticallyCentered(bool centered);

    // ---- Editing ----
    TextFieldDelegate* delegate() const { return _delegate; }
    // Not owned; clear it before the delegate goes away.
    void setDelegate(TextFieldDelegate* delegate) { _delegate = delegate; }
    const std::shared_ptr<Formatter>& formatter() const { return _formatter; }
    void setFormatter(std::shared_ptr<Formatter> formatter) { _formatter = std::move(formatter); }
    // The field editor while this field is being edited, else null.
    TextView* currentEditor() const { return _editor.get(); }
    // Begins editing and selects all of the text (makes the field first responder).
    void selectText();
    bool isSecure() const { return _secure; }

    bool acceptsFirstResponder() const override { return _editable || _selectable; }
    bool becomeFirstResponder() override;
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    View* hitTest(Point point) override { return View::hitTest(point); }
    // Keeps the field editor over the text as the field is laid out.
    void layout() override;

    bool isEditable() const { return _editable; }
    void setEditable(bool editable) { _editable = editable; }
    bool isSelectable() const { return _selectable; }
    void setSelectable(bool selectable) { _selectable = selectable; }
    bool isBordered() const { return _bordered; }
    void setBordered(bool bordered);
    bool isBezeled() const { return _bezeled; }
    void setBezeled(bool bezeled);
    bool drawsBackground() const { return _drawsBackground; }
    void setDrawsBackground(bool draws);
    Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(Color color);

    // Resizes the frame to the intrinsic size (for a wrapping label without a preferred width that has
    // a width: that width and the height its text wraps to in it).
    void sizeToFit();

    // ---- The cell ----
    TextFieldCell& cell() const { return *_cell; }
    // Replaces the cell (null: a standard one).
    void setCell(std::unique_ptr<TextFieldCell> cell);
    // Where the text is drawn inside `bounds`: the cell's answer unless a subclass overrides it.
    virtual Rect titleRect(const Rect& bounds) const;
    // The size the text needs in `bounds` (its width limits wrapping), padding included: the cell's.
    Size cellSize(const Rect& bounds) const;
    // Empty when the whole text fits in `frame`; otherwise the frame the whole text would need.
    Rect expansionFrame(const Rect& frame) const;
    // The layout the field draws with in its current bounds (rebuilt when anything changes).
    const TextLayout& textLayout() const;
    // The character (UTF-16 index) under `point` in bounds coordinates, for labels that hit-test
    // their links; absent off the text.
    std::optional<std::size_t> characterIndex(Point point) const;
    // Where the characters of `range` are drawn, in bounds coordinates, one rectangle per line.
    std::vector<Rect> rects(foundation::TextRange range) const;

    bool isFlipped() const override { return true; }
    Size intrinsicContentSize() const override;
    CGFloat firstBaselineOffsetFromTop() const override;
    CGFloat lastBaselineOffsetFromBottom() const override;
    void draw(const Rect& dirtyRect) override;

    static constexpr CGFloat kHorizontalPadding = 2;

    // A label names itself by its text; an editable field by its placeholder, its text being its
    // value (a secure field is a password field, its text bullets). A press on a field that can be
    // edited or selected begins its editing, as a click does; a label has no default action.
    AccessibilityRole defaultAccessibilityRole() const override;
    std::string accessibilityTitle() const override;
    std::optional<std::string> accessibilityText() const override;
    // While the field is being edited, its editor's selection and characters.
    std::optional<std::pair<std::size_t, std::size_t>> accessibilitySelection() const override;
    std::optional<Rect> accessibilityCharacterFrame(std::size_t character) const override;
    unsigned accessibilityStates() const override;
    bool hasAccessibilityPress() const override { return acceptsFirstResponder(); }
    bool accessibilityPerformPress() override;

    // Writes the edited string to the value binding after every change, not only when editing ends.
    bool continuouslyUpdatesValue() const { return _continuouslyUpdatesValue; }
    void setContinuouslyUpdatesValue(bool continuously) { _continuouslyUpdatesValue = continuously; }

protected:
    std::any bindingValue() const override { return std::any(_string); }
    // Draws the text (not the background or border) in `rect`; secure fields draw bullets.
    virtual void drawText(const Rect& rect);
    void setSecure(bool secure) { _secure = secure; }

    // The field editor's delegate. Subclasses that override one of these call the field's version
    // first: it keeps the string in step with the editor and tells the field's delegate.
    bool textViewShouldChangeText(TextView& textView, foundation::TextRange range,
                                  const std::string& replacement) override;
    void textDidBeginEditing(TextView& textView) override;
    void textDidChange(TextView& textView) override;
    bool textShouldEndEditing(TextView& textView) override;
    void textDidEndEditing(TextView& textView, TextMovement movement) override;
    bool textViewDoCommand(TextView& textView, std::string_view command) override;

private:
    friend class TextFieldCell;
    // The standard cell's geometry.
    Rect standardTitleRect(const Rect& bounds) const;
    Size standardCellSize(const Rect& bounds) const;

    void postEditingNotification(const char* name, std::optional<TextMovement> movement);
    void detachEditor();

    bool wraps() const;
    // The text laid out in a box of `width` (0: unlimited).
    std::unique_ptr<TextLayout> makeLayout(CGFloat width) const;
    void textDidChange();

    std::unique_ptr<TextFieldCell> _cell;
    std::string _string;
    std::optional<AttributedString> _attributed;
    std::string _placeholder;
    std::optional<AttributedString> _placeholderAttributed;
    Font _font;
    Color _textColor = Color::labelColor();
    Color _backgroundColor = Color::controlBackgroundColor();
    TextAlignment _alignment = TextAlignment::natural;
    LineBreakMode _lineBreakMode = LineBreakMode::byClipping;
    int _maximumLines = 1;
    CGFloat _preferredMaxLayoutWidth = 0;
    bool _singleLine = false;
    bool _verticallyCentered = false;
    bool _editable = false;
    bool _selectable = false;
    bool _bordered = false;
    bool _bezeled = false;
    bool _drawsBackground = false;
    TextFieldDelegate* _delegate = nullptr;
    std::shared_ptr<Formatter> _formatter;
    std::shared_ptr<TextView> _editor;
    bool _secure = false;
    bool _continuouslyUpdatesValue = false;
    // The field's string is being updated from the editor's (not a change from code).
    bool _takingEditorText = false;
    // The editor reported a change since this field took focus (or since the last Return).
    bool _editingBegan = false;
    mutable std::unique_ptr<TextLayout> _layout;
    mutable CGFloat _layoutWidth = -1;
    // The width a wrapping label without a preferred width last measured its height in.
    mutable CGFloat _measuredWidth = -1;
    // What the text needs, by the width it was set in, until the text or how it is set changes: the
    // layout engine asks for the intrinsic size on each pass, and a label that wraps asks at two widths.
    mutable std::vector<std::pair<CGFloat, Size>> _cellSizes;
    // The running colour animation's step; replacing it ends that animation.
    std::shared_ptr<std::function<void(double)>> _textColorStep;
};

} // namespace kit
