#include "platform/foundation/URLSessionTransfer.h"

#include "platform/foundation/CurlLibrary.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation::detail {

namespace {

using Clock = std::chrono::steady_clock; // real time: the transfers do not run on the test clock

// The loaded libcurl. Only for code that runs once a transfer exists, which `TransferThread::start`
// makes only after the library loaded.
const CurlFunctions& api()
{
    return *CurlLibrary::shared();
}

struct Transfer {
    std::shared_ptr<URLSessionTask> task;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    Data requestBody;
    Data received;
    std::FILE* file = nullptr;
    std::optional<std::string> filePath;
    bool writeFailed = false;
    HTTPHeaderFields responseHeaders;
    Clock::time_point lastActivity;
    Clock::duration idleTimeout{};
    curl_off_t lastDownloaded = 0;
    curl_off_t lastUploaded = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (file)
            std::fclose(file);
        if (easy)
            api().easy_cleanup(easy);
        if (headerList)
            api().slist_free_all(headerList);
    }
};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

size_t writeBody(char* data, size_t size, size_t count, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    size_t length = size * count;
    transfer.lastActivity = Clock::now();
    if (transfer.file) {
        if (std::fwrite(data, 1, length, transfer.file) != length) {
            transfer.writeFailed = true;
            return 0; // stops the transfer
        }
    } else {
        transfer.received.insert(transfer.received.end(), data, data + length);
    }
    return length;
}

size_t readHeader(char* data, size_t size, size_t count, void* context)
{
    auto& transfer = *static_cast<Transfer*>(context);
    size_t length = size * count;
    transfer.lastActivity = Clock::now();
    std::string_view line = trimmed(std::string_view(data, length));
    if (line.starts_with("HTTP/")) {
        transfer.responseHeaders = {}; // a new answer: after a redirect or an interim "100 Continue"
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        transfer.responseHeaders.addValue(trimmed(line.substr(colon + 1)), trimmed(line.substr(0, colon)));
    }
    return length;
}

int progress(void* context, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
{
    auto& transfer = *static_cast<Transfer*>(context);
    if (downloaded != transfer.lastDownloaded || uploaded != transfer.lastUploaded) {
        transfer.lastDownloaded = downloaded;
        transfer.lastUploaded = uploaded;
        transfer.lastActivity = Clock::now();
    }
    return TaskAccess::hasEnded(*transfer.task) ? 1 : 0; // a cancelled task stops its transfer
}

URLError::Code errorCodeFor(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return URLError::Code::unsupportedURL;
    case CURLE_URL_MALFORMAT:
        return URLError::Code::badURL;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return URLError::Code::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return URLError::Code::cannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
        return URLError::Code::timedOut;
    case CURLE_TOO_MANY_REDIRECTS:
        return URLError::Code::httpTooManyRedirects;
    case CURLE_PEER_FAILED_VERIFICATION:
        return URLError::Code::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return URLError::Code::secureConnectionFailed;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return URLError::Code::networkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
        return URLError::Code::badServerResponse;
    case CURLE_BAD_CONTENT_ENCODING:
        return URLError::Code::cannotDecodeContentData;
    case CURLE_WRITE_ERROR:
        return URLError::Code::cannotWriteToFile;
    case CURLE_ABORTED_BY_CALLBACK:
        return URLError::Code::cancelled;
    default:
        return URLError::Code::unknown;
    }
}

class Worker;
// The worker once the first transfer made it; null before, so that cancelling a task that never
// reached the network neither loads libcurl nor starts the thread.
std::atomic<Worker*> startedWorker{nullptr};

class Worker final {
public:
    // Needs the loaded library.
    static Worker& shared()
    {
        // Lives to the end of the process: its thread waits in libcurl and is never joined.
        static Worker* worker = [] {
            auto* made = new Worker;
            startedWorker.store(made, std::memory_order_release);
            return made;
        }();
        return *worker;
    }

    void add(std::unique_ptr<Transfer> transfer)
    {
        {
            std::lock_guard lock(_mutex);
            _pendingAdds.push_back(std::move(transfer));
        }
        api().multi_wakeup(_multi);
    }

    void cancel(int taskIdentifier)
    {
        {
            std::lock_guard lock(_mutex);
            _pendingCancels.push_back(taskIdentifier);
        }
        api().multi_wakeup(_multi);
    }

private:
    Worker()
    {
        _multi = api().multi_init();
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        setCurrentThreadName("URLSession");
        for (;;) {
            takePending();
            int running = 0;
            api().multi_perform(_multi, &running);
            int queued = 0;
            while (CURLMsg* message = api().multi_info_read(_multi, &queued)) {
                if (message->msg == CURLMSG_DONE)
                    complete(message->easy_handle, message->data.result);
            }
            endIdleTransfers();
            api().multi_poll(_multi, nullptr, 0, pollTimeoutMilliseconds(), nullptr);
        }
    }

    void takePending()
    {
        std::vector<std::unique_ptr<Transfer>> adds;
        std::vector<int> cancels;
        {
            std::lock_guard lock(_mutex);
            adds.swap(_pendingAdds);
            cancels.swap(_pendingCancels);
        }
        for (auto& transfer : adds) {
            if (TaskAccess::hasEnded(*transfer->task))
                continue; // cancelled before it started
            transfer->lastActivity = Clock::now();
            api().multi_add_handle(_multi, transfer->easy);
            _active[transfer->easy] = std::move(transfer);
        }
        for (int identifier : cancels) {
            auto found = std::find_if(_active.begin(), _active.end(), [&](const auto& entry) {
                return entry.second->task->taskIdentifier() == identifier;
            });
            if (found != _active.end())
                drop(found->first);
        }
    }

    // Removes a transfer whose task has ended, with its file.
    void drop(CURL* easy)
    {
        auto transfer = std::move(_active[easy]);
        _active.erase(easy);
        api().multi_remove_handle(_multi, easy);
        if (transfer->file) {
            std::fclose(transfer->file);
            transfer->file = nullptr;
        }
        if (transfer->filePath) {
            std::error_code ignored;
            std::filesystem::remove(*transfer->filePath, ignored);
        }
    }

    void complete(CURL* easy, CURLcode result, std::optional<URLError::Code> forcedError = std::nullopt)
    {
        auto found = _active.find(easy);
        if (found == _active.end())
            return;
        auto transfer = std::move(found->second);
        _active.erase(found);
        api().multi_remove_handle(_multi, easy);

        const auto& request = transfer->task->originalRequest();
        TaskOutcome outcome;
        long statusCode = 0;
        api().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &statusCode);
        if (statusCode > 0) {
            char* effective = nullptr;
            api().easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
            auto url = effective ? URL::fromString(effective) : std::nullopt;
            outcome.response =
                std::make_shared<HTTPURLResponse>(url.value_or(request.url()), static_cast<int>(statusCode),
                                                  std::move(transfer->responseHeaders));
        }
        if (transfer->file) {
            if (std::fclose(transfer->file) != 0)
                transfer->writeFailed = true;
            transfer->file = nullptr;
        }
        if (forcedError || result != CURLE_OK || transfer->writeFailed) {
            URLError::Code code = forcedError             ? *forcedError
                                  : transfer->writeFailed ? URLError::Code::cannotWriteToFile
                                                          : errorCodeFor(result);
            std::string detail =
                transfer->errorBuffer[0] ? transfer->errorBuffer : api().easy_strerror(result);
            outcome.error =
                URLError{code, request.url(), forcedError ? "no data within the timeout" : detail};
            if (transfer->filePath) {
                std::error_code ignored;
                std::filesystem::remove(*transfer->filePath, ignored);
            }
        } else {
            outcome.body = std::move(transfer->received);
            outcome.filePath = transfer->filePath;
        }
        TaskAccess::finish(transfer->task, std::move(outcome));
    }

    // The request timeout counts from the last byte that moved, as the platform's does.
    void endIdleTransfers()
    {
        auto now = Clock::now();
        std::vector<CURL*> idle;
        for (const auto& [easy, transfer] : _active) {
            if (now - transfer->lastActivity >= transfer->idleTimeout)
                idle.push_back(easy);
        }
        for (CURL* easy : idle)
            complete(easy, CURLE_OPERATION_TIMEDOUT, URLError::Code::timedOut);
    }

    int pollTimeoutMilliseconds() const
    {
        auto wait = std::chrono::milliseconds(1000);
        auto now = Clock::now();
        for (const auto& [easy, transfer] : _active) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(transfer->lastActivity +
                                                                              transfer->idleTimeout - now);
            wait = std::clamp(left + std::chrono::milliseconds(1), std::chrono::milliseconds(1), wait);
        }
        return static_cast<int>(wait.count());
    }

    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _pendingAdds;
    std::vector<int> _pendingCancels;
    std::map<CURL*, std::unique_ptr<Transfer>> _active; // only on the worker thread
};

long milliseconds(TimeInterval seconds)
{
    return static_cast<long>(std::clamp(seconds, 0.001, 1e9) * 1000);
}

// Sets up the easy handle of a transfer; false, with the error, when the request cannot be sent.
std::optional<URLError> configure(Transfer& transfer)
{
    const auto& request = transfer.task->originalRequest();
    const auto& configuration = TaskAccess::configuration(*transfer.task);
    CURL* easy = transfer.easy;

    api().easy_setopt(easy, CURLOPT_URL, request.url().absoluteString().c_str());
    api().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    api().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    api().easy_setopt(easy, CURLOPT_MAXREDIRS, 16L);
    api().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Certificates and host names are always verified, for every host; nothing can turn this off.
    api().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    api().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    api().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    api().easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    api().easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    api().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    api().easy_setopt(easy, CURLOPT_HEADERFUNCTION, readHeader);
    api().easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    api().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, progress);
    api().easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    api().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    api().easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(configuration.timeoutIntervalForResource));
    transfer.idleTimeout = std::chrono::duration_cast<Clock::duration>(
        toDuration(std::min(request.timeoutInterval(), configuration.timeoutIntervalForRequest)));

    const std::string& method = request.httpMethod();
    if (method == "HEAD") {
        api().easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (method == "GET") {
        api().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        transfer.requestBody = request.httpBody().value_or(Data());
        api().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                          static_cast<curl_off_t>(transfer.requestBody.size()));
        api().easy_setopt(
            easy, CURLOPT_POSTFIELDS,
            transfer.requestBody.empty() ? "" : reinterpret_cast<const char*>(transfer.requestBody.data()));
        if (method != "POST")
            api().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    HTTPHeaderFields headers = request.allHTTPHeaderFields();
    for (const auto& [name, value] : configuration.httpAdditionalHeaders.fields()) {
        if (!headers.value(name))
            headers.setValue(value, name);
    }
    if (!headers.value("Expect"))
        headers.setValue("", "Expect"); // no "100-continue" round trip before a body
    for (const auto& [name, value] : headers.fields()) {
        if (name.find_first_of(":\r\n") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos)
            return URLError{URLError::Code::badURL, request.url(),
                            "a header field holds a line break or colon"};
        // "Name;" is libcurl's way of sending a field with an empty value; "Name:" would remove it.
        std::string line = value.empty() && name != "Expect" ? name + ";" : name + ": " + value;
        transfer.headerList = api().slist_append(transfer.headerList, line.c_str());
    }
    api().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (TaskAccess::isDownload(*transfer.task)) {
        transfer.filePath = makeDownloadFile();
        if (transfer.filePath)
            transfer.file = std::fopen(transfer.filePath->c_str(), "wb");
        if (!transfer.file)
            return URLError{URLError::Code::cannotCreateFile, request.url(), "no file for the download"};
    }
    return std::nullopt;
}

} // namespace

void TransferThread::start(std::shared_ptr<URLSessionTask> task)
{
    // Loads and initialises libcurl on this thread before its first handle.
    const auto& library = CurlLibrary::shared();
    if (!library) {
        URLError error{URLError::Code::unknown, task->originalRequest().url(),
                       "network transfers are unavailable: " + library.error()};
        TaskAccess::finish(task, TaskOutcome{nullptr, {}, std::nullopt, std::move(error)});
        return;
    }
    auto& worker = Worker::shared();
    auto transfer = std::make_unique<Transfer>();
    transfer->task = std::move(task);
    transfer->easy = api().easy_init();
    std::optional<URLError> error =
        transfer->easy ? configure(*transfer)
                       : URLError{URLError::Code::unknown, transfer->task->originalRequest().url(),
                                  "no transfer handle"};
    if (error) {
        if (transfer->filePath) {
            std::error_code ignored;
            std::filesystem::remove(*transfer->filePath, ignored);
        }
        TaskAccess::finish(transfer->task, TaskOutcome{nullptr, {}, std::nullopt, std::move(error)});
        return;
    }
    worker.add(std::move(transfer));
}

void TransferThread::cancel(int taskIdentifier)
{
    if (Worker* worker = startedWorker.load(std::memory_order_acquire))
        worker->cancel(taskIdentifier);
}

std::optional<std::string> makeDownloadFile()
{
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    if (error)
        return std::nullopt;
    std::string path = (folder / "URLSessionDownload-XXXXXX").string();
    int descriptor = ::mkstemp(path.data());
    if (descriptor < 0) {
        LOG_ERROR("Cannot create a download file in {}", folder.string());
        return std::nullopt;
    }
    ::close(descriptor);
    return path;
}

} // namespace foundation::detail
