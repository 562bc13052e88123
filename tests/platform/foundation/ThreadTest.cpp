#include "platform/foundation/Thread.h"
#include "platform/foundation/DispatchQueue.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <future>
#include <string>
#include <thread>

using namespace foundation;

namespace {

std::string systemNameOfCallingThread()
{
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

} // namespace

TEST(ThreadTest, SystemThreadNameFitsTheSystemLimit)
{
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"URLSession", "URLSession"},
        {"dispatch delays", "dispatch delays"},                     // exactly 15 bytes
        {"distributed notifications", "distributed not"},           // first 15 bytes
        {"com.corvananet.Zelk.mediaDevices", "mediaDevices"},       // a label's last part
        {"com.apple.root.user-interactive-qos", "user-interactiv"}, // the last part, cut
        {"trailing.", "trailing."},                                 // no part after the dot
        {"", ""},
        // "é" is two bytes at offsets 14 and 15: it is dropped whole rather than cut in half.
        {"abcdefghijklmn\xC3\xA9z", "abcdefghijklmn"},
    };
    for (const auto& c : cases) {
        const auto name = systemThreadName(c.name);
        EXPECT_EQ(name, c.expected) << c.name;
        EXPECT_LE(name.size(), 15u) << c.name;
    }
}

TEST(ThreadTest, NamingAThreadNamesItForTheSystemAndForLogLines)
{
    std::string systemName;
    std::string description;
    std::thread([&] {
        setCurrentThreadName("com.corvananet.Zelk.mediaDevices");
        systemName = systemNameOfCallingThread();
        description = currentThreadDescription();
    }).join();
    EXPECT_EQ(systemName, "mediaDevices");
    EXPECT_EQ(description, "com.corvananet.Zelk.mediaDevices");
}

TEST(ThreadTest, AQueuesWorkerThreadCarriesTheQueuesLabel)
{
    DispatchQueue queue("com.corvananet.Zelk.soakProbe");
    std::promise<std::string> seen;
    queue.async([&] { seen.set_value(systemNameOfCallingThread()); });
    EXPECT_EQ(seen.get_future().get(), "soakProbe");
}

TEST(ThreadTest, TheMainThreadKeepsTheProgramsName)
{
    ASSERT_TRUE(isMainThread());
    const auto before = systemNameOfCallingThread();
    setCurrentThreadName("main");
    EXPECT_EQ(systemNameOfCallingThread(), before);
    EXPECT_EQ(currentThreadDescription(), "main");
}
