#include "TestHTTPServer.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace foundation;
using testsupport::TestHTTPRequest;
using testsupport::TestHTTPResponse;
using testsupport::TestHTTPServer;

namespace {

URL urlOf(const std::string& text)
{
    auto url = URL::fromString(text);
    EXPECT_TRUE(url) << text;
    return url.value_or(*URL::fromString("invalid:"));
}

// Runs the main queue until `done`, also when what `done` reads changes on another thread without a
// block for the main queue (the server's threads, a session's own queue).
bool waitFor(TestClock& clock, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline)
        clock.runUntil(done, std::chrono::milliseconds(5));
    return done();
}

// What a data task's completion handler received, and where it ran.
struct DataResult {
    int calls = 0;
    std::optional<Data> data;
    std::shared_ptr<const URLResponse> response;
    std::optional<URLError> error;
    bool onMainThread = false;
    std::string queueLabel;

    int status() const
    {
        return response && response->httpResponse() ? response->httpResponse()->statusCode() : 0;
    }
    std::string body() const { return data ? stringFromData(*data) : "<none>"; }
};

// Runs a data task to its end on the main run loop; every result is read on the main thread, so the
// test needs no locks even when the session delivers on a queue of its own.
DataResult runDataTask(TestClock& clock, URLSession& session, URLRequest request)
{
    auto result = std::make_shared<DataResult>();
    std::atomic<bool> done{false};
    session
        .dataTask(std::move(request),
                  [result, &done](std::optional<Data> data, std::shared_ptr<const URLResponse> response,
                                  std::optional<URLError> error) {
                      result->calls++;
                      result->data = std::move(data);
                      result->response = std::move(response);
                      result->error = std::move(error);
                      result->onMainThread = isMainThread();
                      result->queueLabel = DispatchQueue::currentLabel();
                      done = true;
                  })
        ->resume();
    EXPECT_TRUE(waitFor(clock, [&] { return done.load(); })) << "the task never completed";
    clock.runUntilIdle();
    return *result;
}

TestHTTPResponse echo(const TestHTTPRequest& request)
{
    std::ostringstream text;
    text << request.method << " " << request.target << " body=" << request.body;
    for (const char* name : {"x-token", "content-type", "x-client"}) {
        auto found = request.headers.find(name);
        if (found != request.headers.end())
            text << " " << name << "=" << found->second;
    }
    return {200, {{"Content-Type", "text/plain; charset=UTF-8"}, {"X-Answer", "yes"}}, text.str()};
}

} // namespace

TEST(URLSessionTest, SendsTheMethodHeadersAndBodyAndDeliversTheAnswerOnMain)
{
    TestClock clock;
    TestHTTPServer server(echo);
    URLRequest request(urlOf(server.url("/v1/items?q=a%20b")));
    request.setHTTPMethod("PUT");
    request.setHTTPBody(dataFromString(R"({"name":"x"})"));
    request.setValue("application/json", "Content-Type");
    request.setValue("secret", "X-Token");

    auto result = runDataTask(clock, *URLSession::shared(), request);
    ASSERT_EQ(result.calls, 1);
    EXPECT_FALSE(result.error);
    EXPECT_TRUE(result.onMainThread) << "the shared session delivers on the main queue";
    EXPECT_EQ(result.status(), 200);
    EXPECT_EQ(result.body(),
              R"(PUT /v1/items?q=a%20b body={"name":"x"} x-token=secret content-type=application/json)");
    ASSERT_TRUE(result.response);
    EXPECT_EQ(result.response->mimeType(), "text/plain");
    EXPECT_EQ(result.response->textEncodingName(), "utf-8");
    EXPECT_EQ(result.response->expectedContentLength(), static_cast<std::int64_t>(result.body().size()));
    EXPECT_EQ(result.response->httpResponse()->value("x-answer"), "yes");

    URLRequest head(urlOf(server.url("/h")));
    head.setHTTPMethod("HEAD");
    result = runDataTask(clock, *URLSession::shared(), head);
    EXPECT_EQ(result.status(), 200);
    EXPECT_EQ(result.body(), "") << "a HEAD answer has no body";
    EXPECT_EQ(server.requests().back().method, "HEAD");
}

TEST(URLSessionTest, AnErrorStatusIsAnAnswerAndRedirectsAreFollowed)
{
    TestClock clock;
    TestHTTPServer server([&](const TestHTTPRequest& request) -> TestHTTPResponse {
        if (request.target == "/old")
            return {302, {{"Location", "/new"}}, ""};
        if (request.target == "/new")
            return {200, {}, "moved here"};
        return {404, {}, "no such thing"};
    });

    auto result = runDataTask(clock, *URLSession::shared(), URLRequest(urlOf(server.url("/missing"))));
    EXPECT_FALSE(result.error) << "an HTTP status is no transport error";
    EXPECT_EQ(result.status(), 404);
    EXPECT_EQ(result.body(), "no such thing");

    result = runDataTask(clock, *URLSession::shared(), URLRequest(urlOf(server.url("/old"))));
    EXPECT_EQ(result.status(), 200);
    EXPECT_EQ(result.body(), "moved here");
    EXPECT_EQ(result.response->url().absoluteString(), server.url("/new"));
}

TEST(URLSessionTest, TransportFailuresComeBackAsErrors)
{
    TestClock clock;
    TestHTTPServer server([](const TestHTTPRequest& request) -> TestHTTPResponse {
        if (request.target == "/hang")
            return TestHTTPResponse::with(TestHTTPResponse::Behaviour::neverAnswer);
        return TestHTTPResponse::with(TestHTTPResponse::Behaviour::closeWithoutAnswer);
    });
    int closedPort = [] {
        TestHTTPServer gone([](const TestHTTPRequest&) { return TestHTTPResponse{}; });
        return gone.port();
    }();

    URLRequest slow(urlOf(server.url("/hang")));
    slow.setTimeoutInterval(0.2);
    URLRequest injecting(urlOf(server.url("/drop")));
    injecting.setValue("x\r\nX-Injected: 1", "X-Token");
    struct Case {
        URLRequest request;
        URLError::Code expected;
    };
    const Case cases[] = {
        {URLRequest(urlOf("http://127.0.0.1:" + std::to_string(closedPort) + "/")),
         URLError::Code::cannotConnectToHost},
        {URLRequest(urlOf(server.url("/drop"))), URLError::Code::networkConnectionLost},
        {slow, URLError::Code::timedOut},
        {URLRequest(urlOf("ftp://127.0.0.1/file")), URLError::Code::unsupportedURL},
        {URLRequest(urlOf("relative/path")), URLError::Code::unsupportedURL},
        {injecting, URLError::Code::badURL}, // a header field never smuggles in another line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.url().absoluteString());
        auto result = runDataTask(clock, *URLSession::shared(), c.request);
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, c.expected) << result.error->debugDescription();
        EXPECT_EQ(result.error->failingURL, c.request.url());
        EXPECT_EQ(result.error->errorValue().domain(), "NSURLErrorDomain");
        EXPECT_EQ(result.error->errorValue().code(), static_cast<int>(c.expected));
        EXPECT_FALSE(result.data) << "no data with an error";
    }
    EXPECT_EQ(server.requestCount(), 2) << "only the dropped and the slow request reached the server";
}

TEST(URLSessionTest, CancelEndsATaskOnceWithCancelled)
{
    TestClock clock;
    TestHTTPServer server([](const TestHTTPRequest&) {
        return TestHTTPResponse::with(TestHTTPResponse::Behaviour::neverAnswer);
    });
    int calls = 0;
    std::optional<URLError> error;
    auto task = URLSession::shared()->dataTask(urlOf(server.url("/hang")),
                                               [&](auto, auto, std::optional<URLError> e) {
                                                   calls++;
                                                   error = e;
                                               });
    EXPECT_EQ(task->state(), URLSessionTask::State::suspended);
    task->resume();
    ASSERT_TRUE(waitFor(clock, [&] { return server.requestCount() == 1; }))
        << "the request reached the server";
    task->cancel();
    task->cancel();
    ASSERT_TRUE(clock.runUntil([&] { return calls > 0; }));
    clock.runUntilIdle();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, URLError::Code::cancelled);
    EXPECT_EQ(task->state(), URLSessionTask::State::completed);
    EXPECT_EQ(task->error(), error);
}

TEST(URLSessionTest, DownloadsToAFileThatLastsForTheHandler)
{
    TestClock clock;
    std::string big(200000, 'x');
    TestHTTPServer server([&](const TestHTTPRequest& request) -> TestHTTPResponse {
        return {request.target == "/big" ? 200 : 404, {}, request.target == "/big" ? big : "missing"};
    });

    for (auto [path, status, content] :
         {std::tuple{"/big", 200, big}, std::tuple{"/nope", 404, std::string("missing")}}) {
        std::optional<URL> location;
        std::string read;
        int statusCode = 0;
        bool done = false;
        URLSession::shared()
            ->downloadTask(urlOf(server.url(path)),
                           [&](std::optional<URL> file, std::shared_ptr<const URLResponse> response,
                               std::optional<URLError> error) {
                               EXPECT_FALSE(error);
                               location = file;
                               statusCode = response->httpResponse()->statusCode();
                               if (file) {
                                   std::ifstream stream(file->path(), std::ios::binary);
                                   read.assign(std::istreambuf_iterator<char>(stream), {});
                               }
                               done = true;
                           })
            ->resume();
        ASSERT_TRUE(clock.runUntil([&] { return done; }));
        EXPECT_EQ(statusCode, status);
        ASSERT_TRUE(location);
        EXPECT_TRUE(location->isFileURL());
        EXPECT_EQ(read, content);
        EXPECT_FALSE(std::filesystem::exists(location->path())) << "the file goes once the handler returns";
    }
}

namespace {

class RecordingDelegate final : public URLSessionDelegate {
public:
    explicit RecordingDelegate(URLSessionAuthChallengeDisposition disposition)
        : _disposition(disposition)
    {
    }

    URLSessionAuthChallengeDisposition didReceiveChallenge(const URLProtectionSpace& space) override
    {
        std::lock_guard lock(mutex);
        challengedHosts.push_back(space.host + ":" + std::to_string(space.port));
        return _disposition;
    }
    void didComplete(URLSessionTask& task, const std::optional<URLError>&) override
    {
        std::lock_guard lock(mutex);
        completedTasks.push_back(task.taskIdentifier());
        completedOnLabel = DispatchQueue::currentLabel();
    }
    void didBecomeInvalid() override { invalid = true; }

    std::mutex mutex;
    std::vector<std::string> challengedHosts;
    std::vector<int> completedTasks;
    std::string completedOnLabel;
    std::atomic<bool> invalid{false};

private:
    URLSessionAuthChallengeDisposition _disposition;
};

} // namespace

TEST(URLSessionTest, AConfiguredSessionKeepsNothingAndDeliversOnItsOwnQueue)
{
    TestClock clock;
    TestHTTPServer server([](const TestHTTPRequest& request) -> TestHTTPResponse {
        if (request.target == "/private")
            return {401, {{"WWW-Authenticate", "Basic realm=\"x\""}}, "who are you"};
        return {200, {{"Cache-Control", "max-age=3600"}}, "client " + request.headers.at("x-client")};
    });
    auto configuration = URLSessionConfiguration::defaultConfiguration();
    configuration.urlCredentialStorage = URLCredentialStorage::none;
    configuration.urlCache = URLCache::none;
    configuration.requestCachePolicy = URLRequestCachePolicy::reloadIgnoringLocalCacheData;
    configuration.httpAdditionalHeaders.setValue("session", "X-Client");
    auto delegate =
        std::make_shared<RecordingDelegate>(URLSessionAuthChallengeDisposition::performDefaultHandling);
    auto session = URLSession::create(configuration, delegate);

    auto first = runDataTask(clock, *session, URLRequest(urlOf(server.url("/cacheable"))));
    URLRequest own(urlOf(server.url("/cacheable")));
    own.setValue("request", "X-Client");
    auto second = runDataTask(clock, *session, own);
    EXPECT_EQ(first.body(), "client session");
    EXPECT_EQ(second.body(), "client request") << "a request's own field wins over the session's";
    EXPECT_EQ(server.requestCount(), 2) << "a cacheable answer is not reused";
    EXPECT_FALSE(first.onMainThread);
    EXPECT_EQ(first.queueLabel, session->delegateQueue().label());

    auto denied = runDataTask(clock, *session, URLRequest(urlOf(server.url("/private"))));
    EXPECT_EQ(denied.status(), 401) << "no stored credentials answer the challenge";
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_TRUE(waitFor(clock, [&] {
        std::lock_guard lock(delegate->mutex);
        return delegate->completedTasks.size() == 3;
    })) << "the delegate hears of every task";
    {
        std::lock_guard lock(delegate->mutex);
        EXPECT_EQ(delegate->completedOnLabel, session->delegateQueue().label());
        EXPECT_TRUE(delegate->challengedHosts.empty()) << "plain HTTP has no server trust to check";
    }

    session->finishTasksAndInvalidate();
    EXPECT_TRUE(waitFor(clock, [&] { return delegate->invalid.load(); }));
    EXPECT_FALSE(session->delegate()) << "an invalid session lets go of its delegate";
}

TEST(URLSessionTest, CertificateChecksAreNeverRelaxed)
{
    TestClock clock;
    TestHTTPServer server(
        [](const TestHTTPRequest&) {
            return TestHTTPResponse{200, {}, "secret"};
        },
        TestHTTPServer::Security::tls);

    // The delegate's answer is the most it can say; no answer accepts an untrusted certificate.
    auto allowing =
        std::make_shared<RecordingDelegate>(URLSessionAuthChallengeDisposition::performDefaultHandling);
    auto session = URLSession::create(URLSessionConfiguration::ephemeral(), allowing);
    for (URLSession* each : {URLSession::shared().get(), session.get()}) {
        auto result = runDataTask(clock, *each, URLRequest(urlOf(server.url("/"))));
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code, URLError::Code::serverCertificateUntrusted)
            << result.error->debugDescription();
        EXPECT_FALSE(result.data);
    }
    {
        std::lock_guard lock(allowing->mutex);
        EXPECT_EQ(allowing->challengedHosts,
                  std::vector<std::string>{"127.0.0.1:" + std::to_string(server.port())});
    }

    auto refusing = std::make_shared<RecordingDelegate>(
        URLSessionAuthChallengeDisposition::cancelAuthenticationChallenge);
    auto refusingSession = URLSession::create(URLSessionConfiguration::ephemeral(), refusing);
    auto result = runDataTask(clock, *refusingSession, URLRequest(urlOf(server.url("/"))));
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, URLError::Code::cancelled);
    EXPECT_EQ(server.requestCount(), 0) << "no request was ever read";
}

TEST(URLSessionTest, InvalidateAndCancelEndsTheRunningTasks)
{
    TestClock clock;
    TestHTTPServer server([](const TestHTTPRequest&) {
        return TestHTTPResponse::with(TestHTTPResponse::Behaviour::neverAnswer);
    });
    auto delegate =
        std::make_shared<RecordingDelegate>(URLSessionAuthChallengeDisposition::performDefaultHandling);
    auto session = URLSession::create(URLSessionConfiguration::defaultConfiguration(), delegate,
                                      URLSession::mainQueue());
    std::vector<URLError::Code> codes;
    for (int i = 0; i < 2; ++i) {
        session
            ->dataTask(urlOf(server.url("/hang")),
                       [&](auto, auto, std::optional<URLError> error) {
                           codes.push_back(error ? error->code : URLError::Code::unknown);
                       })
            ->resume();
    }
    ASSERT_TRUE(waitFor(clock, [&] { return server.requestCount() == 2; }));
    session->invalidateAndCancel();
    ASSERT_TRUE(waitFor(clock, [&] { return delegate->invalid.load(); }));
    EXPECT_EQ(codes, (std::vector<URLError::Code>{URLError::Code::cancelled, URLError::Code::cancelled}));
}
