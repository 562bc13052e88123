#include "platform/foundation/TerminationSignals.h"

#include <glib-unix.h>

#include <array>
#include <csignal>
#include <memory>

namespace foundation {

namespace {

struct Watch {
    const char* name;
    std::shared_ptr<std::function<void(const char*)>> terminate;
};

gboolean onSignal(gpointer data)
{
    const auto* watch = static_cast<const Watch*>(data);
    (*watch->terminate)(watch->name);
    return G_SOURCE_CONTINUE;
}

} // namespace

void watchTerminationSignals(std::function<void(const char* signalName)> terminate)
{
    auto shared = std::make_shared<std::function<void(const char*)>>(std::move(terminate));
    constexpr std::array<std::pair<int, const char*>, 3> kSignals{{
        {SIGINT, "SIGINT"},
        {SIGTERM, "SIGTERM"},
        {SIGHUP, "SIGHUP"},
    }};
    for (const auto& [number, name] : kSignals)
        g_unix_signal_add_full(G_PRIORITY_DEFAULT, number, onSignal, new Watch{name, shared},
                               [](gpointer data) { delete static_cast<Watch*>(data); });
}

} // namespace foundation
