#include "platform/kit/animation/AnimationDriver.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/View.h"
#include "platform/kit/layers/AnimationTicker.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/LayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace kit::detail {

AnimationDriver& AnimationDriver::shared()
{
    static AnimationDriver driver;
    return driver;
}

void AnimationDriver::start(Animation animation, const AnimationContext& context)
{
    auto existing = std::find_if(_animations.begin(), _animations.end(), [&](const Animation& a) {
        bool sameProperty =
            a.property == animation.property ||
            ((a.property == Property::frame || a.property == Property::userFrame) &&
             (animation.property == Property::frame || animation.property == Property::userFrame));
        return a.identity == animation.identity && sameProperty;
    });
    if (existing != _animations.end())
        end(existing);

    animation.start = foundation::currentMediaTime();
    animation.duration = context.duration();
    animation.timing = context.timingFunction();
    for (const auto& open : _stack) {
        animation.groups.push_back(open->_group);
        open->_group->animationStarted();
    }
    _animations.push_back(std::move(animation));
    ensureTimer();
}

void AnimationDriver::end(std::vector<Animation>::iterator it)
{
    auto groups = std::move(it->groups);
    _animations.erase(it);
    for (const auto& group : groups)
        group->animationEnded();
}

void AnimationDriver::animateFrame(View& view, const Rect& to, bool fromUser, const AnimationContext& context)
{
    Rect from = view.frame();
    Animation animation{view.weak_from_this(),
                        &view,
                        fromUser ? Property::userFrame : Property::frame,
                        {from.origin.x, from.origin.y, from.size.width, from.size.height},
                        {to.origin.x, to.origin.y, to.size.width, to.size.height},
                        0,
                        0,
                        TimingFunction::linear(),
                        {},
                        false};
    start(std::move(animation), context);
}

void AnimationDriver::animateAlpha(View& view, CGFloat to, const AnimationContext& context)
{
    Animation animation{view.weak_from_this(),
                        &view,
                        Property::alpha,
                        {view.alphaValue()},
                        {to},
                        0,
                        0,
                        TimingFunction::linear(),
                        {},
                        false};
    start(std::move(animation), context);
}

void AnimationDriver::animateConstant(LayoutConstraint& constraint, CGFloat to,
                                      const AnimationContext& context)
{
    Animation animation{constraint.weak_from_this(),
                        &constraint,
                        Property::constant,
                        {constraint.constant()},
                        {to},
                        0,
                        0,
                        TimingFunction::linear(),
                        {},
                        false};
    start(std::move(animation), context);
}

void AnimationDriver::animateStep(const std::shared_ptr<Step>& step, const AnimationContext& context)
{
    Animation animation{step, step.get(), Property::step,           {0}, {1},
                        0,    0,          TimingFunction::linear(), {},  false};
    start(std::move(animation), context);
}

std::optional<Rect> AnimationDriver::frameTarget(const View& view) const
{
    for (const Animation& a : _animations) {
        if (a.identity == &view && (a.property == Property::frame || a.property == Property::userFrame))
            return Rect(a.to[0], a.to[1], a.to[2], a.to[3]);
    }
    return std::nullopt;
}

void AnimationDriver::cancelFrame(const View& view)
{
    auto it = std::find_if(_animations.begin(), _animations.end(), [&](const Animation& a) {
        return a.identity == &view && (a.property == Property::frame || a.property == Property::userFrame);
    });
    if (it != _animations.end())
        end(it);
}

void AnimationDriver::ensureTimer()
{
    // Steps on the kit's shared frame ticker, in the same frames as the layer animations.
    static const AnimationTicker::ClientId client =
        AnimationTicker::shared().addClient([](foundation::TimeInterval) {
            shared().tick();
            return shared().isRunning();
        });
    AnimationTicker::shared().start(client);
}

bool AnimationDriver::apply(Animation& animation, double progress, std::vector<std::weak_ptr<View>>& relayout)
{
    auto target = animation.target.lock();
    if (!target)
        return false;
    double t = animation.timing.value(progress);
    auto lerp = [&](int i) {
        return progress >= 1 ? animation.to[i]
                             : animation.from[i] + (animation.to[i] - animation.from[i]) * t;
    };
    switch (animation.property) {
    case Property::frame:
    case Property::userFrame: {
        View& view = *static_cast<View*>(target.get());
        Rect frame(lerp(0), lerp(1), lerp(2), lerp(3));
        if (view.assignFrame(frame))
            view.postFrameDidChange();
        if (animation.property == Property::userFrame) {
            if (auto* engine = view.existingLayoutEngine())
                engine->frameSetByUser(view);
        }
        break;
    }
    case Property::alpha:
        static_cast<View*>(target.get())->setAlphaValue(lerp(0));
        break;
    case Property::constant: {
        auto& constraint = *static_cast<LayoutConstraint*>(target.get());
        constraint.setConstant(lerp(0));
        if (View* owner = constraint.owner())
            relayout.push_back(owner->rootView()->weak_from_this());
        break;
    }
    case Property::step:
        (*static_cast<Step*>(target.get()))(lerp(0));
        break;
    }
    return true;
}

void AnimationDriver::tick()
{
    foundation::TimeInterval now = foundation::currentMediaTime();
    std::vector<std::weak_ptr<View>> relayout;
    // Index loop: applying a value may run observers that start animations (and grow the list).
    std::size_t count = _animations.size();
    for (std::size_t i = 0; i < count; ++i) {
        double progress =
            _animations[i].duration > 0 ? (now - _animations[i].start) / _animations[i].duration : 1;
        if (progress >= 1 - 1e-9)
            progress = 1;
        bool alive = apply(_animations[i], std::clamp(progress, 0.0, 1.0), relayout);
        if (i < _animations.size() && (!alive || progress >= 1))
            _animations[i].finished = true;
    }
    std::vector<std::shared_ptr<AnimationGroup>> ended;
    for (auto it = _animations.begin(); it != _animations.end();) {
        if (it->finished) {
            ended.insert(ended.end(), it->groups.begin(), it->groups.end());
            it = _animations.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& group : ended)
        group->animationEnded();
    for (const auto& weak : relayout) {
        if (auto root = weak.lock())
            root->layoutSubtreeIfNeeded();
    }
    if (_animations.empty() && _timer) {
        _timer->invalidate();
        _timer.reset();
    }
}

} // namespace kit::detail
