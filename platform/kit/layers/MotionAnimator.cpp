#include "platform/kit/layers/MotionAnimator.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Thread.h"
#include "platform/kit/View.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>
#include <iterator>

namespace kit {

MotionAnimator& MotionAnimator::shared()
{
    static MotionAnimator animator;
    return animator;
}

MotionAnimator::MotionAnimator()
    : _client(AnimationTicker::shared().addClient([this](foundation::TimeInterval now) { return tick(now); }))
{
}

void MotionAnimator::add(const std::shared_ptr<Layer>& layer,
                         const std::shared_ptr<MotionAnimation>& animation, std::string key)
{
    add(std::static_pointer_cast<void>(layer), MotionProperty::TargetKind::layer, animation, std::move(key));
}

void MotionAnimator::add(const std::shared_ptr<View>& view, const std::shared_ptr<MotionAnimation>& animation,
                         std::string key)
{
    add(std::static_pointer_cast<void>(view), MotionProperty::TargetKind::view, animation, std::move(key));
}

void MotionAnimator::add(const std::shared_ptr<LayoutConstraint>& constraint,
                         const std::shared_ptr<MotionAnimation>& animation, std::string key)
{
    add(std::static_pointer_cast<void>(constraint), MotionProperty::TargetKind::constraint, animation,
        std::move(key));
}

void MotionAnimator::add(std::shared_ptr<void> target, MotionProperty::TargetKind kind,
                         const std::shared_ptr<MotionAnimation>& animation, std::string key)
{
    foundation::precondition(foundation::isMainThread(), "MotionAnimator::add off the main thread");
    foundation::precondition(target && animation, "MotionAnimator::add: no object or no animation");
    foundation::precondition(animation->property().kind() == kind, "MotionAnimator::add: the property " +
                                                                       animation->property().name() +
                                                                       " is not one of this kind of object");
    const void* identity = target.get();
    removeAnimation(identity, key);
    Entry entry{target, identity, std::move(key), animation->copy()};
    foundation::TimeInterval now = foundation::currentMediaTime();
    auto& ticker = AnimationTicker::shared();
    if (entry.animation->beginTime > now) {
        ticker.wakeAt(entry.animation->beginTime);
    } else {
        // Begins now: its values are read now and its first frame comes on the next turn.
        begin(entry, target.get(), now);
        ticker.wakeAt(now);
    }
    _entries.push_back(std::move(entry));
    ticker.start(_client);
}

void MotionAnimator::begin(Entry& entry, void* target, foundation::TimeInterval now)
{
    const MotionAnimation& animation = *entry.animation;
    entry.started = true;
    entry.startedAt = std::max(now, animation.beginTime);
    // A missing end is where the property stands when the animation begins: without a to value a
    // spring pushed by its velocity comes back to where it was.
    MotionValues current = animation.property().read(target);
    entry.from = animation.fromValue.value_or(current);
    entry.to = animation.toValue.value_or(current);
    if (auto duration = animation.knownDuration())
        AnimationTicker::shared().wakeAt(entry.startedAt + *duration);
}

std::shared_ptr<MotionAnimation> MotionAnimator::animation(const void* target, std::string_view key) const
{
    for (const Entry& entry : _entries) {
        if (entry.identity == target && entry.key == key && !entry.target.expired())
            return entry.animation;
    }
    return nullptr;
}

std::vector<std::string> MotionAnimator::animationKeys(const void* target) const
{
    std::vector<std::string> keys;
    for (const Entry& entry : _entries) {
        if (entry.identity == target && !entry.target.expired())
            keys.push_back(entry.key);
    }
    return keys;
}

bool MotionAnimator::scalesOrTurns(const Layer* layer) const
{
    const MotionProperty* const transforming[] = {
        &MotionProperty::layerScaleX(), &MotionProperty::layerScaleY(), &MotionProperty::layerScaleXY(),
        &MotionProperty::layerRotation()};
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.identity == layer && entry.started && !entry.target.expired() &&
               std::find(std::begin(transforming), std::end(transforming), &entry.animation->property()) !=
                   std::end(transforming);
    });
}

void MotionAnimator::cancel(Entry entry)
{
    if (!entry.animation->completionBlock)
        return;
    // On a later turn, as a finished animation's would be: never inside the caller's removal.
    foundation::DispatchQueue::main().async(
        [animation = entry.animation] { animation->completionBlock(false); });
}

void MotionAnimator::removeAnimation(const void* target, std::string_view key)
{
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.identity == target && e.key == key; });
    if (it == _entries.end())
        return;
    Entry entry = std::move(*it);
    _entries.erase(it);
    if (!entry.target.expired())
        cancel(std::move(entry));
}

void MotionAnimator::removeAllAnimations(const void* target)
{
    std::vector<Entry> removed;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->identity == target) {
            removed.push_back(std::move(*it));
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    for (Entry& entry : removed) {
        if (!entry.target.expired())
            cancel(std::move(entry));
    }
}

bool MotionAnimator::tick(foundation::TimeInterval now)
{
    // Writing a value may run outside code (layout, change handlers) that adds or removes
    // animations, so the entries are worked on by identity, not by iterator.
    std::vector<std::shared_ptr<MotionAnimation>> finished;
    auto snapshot = _entries;
    for (const Entry& planned : snapshot) {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& e) { return e.animation == planned.animation; });
        if (it == _entries.end())
            continue;
        auto target = it->target.lock();
        if (!target) {
            _entries.erase(it);
            continue;
        }
        const MotionAnimation& animation = *it->animation;
        const MotionProperty& property = animation.property();
        // The exact end tick may come a hair early after rounding through nanoseconds.
        constexpr double kEpsilon = 1e-7;
        if (!it->started) {
            if (now < animation.beginTime - 1e-7)
                continue;
            begin(*it, target.get(), now);
        }
        auto step = animation.step(now - it->startedAt + kEpsilon, it->from, it->to);
        auto animationHandle = it->animation;
        property.write(target.get(), step.values);
        if (step.done) {
            auto again = std::find_if(_entries.begin(), _entries.end(),
                                      [&](const Entry& e) { return e.animation == animationHandle; });
            if (again != _entries.end()) {
                _entries.erase(again);
                finished.push_back(animationHandle);
            }
        }
    }
    for (const auto& animation : finished) {
        if (animation->completionBlock)
            animation->completionBlock(true);
    }
    return !_entries.empty();
}

} // namespace kit
