#include "platform/foundation/URLProtocol.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace foundation {

namespace {

struct Entry {
    int id;
    std::optional<std::string> scheme;
    std::optional<std::string> host;
    URLProtocol::Handler handler;
    std::shared_ptr<DispatchQueue> queue;
};

struct Registry {
    std::mutex mutex;
    std::vector<Entry> entries;
    int nextID = 1;

    static Registry& shared()
    {
        static Registry* registry = new Registry; // lives to the end of the process, for late requests
        return *registry;
    }

    bool isRegistered(int id)
    {
        std::lock_guard lock(mutex);
        return std::any_of(entries.begin(), entries.end(),
                           [&](const Entry& entry) { return entry.id == id; });
    }

    std::optional<Entry> match(const URLRequest& request)
    {
        const auto& scheme = request.url().scheme();
        auto host = request.url().host();
        std::lock_guard lock(mutex);
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->scheme && (!scheme || !equalsIgnoringASCIICase(*entry->scheme, *scheme)))
                continue;
            if (entry->host && (!host || !equalsIgnoringASCIICase(*entry->host, *host)))
                continue;
            return *entry;
        }
        return std::nullopt;
    }
};

} // namespace

URLProtocolResponder::URLProtocolResponder(URLRequest request, Finish finish,
                                           std::function<bool()> isCancelled)
    : _request(std::move(request))
    , _finish(std::move(finish))
    , _isCancelled(std::move(isCancelled))
{
}

void URLProtocolResponder::respond(int statusCode, HTTPHeaderFields headerFields, Data body)
{
    respond(std::make_shared<HTTPURLResponse>(_request.url(), statusCode, std::move(headerFields)),
            std::move(body));
}

void URLProtocolResponder::respond(std::shared_ptr<const URLResponse> response, Data body)
{
    if (_answered.exchange(true))
        return;
    _finish(std::move(response), std::move(body), std::nullopt);
}

void URLProtocolResponder::fail(URLError error)
{
    if (_answered.exchange(true))
        return;
    if (!error.failingURL)
        error.failingURL = _request.url();
    _finish(nullptr, {}, std::move(error));
}

bool URLProtocolResponder::isFinished() const
{
    return _answered || (_isCancelled && _isCancelled());
}

URLProtocol::Registration::Registration(Registration&& other) noexcept
    : _id(std::exchange(other._id, 0))
{
}

URLProtocol::Registration& URLProtocol::Registration::operator=(Registration&& other) noexcept
{
    if (this != &other) {
        unregister();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

URLProtocol::Registration::~Registration()
{
    unregister();
}

void URLProtocol::Registration::unregister()
{
    if (_id == 0)
        return;
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.entries, [&](const Entry& entry) { return entry.id == _id; });
    _id = 0;
}

URLProtocol::Registration URLProtocol::registerHandler(std::optional<std::string> scheme,
                                                       std::optional<std::string> host, Handler handler,
                                                       std::shared_ptr<DispatchQueue> queue)
{
    precondition(scheme || host, "a URL protocol handler needs a scheme or a host to answer for");
    auto& registry = Registry::shared();
    std::lock_guard lock(registry.mutex);
    int id = registry.nextID++;
    registry.entries.push_back(
        Entry{id, std::move(scheme), std::move(host), std::move(handler), std::move(queue)});
    return Registration(id);
}

bool URLProtocol::canHandle(const URLRequest& request)
{
    return Registry::shared().match(request).has_value();
}

bool URLProtocol::start(const std::shared_ptr<URLProtocolResponder>& responder)
{
    auto entry = Registry::shared().match(responder->request());
    if (!entry)
        return false;
    DispatchQueue& queue = entry->queue ? *entry->queue : DispatchQueue::main();
    queue.async([id = entry->id, handler = std::move(entry->handler), responder] {
        if (responder->isFinished())
            return;
        // The handler may belong to an object that has gone since the request matched it.
        if (!Registry::shared().isRegistered(id)) {
            responder->fail(
                URLError{URLError::Code::cannotConnectToHost, std::nullopt, "the handler went away"});
            return;
        }
        handler(responder);
    });
    return true;
}

} // namespace foundation
