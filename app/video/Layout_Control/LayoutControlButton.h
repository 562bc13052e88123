#pragma once

#include "app/ui/controls/RoundedCornerButton.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

namespace app {

// An icon-only button of the layout control's video group. Its secondary state marks the selected
// layout: the active image on the pressed palette colour. Disabled it is drawn at half opacity on
// white with its default image, whatever its secondary state.
class LayoutControlButton final : public RoundedCornerButton {
public:
    using ImageSet = ButtonStateSet<std::shared_ptr<kit::Image>>;
    using ColorSet = ButtonStateSet<std::optional<kit::Color>>;

    struct ImageSets {
        static const ImageSet& ContinuousPresencePrimary();
        static const ImageSet& ContinuousPresenceSecondary();
        static const ImageSet& CurrentSpeakerPrimary();
        static const ImageSet& CurrentSpeakerSecondary();
        static const ImageSet& ConstantPresencePrimary();
        static const ImageSet& ConstantPresenceSecondary();
    };
    struct BackgroundSets {
        static const ColorSet& Primary();
        static const ColorSet& Secondary();
    };

    static std::shared_ptr<LayoutControlButton> create(const kit::Rect& frame = kit::Rect::zero());
    using RoundedCornerButton::RoundedCornerButton;

    const std::shared_ptr<talvo::ConnectableProperty<bool>> inSecondaryState =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    void configureImages(const ImageSet& normal, const ImageSet& secondary);
    void configureBackgroundColors(const ColorSet& normal, const ColorSet& secondary);

protected:
    void customize() override;

private:
    talvo::TalvoUpdater _alphaUpdater;
};

// A white strip with a thin grey divider for a control of two side-by-side buttons, with a soft
// shadow; tells `onHover` when the pointer enters and leaves it.
class LayoutControlView final : public kit::View {
public:
    explicit LayoutControlView(const kit::Rect& frame = kit::Rect::zero());

    const kit::Color colorWhite = kit::Color::white();
    const kit::Color colorGrey;
    static constexpr kit::CGFloat containerPaddingX = 0;
    static constexpr kit::CGFloat containerPaddingY = 0;
    static constexpr kit::CGFloat leftButtonWidth = 32;
    static constexpr kit::CGFloat rightButtonWidth = 32;
    static constexpr kit::CGFloat buttonsHeight = 28;
    static constexpr kit::CGFloat dividerPadding = 4;
    static constexpr kit::CGFloat dividerHeight = 20;

    std::function<void(bool)> onHover;

    kit::Color colorBackground() const { return _colorBackground; }
    kit::Color colorDivider() const { return _colorDivider; }
    void toggleDivider(bool isVisible);

    void updateTrackingAreas() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void draw(const kit::Rect& dirtyRect) override;

private:
    kit::Color _colorBackground;
    kit::Color _colorDivider;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
};

} // namespace app
