/*
 * Draws a microphone icon with a green level bar behind it. Input properties drive three separate
 * updates: the icon's image, the bar's visibility and the bar's animated height. Layout owns the
 * bar's position and width while the animation owns its height, so neither may overwrite the
 * other's part.
 */
#include "app/devices/AnimatedMic/AnimatedMicView.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// The green capsule behind the icon; its own height decides how much of it shows.
class LevelView final : public kit::View {
public:
    using kit::View::View;
    // The shape has a fixed size, 6 wide and 14 high, and is placed from the middle of the bounds.
    // At the full height of 12 the centre is at y = 7 and the shape runs from 0 to 14, so it fills
    // the bar from bottom to top.
    void draw(const kit::Rect& dirtyRect) override
    {
        kit::View::draw(dirtyRect);
        const kit::Rect b = bounds();
        const kit::CGFloat cx = b.midX();
        const kit::CGFloat cy = b.midY() + 1;
        kit::BezierPath path;
        path.move({cx - 3, cy - 5});
        path.line({cx, cy - 7});
        path.line({cx + 3, cy - 5});
        path.line({cx + 3, cy + 5});
        path.line({cx, cy + 7});
        path.line({cx - 3, cy + 5});
        path.close();
        Colors::green().setFill();
        path.fill();
    }
};

} // namespace

// Setup is a second step because shared_from_this cannot be used inside the constructor. Views
// must be made here, or they get no image and no subscriptions.
std::shared_ptr<AnimatedMicView> AnimatedMicView::create(const kit::Rect& frame)
{
    auto view = std::make_shared<AnimatedMicView>(frame);
    view->customize();
    return view;
}

AnimatedMicView::AnimatedMicView(const kit::Rect& frame)
    : kit::View(frame)
    , _imageView(std::make_shared<kit::ImageView>())
    , _levelView(std::make_shared<LevelView>(kit::Rect::zero()))
{
}

// Maps a level to a height from 0 to 12 that never falls as the level rises. The steps skip 2 and
// 9: level 2 gives 3, 7 gives 8, 8 gives 10, 9 gives 11, and 10 or more gives 12.
kit::CGFloat AnimatedMicView::levelHeight(int level)
{
    if (level <= 0)
        return 0;
    if (level == 1)
        return 1;
    if (level <= 7)
        return level + 1;
    if (level <= 9)
        return level + 2;
    return 12;
}

void AnimatedMicView::customize()
{
    _imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_imageView);
    fillTo(_imageView, shared_from_this());
    // Placed below the image view so that the icon is drawn over the green.
    addSubview(_levelView, kit::WindowOrderingMode::below, _imageView.get());
    // The callbacks hang on the view's own inputs, so a strong pointer in them could keep the view
    // alive for good.
    auto weakSelf =
        std::weak_ptr<AnimatedMicView>(std::static_pointer_cast<AnimatedMicView>(shared_from_this()));
    for (const auto& input : {hover, localMuted, remoteMuted, enabled, pseudoDisabled})
        input->onChange(_lifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateImage(*self->_imageView);
        });
    updateImage(*_imageView);
    level->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->animateLevel();
    });
    animateLevel();
    for (const auto& input : {localMuted, remoteMuted, enabled, levelEnabled})
        input->onChange(_lifetime, [weakSelf] {
            if (auto self = weakSelf.lock())
                self->updateLevelVisibility();
        });
    updateLevelVisibility();
}

void AnimatedMicView::updateImage(kit::ImageView& imageView)
{
    // Being disabled outranks the rest. After it come the local mute, the remote mute and hover,
    // so a microphone muted both ways shows "mic_off" even under the pointer.
    if (pseudoDisabled->value() || !enabled->value()) {
        auto image = kit::Image::named("mic_pseudo_disabled");
        imageView.setImage(image ? imageWithTintColor(*image, Colors::pseudoDisabledCameraAndMic())
                                 : nullptr);
        return;
    }
    const char* name = localMuted->value()    ? "mic_off"
                       : remoteMuted->value() ? "mic_moderator_off"
                       : hover->value()       ? "mic_hover"
                                              : "mic";
    imageView.setImage(kit::Image::named(name));
}

void AnimatedMicView::updateLevelVisibility()
{
    _levelView->setHidden(localMuted->value() || remoteMuted->value() || !enabled->value() ||
                          !levelEnabled->value());
}

void AnimatedMicView::animateLevel()
{
    // A level that arrives while the bar is hidden or outside a window is not applied; the bar
    // keeps its height until the next change.
    if (_levelView->isHiddenOrHasHiddenAncestor() || !_levelView->window())
        return;
    kit::Rect target = _levelView->frame();
    target.size.height = levelHeight(level->value());
    auto grow = kit::MotionBasicAnimation::make(kit::MotionProperty::viewFrame());
    grow->setToValue(target);
    grow->duration = 0.1;
    grow->timingFunction = kit::TimingFunction::easeOut();
    kit::MotionAnimator::shared().add(_levelView, grow, "height");
}

// Starts from the current frame so that the height set by the level survives a layout pass. In a
// 24 by 24 view the bar's origin is (6, 9), which centres its width of 12.
void AnimatedMicView::layout()
{
    kit::View::layout();
    const kit::Rect b = bounds();
    kit::Rect frame = _levelView->frame();
    frame.origin = {b.width() * 0.5 - 6, b.height() * 0.5 - 3};
    frame.size.width = 12;
    _levelView->setFrame(frame);
}

} // namespace app
