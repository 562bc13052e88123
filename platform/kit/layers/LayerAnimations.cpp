// The animation half of Layer: adding and removing animations, their callbacks, and presentation.
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Thread.h"
#include "platform/kit/layers/Animation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerAnimationEngine.h"
#include "platform/kit/layers/Transaction.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {

constexpr double kEpsilon = 1e-7;
constexpr std::string_view kUnkeyedPrefix = "\x01unkeyed-";

void deliverStart(const std::shared_ptr<Animation>& animation)
{
    if (!animation->delegate)
        return;
    foundation::DispatchQueue::main().async([animation] {
        if (animation->delegate)
            animation->delegate->animationDidStart(*animation);
    });
}

void deliverStop(const std::shared_ptr<Animation>& animation, bool finished)
{
    if (!animation->delegate)
        return;
    foundation::DispatchQueue::main().async([animation, finished] {
        if (animation->delegate)
            animation->delegate->animationDidStop(*animation, finished);
    });
}

} // namespace

void Layer::add(const std::shared_ptr<Animation>& animation, std::optional<std::string> key)
{
    foundation::precondition(foundation::isMainThread(), "Layer::add off the main thread");
    foundation::precondition(animation != nullptr, "Layer::add: no animation");
    foundation::precondition(!_isPresentation, "Layer::add on a presentation layer");
    foundation::precondition(!weak_from_this().expired(), "Layer::add on a layer not owned by a shared_ptr");
    auto copy = animation->copy();
    foundation::TimeInterval now = foundation::currentMediaTime();
    if (copy->beginTime == 0)
        copy->beginTime = now;

    std::string entryKey = key ? *key : std::string(kUnkeyedPrefix) + std::to_string(_nextAnimationKey++);
    if (key) {
        auto it = std::find_if(_animations.begin(), _animations.end(),
                               [&](const auto& e) { return e.key == *key; });
        if (it != _animations.end()) {
            AnimationEntry old = std::move(*it);
            _animations.erase(it);
            stopEntry(old, false);
        }
    }
    AnimationEntry entry{entryKey, copy, Transaction::openCompletions()};
    for (const auto& completion : entry.completions)
        completion->animationAdded();
    _animations.push_back(std::move(entry));

    std::vector<foundation::TimeInterval> times{copy->beginTime};
    foundation::TimeInterval end = copy->endTime();
    if (std::isfinite(end))
        times.push_back(end);
    detail::LayerAnimationEngine::shared().track(shared_from_this(), times);
    didChange();
}

std::shared_ptr<Animation> Layer::animation(std::string_view key) const
{
    for (const auto& entry : _animations) {
        if (entry.key == key)
            return entry.animation;
    }
    return nullptr;
}

std::vector<std::string> Layer::animationKeys() const
{
    std::vector<std::string> keys;
    for (const auto& entry : _animations) {
        if (!entry.key.starts_with(kUnkeyedPrefix))
            keys.push_back(entry.key);
    }
    return keys;
}

void Layer::stopEntry(AnimationEntry& entry, bool finished)
{
    if (entry.stopped)
        return;
    entry.stopped = true;
    deliverStop(entry.animation, finished);
    for (const auto& completion : entry.completions)
        completion->animationEnded();
    entry.completions.clear();
}

void Layer::removeAnimation(std::string_view key)
{
    auto it =
        std::find_if(_animations.begin(), _animations.end(), [&](const auto& e) { return e.key == key; });
    if (it == _animations.end())
        return;
    AnimationEntry entry = std::move(*it);
    _animations.erase(it);
    stopEntry(entry, false);
    didChange();
}

void Layer::removeAllAnimations()
{
    if (_animations.empty())
        return;
    auto entries = std::move(_animations);
    _animations.clear();
    for (auto& entry : entries)
        stopEntry(entry, false);
    didChange();
}

bool Layer::advanceAnimations(foundation::TimeInterval now)
{
    bool changed = false;
    // Callbacks go out through the main queue, so nothing here runs outside code.
    for (auto& entry : _animations) {
        const auto& animation = *entry.animation;
        if (!entry.started && now >= animation.beginTime - kEpsilon) {
            entry.started = true;
            deliverStart(entry.animation);
        }
        if (entry.started && !entry.stopped) {
            changed = true;
            if (now >= animation.endTime() - kEpsilon)
                stopEntry(entry, true);
        }
    }
    std::erase_if(_animations, [](const auto& e) { return e.stopped && e.animation->isRemovedOnCompletion; });
    if (changed)
        didChange();
    return std::any_of(_animations.begin(), _animations.end(), [](const auto& e) { return !e.stopped; });
}

std::shared_ptr<Layer> Layer::presentation() const
{
    return presentation(foundation::currentMediaTime());
}

std::shared_ptr<Layer> Layer::presentation(foundation::TimeInterval now) const
{
    auto copy = copyLayer();
    copy->_isPresentation = true;
    copy->_model = _isPresentation ? _model : std::const_pointer_cast<Layer>(shared_from_this());
    copy->_superlayer.reset();
    copy->_sublayers.clear();
    copy->_animations.clear();
    copy->_changeHandler = nullptr;
    for (const auto& entry : _animations) {
        const auto& animation = *entry.animation;
        // Removed on completion means it shows nothing from its end on, whatever its fill mode.
        if (animation.isRemovedOnCompletion && now >= animation.endTime() - kEpsilon)
            continue;
        if (auto state = animation.stateAt(now))
            animation.apply(*copy, *state, animation.effectiveDuration());
    }
    return copy;
}

namespace detail {

LayerAnimationEngine& LayerAnimationEngine::shared()
{
    static LayerAnimationEngine engine;
    return engine;
}

LayerAnimationEngine::LayerAnimationEngine()
    : _client(AnimationTicker::shared().addClient([this](foundation::TimeInterval now) { return tick(now); }))
{
}

void LayerAnimationEngine::track(const std::shared_ptr<Layer>& layer,
                                 const std::vector<foundation::TimeInterval>& times)
{
    if (!layer->_tracked) {
        layer->_tracked = true;
        _layers.push_back(layer);
    }
    auto& ticker = AnimationTicker::shared();
    for (foundation::TimeInterval time : times)
        ticker.wakeAt(time);
    ticker.start(_client);
}

bool LayerAnimationEngine::tick(foundation::TimeInterval now)
{
    std::vector<std::weak_ptr<Layer>> running;
    // By index: a change handler run from here may add animations, and so layers.
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        auto layer = _layers[i].lock();
        if (!layer)
            continue;
        layer->_tracked = false;
        if (layer->advanceAnimations(now) && !layer->_tracked) {
            layer->_tracked = true;
            running.push_back(layer);
        }
    }
    _layers = std::move(running);
    return !_layers.empty();
}

} // namespace detail

} // namespace kit
