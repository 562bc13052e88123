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

// The call-control button of the meeting and dashboard controls, with the shared image and colour sets.
class CallControlButton final : public StatefulButton {
public:
    static std::shared_ptr<CallControlButton> create(const kit::Rect& frame = kit::Rect::zero());
    CallControlButton(Construction construction, const kit::Rect& frame);

    struct ImageSets {
        static Images VideoSecondary();
        static Images pseudoDisabledVideo();
        static Images AudioSecondary();
        static Images pseudoDisabledAudio();
        static Images ShareNormal();
        static Images ShareSecondary();
    };
    struct BackgroundSets {
        static Backgrounds MuteNormal();
        static Backgrounds MuteSecondary();
    };
    // The four states' images of the given names, in the order normal, disabled, hover, down.
    static Images images(const char* normal, const char* disabled, const char* hover, const char* down);
};

} // namespace app
