#include "frameworks/talvo/TalvoUpdater.h"

#include <vector>

namespace talvo {

namespace {

// One reaction. It may end (its updater gone) while its own update runs; it then lets go of its
// subscriptions at once and deletes itself when the update returns, so the running closure stays intact.
struct Binding {
    explicit Binding(std::function<void()> update)
        : update(std::move(update))
    {
    }

    std::function<void()> update;
    detail::DependencyLinks links;
    int running = 0;
    bool orphaned = false;
    bool missedChange = false;

    void run()
    {
        ++running;
        update();
        --running;
        if (orphaned && running == 0)
            delete this;
    }
};

} // namespace

class TalvoUpdater::Impl {
public:
    ~Impl()
    {
        if (_destroyedDuringResume)
            *_destroyedDuringResume = true;
        removeAll();
    }

    void add(const Dependencies& dependencies, std::function<void()> update)
    {
        auto* binding = new Binding(std::move(update));
        _bindings.push_back(binding);
        binding->links.link(dependencies, [this, binding] { changed(*binding); });
        binding->run();
    }

    void changed(Binding& binding)
    {
        if (_paused) {
            binding.missedChange = true;
            return;
        }
        binding.run();
    }

    void removeAll()
    {
        // Taken out first: an ending reaction must not see a half-cleared list.
        std::vector<Binding*> bindings = std::move(_bindings);
        _bindings.clear();
        for (Binding* binding : bindings) {
            binding->links.unlinkAll();
            if (binding->running > 0)
                binding->orphaned = true;
            else
                delete binding;
        }
    }

    void pause() { _paused = true; }

    void resume()
    {
        if (!_paused)
            return;
        _paused = false;
        // Reactions registered or ended during the catch-up are not part of it: walk a copy and skip
        // those no longer present.
        const std::vector<Binding*> snapshot = _bindings;
        bool destroyed = false;
        _destroyedDuringResume = &destroyed;
        for (Binding* binding : snapshot) {
            if (!contains(binding) || !binding->missedChange)
                continue;
            binding->missedChange = false;
            binding->run();
            // A reaction may end its own updater, or pause it again.
            if (destroyed)
                return;
            if (_paused)
                break;
        }
        _destroyedDuringResume = nullptr;
    }

    bool isPaused() const { return _paused; }

private:
    bool contains(Binding* binding) const
    {
        for (Binding* present : _bindings)
            if (present == binding)
                return true;
        return false;
    }

    std::vector<Binding*> _bindings;
    bool _paused = false;
    bool* _destroyedDuringResume = nullptr;
};

TalvoUpdater::TalvoUpdater() = default;
TalvoUpdater::~TalvoUpdater() = default;
TalvoUpdater::TalvoUpdater(TalvoUpdater&& other) noexcept = default;
TalvoUpdater& TalvoUpdater::operator=(TalvoUpdater&& other) noexcept = default;

void TalvoUpdater::keepUpToDate(const Dependencies& dependencies, std::function<void()> updater)
{
    detail::assertMainThread();
    if (!_impl)
        _impl = std::make_unique<Impl>();
    _impl->add(dependencies, std::move(updater));
}

void TalvoUpdater::pause()
{
    if (!_impl)
        _impl = std::make_unique<Impl>();
    _impl->pause();
}

void TalvoUpdater::resume()
{
    if (_impl)
        _impl->resume();
}

bool TalvoUpdater::isPaused() const
{
    return _impl && _impl->isPaused();
}

void TalvoUpdater::removeAll()
{
    if (_impl)
        _impl->removeAll();
}

} // namespace talvo
