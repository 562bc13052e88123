/*
 * Draws the views that show and control recording: a button, a fading announcement and two kinds
 * of pulsing dot. The button's colours are derived from `canRecord`, so they change with it and
 * need no redraw call from the owner. The other views animate the opacity of their layer. Such an
 * animation changes what is on screen but not the layer's own opacity, so that stored value
 * decides what is seen before an animation begins and after it ends or is removed.
 */
#include "app/callcontrols/Meeting_Info/RecordingViews.h"

#include "app/ui/foundation/ImageHelpers.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Time.h"
#include "platform/kit/layers/Animation.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/TimingFunction.h"

#include <limits>
#include <utility>

namespace app {

namespace {

// Hands the end of an animation to a closure.
class CompletionDelegate final : public kit::AnimationDelegate {
public:
    explicit CompletionDelegate(std::function<void(bool)> completion)
        : _completion(std::move(completion))
    {
    }
    // `finished` is false when the animation was removed before its end, for example by a second
    // `fadeOut`.
    void animationDidStop(kit::Animation&, bool finished) override
    {
        if (_completion)
            _completion(finished);
    }

private:
    std::function<void(bool)> _completion;
};

} // namespace

// ---- RecordingButton ----

RecordingButton::RecordingButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

kit::Color RecordingButton::colorNormalBackground()
{
    return kit::Color::fromBytes(248, 246, 245, 1);
}
kit::Color RecordingButton::colorHighlightActiveBackground()
{
    return kit::Color::fromBytes(230, 230, 230, 1);
}
kit::Color RecordingButton::colorNormalText()
{
    // The same colour as the highlighted text at 80% opacity, so hover and press darken the text
    // without changing its hue.
    return kit::Color::fromBytes(72, 80, 92, 0.8);
}
kit::Color RecordingButton::colorHighlightActiveText()
{
    return kit::Color::fromBytes(72, 80, 92, 1);
}

void RecordingButton::customize()
{
    // Half of the 24-point height that the recording control gives the button, which makes its
    // ends full half circles.
    cornerRadius = CornerRadius::manual(12);
    paddingX = 11;
    paddingY = 1;
    textLeadingPadding = 7;
    addShadow(*this, kit::Color::black(), 4, {0, 1});
    setWantsLayer(true);
    // Comes after `addShadow` so that 0.5 is the shadow opacity that remains.
    if (const auto& layer = this->layer())
        layer->setShadowOpacity(0.5);
    // The last two states are hover and press. The text changes in both, the background below in
    // the last one alone. Without the right to record, one colour fills the whole set, so the
    // pointer causes no visible change.
    textColor->connect(talvo::derive(canRecord, [](bool can) {
        if (!can)
            return ButtonStateSet<kit::Color>::all(colorNormalText());
        return ButtonStateSet<kit::Color>{colorNormalText(), colorNormalText(), colorHighlightActiveText(),
                                          colorHighlightActiveText()};
    }));
    backgroundColor->connect(talvo::derive(canRecord, [](bool can) {
        using Set = ButtonStateSet<std::optional<kit::Color>>;
        if (!can)
            return Set::all(colorNormalBackground());
        return Set{colorNormalBackground(), colorNormalBackground(), colorNormalBackground(),
                   colorHighlightActiveBackground()};
    }));
}

// ---- RecordingTextField ----

RecordingTextField::RecordingTextField(const kit::Rect& frame)
    : kit::TextField(frame)
{
    setEditable(false);
    setBordered(false);
    setDrawsBackground(false);
    setWantsLayer(true);
    addShadow(*this, kit::Color::black(), 4, {0, 2});
    if (const auto& layer = this->layer())
        layer->setShadowOpacity(0.5);
}

// Works by setting the layer opaque at once and scheduling a fade that begins later. Called at
// media time 100, the label is fully visible until 103 and gone at 105. Without a layer it returns
// early and `completion` is not called.
void RecordingTextField::fadeOut(std::function<void(bool finished)> completion)
{
    setWantsLayer(true);
    const auto& layer = this->layer();
    if (!layer)
        return;
    // Clears a fade still waiting or running from an earlier call, so the new one starts from a
    // fully visible label.
    layer->removeAllAnimations();
    layer->setOpacity(1);
    auto fade = kit::BasicAnimation::make("opacity");
    fade->fromValue = 1.0;
    fade->toValue = 0.0;
    fade->duration = kFadeSeconds;
    // Layer animations are timed on the media clock, so the delay is added to that clock's current
    // time. Until then the layer's own opacity of 1 is what shows.
    fade->beginTime = foundation::currentMediaTime() + kShownSeconds;
    std::weak_ptr<kit::Layer> weakLayer = layer;
    // The layer holds the animation and the animation its delegate, so the closure keeps a weak
    // pointer to avoid a cycle. At a natural end the stored opacity must become 0, or the label
    // would reappear once the animation no longer covers it.
    fade->delegate =
        std::make_shared<CompletionDelegate>([weakLayer, completion = std::move(completion)](bool finished) {
            // A fade cut short by a later call must not hide the label that call just showed.
            if (auto strong = weakLayer.lock(); strong && finished)
                strong->setOpacity(0);
            if (completion)
                completion(finished);
        });
    layer->add(fade, "fade");
}

// ---- RecordingDotView ----

RecordingDotView::RecordingDotView(const kit::Rect& frame)
    : kit::View(frame)
{
    setWantsLayer(true);
    if (const auto& layer = this->layer()) {
        layer->setCornerRadius(5);
        layer->setOpacity(1);
    }
}

kit::Color RecordingDotView::recordingColor()
{
    return kit::Color::fromBytes(255, 44, 96, 1);
}
kit::Color RecordingDotView::idleColor()
{
    return kit::Color::fromBytes(72, 80, 92, 1);
}

// Switching off removes the pulse, which leaves the dot steady at the opacity of 1 set in the
// constructor, whatever point the pulse had reached.
void RecordingDotView::recordOn(bool on)
{
    const auto& layer = this->layer();
    if (!layer)
        return;
    if (on) {
        layer->setBackgroundColor(recordingColor());
        startPulse();
    } else {
        layer->setBackgroundColor(idleColor());
        layer->removeAllAnimations();
    }
}

// Changes the opacity alone; the colour is set by `recordOn`. One second up and one second back
// make a two-second cycle between 0.4 and 1, so the dot never disappears completely.
void RecordingDotView::startPulse()
{
    const auto& layer = this->layer();
    if (!layer)
        return;
    auto pulse = kit::BasicAnimation::make("opacity");
    pulse->fromValue = 0.4;
    pulse->toValue = 1.0;
    pulse->duration = 1;
    pulse->timingFunction = kit::TimingFunction::easeInEaseOut();
    pulse->autoreverses = true;
    // A count this large amounts to no end; the pulse stops when the layer's animations are
    // removed.
    pulse->repeatCount = std::numeric_limits<float>::max();
    layer->add(pulse);
}

// ---- RecordingIndicatorView ----

RecordingIndicatorView::RecordingIndicatorView(const kit::Rect& frame)
    : kit::View(frame)
{
    setWantsLayer(true);
    const auto& layer = this->layer();
    if (!layer)
        return;
    layer->setBackgroundColor(kit::Color::systemRed());
    // Half the width gives a circle when the frame is square: a width of 10 gives a radius of 5.
    layer->setCornerRadius(frame.width() / 2);
    layer->removeAllAnimations();
    auto pulse = kit::BasicAnimation::make("opacity");
    pulse->fromValue = 0.0;
    pulse->toValue = 1.0;
    pulse->duration = 1;
    // Running backwards after each pass avoids a jump from 1 to 0; the dot fades in and out over
    // two seconds.
    pulse->autoreverses = true;
    pulse->repeatCount = kit::Animation::kRepeatForever;
    layer->add(pulse, "pulse");
}

} // namespace app
