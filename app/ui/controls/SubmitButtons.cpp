/*
 * Defines the look of four button classes that differ only in their colours. Each `customize()`
 * hands its title colours and its class's palette to `applySubmitLook()`, the one place where the
 * font is set and both colour sets are connected. The palettes are static objects returned by
 * writable reference, so all buttons of a class start from the same set.
 */
#include "app/ui/controls/SubmitButtons.h"

#include "app/ui/foundation/Colors.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// A change here reaches all four classes. Title colours are plain values, while a background may
// also be empty, as its optional type allows.
void applySubmitLook(SimpleButton& button, const ButtonStateSet<kit::Color>& textColors,
                     const ButtonStateSet<std::optional<kit::Color>>& backgrounds)
{
    button.setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    button.textColor->connect(textColors);
    button.backgroundColor->connect(backgrounds);
}

// The arguments follow the order of the set's members. All four have the same type, so two swapped
// ones still compile and show up only as wrong colours on screen.
ButtonStateSet<std::optional<kit::Color>> palette(const kit::Color& normal, const kit::Color& disabled,
                                                  const kit::Color& hover, const kit::Color& down)
{
    return {normal, disabled, hover, down};
}

} // namespace

// ---- Blue ----

std::shared_ptr<BlueSubmitButton> BlueSubmitButton::create(const kit::Rect& frame)
{
    return make<BlueSubmitButton>(frame);
}

std::shared_ptr<BlueSubmitButton> BlueSubmitButton::create(const kit::Coder& coder, std::string title)
{
    return make<BlueSubmitButton>(coder, std::move(title));
}

ButtonStateSet<std::optional<kit::Color>>& BlueSubmitButton::backgroundColors()
{
    // Made on the first call and not at program start, so it does not depend on the order in which
    // other source files initialise their statics.
    static ButtonStateSet<std::optional<kit::Color>> colors = palette(
        Colors::paradise(), Colors::paradiseDisabled(), Colors::paradiseHover(), Colors::paradisePressed());
    return colors;
}

void BlueSubmitButton::customize()
{
    applySubmitLook(*this, ButtonStateSet<kit::Color>::all(kit::Color::white()), backgroundColors());
}

// ---- Pink ----

std::shared_ptr<PinkSubmitButton> PinkSubmitButton::create(const kit::Rect& frame)
{
    return make<PinkSubmitButton>(frame);
}

std::shared_ptr<PinkSubmitButton> PinkSubmitButton::create(const kit::Coder& coder, std::string title)
{
    return make<PinkSubmitButton>(coder, std::move(title));
}

ButtonStateSet<std::optional<kit::Color>>& PinkSubmitButton::backgroundColors()
{
    // Assigning to the returned reference replaces all four colours at once. If the green class's
    // set is assigned to this one, pink buttons customised afterwards are peppermint; a later
    // change to the green set does not follow, because the values were copied.
    static ButtonStateSet<std::optional<kit::Color>> colors =
        palette(Colors::watermelon(), Colors::watermelonDisabled(), Colors::watermelonHover(),
                Colors::watermelonPressed());
    return colors;
}

void PinkSubmitButton::customize()
{
    // `all` repeats one colour for the four states, so the title stays white while the background
    // changes.
    applySubmitLook(*this, ButtonStateSet<kit::Color>::all(kit::Color::white()), backgroundColors());
}

// ---- Green ----

std::shared_ptr<GreenSubmitButton> GreenSubmitButton::create(const kit::Rect& frame)
{
    return make<GreenSubmitButton>(frame);
}

std::shared_ptr<GreenSubmitButton> GreenSubmitButton::create(const kit::Coder& coder, std::string title)
{
    return make<GreenSubmitButton>(coder, std::move(title));
}

ButtonStateSet<std::optional<kit::Color>>& GreenSubmitButton::backgroundColors()
{
    // Separate from the other classes' sets: writing to one palette leaves the other three as they
    // are.
    static ButtonStateSet<std::optional<kit::Color>> colors =
        palette(Colors::peppermint(), Colors::peppermintDisabled(), Colors::peppermintHover(),
                Colors::peppermintPressed());
    return colors;
}

void GreenSubmitButton::customize()
{
    const kit::Color white = kit::Color::white();
    // Listed as normal, disabled, hover, down. The disabled title needs its own value, so `all`
    // does not fit here.
    applySubmitLook(*this, {white, kit::Color::white(1, 0.5), white, white}, backgroundColors());
}

// ---- Grey ----

std::shared_ptr<GreySubmitButton> GreySubmitButton::create(const kit::Rect& frame)
{
    return make<GreySubmitButton>(frame);
}

std::shared_ptr<GreySubmitButton> GreySubmitButton::create(const kit::Coder& coder, std::string title)
{
    return make<GreySubmitButton>(coder, std::move(title));
}

ButtonStateSet<std::optional<kit::Color>>& GreySubmitButton::backgroundColors()
{
    static ButtonStateSet<std::optional<kit::Color>> colors =
        palette(Colors::martinGrey(), Colors::martinGreyDisabled(), Colors::martinGreyHover(),
                Colors::martinGreyPressed());
    return colors;
}

void GreySubmitButton::customize()
{
    // The title keeps its colour when the button is disabled, so in these sets the background
    // alone marks that state.
    applySubmitLook(*this, ButtonStateSet<kit::Color>::all(Colors::fiftyShadesDarker()), backgroundColors());
}

} // namespace app
