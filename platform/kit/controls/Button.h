#pragma once

#include "platform/kit/controls/Control.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/menus/MenuItem.h" // ControlStateValue, shared with menu items
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h" // ImageScaling, shared with image views

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kit {

class Button;
class Image;

// Raw values are the platform's.
enum class ButtonType {
    momentaryLight = 0,
    pushOnPushOff = 1,
    toggle = 2,
    switchButton = 3,
    radio = 4,
    momentaryChange = 5,
    onOff = 6,
    momentaryPushIn = 7,
};

enum class BezelStyle {
    rounded = 1,
    regularSquare = 2,
    disclosure = 5,
    shadowlessSquare = 6,
    circular = 7,
    texturedSquare = 8,
    helpButton = 9,
    smallSquare = 10,
    texturedRounded = 11,
    roundRect = 12,
    recessed = 13,
    roundedDisclosure = 14,
    inlineStyle = 15,
};

enum class ImagePosition {
    noImage = 0,
    imageOnly = 1,
    imageLeft = 2,
    imageRight = 3,
    imageBelow = 4,
    imageAbove = 5,
    imageOverlaps = 6,
};

// What a highlighted button changes (`ButtonCell::highlightsBy`), as bits.
enum CellStyleMask : unsigned {
    noCellMask = 0,
    pushInCellMask = 1,
    contentsCellMask = 2,
    changeGrayCellMask = 4,
    changeBackgroundCellMask = 8,
};

// The part of a button that measures and draws it. A button always has one; replace it with
// `Button::setCell` to draw differently (override the draw methods) while the button keeps its
// behaviour. The cell reads the button's properties; it keeps only its drawing options.
//
// The content (image and title) sits inside the bezel's insets, placed by the image position: the
// image beside, above, below or under the title, with `kImageTitleSpacing` between them.
class ButtonCell {
public:
    virtual ~ButtonCell() = default;

    unsigned highlightsBy() const { return _highlightsBy; }
    void setHighlightsBy(unsigned mask) { _highlightsBy = mask; }
    bool imageDimsWhenDisabled() const { return _imageDimsWhenDisabled; }
    void setImageDimsWhenDisabled(bool dims) { _imageDimsWhenDisabled = dims; }

    // Geometry, in the button's bounds.
    virtual Rect drawingRect(const Rect& bounds, const Button& button) const;
    virtual Rect titleRect(const Rect& bounds, const Button& button) const;
    virtual Rect imageRect(const Rect& bounds, const Button& button) const;
    // The size that shows the bezel, image and title whole.
    virtual Size cellSize(const Button& button) const;

    // Drawing into the current graphics context.
    virtual void draw(const Rect& frame, Button& button);
    virtual void drawBezel(const Rect& frame, Button& button);
    virtual void drawInterior(const Rect& frame, Button& button);
    // Returns the rectangle the title took.
    virtual Rect drawTitle(const AttributedString& title, const Rect& frame, Button& button);
    virtual void drawImage(const Image& image, const Rect& frame, Button& button);
    // Runs on every change of the button's highlight (a press, `performClick`, a key equivalent), after
    // the button took it; the base redraws the button with its pressed look shown or cleared. Cells
    // override it to animate their own pressed look.
    virtual void highlight(bool flag, const Rect& frame, Button& button);

    static constexpr CGFloat kImageTitleSpacing = 4;

private:
    unsigned _highlightsBy = pushInCellMask | changeGrayCellMask;
    bool _imageDimsWhenDisabled = true;
    // The last title measured and the size it needs: the layout engine asks for the button's size on
    // each pass, and the title rarely changes between them.
    mutable std::optional<std::pair<AttributedString, Size>> _measuredTitle;
};

// A push button, check box, radio button or image button.
//
// A click (release inside after a press, `performClick`, or the key equivalent) moves the state as the
// type says and sends the action: toggling types go off → on → off (through mixed when it is allowed:
// on → mixed → off), mixed always goes to on; a radio button turns on and the radio buttons of its
// group turn off. A group is the radio buttons with the same superview and the same action identity
// (the action name, the target and method, or the identity given with a closure). Setting `state`
// from code updates the group the same way and sends nothing.
//
// Titles: `title` with the button's font and alignment, or an attributed title that keeps its own
// attributes. Momentary-change buttons show the alternate title and image while pressed; toggling
// types while on.
class Button : public Control {
public:
    explicit Button(const Rect& frame = Rect::zero());
    ~Button() override;

    // A push button with a title and an action.
    static std::shared_ptr<Button> withTitle(std::string title, Action action = {});
    static std::shared_ptr<Button> checkbox(std::string title, Action action = {});
    static std::shared_ptr<Button> radioButton(std::string title, Action action = {});
    static std::shared_ptr<Button> withImage(std::shared_ptr<Image> image, Action action = {});

    ButtonType buttonType() const { return _type; }
    void setButtonType(ButtonType type);
    BezelStyle bezelStyle() const { return _bezelStyle; }
    void setBezelStyle(BezelStyle style);
    bool isBordered() const { return _bordered; }
    void setBordered(bool bordered);

    const std::string& title() const;
    void setTitle(std::string title);
    AttributedString attributedTitle() const;
    void setAttributedTitle(const AttributedString& title);
    const std::string& alternateTitle() const { return _alternateTitle; }
    void setAlternateTitle(std::string title);
    // The title shown now (alternate when pressed or on, as the type says), with attributes.
    AttributedString displayedTitle() const;

    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& alternateImage() const { return _alternateImage; }
    void setAlternateImage(std::shared_ptr<Image> image);
    const std::shared_ptr<Image>& displayedImage() const;
    ImagePosition imagePosition() const { return _imagePosition; }
    void setImagePosition(ImagePosition position);
    ImageScaling imageScaling() const { return _imageScaling; }
    void setImageScaling(ImageScaling scaling);

    ControlStateValue state() const { return _state; }
    void setState(ControlStateValue state);
    bool allowsMixedState() const { return _allowsMixedState; }
    void setAllowsMixedState(bool allows) { _allowsMixedState = allows; }
    // The state a click moves to.
    ControlStateValue nextState() const;

    // The key that clicks the button: a character ("\r" Return, "\x1b" Esc, "s"), with the modifier
    // keys that must be down (an upper-case letter implies Shift).
    const std::string& keyEquivalent() const { return _keyEquivalent; }
    void setKeyEquivalent(std::string key) { _keyEquivalent = std::move(key); }
    std::uint64_t keyEquivalentModifierMask() const { return _keyModifiers; }
    void setKeyEquivalentModifierMask(std::uint64_t mask) { _keyModifiers = mask; }

    Font font() const { return _font; }
    void setFont(const Font& font);
    TextAlignment alignment() const { return _alignment; }
    void setAlignment(TextAlignment alignment);
    std::optional<Color> contentTintColor() const { return _tint; }
    void setContentTintColor(std::optional<Color> color);
    // The bezel's fill in place of the control colour (a Touch Bar button's colour); none: the usual.
    const std::optional<Color>& bezelColor() const { return _bezelColor; }
    void setBezelColor(std::optional<Color> color)
    {
        _bezelColor = std::move(color);
        setNeedsDisplay(true);
    }

    ButtonCell& cell() const { return *_cell; }
    void setCell(std::unique_ptr<ButtonCell> cell);

    void setHighlighted(bool highlighted) override;
    bool performKeyEquivalent(const Event& event) override;
    Size intrinsicContentSize() const override;
    bool isFlipped() const override { return true; }
    void draw(const Rect& dirtyRect) override;
    void sizeToFit();

    // A push, toggle, check box or radio button as the type says; named by its title; checked while on.
    AccessibilityRole defaultAccessibilityRole() const override;
    std::string accessibilityTitle() const override { return title(); }
    unsigned accessibilityStates() const override;

protected:
    void didClick() override;
    std::any bindingValue() const override;

private:
    bool showsAlternate() const;
    void contentDidChange();
    // Turns off the other radio buttons of this one's group.
    void turnOffRadioSiblings();

    std::unique_ptr<ButtonCell> _cell;
    std::string _title;
    std::optional<AttributedString> _attributedTitle;
    std::string _alternateTitle;
    std::shared_ptr<Image> _image;
    std::shared_ptr<Image> _alternateImage;
    std::string _keyEquivalent;
    std::uint64_t _keyModifiers = 0;
    Font _font;
    std::optional<Color> _tint;
    std::optional<Color> _bezelColor;
    ButtonType _type = ButtonType::momentaryPushIn;
    BezelStyle _bezelStyle = BezelStyle::rounded;
    ImagePosition _imagePosition = ImagePosition::noImage;
    ImageScaling _imageScaling = ImageScaling::scaleProportionallyDown;
    TextAlignment _alignment = TextAlignment::center;
    ControlStateValue _state = ControlStateValue::off;
    bool _bordered = true;
    bool _allowsMixedState = false;
};

} // namespace kit
