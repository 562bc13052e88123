#pragma once

#include "app/ui/controls/ButtonStateSet.h"
#include "app/ui/foundation/ContextualPointer.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layout/LayoutTypes.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/TextAttributes.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {
class Cursor;
class Image;
class TrackingArea;
} // namespace kit

namespace talvo {
template <typename T> class DerivedProperty;
}

namespace app {

class TooltipView;

// The interaction state whose value a button shows, picked first match wins: disabled (disabled or
// pseudo-disabled), down (pressed with the pointer inside), hover, normal.
enum class ButtonInteractionState { normal, disabled, hover, down };

// The push button every screen is built from. Every visual attribute is an input holding one value
// per interaction state (`ButtonStateSet`); the button applies the value of its current state whenever
// an input or the state changes. Inputs are connectable properties created unconnected with the
// defaults below; owners and subclasses connect them to their own properties or to constants.
//
// Construction runs the built-in set-up (layer-backed, its own cell with no pressed look of its own,
// borderless, "ProximaNova-Regular" 12, the subscriptions, a first refresh, the hover tracking area)
// and then `customize()`, the one hook subclasses restyle in. Made with `create` (or `make<Subclass>`
// for subclasses, whose constructors take the `Construction` token first and pass it on), since the
// subscriptions hold the button weakly and the hook is virtual.
//
// Which input refreshes what is fixed: title on `text`, `textAttributed`, `textColor`,
// `enabledProperty`, `hover`, `down`, `iconPosition`; background on `backgroundColor`,
// `enabledProperty`, `pseudoDisabled`, `hover`, `down`; border on `borderColor`, `hover`, `down`; icon
// on `text`, `textAttributed`, `icon`, `pseudoDisabled`, `iconPosition`, `enabledProperty`, `hover`,
// `down`; cursor rectangles on `hover` and `enabledProperty`. So a change of `pseudoDisabled` alone
// leaves the title colour and the border as they were.
//
// Main thread only.
class SimpleButton : public kit::Button {
public:
    class Construction {
        friend class SimpleButton;
        Construction() = default;
    };

    static std::shared_ptr<SimpleButton> create(const kit::Rect& frame = kit::Rect::zero());
    // From an interface file: its recorded attributes and the title it gives (kept in
    // `storyboardTitle`, not shown until `text` is connected).
    static std::shared_ptr<SimpleButton> create(const kit::Coder& coder, std::string title = {});

    template <class Button, class... Args> static std::shared_ptr<Button> make(Args&&... args)
    {
        auto button = std::make_shared<Button>(Construction{}, std::forward<Args>(args)...);
        button->finishInitialization();
        return button;
    }

    SimpleButton(Construction, const kit::Rect& frame);
    SimpleButton(Construction, const kit::Coder& coder, std::string title = {});
    ~SimpleButton() override;

    // ---- Inputs ----
    // The kit's enabled flag follows it; false shows the disabled looks and ignores clicks.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> enabledProperty =
        std::make_shared<talvo::ConnectableProperty<bool>>(true);
    // True shows the disabled looks while the button stays enabled and clickable.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> pseudoDisabled =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    // The plain title; nil shows as the empty string.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> text =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::string());
    // A rich title, used unchanged; an empty field falls back to `text`.
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<std::optional<kit::AttributedString>>>>
        textAttributed = std::make_shared<
            talvo::ConnectableProperty<ButtonStateSet<std::optional<kit::AttributedString>>>>(
            ButtonStateSet<std::optional<kit::AttributedString>>::all(std::nullopt), talvo::withoutEquality);
    // The kit's own tooltip text.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> tooltipText =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt);
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<kit::Color>>> textColor =
        std::make_shared<talvo::ConnectableProperty<ButtonStateSet<kit::Color>>>(
            ButtonStateSet<kit::Color>::all(kit::Color::black()), talvo::withoutEquality);
    // The layer background; an empty field shows none.
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<std::optional<kit::Color>>>>
        backgroundColor =
            std::make_shared<talvo::ConnectableProperty<ButtonStateSet<std::optional<kit::Color>>>>(
                ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::white()), talvo::withoutEquality);
    // The layer border (1 point); an empty field shows none.
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<std::optional<kit::Color>>>> borderColor =
        std::make_shared<talvo::ConnectableProperty<ButtonStateSet<std::optional<kit::Color>>>>(
            ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt), talvo::withoutEquality);
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>> icon =
        std::make_shared<talvo::ConnectableProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>>(
            ButtonStateSet<std::shared_ptr<kit::Image>>::all(nullptr), talvo::withoutEquality);
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<IconPosition>>> iconPosition =
        std::make_shared<talvo::ConnectableProperty<ButtonStateSet<IconPosition>>>(
            ButtonStateSet<IconPosition>::all(IconPosition::left), talvo::withoutEquality);
    // Applied to the kit's accessibility label on every change after construction. (It hides the
    // kit's `accessibilityLabel()` getter; read that through `kit::View`.)
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> accessibilityLabel =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt);
    // The cursor over the enabled button.
    const std::shared_ptr<talvo::ConnectableProperty<std::shared_ptr<kit::Cursor>>> cursor;
    // True keeps the `hover` output false.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> precludeHover =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    // The tracking area installed on the button: at first its own (entered and exited, in the key
    // window, over the visible rectangle). Each new value replaces whatever areas the button had.
    // Made during construction; never replaced.
    std::shared_ptr<talvo::ConnectableProperty<std::shared_ptr<kit::TrackingArea>>> trackingArea;

    // ---- Outputs ----
    // Whether the pointer is over the button (never while `precludeHover`).
    std::shared_ptr<const talvo::Property<bool>> hover() const;
    // Whether the button is pressed with the pointer inside.
    std::shared_ptr<const talvo::Property<bool>> down() const;
    // How image and title are laid out, as `updateIcon()` resolved it.
    std::shared_ptr<const talvo::Property<SimpleButtonImagePosition>> simpleButtonImagePosition() const
    {
        return _simpleButtonImagePosition;
    }

    // ---- Settings ----
    int paddingX = 0;                                      // extra width on each side; horizontal image shift
    int paddingY = 0;                                      // extra height above and below
    int textTopPadding = 0;                                // extra height, and downward shift of the title
    int textLeadingPadding = 2;                            // extra width, and rightward shift of the title
    CornerRadius cornerRadius = CornerRadius::automatic(); // applied to the layer at every draw
    // The kit title the button had when it was set up: an interface file's title.
    std::optional<std::string> storyboardTitle;
    kit::CGFloat cornerRadiusValue() const { return cornerRadius.valueFor(bounds().height()); }

    // ---- Hooks and refreshes ----
    // Empty here; runs once, after the built-in set-up, so inputs and outputs already work.
    virtual void customize() {}
    virtual void updateBackgroundColor();
    virtual void updateBorder();
    // The plain title's attributes for the current state: colour, alignment, font.
    virtual kit::TextAttributes titleAttributes() const;
    // Rebuilds the title; call it after changing the kit `font` or `alignment`.
    virtual void updateTextFontAndAlignment();
    virtual void updateIcon();
    // Installs the `trackingArea` value in place of every area the button has, then, in a window,
    // takes hover from where the pointer is now.
    virtual void updateTrackingAreaUsed();

    ButtonInteractionState interactionState() const;
    // The field of `set` for the current state.
    template <typename T> const T& valueFromButtonStateSet(const ButtonStateSet<T>& set) const
    {
        switch (interactionState()) {
        case ButtonInteractionState::disabled:
            return set.disabled;
        case ButtonInteractionState::down:
            return set.down;
        case ButtonInteractionState::hover:
            return set.hover;
        case ButtonInteractionState::normal:
            break;
        }
        return set.normal;
    }

    // ---- Custom tooltip ----
    // Places a tooltip bubble beside the button, in its superview, that fades in while the pointer is
    // over the button and the text is not empty. The arrow is centred on the button; `up` hangs the
    // bubble 4 points below it, `down` stands it 4 points above. With a constraining view and
    // attributes the bubble stays inside that view. A second call replaces the first bubble.
    void addCustomTooltip(const std::shared_ptr<const talvo::Property<std::string>>& text,
                          ArrowDirection arrowDirection,
                          const std::shared_ptr<kit::View>& constrainingView = nullptr,
                          std::optional<std::vector<kit::LayoutAttribute>> attributes = std::nullopt,
                          std::optional<kit::CGFloat> tooltipWidth = std::nullopt);
    void addCustomTooltip(const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& text,
                          ArrowDirection arrowDirection,
                          const std::shared_ptr<kit::View>& constrainingView = nullptr,
                          std::optional<std::vector<kit::LayoutAttribute>> attributes = std::nullopt,
                          std::optional<kit::CGFloat> tooltipWidth = std::nullopt);
    const std::shared_ptr<TooltipView>& customTooltip() const { return _customTooltip; }
    ArrowDirection arrowDirection() const { return _arrowDirection; }

    // ---- Kit overrides ----
    void setHidden(bool hidden) override;
    void viewDidMoveToSuperview() override;
    // Takes the custom tooltip away with the button.
    void removeFromSuperview() override;
    kit::Size intrinsicContentSize() const override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    // Sets the layer's corner radius, then the kit draws.
    void draw(const kit::Rect& dirtyRect) override;
    // The radius is also set whenever the button is placed, so that an automatic radius is right from
    // the first paint (the layer's background is painted before the view draws).
    void setFrame(const kit::Rect& frame) override;
    void layout() override;
    void resetCursorRects() override;
    // The tracking loop highlights through here; `down` follows.
    void setHighlighted(bool highlighted) override;

protected:
    void finishInitialization();
    // Holds the button's subscriptions (its own and its subclasses'); they end with the button.
    talvo::Lifetime& lifetime() { return _lifetime; }

private:
    void internalCustomize();
    void setUpOnChangeHandlers();
    // Subscribes `refresh` to `property`, holding the button weakly.
    void onChangeOf(const talvo::UntypedProperty& property, void (SimpleButton::*refresh)());
    void applyTooltipText();
    void applyAccessibilityLabel();
    // Discards the cursor rectangles and adds them afresh (through the window when in one).
    void refreshCursorRects();
    void addCustomTooltipToView(const std::shared_ptr<kit::View>& view);
    void updateCustomTooltipVisibility();

    std::shared_ptr<talvo::StoredProperty<bool>> _hover;
    std::shared_ptr<talvo::ManuallyRecalculatedDerivedProperty<bool>> _down;
    std::shared_ptr<const talvo::Property<bool>> _hoverOutput;
    std::shared_ptr<talvo::StoredProperty<SimpleButtonImagePosition>> _simpleButtonImagePosition;

    std::shared_ptr<TooltipView> _customTooltip;
    // Held weakly: a text property that is gone counts as empty.
    std::weak_ptr<const talvo::Property<std::string>> _customTooltipText;
    // The custom tooltip's subscriptions, ended when another tooltip replaces it.
    talvo::Lifetime _tooltipLifetime;
    std::weak_ptr<kit::View> _tooltipConstrainingView;
    std::optional<std::vector<kit::LayoutAttribute>> _tooltipConstrainingViewAttributes;
    ArrowDirection _arrowDirection = ArrowDirection::up;
    talvo::Lifetime _lifetime;
};

} // namespace app
