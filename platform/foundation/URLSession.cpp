#include "platform/foundation/URLSession.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSessionTransfer.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace foundation {

using detail::TaskAccess;
using detail::TaskOutcome;

class URLSession::Core {
public:
    URLSessionConfiguration configuration;
    std::shared_ptr<URLSessionDelegate> delegate;
    std::shared_ptr<DispatchQueue> queue;

    std::mutex mutex;
    std::map<int, std::weak_ptr<URLSessionTask>> liveTasks;
    bool invalidated = false;

    std::shared_ptr<URLSessionDelegate> currentDelegate()
    {
        std::lock_guard lock(mutex);
        return delegate;
    }

    // On the delegate queue.
    void taskDidEnd(int taskIdentifier)
    {
        std::shared_ptr<URLSessionDelegate> gone;
        {
            std::lock_guard lock(mutex);
            liveTasks.erase(taskIdentifier);
            if (invalidated && liveTasks.empty())
                gone = std::move(delegate); // an invalid session lets go of its delegate
        }
        if (gone)
            gone->didBecomeInvalid();
    }

    // On the delegate queue.
    void becomeInvalidIfIdle()
    {
        std::shared_ptr<URLSessionDelegate> gone;
        {
            std::lock_guard lock(mutex);
            if (liveTasks.empty())
                gone = std::move(delegate);
        }
        if (gone)
            gone->didBecomeInvalid();
    }
};

class URLSessionTask::Core {
public:
    using Deliver = std::function<void(TaskOutcome&)>;

    Core(std::shared_ptr<URLSession::Core> session, bool isDownload, Deliver deliver)
        : session(std::move(session))
        , isDownload(isDownload)
        , deliver(std::move(deliver))
    {
    }

    std::shared_ptr<URLSession::Core> session;
    const bool isDownload;
    Deliver deliver; // touched only on the delegate queue once the task has ended
    std::atomic<bool> ended{false};

    mutable std::mutex mutex;
    State state = State::suspended;
    std::shared_ptr<const URLResponse> response;
    std::optional<URLError> error;
};

namespace {

std::atomic<int> nextTaskIdentifier{1};

URLError errorFor(URLError::Code code, const URLRequest& request, std::string detail = {})
{
    return URLError{code, request.url(), std::move(detail)};
}

// Writes an in-process answer's body to a download file; no value when it cannot.
std::optional<std::string> writeDownloadFile(const Data& body)
{
    auto path = detail::makeDownloadFile();
    if (!path)
        return std::nullopt;
    std::ofstream file(*path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    file.close();
    if (!file) {
        std::error_code ignored;
        std::filesystem::remove(*path, ignored);
        return std::nullopt;
    }
    return path;
}

} // namespace

void TaskAccess::finish(const std::shared_ptr<URLSessionTask>& task, TaskOutcome outcome)
{
    auto& core = *task->_core;
    if (core.ended.exchange(true)) {
        if (outcome.filePath) {
            std::error_code ignored;
            std::filesystem::remove(*outcome.filePath, ignored);
        }
        return;
    }
    auto session = core.session;
    session->queue->async([task, outcome = std::move(outcome), session]() mutable {
        auto& core = *task->_core;
        if (core.isDownload && !outcome.error && !outcome.filePath) {
            outcome.filePath = writeDownloadFile(outcome.body);
            if (!outcome.filePath)
                outcome.error = errorFor(URLError::Code::cannotCreateFile, task->originalRequest());
            outcome.body.clear();
        }
        if (outcome.error)
            LOG_DEBUG("Task {} failed: {}", task->taskIdentifier(), outcome.error->debugDescription());
        {
            std::lock_guard lock(core.mutex);
            core.state = URLSessionTask::State::completed;
            core.response = outcome.response;
            core.error = outcome.error;
        }
        auto deliver = std::move(core.deliver); // released after the call: it may hold the task
        if (deliver)
            deliver(outcome);
        deliver = nullptr;
        if (outcome.filePath) {
            std::error_code ignored;
            std::filesystem::remove(*outcome.filePath, ignored);
        }
        if (auto delegate = session->currentDelegate())
            delegate->didComplete(*task, outcome.error);
        session->taskDidEnd(task->taskIdentifier());
    });
}

bool TaskAccess::hasEnded(const URLSessionTask& task)
{
    return task._core->ended;
}
bool TaskAccess::isDownload(const URLSessionTask& task)
{
    return task._core->isDownload;
}
const URLSessionConfiguration& TaskAccess::configuration(const URLSessionTask& task)
{
    return task._core->session->configuration;
}

URLSessionConfiguration URLSessionConfiguration::ephemeral()
{
    URLSessionConfiguration configuration;
    configuration.urlCredentialStorage = URLCredentialStorage::none;
    configuration.urlCache = URLCache::none;
    return configuration;
}

URLSessionTask::URLSessionTask(std::unique_ptr<Core> core, URLRequest request, int taskIdentifier)
    : _core(std::move(core))
    , _request(std::move(request))
    , _taskIdentifier(taskIdentifier)
{
}

URLSessionDataTask::URLSessionDataTask(std::unique_ptr<Core> core, URLRequest request, int taskIdentifier)
    : URLSessionTask(std::move(core), std::move(request), taskIdentifier)
{
}

URLSessionDownloadTask::URLSessionDownloadTask(std::unique_ptr<Core> core, URLRequest request,
                                               int taskIdentifier)
    : URLSessionTask(std::move(core), std::move(request), taskIdentifier)
{
}

URLSessionTask::~URLSessionTask()
{
    // A task that never ran (or was never resumed) still counts as live until it goes.
    if (!_core->ended) {
        auto session = _core->session;
        session->queue->async([session, identifier = _taskIdentifier] { session->taskDidEnd(identifier); });
    }
}

URLSessionTask::State URLSessionTask::state() const
{
    std::lock_guard lock(_core->mutex);
    return _core->state;
}

std::shared_ptr<const URLResponse> URLSessionTask::response() const
{
    std::lock_guard lock(_core->mutex);
    return _core->response;
}

std::optional<URLError> URLSessionTask::error() const
{
    std::lock_guard lock(_core->mutex);
    return _core->error;
}

void URLSessionTask::resume()
{
    {
        std::lock_guard lock(_core->mutex);
        if (_core->state != State::suspended)
            return;
        _core->state = State::running;
    }
    auto self = shared_from_this();
    auto session = _core->session;

    if (URLProtocol::canHandle(_request)) {
        auto responder = std::make_shared<URLProtocolResponder>(
            _request,
            [self](std::shared_ptr<const URLResponse> response, Data body, std::optional<URLError> error) {
                TaskAccess::finish(
                    self, TaskOutcome{std::move(response), std::move(body), std::nullopt, std::move(error)});
            },
            [weak = std::weak_ptr<URLSessionTask>(self)] {
                auto task = weak.lock();
                return !task || TaskAccess::hasEnded(*task);
            });
        if (URLProtocol::start(responder)) {
            // An in-process answer times out like a network one; on the main queue this is the run
            // loop's clock, so a test can make a handler slow and advance past the timeout.
            TimeInterval timeout =
                std::min(_request.timeoutInterval(), session->configuration.timeoutIntervalForRequest);
            session->queue->asyncAfter(timeout, [self] {
                TaskAccess::finish(self,
                                   TaskOutcome{nullptr,
                                               {},
                                               std::nullopt,
                                               errorFor(URLError::Code::timedOut, self->originalRequest())});
            });
            return;
        }
        // The handler was unregistered in between: go to the network as if it had never been there.
    }

    const auto& scheme = _request.url().scheme();
    bool isHTTP =
        scheme && (equalsIgnoringASCIICase(*scheme, "http") || equalsIgnoringASCIICase(*scheme, "https"));
    if (!isHTTP || !_request.url().host()) {
        TaskAccess::finish(
            self, TaskOutcome{nullptr, {}, std::nullopt, errorFor(URLError::Code::unsupportedURL, _request)});
        return;
    }
    if (equalsIgnoringASCIICase(*scheme, "https") && session->currentDelegate()) {
        URLProtectionSpace space{*_request.url().host(), _request.url().port().value_or(443),
                                 "NSURLAuthenticationMethodServerTrust"};
        session->queue->async([self, session, space] {
            if (TaskAccess::hasEnded(*self))
                return;
            auto delegate = session->currentDelegate();
            auto disposition = delegate ? delegate->didReceiveChallenge(space)
                                        : URLSessionAuthChallengeDisposition::performDefaultHandling;
            if (disposition == URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge) {
                TaskAccess::finish(
                    self, TaskOutcome{nullptr,
                                      {},
                                      std::nullopt,
                                      errorFor(URLError::Code::cancelled, self->originalRequest(),
                                               "the delegate cancelled the server trust challenge")});
                return;
            }
            detail::TransferThread::start(self);
        });
        return;
    }
    detail::TransferThread::start(self);
}

void URLSessionTask::cancel()
{
    {
        std::lock_guard lock(_core->mutex);
        if (_core->state == State::completed || _core->state == State::canceling)
            return;
        _core->state = State::canceling;
    }
    TaskAccess::finish(shared_from_this(),
                       TaskOutcome{nullptr, {}, std::nullopt, errorFor(URLError::Code::cancelled, _request)});
    detail::TransferThread::cancel(_taskIdentifier);
}

URLSession::URLSession(std::shared_ptr<Core> core, bool isShared)
    : _core(std::move(core))
    , _isShared(isShared)
{
}

URLSession::~URLSession()
{
    // The running tasks keep the session's core and finish; then its delegate is let go.
    if (!_isShared)
        finishTasksAndInvalidate();
}

const std::shared_ptr<URLSession>& URLSession::shared()
{
    static const std::shared_ptr<URLSession> session = [] {
        auto core = std::make_shared<Core>();
        core->queue = mainQueue();
        return std::shared_ptr<URLSession>(new URLSession(std::move(core), true));
    }();
    return session;
}

std::shared_ptr<URLSession> URLSession::create(URLSessionConfiguration configuration,
                                               std::shared_ptr<URLSessionDelegate> delegate,
                                               std::shared_ptr<DispatchQueue> delegateQueue)
{
    auto core = std::make_shared<Core>();
    core->configuration = std::move(configuration);
    core->delegate = std::move(delegate);
    core->queue = delegateQueue
                      ? std::move(delegateQueue)
                      : std::make_shared<DispatchQueue>("com.corvananet.foundation.URLSession.delegateQueue");
    return std::shared_ptr<URLSession>(new URLSession(std::move(core), false));
}

std::shared_ptr<DispatchQueue> URLSession::mainQueue()
{
    return std::shared_ptr<DispatchQueue>(&DispatchQueue::main(), [](DispatchQueue*) {});
}

const URLSessionConfiguration& URLSession::configuration() const
{
    return _core->configuration;
}
DispatchQueue& URLSession::delegateQueue() const
{
    return *_core->queue;
}
std::shared_ptr<URLSessionDelegate> URLSession::delegate() const
{
    return _core->currentDelegate();
}

namespace {

template <typename Task>
std::shared_ptr<Task> makeTask(const std::shared_ptr<URLSession::Core>& session, URLRequest request,
                               bool isDownload, std::function<void(TaskOutcome&)> deliver)
{
    int identifier = nextTaskIdentifier++;
    {
        std::lock_guard lock(session->mutex);
        precondition(!session->invalidated, "a task was made on an invalidated URL session");
    }
    if (session->configuration.requestCachePolicy != URLRequestCachePolicy::useProtocolCachePolicy &&
        request.cachePolicy() == URLRequestCachePolicy::useProtocolCachePolicy)
        request.setCachePolicy(session->configuration.requestCachePolicy);
    auto core = std::make_unique<URLSessionTask::Core>(session, isDownload, std::move(deliver));
    auto task = std::make_shared<Task>(std::move(core), std::move(request), identifier);
    std::lock_guard lock(session->mutex);
    session->liveTasks[identifier] = task;
    return task;
}

} // namespace

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, DataCompletion completion)
{
    return makeTask<URLSessionDataTask>(_core, std::move(request), false,
                                        [completion = std::move(completion)](TaskOutcome& outcome) {
                                            if (!completion)
                                                return;
                                            std::optional<Data> data;
                                            if (!outcome.error)
                                                data = std::move(outcome.body);
                                            completion(std::move(data), outcome.response, outcome.error);
                                        });
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(const URL& url, DataCompletion completion)
{
    return dataTask(URLRequest(url), std::move(completion));
}

std::shared_ptr<URLSessionDownloadTask> URLSession::downloadTask(URLRequest request,
                                                                 DownloadCompletion completion)
{
    return makeTask<URLSessionDownloadTask>(
        _core, std::move(request), true, [completion = std::move(completion)](TaskOutcome& outcome) {
            if (!completion)
                return;
            std::optional<URL> location;
            if (!outcome.error && outcome.filePath)
                location = URL::fileURL(*outcome.filePath);
            completion(std::move(location), outcome.response, outcome.error);
        });
}

std::shared_ptr<URLSessionDownloadTask> URLSession::downloadTask(const URL& url,
                                                                 DownloadCompletion completion)
{
    return downloadTask(URLRequest(url), std::move(completion));
}

void URLSession::finishTasksAndInvalidate()
{
    if (_isShared)
        return;
    {
        std::lock_guard lock(_core->mutex);
        if (_core->invalidated)
            return;
        _core->invalidated = true;
    }
    _core->queue->async([core = _core] { core->becomeInvalidIfIdle(); });
}

void URLSession::invalidateAndCancel()
{
    if (_isShared)
        return;
    std::vector<std::shared_ptr<URLSessionTask>> tasks;
    {
        std::lock_guard lock(_core->mutex);
        for (auto& [identifier, weak] : _core->liveTasks) {
            if (auto task = weak.lock())
                tasks.push_back(std::move(task));
        }
    }
    finishTasksAndInvalidate();
    for (auto& task : tasks)
        task->cancel();
}

} // namespace foundation
