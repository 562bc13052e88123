#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <optional>

namespace kit {
class Image;
}

namespace app {

class CrossfadeMultistateImageView;

// One star of the survey's star row; its tag is its rank. Shows the selected star while the rating
// under the pointer or the chosen rating reaches it (cross-fading between the two images), and
// bounces each time it becomes selected. Made with `SimpleButton::make<FeedbackStarButton>()`.
class FeedbackStarButton final : public SimpleButton {
public:
    struct Images {
        static const std::shared_ptr<kit::Image>& Normal();
        static const std::shared_ptr<kit::Image>& Selected();
    };

    FeedbackStarButton(Construction construction, const kit::Rect& frame = kit::Rect::zero());
    FeedbackStarButton(Construction construction, const kit::Coder& coder);

    const std::shared_ptr<talvo::ConnectableProperty<bool>> starHovered =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> starSelected =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    void customize() override;
    const std::shared_ptr<CrossfadeMultistateImageView>& imageView() const { return _imageView; }
    // How many bounces ran (each replaces the one before).
    int bounceCount() const { return _bounces; }

private:
    void animateBounce();

    std::shared_ptr<CrossfadeMultistateImageView> _imageView;
    talvo::Lifetime _lifetime;
    int _bounces = 0;
};

// One score button of the 0 to 10 row; its tag is its score. Chosen while `inSecondaryState` holds
// its tag: solid green with white text in every state; otherwise light grey, green under the pointer
// and when pressed. Made with `SimpleButton::make<TNPSButton>()`.
class TNPSButton final : public SimpleButton {
public:
    static const kit::Color& colorNormalBackground();
    static const kit::Color& colorHoverBackground();
    static const kit::Color& colorHighlightActiveBackground();
    static const kit::Color& colorBorderNormal();
    static const kit::Color& colorTextNormal();
    static const kit::Color& colorTextDown();

    TNPSButton(Construction construction, const kit::Rect& frame = kit::Rect::zero());
    TNPSButton(Construction construction, const kit::Coder& coder);

    // The chosen score, or none.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<int>>> inSecondaryState =
        std::make_shared<talvo::ConnectableProperty<std::optional<int>>>(std::nullopt);

    void customize() override;
    bool isChosen() const { return inSecondaryState->value() == tag(); }
};

// The text button under the score row that closes the score survey.
class TNPSDismissButton final : public SimpleButton {
public:
    static const kit::Color& colorNormalText();
    static const kit::Color& colorHoverText();

    using SimpleButton::SimpleButton;
    void customize() override;
};

} // namespace app
