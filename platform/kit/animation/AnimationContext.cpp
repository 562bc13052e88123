#include "platform/kit/animation/AnimationContext.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/animation/AnimationDriver.h"

namespace kit {

namespace detail {

void AnimationGroup::animationEnded()
{
    if (--pending == 0 && closed && completion) {
        auto handler = std::move(completion);
        completion = nullptr;
        handler();
    }
}

void AnimationGroup::close()
{
    closed = true;
    if (pending == 0 && completion) {
        // Nothing to wait for: complete on the next turn, as the platform does.
        auto handler = std::move(completion);
        completion = nullptr;
        foundation::DispatchQueue::main().async(std::move(handler));
    }
}

} // namespace detail

AnimationContext::AnimationContext() = default;

void AnimationContext::setTimingFunction(AnimationTiming timing)
{
    // The platform's named curves, the same ones layer animations use.
    switch (timing) {
    case AnimationTiming::linear:
        _timing = TimingFunction::linear();
        return;
    case AnimationTiming::easeIn:
        _timing = TimingFunction::easeIn();
        return;
    case AnimationTiming::easeOut:
        _timing = TimingFunction::easeOut();
        return;
    case AnimationTiming::easeInEaseOut:
        _timing = TimingFunction::easeInEaseOut();
        return;
    }
}
AnimationContext::~AnimationContext() = default;

AnimationContext& AnimationContext::current()
{
    auto& stack = detail::AnimationDriver::shared().contextStack();
    if (stack.empty()) {
        static AnimationContext defaultContext;
        return defaultContext;
    }
    return *stack.back();
}

void AnimationContext::beginGrouping()
{
    auto& stack = detail::AnimationDriver::shared().contextStack();
    auto context = std::make_unique<AnimationContext>();
    if (!stack.empty()) {
        context->_duration = stack.back()->_duration;
        context->_allowsImplicitAnimation = stack.back()->_allowsImplicitAnimation;
        context->_timing = stack.back()->_timing;
    }
    context->_group = std::make_shared<detail::AnimationGroup>();
    stack.push_back(std::move(context));
}

void AnimationContext::endGrouping()
{
    auto& stack = detail::AnimationDriver::shared().contextStack();
    foundation::precondition(!stack.empty(), "AnimationContext::endGrouping without beginGrouping");
    std::unique_ptr<AnimationContext> context = std::move(stack.back());
    stack.pop_back();
    auto group = context->_group;
    if (group->pending == 0 && context->_duration > 0) {
        // Nothing animates, yet the group still lasts its duration: callers use one as a clock.
        group->animationStarted();
        foundation::DispatchQueue::main().asyncAfter(context->_duration,
                                                     [group] { group->animationEnded(); });
    }
    group->close();
}

void AnimationContext::setCompletionHandler(std::function<void()> handler)
{
    if (_group)
        _group->completion = std::move(handler);
}

void AnimationContext::runAnimationGroup(const std::function<void(AnimationContext&)>& changes,
                                         std::function<void()> completionHandler)
{
    beginGrouping();
    AnimationContext& context = current();
    context.setCompletionHandler(std::move(completionHandler));
    if (changes)
        changes(context);
    endGrouping();
}

} // namespace kit
