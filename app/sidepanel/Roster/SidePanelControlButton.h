#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace kit {
class Image;
class ImageView;
class TextField;
} // namespace kit

namespace app {

// A side-panel tab button's look: light while the panel is closed, dark for the other tabs while it is
// open, selected for the open tab.
enum class SidePanelControlState { dark, light, selected };

// The three icons of one tab.
struct SidePanelControlImageGroup {
    std::shared_ptr<kit::Image> dark;
    std::shared_ptr<kit::Image> light;
    std::shared_ptr<kit::Image> selected;
};

// The button of one side-panel tab: an icon over a label, a highlight bar under the label and a count
// badge at the icon's top trailing corner that springs in on every change. Its look follows
// `displayState` once it has icons; a state change cross-fades the icon.
class SidePanelControlButton final : public SimpleButton {
public:
    static constexpr double kBadgeRestoreSeconds = 2.0;

    struct BadgeColors {
        kit::Color backgroundColor;
        kit::Color textColor;
    };

    static std::shared_ptr<SidePanelControlButton> create(const kit::Rect& frame = kit::Rect::zero());
    SidePanelControlButton(Construction token, const kit::Rect& frame);
    ~SidePanelControlButton() override;

    const std::shared_ptr<talvo::ConnectableProperty<SidePanelControlState>> displayState =
        std::make_shared<talvo::ConnectableProperty<SidePanelControlState>>(SidePanelControlState::light);
    // None or empty hides the badge.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::string>>> badgeValue =
        std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt);

    void configureIcons(std::optional<SidePanelControlImageGroup> icons);
    // Shown as given (callers upper-case it).
    void configureLabel(const std::string& text);
    // The animation colours are kept only when both are given.
    void configureBadge(kit::Color backgroundColor, kit::Color textColor,
                        std::optional<kit::Color> animationBackgroundColor = std::nullopt,
                        std::optional<kit::Color> animationTextColor = std::nullopt);

    void updateDisplayState();
    void updateBadgeValue();
    void updateEnabled();

    std::optional<SidePanelControlState> currentDisplayState() const { return _currentDisplayState; }
    const std::shared_ptr<kit::TextField>& badge() const { return _badge; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return _imageView; }
    const std::shared_ptr<kit::TextField>& label() const { return _label; }
    const std::shared_ptr<kit::View>& underline() const { return _underline; }
    const std::optional<BadgeColors>& badgeAnimationColors() const { return _badgeAnimationColors; }

    void customize() override;
    void draw(const kit::Rect& dirtyRect) override;

private:
    std::shared_ptr<kit::ImageView> makeImageView();
    void setShadows(bool on);
    void animateBadge();
    void applyBadgeColors(const BadgeColors& colors);

    std::optional<SidePanelControlState> _currentDisplayState;
    std::optional<SidePanelControlImageGroup> _icons;
    std::shared_ptr<kit::TextField> _badge;
    std::shared_ptr<kit::View> _imageContainer;
    std::shared_ptr<kit::ImageView> _imageView;
    std::shared_ptr<kit::TextField> _label;
    std::shared_ptr<kit::View> _underline;
    BadgeColors _badgeColors;
    std::optional<BadgeColors> _badgeAnimationColors;
    talvo::Lifetime _subscriptions;
};

} // namespace app
