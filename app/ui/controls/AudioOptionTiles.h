#pragma once

#include "app/ui/controls/CallControlButton.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
class TrackingArea;
} // namespace kit

namespace app {

class SimpleButton;
class WaveAnimation;

// The pictures an audio option shows.
enum class OptionImageIndicatorType { computerOnly, computerPhone };

// A picture of an audio option with a pulsing wave behind it.
class OptionImageIndicatorBaseView final : public kit::View {
public:
    static std::shared_ptr<OptionImageIndicatorBaseView> instantiate(OptionImageIndicatorType type);
    std::weak_ptr<WaveAnimation> waveAnimationView;
};

// The highlight card of a tile: light grey, rounded, with a soft shadow; scales about its centre. Its
// fade is the layer's opacity.
class HoverView final : public kit::View {
public:
    explicit HoverView(const kit::Rect& frame = kit::Rect::zero());
    bool wantsUpdateLayer() const override { return true; }
    void updateLayer() override;
};

// Runs the hover animation on `view`: from fixed values, not from where a running one stood.
void hoverAnimationWithView(HoverView& view, double scaleTo, double scaleFrom, double alphaTo,
                            double alphaFrom);

// The gap between two tiles, drawing a 1 × 150 line in its middle when asked.
class DividerContainerView final : public kit::View {
public:
    static std::shared_ptr<DividerContainerView> create(bool wantsVisualDivider);
    DividerContainerView(const kit::Rect& frame, bool wantsVisualDivider);
    bool isFlipped() const override { return true; }
    const bool wantsVisualDivider;

private:
    void addDivider();
};

// The radio button of a tile: a clear circle with a green border, tinted green under the pointer; in its
// secondary state, the selected one, filled green with a checkmark in its middle, and checked for
// assistive technologies, which know it as a radio button. The tile never selects it: the dialog that
// offers radio buttons switches its secondary state.
class HorizontalDialogRadioButton final : public StatefulButton {
public:
    static constexpr kit::Color borderDefaultColor = kit::Color::fromBytes(0, 202, 125);

    HorizontalDialogRadioButton(Construction construction, const kit::Rect& frame = kit::Rect::zero());
    void customize() override;
    unsigned accessibilityStates() const override;
};

class HorizontalDialogSelectionOptionViewEvents final {
public:
    basecore::Event radioButtonClicked;
    basecore::Event optionClicked;
};

// One option of the audio dialogs: a title, a centred description, a picture whose wave starts one
// second after the tile is filled, an optional hover highlight, and a transparent button over the
// whole tile whose click is the option's click. Made with `create`. Main thread only.
class HorizontalDialogSelectionOptionView final : public kit::View {
public:
    static constexpr kit::CGFloat kWidth = 220;
    static constexpr kit::CGFloat kHeight = 230;
    static constexpr double kWaveStartDelay = 1.0;

    static std::shared_ptr<HorizontalDialogSelectionOptionView> create();
    HorizontalDialogSelectionOptionView();

    // Fills a tile just made. With `wantsRadioButton` only the radio button takes clicks (and fires
    // `radioButtonClicked`); otherwise the radio button collapses and the whole tile is the option's
    // button (firing `optionClicked`).
    void configureValues(const std::string& title, const std::string& description,
                         OptionImageIndicatorType optionImageIndicator, bool wantsVisualDivider,
                         bool wantsHoverAnimation, bool wantsRadioButton);

    const HorizontalDialogSelectionOptionViewEvents& events() const { return _events; }
    bool wantsVisualDivider() const { return _wantsVisualDivider; }
    bool wantsHoverAnimation() const { return _wantsHoverAnimation; }
    const std::shared_ptr<SimpleButton>& optionButton() const { return _optionButton; }
    const std::shared_ptr<HorizontalDialogRadioButton>& radioButton() const { return _radioButton; }
    const std::shared_ptr<HoverView>& hoverView() const { return _hoverView; }
    const std::shared_ptr<kit::TextField>& titleLabel() const { return _titleLabel; }
    const std::shared_ptr<OptionImageIndicatorBaseView>& picture() const { return _picture; }
    const std::shared_ptr<kit::TrackingArea>& trackingArea() const { return _trackingArea; }

    void optionButtonClicked(kit::Control&);
    void radioButtonClicked(kit::Control&);
    void updateTrackingAreas() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;

private:
    void build();
    void addPicture(OptionImageIndicatorType type);

    std::shared_ptr<SimpleButton> _optionButton;
    std::shared_ptr<HorizontalDialogRadioButton> _radioButton;
    std::shared_ptr<kit::LayoutConstraint> _radioButtonHeightConstraint;
    std::shared_ptr<HoverView> _hoverView;
    std::shared_ptr<kit::View> _optionImageIndicatorContainerView;
    std::shared_ptr<kit::TextField> _descriptionLabel;
    std::shared_ptr<kit::TextField> _titleLabel;
    std::shared_ptr<OptionImageIndicatorBaseView> _picture;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    HorizontalDialogSelectionOptionViewEvents _events;
    bool _wantsVisualDivider = false;
    bool _wantsHoverAnimation = false;
};

} // namespace app
