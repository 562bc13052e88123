#pragma once

#include "app/ui/controls/SimpleButton.h"

#include <memory>
#include <optional>

namespace app {

// A simple button with two further looks: a secondary state (a muted microphone, a camera off) and a
// tertiary one. The icon and the background follow the state: in the secondary state the pseudo-disable
// set while pseudo-disabled (when given), else the secondary set; in the tertiary state alone the
// tertiary set (when given), else the secondary set; otherwise the normal set. Main thread only.
class StatefulButton : public SimpleButton {
public:
    using Images = ButtonStateSet<std::shared_ptr<kit::Image>>;
    using Backgrounds = ButtonStateSet<std::optional<kit::Color>>;

    StatefulButton(Construction construction, const kit::Rect& frame);

    const std::shared_ptr<talvo::ConnectableProperty<bool>> inSecondaryState =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> inTertiaryState =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    void configureImages(Images normal, Images secondary, std::optional<Images> tertiary = std::nullopt,
                         std::optional<Images> pseudoDisable = std::nullopt);
    void configureBackgroundColors(Backgrounds normal, Backgrounds secondary,
                                   std::optional<Backgrounds> tertiary = std::nullopt,
                                   std::optional<Backgrounds> pseudoDisable = std::nullopt);

    // Which of the four sets the rule picks now: 0 normal, 1 secondary, 2 tertiary, 3 pseudo-disable.
    template <typename T>
    static const T& pick(bool secondary, bool tertiary, bool pseudoDisabled, const T& normal, const T& second,
                         const std::optional<T>& third, const std::optional<T>& pseudo)
    {
        if (secondary)
            return pseudoDisabled && pseudo ? *pseudo : second;
        if (tertiary)
            return third ? *third : second;
        return normal;
    }
};

// The button of the call-control bar: no title, a soft shadow, 10 % larger while the pointer is over
// it (when enabled), squeezed to 90 % while pressed and sprung back to its normal size on release,
// its icon tinted while pseudo-disabled. Its accessibility value (shown as the checked state) is 1 in
// the secondary state and 0 otherwise. Subclasses extend `customize()` and `updateIcon()`.
class CallControlButton : public StatefulButton {
public:
    static std::shared_ptr<CallControlButton> create(const kit::Rect& frame = kit::Rect::zero());
    CallControlButton(Construction construction, const kit::Rect& frame);

    struct ImageSets {
        static Images AudioSecondary();
        static Images pseudoDisabledAudio();
        static Images VideoNormal();
        static Images VideoSecondary();
        static Images pseudoDisabledVideo();
        static Images VideoTertiary();
        static Images ShareNormal();
        static Images ShareSecondary();
    };
    struct BackgroundSets {
        static Backgrounds MuteNormal();
        static Backgrounds MuteSecondary();
        static Backgrounds ShareNormal();
        static Backgrounds ShareSecondary();
    };
    // The four states' images of the given names, in the order normal, disabled, hover, down.
    static Images images(const char* normal, const char* disabled, const char* hover, const char* down);

    void customize() override;
    void updateIcon() override;
    void mouseDown(const kit::Event& event) override;
    // A click on the bar acts also when it brings an inactive meeting window forward.
    bool acceptsFirstMouse(const kit::Event*) override { return true; }
    unsigned accessibilityStates() const override;
    // 1 while in the secondary state, else 0.
    int accessibilityValue() const { return _accessibilityValue; }

private:
    void updateAccessibility();
    void updateScale();
    void animateMouseDown();
    void animateMouseUp();

    bool _mouseDown = false;
    int _accessibilityValue = 0;
};

} // namespace app
