#include "app/session/URLLaunchListener.h"
#include "platform/foundation/LogSinks.h"

#include <gtest/gtest.h>

namespace {

using Params = std::map<std::string, std::string>;

struct Launch {
    std::string action;
    std::string data;
    Params params;
    bool operator==(const Launch&) const = default;
};

class RecordingDelegate final : public app::URLLaunchListenerDelegate {
public:
    void onUrlLaunch(const std::string& action, const std::string& data, const Params& params) override
    {
        launches.push_back({action, data, params});
        if (onLaunch)
            onLaunch();
    }
    std::vector<Launch> launches;
    std::function<void()> onLaunch;
};

TEST(URLLaunchListener, QueuesUntilADelegateIsSetThenDeliversInOrder)
{
    auto listener = app::URLLaunchListener::create();
    listener->handleGetURLEvent("qvxb://meet/id/123456789");
    listener->handleGetURLEvent("qvxb://open");

    auto delegate = std::make_shared<RecordingDelegate>();
    listener->setDelegateAndHandleDeferredEvents(delegate);
    listener->handleGetURLEvent("qvxb://dashboard/signIn?source=menulet");

    const std::vector<Launch> expected = {
        {"meet", "id/123456789", {}}, {"open", "", {}}, {"dashboard", "signIn", {{"source", "menulet"}}}};
    EXPECT_EQ(delegate->launches, expected);
    EXPECT_EQ(listener->deferredEventCount(), 0u);
}

TEST(URLLaunchListener, DropsWhatIsNoLaunchAfterTheFirstLogLine)
{
    foundation::ScopedLogCapture log;
    auto listener = app::URLLaunchListener::create();
    auto delegate = std::make_shared<RecordingDelegate>();
    listener->setDelegateAndHandleDeferredEvents(delegate);

    for (const std::optional<std::string>& event :
         {std::optional<std::string>(), std::optional<std::string>("not a url"),
          std::optional<std::string>("qvxb:///")}) {
        log->clear();
        listener->handleGetURLEvent(event);
        EXPECT_TRUE(log->contains(foundation::LogLevel::info, "Got protocol URL launch"))
            << event.value_or("<none>");
        EXPECT_FALSE(log->contains(foundation::LogLevel::info, "parsed successfully"))
            << event.value_or("<none>");
    }
    EXPECT_TRUE(delegate->launches.empty());
    EXPECT_EQ(listener->deferredEventCount(), 0u);
}

TEST(URLLaunchListener, NeverLogsTheURLOrItsQuery)
{
    foundation::ScopedLogCapture log;
    auto listener = app::URLLaunchListener::create();
    for (int i = 0; i < int(app::URLLaunchListener::kMaxDeferredLaunches) + 1; ++i)
        listener->handleGetURLEvent("qvxb://oauth/sso?access_token=secret-token&state=s3");
    listener->setDelegateAndHandleDeferredEvents(std::make_shared<RecordingDelegate>());
    for (const auto& message : log->messages()) {
        EXPECT_EQ(message.find("secret-token"), std::string::npos) << message;
        EXPECT_EQ(message.find("oauth"), std::string::npos) << message;
    }
}

TEST(URLLaunchListener, TheQueueIsBoundedAndDropsTheOldestWithAWarning)
{
    foundation::ScopedLogCapture log;
    auto listener = app::URLLaunchListener::create();
    const auto bound = app::URLLaunchListener::kMaxDeferredLaunches;
    for (std::size_t i = 0; i < bound + 3; ++i)
        listener->handleGetURLEvent("qvxb://meet/id/" + std::to_string(i));
    EXPECT_EQ(listener->deferredEventCount(), bound);
    EXPECT_EQ(log->count(foundation::LogLevel::warning), 3u);

    auto delegate = std::make_shared<RecordingDelegate>();
    listener->setDelegateAndHandleDeferredEvents(delegate);
    ASSERT_EQ(delegate->launches.size(), bound);
    EXPECT_EQ(delegate->launches.front().data, "id/3");
    EXPECT_EQ(delegate->launches.back().data, "id/" + std::to_string(bound + 2));
}

TEST(URLLaunchListener, QueuesAgainOnceTheDelegateIsGone)
{
    auto listener = app::URLLaunchListener::create();
    auto first = std::make_shared<RecordingDelegate>();
    listener->setDelegateAndHandleDeferredEvents(first);
    first.reset();
    listener->handleGetURLEvent("qvxb://preferences");
    EXPECT_EQ(listener->deferredEventCount(), 1u);

    // Setting no delegate delivers nothing and keeps the queue.
    listener->setDelegateAndHandleDeferredEvents(nullptr);
    EXPECT_EQ(listener->deferredEventCount(), 1u);
    auto second = std::make_shared<RecordingDelegate>();
    listener->handleGetURLEvent("qvxb://open");
    listener->setDelegateAndHandleDeferredEvents(second);
    const std::vector<Launch> expected = {{"preferences", "", {}}, {"open", "", {}}};
    EXPECT_EQ(second->launches, expected);
}

TEST(URLLaunchListener, ALaunchArrivingDuringTheReplayWaitsBehindTheQueuedOnes)
{
    auto listener = app::URLLaunchListener::create();
    listener->handleGetURLEvent("qvxb://meet/id/1");
    listener->handleGetURLEvent("qvxb://meet/id/2");
    auto delegate = std::make_shared<RecordingDelegate>();
    bool sent = false;
    delegate->onLaunch = [&] {
        if (!std::exchange(sent, true))
            listener->handleGetURLEvent("qvxb://meet/id/3");
    };
    listener->setDelegateAndHandleDeferredEvents(delegate);
    ASSERT_EQ(delegate->launches.size(), 3u);
    EXPECT_EQ(delegate->launches[1].data, "id/2");
    EXPECT_EQ(delegate->launches[2].data, "id/3");
}

} // namespace
