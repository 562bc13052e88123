#pragma once

#include "platform/kit/layers/AnimationTicker.h"
#include "platform/kit/layers/MotionAnimation.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Runs motion animations on layers, views and constraints, under string keys per object: adding
// under a key that runs replaces that animation (its completion hears finished false); each object
// may run several under different keys. Objects are held weakly: an animation of an object that is
// gone ends without a call. Steps on the kit's frame ticker; main thread only.
//
//     auto fade = MotionBasicAnimation::make(MotionProperty::layerOpacity());
//     fade->setFromValue(0.0);
//     fade->setToValue(1.0);
//     fade->beginTime = foundation::currentMediaTime() + delay;
//     MotionAnimator::shared().add(layer, fade, "opacity");
class MotionAnimator final {
public:
    static MotionAnimator& shared();

    // Adds a copy. The property's kind must match the object's: a mismatch is a programming error.
    void add(const std::shared_ptr<Layer>& layer, const std::shared_ptr<MotionAnimation>& animation,
             std::string key);
    void add(const std::shared_ptr<View>& view, const std::shared_ptr<MotionAnimation>& animation,
             std::string key);
    void add(const std::shared_ptr<LayoutConstraint>& constraint,
             const std::shared_ptr<MotionAnimation>& animation, std::string key);

    // The running copy under `key`, or null.
    std::shared_ptr<MotionAnimation> animation(const void* target, std::string_view key) const;
    std::vector<std::string> animationKeys(const void* target) const;
    // Whether a running animation writes the layer's transform scale or rotation, frame by frame: its
    // drawing is then moving, not at rest (a renderer draws it as it would at the layer's scale 1 and
    // moves that, as it does under a layer animation, in place of laying out its text at each scale).
    bool scalesOrTurns(const Layer* layer) const;
    // Stops where it stands; the completion hears finished false.
    void removeAnimation(const void* target, std::string_view key);
    void removeAllAnimations(const void* target);

    MotionAnimator(const MotionAnimator&) = delete;
    MotionAnimator& operator=(const MotionAnimator&) = delete;

private:
    MotionAnimator();
    struct Entry {
        std::weak_ptr<void> target;
        const void* identity;
        std::string key;
        std::shared_ptr<MotionAnimation> animation;
        bool started = false;
        foundation::TimeInterval startedAt = 0;
        MotionValues from{};
        MotionValues to{};
    };
    void add(std::shared_ptr<void> target, MotionProperty::TargetKind kind,
             const std::shared_ptr<MotionAnimation>& animation, std::string key);
    void cancel(Entry entry);
    void begin(Entry& entry, void* target, foundation::TimeInterval now);
    bool tick(foundation::TimeInterval now);

    std::vector<Entry> _entries;
    AnimationTicker::ClientId _client;
};

} // namespace kit
