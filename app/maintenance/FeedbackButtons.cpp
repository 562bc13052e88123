/*
 * Gives the survey's buttons their looks by connecting properties instead of repainting:
 * `customize` hooks colours, text or images to fixed or derived values, so a change of the hovered
 * star, the rating or the chosen score reaches the button by itself. A star is drawn by an image
 * view laid over it and bounces through an animation on its layer, while a score button compares
 * the chosen score with its own tag. Colours and images live in function-local statics, made at
 * first use and then shared.
 */
#include "app/maintenance/FeedbackButtons.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/CrossfadeMultistateImageView.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

// ---- FeedbackStarButton ----

const std::shared_ptr<kit::Image>& FeedbackStarButton::Images::Normal()
{
    static const auto image = kit::Image::named("feedback_star_normal");
    return image;
}

const std::shared_ptr<kit::Image>& FeedbackStarButton::Images::Selected()
{
    static const auto image = kit::Image::named("feedback_star_selected");
    return image;
}

FeedbackStarButton::FeedbackStarButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

FeedbackStarButton::FeedbackStarButton(Construction construction, const kit::Coder& coder)
    : SimpleButton(construction, coder)
{
}

void FeedbackStarButton::customize()
{
    cornerRadius = CornerRadius::manual(0);
    // No fill in any state, so the image view added below makes up the star's whole look.
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    // Either input is enough. With a rating of 2 and a hover rating of 4, stars 1 and 2 show the
    // selected image through both inputs, 3 and 4 through hover alone, and 5 stays normal.
    auto image = talvo::derive(starHovered, starSelected, [](bool hovered, bool selected) {
        return hovered || selected ? Images::Selected() : Images::Normal();
    });
    _imageView = CrossfadeMultistateImageView::create();
    // Without this, constraints derived from the view's frame would compete with the four edge
    // pins below.
    _imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_imageView);
    kit::LayoutConstraint::activate({
        _imageView->leadingAnchor().constraint(leadingAnchor()),
        _imageView->trailingAnchor().constraint(trailingAnchor()),
        _imageView->topAnchor().constraint(topAnchor()),
        _imageView->bottomAnchor().constraint(bottomAnchor()),
    });
    _imageView->image->connect(image);
    // Held weakly because the callback belongs to a property that the button itself owns; a strong
    // pointer would keep the button alive through its own member.
    std::weak_ptr<FeedbackStarButton> weakSelf =
        std::static_pointer_cast<FeedbackStarButton>(shared_from_this());
    starSelected->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        // A change to false stays still: when the rating drops from 4 to 2, stars 3 and 4 lose
        // their selection without a bounce.
        if (self && self->starSelected->value())
            self->animateBounce();
    });
}

void FeedbackStarButton::animateBounce()
{
    ++_bounces;
    auto layer = this->layer();
    if (!layer)
        return;
    // A layer scales about its anchor point, so that point is moved to the centre first; otherwise
    // the star would shrink and grow towards some other spot.
    centerAnchorPoint(*layer);
    auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    // Starts at 70 percent of the size and springs back to full size, so the star ends as it was
    // laid out.
    spring->setFromValue(kit::Size{0.7, 0.7});
    spring->setToValue(kit::Size{1, 1});
    spring->springBounciness = 16;
    spring->springSpeed = 12;
    // The fixed key lets a new bounce take the place of one still running instead of adding a
    // second scale animation to the layer.
    kit::MotionAnimator::shared().add(layer, spring, "scale");
}

// ---- TNPSButton ----

const kit::Color& TNPSButton::colorNormalBackground()
{
    static const auto color = normalColor(242, 243, 245, 1);
    return color;
}

const kit::Color& TNPSButton::colorHoverBackground()
{
    // The green of `colorHighlightActiveBackground` at 0.4 opacity, so the two have to be changed
    // together to stay a matching pair.
    static const auto color = normalColor(48, 202, 119, 0.4);
    return color;
}

const kit::Color& TNPSButton::colorHighlightActiveBackground()
{
    static const auto color = normalColor(48, 202, 119, 1);
    return color;
}

const kit::Color& TNPSButton::colorBorderNormal()
{
    static const auto color = normalColor(204, 211, 218, 1);
    return color;
}

const kit::Color& TNPSButton::colorTextNormal()
{
    static const auto color = normalColor(86, 98, 133, 1);
    return color;
}

const kit::Color& TNPSButton::colorTextDown()
{
    static const auto color = normalColor(255, 255, 255, 1);
    return color;
}

TNPSButton::TNPSButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

TNPSButton::TNPSButton(Construction construction, const kit::Coder& coder)
    : SimpleButton(construction, coder)
{
}

void TNPSButton::customize()
{
    textLeadingPadding = 0;
    // The tag is read at each recomputation, so one set after this hook counts from the next change.
    std::weak_ptr<TNPSButton> weakSelf = std::static_pointer_cast<TNPSButton>(shared_from_this());
    // Tests whether a score is present, not whether it is nonzero: a chosen 0 matches the button
    // tagged 0, while no score matches none. A button that is already gone counts as not chosen.
    auto chosen = [weakSelf](const std::optional<int>& score) {
        auto self = weakSelf.lock();
        return self && score && *score == self->tag();
    };
    backgroundColor->connect(talvo::derive(inSecondaryState, [chosen](const std::optional<int>& score) {
        if (chosen(score))
            return ButtonStateSet<std::optional<kit::Color>>::all(colorHighlightActiveBackground());
        // The first two states share the grey fill, the third takes the pale green and the fourth
        // the solid green that a chosen button has throughout.
        return ButtonStateSet<std::optional<kit::Color>>{colorNormalBackground(), colorNormalBackground(),
                                                         colorHoverBackground(),
                                                         colorHighlightActiveBackground()};
    }));
    borderColor->connect(talvo::derive(inSecondaryState, [chosen](const std::optional<int>& score) {
        if (chosen(score))
            return ButtonStateSet<std::optional<kit::Color>>::all(colorHighlightActiveBackground());
        // The border is already solid green in the third state, where the fill is still pale, so
        // the outline stands out before the fill does.
        return ButtonStateSet<std::optional<kit::Color>>{colorBorderNormal(), colorBorderNormal(),
                                                         colorHighlightActiveBackground(),
                                                         colorHighlightActiveBackground()};
    }));
    textColor->connect(talvo::derive(inSecondaryState, [chosen](const std::optional<int>& score) {
        if (chosen(score))
            return ButtonStateSet<kit::Color>::all(colorTextDown());
        // The text turns white just where the fill is solid green; on the grey and pale green
        // fills it keeps the dark colour to stay readable.
        return ButtonStateSet<kit::Color>{colorTextNormal(), colorTextNormal(), colorTextNormal(),
                                          colorTextDown()};
    }));
    // Takes the title as it is at this moment; one assigned later has to be connected to `text`
    // again by whoever assigns it.
    text->connect(storyboardTitle.value_or(""));
}

// ---- TNPSDismissButton ----

const kit::Color& TNPSDismissButton::colorNormalText()
{
    static const auto color = normalColor(155, 155, 155, 1);
    return color;
}

const kit::Color& TNPSDismissButton::colorHoverText()
{
    static const auto color = normalColor(74, 74, 74, 0.4);
    return color;
}

void TNPSDismissButton::customize()
{
    textLeadingPadding = 0;
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 17));
    // Two looks spread over four states: the first pair uses the normal colour, the last pair the
    // hover colour.
    textColor->connect(
        ButtonStateSet<kit::Color>{colorNormalText(), colorNormalText(), colorHoverText(), colorHoverText()});
    text->connect(storyboardTitle.value_or(""));
    updateTextFontAndAlignment();
}

} // namespace app
