#pragma once

#include "app/ui/controls/ButtonStateSet.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string>

namespace basecore {
class CancellableTimer;
}
namespace kit {
class Image;
class ImageView;
class TextField;
} // namespace kit

namespace app {

// The settings tab's button that pushes a video layout to everyone: three stacked looks (normal, hover
// and, on top, the pressed confirmation). The pressed look shows from the press, stays 2 s after the
// release and then fades over 0.5 s; a new press or release starts that over. Made with
// `SimpleButton::make<ModeratorVideoLayoutButton>()`.
class ModeratorVideoLayoutButton final : public SimpleButton {
public:
    static constexpr double kPressedHoldSeconds = 2;
    static constexpr double kPressedFadeSeconds = 0.5;

    explicit ModeratorVideoLayoutButton(Construction construction,
                                        const kit::Rect& frame = kit::Rect::zero());
    ~ModeratorVideoLayoutButton() override;

    // The icon and the title per state; the normal look shows `normal`, the hover look `hover` and the
    // pressed look `down`. Empty until connected.
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<std::shared_ptr<kit::Image>>>> buttonIcon;
    const std::shared_ptr<talvo::ConnectableProperty<ButtonStateSet<std::string>>> buttonText =
        std::make_shared<talvo::ConnectableProperty<ButtonStateSet<std::string>>>(
            ButtonStateSet<std::string>::all(std::string()));

    void customize() override;

    // The looks, for their owner's tests and accessibility.
    const std::shared_ptr<kit::View>& normalView() const { return _normalView; }
    const std::shared_ptr<kit::View>& hoverView() const { return _hoverView; }
    const std::shared_ptr<kit::View>& pressedView() const { return _pressedView; }
    const std::shared_ptr<kit::TextField>& normalLabel() const { return _normalLabel; }
    const std::shared_ptr<kit::TextField>& pressedLabel() const { return _pressedLabel; }
    const std::shared_ptr<kit::ImageView>& normalImageView() const { return _normalImageView; }
    // The pressed look's opacity: 1 while it shows, 0 once its fade has run.
    double pressedOpacity() const;

    std::string accessibilityTitle() const override;

private:
    struct Look {
        std::shared_ptr<kit::View> view;
        std::shared_ptr<kit::ImageView> image;
        std::shared_ptr<kit::TextField> label;
    };
    Look makeLook(const kit::Color& plate, const kit::Color& title);
    void updateIconForAllModeratorVideoButtonViews();
    void updateTextForAllModeratorVideoButtonViews();
    void updateModeratorVideoButtonViews();
    void updateModeratorPressedVideoButtonView();
    void fadePressedView();

    std::shared_ptr<kit::View> _normalView, _hoverView, _pressedView;
    std::shared_ptr<kit::ImageView> _normalImageView, _hoverImageView, _pressedImageView;
    std::shared_ptr<kit::TextField> _normalLabel, _hoverLabel, _pressedLabel;
    std::shared_ptr<basecore::CancellableTimer> _buttonPressedFadeDelayTimer;
    talvo::TalvoUpdater _updater;
};

} // namespace app
