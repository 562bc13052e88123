#pragma once

#include "app/devices/AnimatedMic/AnimatedMicView.h"
#include "app/ui/controls/CallControlButton.h"
#include "frameworks/talvo/ConnectableProperty.h"

#include <memory>

namespace app {

// The animated microphone with the self view's own images.
class SelfViewAnimatedMicView final : public AnimatedMicView {
public:
    static std::shared_ptr<SelfViewAnimatedMicView> create(const kit::Rect& frame = kit::Rect::zero());
    using AnimatedMicView::AnimatedMicView;

    void updateImage(kit::ImageView& imageView) override;
};

// The same at the minimised self view's size. It has no pseudo-disabled look: only the muted,
// moderator-muted, hover and normal images.
class SelfViewMinimizedAnimatedMicView final : public AnimatedMicView {
public:
    static std::shared_ptr<SelfViewMinimizedAnimatedMicView>
    create(const kit::Rect& frame = kit::Rect::zero());
    using AnimatedMicView::AnimatedMicView;

    void updateImage(kit::ImageView& imageView) override;
};

// The self view's audio button: it holds both self-view microphones, shows the minimised one exactly
// while `minimized` is true, and passes its level, hover, secondary (muted) and tertiary
// (moderator-muted) states to both. The owner connects the full-size view's `enabled`,
// `pseudoDisabled` and `levelEnabled`; the minimised view keeps its initial values.
class SelfViewIndicatingAudioCallControlButton final : public CallControlButton {
public:
    static std::shared_ptr<SelfViewIndicatingAudioCallControlButton>
    create(const kit::Rect& frame = kit::Rect::zero());
    SelfViewIndicatingAudioCallControlButton(Construction construction, const kit::Rect& frame);

    const std::shared_ptr<talvo::ConnectableProperty<int>> level =
        std::make_shared<talvo::ConnectableProperty<int>>(0);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> minimized =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    const std::shared_ptr<SelfViewAnimatedMicView>& animatedMicView() const { return _animatedMicView; }
    const std::shared_ptr<SelfViewMinimizedAnimatedMicView>& animatedMinimizedMicView() const
    {
        return _animatedMinimizedMicView;
    }

    void customize() override;
    // The microphone views draw the icon.
    void updateIcon() override {}

private:
    void updateVariant();

    std::shared_ptr<SelfViewAnimatedMicView> _animatedMicView;
    std::shared_ptr<SelfViewMinimizedAnimatedMicView> _animatedMinimizedMicView;
    talvo::Lifetime _lifetime;
};

} // namespace app
