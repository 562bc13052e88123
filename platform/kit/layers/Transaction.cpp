#include "platform/kit/layers/Transaction.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Thread.h"

namespace kit {

namespace {

struct Frame {
    std::optional<foundation::TimeInterval> duration;
    std::optional<std::optional<TimingFunction>> timing;
    std::optional<bool> disableActions;
    std::shared_ptr<detail::TransactionCompletion> completion =
        std::make_shared<detail::TransactionCompletion>();
    bool implicit = false;
    // The implicit transaction's turn has ended while explicit ones were open: it ends with them.
    bool closing = false;
};

std::vector<Frame>& stack()
{
    static std::vector<Frame> frames;
    return frames;
}

void commitImplicit()
{
    auto& frames = stack();
    // The implicit transaction is the outermost one; it ends once every explicit one has.
    if (frames.size() == 1 && frames.front().implicit) {
        auto completion = frames.front().completion;
        frames.clear();
        completion->commit();
    } else if (!frames.empty() && frames.front().implicit) {
        frames.front().closing = true;
    }
}

// Ends the implicit transaction when the block that carries it has run, and also when the block is
// dropped unrun (a test clock empties the main queue), so that no stale settings outlive their turn.
struct ImplicitCommit {
    ~ImplicitCommit() { commitImplicit(); }
};

// The frame that settings made now go to: the innermost, or a new implicit one.
Frame& currentFrame()
{
    auto& frames = stack();
    if (frames.empty()) {
        Frame frame;
        frame.implicit = true;
        frames.push_back(std::move(frame));
        foundation::DispatchQueue::main().async([guard = std::make_shared<ImplicitCommit>()] {});
    }
    return frames.back();
}

} // namespace

void detail::TransactionCompletion::animationEnded()
{
    --pending;
    fireIfDone();
}

void detail::TransactionCompletion::commit()
{
    committed = true;
    fireIfDone();
}

void detail::TransactionCompletion::fireIfDone()
{
    if (!committed || pending > 0 || !block)
        return;
    auto run = std::move(block);
    block = nullptr;
    foundation::DispatchQueue::main().async(std::move(run));
}

void Transaction::begin()
{
    foundation::precondition(foundation::isMainThread(), "Transaction::begin off the main thread");
    stack().push_back(Frame{});
}

void Transaction::commit()
{
    auto& frames = stack();
    foundation::precondition(!frames.empty() && !frames.back().implicit, "Transaction::commit without begin");
    auto completion = frames.back().completion;
    frames.pop_back();
    completion->commit();
    if (frames.size() == 1 && frames.front().closing)
        commitImplicit();
}

foundation::TimeInterval Transaction::animationDuration()
{
    auto& frames = stack();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (it->duration)
            return *it->duration;
    }
    return 0.25;
}

void Transaction::setAnimationDuration(foundation::TimeInterval duration)
{
    currentFrame().duration = duration;
}

TimingFunction Transaction::animationTimingFunction()
{
    auto& frames = stack();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (it->timing)
            return it->timing->value_or(TimingFunction::defaultCurve());
    }
    return TimingFunction::defaultCurve();
}

void Transaction::setAnimationTimingFunction(std::optional<TimingFunction> function)
{
    currentFrame().timing = function;
}

bool Transaction::disableActions()
{
    auto& frames = stack();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (it->disableActions)
            return *it->disableActions;
    }
    return false;
}

void Transaction::setDisableActions(bool disable)
{
    currentFrame().disableActions = disable;
}

void Transaction::setCompletionBlock(std::function<void()> block)
{
    currentFrame().completion->block = std::move(block);
}

std::vector<std::shared_ptr<detail::TransactionCompletion>> Transaction::openCompletions()
{
    std::vector<std::shared_ptr<detail::TransactionCompletion>> completions;
    for (const Frame& frame : stack())
        completions.push_back(frame.completion);
    return completions;
}

} // namespace kit
