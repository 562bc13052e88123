/*
 * Each change of `image` stacks a fresh image view on the previous one inside a centred container,
 * fades it in, and removes the previous one when the animation group completes. `updateImage()`
 * drives this, called by the subscription that `setUp()` makes. `_imageView` names the newest
 * view, while the container may briefly hold several.
 */
#include "app/ui/foundation/CrossfadeMultistateImageView.h"

#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

namespace app {

std::shared_ptr<CrossfadeMultistateImageView> CrossfadeMultistateImageView::create(const kit::Rect& frame)
{
    auto view = std::make_shared<CrossfadeMultistateImageView>(Token{}, frame);
    // Runs after construction because `setUp()` calls `shared_from_this()`, which needs an owning
    // shared pointer to exist already.
    view->setUp();
    return view;
}

CrossfadeMultistateImageView::CrossfadeMultistateImageView(Token, const kit::Rect& frame)
    : View(frame)
    , image(std::make_shared<talvo::ConnectableProperty<std::shared_ptr<kit::Image>>>(nullptr))
{
}

// Others may hold the property to connect it, so the subscription that reaches the view ends with it.
CrossfadeMultistateImageView::~CrossfadeMultistateImageView() = default;

void CrossfadeMultistateImageView::setUp()
{
    _imageContainer = std::make_shared<kit::View>();
    _imageContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_imageContainer);
    // Only the centre is fixed; the edges are mere limits, so the container takes its size from
    // the image views pinned inside it.
    kit::LayoutConstraint::activate({
        _imageContainer->centerXAnchor().constraint(centerXAnchor()),
        _imageContainer->centerYAnchor().constraint(centerYAnchor()),
        _imageContainer->topAnchor().constraintGreaterThanOrEqual(topAnchor()),
        _imageContainer->bottomAnchor().constraintLessThanOrEqual(bottomAnchor()),
        _imageContainer->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor()),
        _imageContainer->trailingAnchor().constraintLessThanOrEqual(trailingAnchor()),
    });
    // An empty image view goes in first, so the first change already has a predecessor to fade
    // over and remove.
    addImageView();
    std::weak_ptr<CrossfadeMultistateImageView> weak =
        std::static_pointer_cast<CrossfadeMultistateImageView>(shared_from_this());
    image->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateImage();
    });
}

void CrossfadeMultistateImageView::addImageView()
{
    auto view = std::make_shared<kit::ImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    _imageContainer->addSubview(view);
    view->setContentCompressionResistancePriority(kit::LayoutPriority::required,
                                                  kit::LayoutOrientation::horizontal);
    view->setContentCompressionResistancePriority(kit::LayoutPriority::required,
                                                  kit::LayoutOrientation::vertical);
    kit::LayoutConstraint::activate(constrainTo(view, _imageContainer));
    _imageView = std::move(view);
}

void CrossfadeMultistateImageView::updateImage()
{
    const auto newImage = image->value();
    if (newImage == _currentImage)
        return;
    _currentImage = newImage;
    // Taken before `addImageView()` overwrites `_imageView`. Weak is enough, as the container
    // keeps the old view while it is a subview.
    std::weak_ptr<kit::ImageView> old = _imageView;
    kit::AnimationContext::runAnimationGroup(
        [this, &newImage](kit::AnimationContext& context) {
            context.setTimingFunction(animationTimingFunction);
            context.setDuration(animationDuration);
            addImageView();
            // Set directly, so the view starts transparent; the change to 1 goes through the
            // animator and is what fades.
            _imageView->setAlphaValue(0);
            _imageView->animator().setImage(newImage);
            _imageView->animator().setAlphaValue(1);
        },
        [old] {
            // Each completion removes only its own predecessor: going from A to B to C in quick
            // succession, the first removes A's view and the second B's.
            if (auto view = old.lock())
                view->removeFromSuperview();
        });
}

} // namespace app
