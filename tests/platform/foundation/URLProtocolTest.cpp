#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace foundation;

namespace {

URL urlOf(const char* text)
{
    return *URL::fromString(text);
}

struct Outcome {
    int calls = 0;
    std::string body;
    int status = 0;
    std::optional<URLError> error;
};

URLSession::DataCompletion recordInto(Outcome& outcome)
{
    return [&outcome](std::optional<Data> data, std::shared_ptr<const URLResponse> response,
                      std::optional<URLError> error) {
        outcome.calls++;
        outcome.body = data ? stringFromData(*data) : "<none>";
        outcome.status = response && response->httpResponse() ? response->httpResponse()->statusCode() : 0;
        outcome.error = error;
    };
}

} // namespace

TEST(URLProtocolTest, AnswersRequestsInProcessByHostThenScheme)
{
    TestClock clock;
    std::vector<std::string> seen;
    auto anyHost = URLProtocol::registerHandler("simservice", std::nullopt, [&](const auto& responder) {
        seen.push_back("scheme " + responder->request().url().absoluteString());
        responder->respond(200, {}, dataFromString("any"));
    });
    auto api = URLProtocol::registerHandler("SimService", "API.example", [&](const auto& responder) {
        EXPECT_TRUE(isMainThread()) << "handlers run on the main queue unless given one";
        const auto& request = responder->request();
        seen.push_back(request.httpMethod() + " " + request.url().path() + " " +
                       stringFromData(request.httpBody().value_or(Data())) + " " +
                       request.value("authorization").value_or("-"));
        responder->respond(201, {{"Content-Type", "application/json"}}, dataFromString(R"({"id":7})"));
        responder->respond(500, {}, dataFromString("a second answer is ignored"));
    });

    auto byHost = URLProtocol::registerHandler(std::nullopt, "api.sim.example", [&](const auto& responder) {
        seen.push_back("host " + responder->request().url().absoluteString());
        responder->respond(204);
    });

    URLRequest request(urlOf("simservice://api.example/v1/meetings"));
    request.setHTTPMethod("POST");
    request.setHTTPBody(dataFromString("{}"));
    request.setValue("Bearer t", "Authorization");
    Outcome created, other, https;
    URLSession::shared()->dataTask(request, recordInto(created))->resume();
    URLSession::shared()->dataTask(urlOf("simservice://elsewhere/x"), recordInto(other))->resume();
    URLSession::shared()->dataTask(urlOf("https://api.sim.example/v1/me"), recordInto(https))->resume();
    clock.runUntilIdle();

    EXPECT_EQ(created.calls, 1);
    EXPECT_EQ(created.status, 201);
    EXPECT_EQ(created.body, R"({"id":7})");
    EXPECT_EQ(other.body, "any");
    EXPECT_EQ(https.status, 204) << "a host-only handler answers https without a network";
    EXPECT_EQ(seen,
              (std::vector<std::string>{"POST /v1/meetings {} Bearer t", "scheme simservice://elsewhere/x",
                                        "host https://api.sim.example/v1/me"}));

    api.unregister();
    anyHost.unregister();
    Outcome unhandled;
    URLSession::shared()
        ->dataTask(urlOf("simservice://api.example/v1/meetings"), recordInto(unhandled))
        ->resume();
    clock.runUntilIdle();
    ASSERT_TRUE(unhandled.error);
    EXPECT_EQ(unhandled.error->code, URLError::Code::unsupportedURL)
        << "without a handler it is an unknown scheme";
}

TEST(URLProtocolTest, ASlowHandlerTimesOutOnTheRunLoopClockAndCancelStopsIt)
{
    TestClock clock;
    std::vector<std::shared_ptr<URLProtocolResponder>> pending;
    auto registration = URLProtocol::registerHandler(
        "simservice", std::nullopt, [&](const auto& responder) { pending.push_back(responder); });

    URLRequest slow(urlOf("simservice://api/slow"));
    slow.setTimeoutInterval(5);
    Outcome timedOut, cancelled;
    URLSession::shared()->dataTask(slow, recordInto(timedOut))->resume();
    auto task = URLSession::shared()->dataTask(urlOf("simservice://api/other"), recordInto(cancelled));
    task->resume();
    clock.runUntilIdle();
    ASSERT_EQ(pending.size(), 2u);

    clock.advance(4900);
    EXPECT_EQ(timedOut.calls, 0);
    clock.advance(100);
    EXPECT_EQ(timedOut.calls, 1);
    ASSERT_TRUE(timedOut.error);
    EXPECT_EQ(timedOut.error->code, URLError::Code::timedOut);
    EXPECT_TRUE(pending[0]->isFinished());

    task->cancel();
    clock.runUntilIdle();
    ASSERT_TRUE(cancelled.error);
    EXPECT_EQ(cancelled.error->code, URLError::Code::cancelled);
    EXPECT_TRUE(pending[1]->isFinished());

    pending[0]->respond(200, {}, dataFromString("too late"));
    pending[1]->fail(URLError{URLError::Code::cannotConnectToHost, std::nullopt, "late"});
    clock.advance(60000);
    EXPECT_EQ(timedOut.calls, 1) << "an answer after the timeout is dropped";
    EXPECT_EQ(cancelled.calls, 1);
}

TEST(URLProtocolTest, DownloadsAndFailuresGoThroughTheSession)
{
    TestClock clock;
    auto queue = std::make_shared<DispatchQueue>("com.corvananet.test.protocolHandler");
    auto registration = URLProtocol::registerHandler(
        "simservice", "files",
        [](const auto& responder) {
            if (responder->request().url().lastPathComponent() == "broken")
                responder->fail(URLError{URLError::Code::networkConnectionLost, std::nullopt, "scripted"});
            else
                responder->respond(200, {}, dataFromString("picture bytes"));
        },
        queue);

    std::string content;
    bool downloaded = false;
    URLSession::shared()
        ->downloadTask(urlOf("simservice://files/logo.png"),
                       [&](std::optional<URL> location, auto, std::optional<URLError> error) {
                           EXPECT_FALSE(error);
                           ASSERT_TRUE(location);
                           std::ifstream file(location->path(), std::ios::binary);
                           content.assign(std::istreambuf_iterator<char>(file), {});
                           downloaded = true;
                       })
        ->resume();
    Outcome broken;
    URLSession::shared()->dataTask(urlOf("simservice://files/broken"), recordInto(broken))->resume();
    ASSERT_TRUE(clock.runUntil([&] { return downloaded && broken.calls == 1; }));
    EXPECT_EQ(content, "picture bytes");
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->code, URLError::Code::networkConnectionLost);
    EXPECT_EQ(broken.error->failingURL, urlOf("simservice://files/broken"));
    EXPECT_EQ(broken.body, "<none>");
}
