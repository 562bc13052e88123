#pragma once

#include "platform/foundation/Data.h"
#include "platform/foundation/HTTPHeaderFields.h"
#include "platform/foundation/Time.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLError.h"
#include "platform/foundation/URLRequest.h"
#include "platform/foundation/URLResponse.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace foundation {

class DispatchQueue;
class URLSession;
class URLSessionTask;

namespace detail {
struct TaskOutcome;
class TaskAccess;
} // namespace detail

// Whether a session keeps credentials and answers. This layer keeps neither, whatever is chosen: every
// request goes to the network (or a protocol handler) and carries only the credentials written into
// its URL or header fields.
enum class URLCredentialStorage { none, shared };
enum class URLCache { none, shared };

struct URLSessionConfiguration {
    static URLSessionConfiguration defaultConfiguration() { return {}; }
    // Keeps nothing beyond the session's life; the same as the default here, since nothing is kept.
    static URLSessionConfiguration ephemeral();

    // The longest wait for the next byte of a request; a request's own shorter timeout wins.
    TimeInterval timeoutIntervalForRequest = 60;
    // The longest a whole transfer may take.
    TimeInterval timeoutIntervalForResource = 7 * 24 * 3600;
    // Sent with every request that does not set the same field itself.
    HTTPHeaderFields httpAdditionalHeaders;
    URLRequestCachePolicy requestCachePolicy = URLRequestCachePolicy::useProtocolCachePolicy;
    URLCredentialStorage urlCredentialStorage = URLCredentialStorage::shared;
    URLCache urlCache = URLCache::shared;
};

// The server a challenge is about.
struct URLProtectionSpace {
    std::string host;
    int port = 0;
    // "NSURLAuthenticationMethodServerTrust" for a server's certificate.
    std::string authenticationMethod;
};

// What a delegate may answer to a challenge. There is deliberately no way to accept a certificate
// that fails verification: the server's certificate and host name are always checked.
enum class URLSessionAuthChallengeDisposition {
    performDefaultHandling,
    cancelAuthenticationChallenge,
};

// Optional hooks into a session's work; every call comes on the session's delegate queue. The session
// holds its delegate strongly until it is invalidated.
class URLSessionDelegate {
public:
    virtual ~URLSessionDelegate() = default;
    // Before the first byte goes to an "https" server. Cancelling fails the task with `cancelled`.
    virtual URLSessionAuthChallengeDisposition didReceiveChallenge(const URLProtectionSpace& /*space*/)
    {
        return URLSessionAuthChallengeDisposition::performDefaultHandling;
    }
    // After a task's completion handler has run.
    virtual void didComplete(URLSessionTask& /*task*/, const std::optional<URLError>& /*error*/) {}
    // Once an invalidated session has finished its last task.
    virtual void didBecomeInvalid() {}
};

// One transfer. A task starts suspended; `resume()` starts it, once. It ends exactly once, by its
// completion handler on the session's delegate queue: with the answer, with a transport error, or
// with `cancelled` after `cancel()`. An HTTP error status is an answer, not an error.
class URLSessionTask : public std::enable_shared_from_this<URLSessionTask> {
public:
    enum class State { running, suspended, canceling, completed };

    virtual ~URLSessionTask();
    URLSessionTask(const URLSessionTask&) = delete;
    URLSessionTask& operator=(const URLSessionTask&) = delete;

    int taskIdentifier() const { return _taskIdentifier; }
    const URLRequest& originalRequest() const { return _request; }
    State state() const;
    // The answer, once the task has completed with one.
    std::shared_ptr<const URLResponse> response() const;
    std::optional<URLError> error() const;

    void resume();
    // Ends the task with `cancelled` unless it has already ended. Any thread.
    void cancel();

    class Core;

protected:
    URLSessionTask(std::unique_ptr<Core> core, URLRequest request, int taskIdentifier);

private:
    friend class URLSession;
    friend class detail::TaskAccess;
    std::unique_ptr<Core> _core;
    URLRequest _request;
    int _taskIdentifier;
};

class URLSessionDataTask final : public URLSessionTask {
public:
    // Made by a session; a task's core cannot be made elsewhere.
    URLSessionDataTask(std::unique_ptr<Core> core, URLRequest request, int taskIdentifier);
};

class URLSessionDownloadTask final : public URLSessionTask {
public:
    // Made by a session; a task's core cannot be made elsewhere.
    URLSessionDownloadTask(std::unique_ptr<Core> core, URLRequest request, int taskIdentifier);
};

// Transfers over HTTP and HTTPS, run by libcurl on a background thread, or answered in process by a
// registered `URLProtocol` handler. Completion handlers and delegate calls run on the session's
// delegate queue.
//
// Certificates are always verified, for every host; redirects are followed (to http and https only).
class URLSession final : public std::enable_shared_from_this<URLSession> {
public:
    // Data (absent on error), the answer (absent when there was none) and the error.
    using DataCompletion =
        std::function<void(std::optional<Data>, std::shared_ptr<const URLResponse>, std::optional<URLError>)>;
    // The file holding the body (absent on error), the answer and the error. The file is removed once
    // the handler returns: move it or read it there.
    using DownloadCompletion =
        std::function<void(std::optional<URL>, std::shared_ptr<const URLResponse>, std::optional<URLError>)>;

    // The process-wide session: the default configuration, no delegate, delivering on the main queue.
    // Invalidating it does nothing.
    static const std::shared_ptr<URLSession>& shared();

    // A session of its own. Without a delegate queue the session makes a serial queue of its own.
    static std::shared_ptr<URLSession> create(URLSessionConfiguration configuration,
                                              std::shared_ptr<URLSessionDelegate> delegate = nullptr,
                                              std::shared_ptr<DispatchQueue> delegateQueue = nullptr);
    // The main queue, for `create`'s delegate queue.
    static std::shared_ptr<DispatchQueue> mainQueue();

    ~URLSession();

    const URLSessionConfiguration& configuration() const;
    DispatchQueue& delegateQueue() const;
    // Null once the session is invalid and its tasks have ended.
    std::shared_ptr<URLSessionDelegate> delegate() const;

    // Makes a suspended task; creating one on an invalidated session is a programming error.
    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, DataCompletion completion);
    std::shared_ptr<URLSessionDataTask> dataTask(const URL& url, DataCompletion completion);
    std::shared_ptr<URLSessionDownloadTask> downloadTask(URLRequest request, DownloadCompletion completion);
    std::shared_ptr<URLSessionDownloadTask> downloadTask(const URL& url, DownloadCompletion completion);

    // Lets the running tasks finish and refuses new ones.
    void finishTasksAndInvalidate();
    // Cancels the running tasks and refuses new ones.
    void invalidateAndCancel();

    class Core;

private:
    URLSession(std::shared_ptr<Core> core, bool isShared);
    std::shared_ptr<Core> _core;
    bool _isShared;
};

} // namespace foundation
