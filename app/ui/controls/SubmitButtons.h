#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// The filled, pill-shaped action buttons of dialogs and screens. Each only fixes its font
// ("ProximaNova-Bold" 14), title colours and background colours in `customize()`; every behaviour is
// the simple button's. Owners give the title through `text`.
//
// `backgroundColors()` is the class's palette set, made on first use and writable, so a screen can paint
// a button of one class in another's colours. A button takes a copy of it when it is customised: a
// later change of the set does not reach buttons made before.

// The primary action: paradise colours, white title.
class BlueSubmitButton : public SimpleButton {
public:
    static std::shared_ptr<BlueSubmitButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<BlueSubmitButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    static ButtonStateSet<std::optional<kit::Color>>& backgroundColors();
    void customize() override;
};

// Destructive actions: watermelon colours, white title.
class PinkSubmitButton : public SimpleButton {
public:
    static std::shared_ptr<PinkSubmitButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<PinkSubmitButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    static ButtonStateSet<std::optional<kit::Color>>& backgroundColors();
    void customize() override;
};

// Starting something: peppermint colours, white title (half transparent when disabled).
class GreenSubmitButton : public SimpleButton {
public:
    static std::shared_ptr<GreenSubmitButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<GreenSubmitButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    static ButtonStateSet<std::optional<kit::Color>>& backgroundColors();
    void customize() override;
};

// The secondary choice beside a primary one: martin-grey colours, fiftyShadesDarker title.
class GreySubmitButton : public SimpleButton {
public:
    static std::shared_ptr<GreySubmitButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<GreySubmitButton> create(const kit::Coder& coder, std::string title = {});
    using SimpleButton::SimpleButton;

    static ButtonStateSet<std::optional<kit::Color>>& backgroundColors();
    void customize() override;
};

} // namespace app
