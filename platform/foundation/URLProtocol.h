#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/HTTPHeaderFields.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation {

class DispatchQueue;

// The handle a protocol handler answers one request through. It may answer from any thread, once:
// later answers are ignored, and so is any answer after the task was cancelled or timed out.
class URLProtocolResponder final {
public:
    using Finish = std::function<void(std::shared_ptr<const URLResponse>, Data, std::optional<URLError>)>;

    URLProtocolResponder(URLRequest request, Finish finish, std::function<bool()> isCancelled);

    const URLRequest& request() const { return _request; }

    // Answers with an HTTP response to the request's URL.
    void respond(int statusCode, HTTPHeaderFields headerFields = {}, Data body = {});
    void respond(std::shared_ptr<const URLResponse> response, Data body);
    // Fails the request as a transport error would.
    void fail(URLError error);

    // True once the task gave up on the answer (cancelled, timed out) or it was given.
    bool isFinished() const;

private:
    URLRequest _request;
    Finish _finish;
    std::function<bool()> _isCancelled;
    std::atomic<bool> _answered{false};
};

// In-process answers to URL requests: a test or the simulated service registers a handler for a
// scheme, a host, or both, and every URL session hands the matching requests to it instead of
// the network. Later registrations are asked first. Schemes and hosts compare without regard to case.
class URLProtocol final {
public:
    using Handler = std::function<void(const std::shared_ptr<URLProtocolResponder>&)>;

    // Ends its registration when destroyed (or on `unregister()`); a request already handed to the
    // handler is still answered through its responder. Unregister on the handler's queue, so that the
    // handler is not running while it goes.
    class Registration final {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        ~Registration();
        void unregister();
        bool isActive() const { return _id != 0; }

    private:
        friend class URLProtocol;
        explicit Registration(int id)
            : _id(id)
        {
        }
        int _id = 0;
    };

    // Registers `handler` for requests with `scheme` (any scheme when absent) and `host` (any host when
    // absent); giving neither is a programming error. The handler runs on
    // `queue`, the main queue when none is given; it must answer through the responder, at once or
    // later.
    [[nodiscard]] static Registration registerHandler(std::optional<std::string> scheme,
                                                      std::optional<std::string> host, Handler handler,
                                                      std::shared_ptr<DispatchQueue> queue = nullptr);

    // Whether a registered handler takes `request`.
    static bool canHandle(const URLRequest& request);
    // Hands `request` to the newest matching handler, on its queue. Returns false, and does nothing,
    // when no handler takes it.
    static bool start(const std::shared_ptr<URLProtocolResponder>& responder);
};

} // namespace foundation
