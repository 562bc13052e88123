#include "platform/media/VirtualAudioOutput.h"

#include "platform/foundation/Log.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

namespace media {

namespace {

// One connection to the server, run on a private main loop until an operation is done or time is up.
class Connection final {
public:
    explicit Connection(std::chrono::milliseconds timeout)
        : _deadline(std::chrono::steady_clock::now() + timeout)
    {
        _loop = pa_mainloop_new();
        _context = pa_context_new(pa_mainloop_get_api(_loop), "Corvana");
        if (!_context || pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        while (true) {
            pa_context_state_t state = pa_context_get_state(_context);
            if (state == PA_CONTEXT_READY) {
                _ready = true;
                return;
            }
            if (!PA_CONTEXT_IS_GOOD(state) || !iterate())
                return;
        }
    }
    ~Connection()
    {
        if (_context) {
            pa_context_disconnect(_context);
            pa_context_unref(_context);
        }
        if (_loop)
            pa_mainloop_free(_loop);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool ready() const { return _ready; }
    pa_context* context() const { return _context; }

    // Runs the loop until the operation has finished; false when time ran out or the server went away.
    bool wait(pa_operation* operation)
    {
        if (!operation)
            return false;
        bool ok = true;
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            if (!iterate() || !PA_CONTEXT_IS_GOOD(pa_context_get_state(_context))) {
                ok = false;
                pa_operation_cancel(operation);
                break;
            }
        }
        pa_operation_unref(operation);
        return ok;
    }

private:
    bool iterate()
    {
        auto left = std::chrono::duration_cast<std::chrono::microseconds>(_deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (pa_mainloop_prepare(_loop, int(std::min<long long>(left.count(), 100000))) < 0)
            return false;
        return pa_mainloop_poll(_loop) >= 0 && pa_mainloop_dispatch(_loop) >= 0;
    }

    std::chrono::steady_clock::time_point _deadline;
    pa_mainloop* _loop = nullptr;
    pa_context* _context = nullptr;
    bool _ready = false;
};

struct ModuleList {
    std::string sinkArgument;
    std::vector<std::uint32_t> indexes;
};

void collectModule(pa_context*, const pa_module_info* info, int eol, void* user)
{
    auto* list = static_cast<ModuleList*>(user);
    if (eol || !info || !info->name || std::string(info->name) != "module-null-sink" || !info->argument)
        return;
    // The argument list is space separated; the sink is named by exactly this argument.
    std::string arguments = std::string(" ") + info->argument + " ";
    if (arguments.find(" " + list->sinkArgument + " ") != std::string::npos)
        list->indexes.push_back(info->index);
}

void success(pa_context*, int, void*) {}

void loaded(pa_context*, std::uint32_t index, void* user)
{
    *static_cast<std::uint32_t*>(user) = index;
}

struct SourceSearch {
    std::string name;
    bool found = false;
};

void findSource(pa_context*, const pa_source_info* info, int eol, void* user)
{
    auto* search = static_cast<SourceSearch*>(user);
    if (!eol && info && info->name && search->name == info->name)
        search->found = true;
}

} // namespace

bool VirtualAudioOutput::validSinkName(const std::string& sinkName)
{
    return !sinkName.empty() && sinkName.size() <= 64 &&
           std::all_of(sinkName.begin(), sinkName.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

bool VirtualAudioOutput::serverAvailable(std::chrono::milliseconds timeout)
{
    return Connection(timeout).ready();
}

bool VirtualAudioOutput::reload(const std::string& sinkName, const std::string& description,
                                std::string* whyNot, std::chrono::milliseconds timeout)
{
    auto fail = [whyNot](std::string why) {
        LOG_WARNING("Virtual audio output: {}", why);
        if (whyNot)
            *whyNot = std::move(why);
        return false;
    };
    if (!validSinkName(sinkName))
        return fail("the sink name \"" + sinkName + "\" is not a plain name");
    Connection connection(timeout);
    if (!connection.ready())
        return fail("no sound server answers");
    ModuleList modules{"sink_name=" + sinkName, {}};
    if (!connection.wait(pa_context_get_module_info_list(connection.context(), collectModule, &modules)))
        return fail("the server did not list its modules");
    for (std::uint32_t index : modules.indexes)
        connection.wait(pa_context_unload_module(connection.context(), index, success, nullptr));
    // The description goes in quotes with its own quotes and backslashes left out, so it stays one value.
    std::string safeDescription;
    for (char c : description)
        if (c != '"' && c != '\'' && c != '\\' && c != ' ')
            safeDescription += c;
        else if (c == ' ')
            safeDescription += '_';
    std::string arguments = "sink_name=" + sinkName + " sink_properties=device.description=" +
                            (safeDescription.empty() ? sinkName : safeDescription);
    std::uint32_t index = PA_INVALID_INDEX;
    if (!connection.wait(pa_context_load_module(connection.context(), "module-null-sink", arguments.c_str(),
                                                loaded, &index)) ||
        index == PA_INVALID_INDEX)
        return fail("the server did not load the null sink \"" + sinkName + "\"");
    LOG_INFO("Virtual audio output \"{}\" loaded", sinkName);
    return true;
}

bool VirtualAudioOutput::monitorOffered(const std::string& sinkName, std::chrono::milliseconds timeout)
{
    if (!validSinkName(sinkName))
        return false;
    Connection connection(timeout);
    if (!connection.ready())
        return false;
    SourceSearch search{sinkName + ".monitor"};
    connection.wait(pa_context_get_source_info_list(connection.context(), findSource, &search));
    return search.found;
}

} // namespace media
