#pragma once

#include "app/sidepanel/SidePanelControlViewModel.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class ImageView;
class TextField;
class View;
} // namespace kit

namespace app {

// One tab of the side panel's tab bar: its icon in the look of its display state, its label under the
// icon, an underline while selected, and a count badge at the icon's top trailing corner that flashes
// in its animation colours for 2 seconds after a change. Disabled, it shows at alpha 0.3.
class SidePanelControlButton final : public SimpleButton {
public:
    static std::shared_ptr<SidePanelControlButton> create(const kit::Rect& frame = kit::Rect::zero());
    using SimpleButton::SimpleButton;

    const std::shared_ptr<talvo::ConnectableProperty<SidePanelControlState>> displayState =
        std::make_shared<talvo::ConnectableProperty<SidePanelControlState>>(SidePanelControlState::light);
    // None or empty hides the badge.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> badgeValue =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt);

    void customize() override;
    void configureIcons(std::optional<SidePanelControlImageGroup> icons);
    void configureLabel(const std::string& text);
    void configureBadge(kit::Color backgroundColor, kit::Color textColor,
                        std::optional<kit::Color> animationBackgroundColor = std::nullopt,
                        std::optional<kit::Color> animationTextColor = std::nullopt);

    const std::shared_ptr<kit::TextField>& badge() const { return _badge; }
    const std::shared_ptr<kit::TextField>& label() const { return _label; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return _imageView; }
    const std::shared_ptr<kit::View>& underline() const { return _underline; }
    bool flashing() const { return _flashing; }

private:
    void updateDisplayState();
    void updateBadgeValue();
    void updateEnabled();
    void applyBadgeColors(const std::pair<kit::Color, kit::Color>& colors);

    std::optional<SidePanelControlImageGroup> _icons;
    std::shared_ptr<kit::ImageView> _imageView;
    std::shared_ptr<kit::TextField> _badge;
    // The badge's circle or pill, behind its text.
    std::shared_ptr<kit::View> _badgeBackground;
    std::shared_ptr<kit::TextField> _label;
    std::shared_ptr<kit::View> _underline;
    std::optional<std::pair<kit::Color, kit::Color>> _badgeColors;
    std::optional<std::pair<kit::Color, kit::Color>> _badgeAnimationColors;
    std::optional<std::string> _shownBadge;
    bool _flashing = false;
    int _flashGeneration = 0;
    talvo::Lifetime _lifetime;
};

} // namespace app
