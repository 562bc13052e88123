#include "frameworks/common/AppAuthInfoSetup.h"
#include "frameworks/common/HelperApplicationService.h"

#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLProtocol.h"
#include "platform/foundation/URLSession.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace common;

namespace {

std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST(AppAuthInfoSetupTest, CredentialsComeFromTheFileAndABrokenFileConfiguresNothing)
{
    basecore::AppAuthInfo::resetCredentials();
    auto file = std::filesystem::temp_directory_path() / "corvana-app-auth-info-test.json";
    std::ofstream(file) << R"({"production": {"clientKey": "k1", "clientSecret": "s1"},
                               "stage": {"clientKey": "k2"},
                               "url": {"clientKey": "k3", "clientSecret": "s3"},
                               "ssoFallback": {"clientKey": "k4", "clientSecret": "s4"}})";
    ASSERT_TRUE(AppAuthInfoSetup::configure(file));
    auto production = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);
    EXPECT_EQ(production.appAuthInfo(), (basecore::AppAuthInfo{"k1", "s1"}));
    EXPECT_FALSE(
        basecore::Cluster::fromCluster(basecore::KnownClusterType::stage).appAuthInfo().isConfigured())
        << "a pair without its secret is ignored";
    auto byURL = basecore::Cluster::withWebURL(*foundation::URL::fromString("https://other.example"));
    EXPECT_EQ(byURL.appAuthInfo(), (basecore::AppAuthInfo{"k3", "s3"}));
    EXPECT_EQ(SSOFallbackAppAuthInfo::get(production), (basecore::AppAuthInfo{"k4", "s4"}));

    std::ofstream(file) << "{ broken";
    EXPECT_FALSE(AppAuthInfoSetup::configure(file));
    EXPECT_FALSE(AppAuthInfoSetup::configure(file.string() + ".missing"));
    std::filesystem::remove(file);

    auto shipped = AppAuthInfoSetup::defaultFile();
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(AppAuthInfoSetup::configure(*shipped));
    EXPECT_TRUE(production.appAuthInfo().isConfigured());
    basecore::AppAuthInfo::resetCredentials();
}

TEST(HelperApplicationServiceTest, ConfigureStartsAtLogInWithAQuotedPath)
{
    auto program = std::filesystem::temp_directory_path() / "corvana helper $HOME \"x\" 100%";
    setenv("CORVANA_MENU_HELPER", program.c_str(), 1);
    HelperApplicationService service(foundation::URLSession::shared());
    EXPECT_EQ(HelperApplicationService::helperAppPath(HelperApplicationType::menuBarHelper), program);

    ASSERT_TRUE(service.configureHelper(HelperApplicationType::menuBarHelper));
    EXPECT_TRUE(service.isHelperConfigured(HelperApplicationType::menuBarHelper));
    auto text = readText(HelperApplicationService::autostartEntry(HelperApplicationType::menuBarHelper));
    EXPECT_NE(text.find("Exec=\"" + (std::filesystem::temp_directory_path() / "").string() +
                        "corvana helper \\\\$HOME \\\\\"x\\\\\" 100%%\"\n"),
              std::string::npos)
        << text;
    ASSERT_TRUE(service.deconfigureHelper(HelperApplicationType::menuBarHelper));
    EXPECT_FALSE(service.isHelperConfigured(HelperApplicationType::menuBarHelper));
    EXPECT_TRUE(service.deconfigureHelper(HelperApplicationType::menuBarHelper))
        << "nothing to remove is fine";
    unsetenv("CORVANA_MENU_HELPER");
}

TEST(HelperApplicationServiceTest, StartsAndStopsTheHelperProgramWithoutAShell)
{
    // A stand-in daemon that waits until it is stopped.
    auto daemon =
        std::filesystem::temp_directory_path() / ("corvana-test-daemon-" + std::to_string(getpid()));
    std::ofstream(daemon) << "#!/bin/sh\nexec sleep 30\n";
    std::filesystem::permissions(daemon, std::filesystem::perms::owner_all);
    setenv("CORVANA_DAEMON", daemon.c_str(), 1);
    HelperApplicationService service(foundation::URLSession::shared());
    ASSERT_TRUE(service.startHelper(HelperApplicationType::daemon));
    EXPECT_TRUE(service.isHelperRunning(HelperApplicationType::daemon));
    EXPECT_TRUE(service.restartHelper(HelperApplicationType::daemon));
    EXPECT_TRUE(service.isHelperRunning(HelperApplicationType::daemon));
    EXPECT_TRUE(service.stopHelper(HelperApplicationType::daemon));
    EXPECT_FALSE(service.isHelperRunning(HelperApplicationType::daemon));

    setenv("CORVANA_DAEMON", "/nonexistent/corvana-helperd", 1);
    EXPECT_FALSE(service.startHelper(HelperApplicationType::daemon));
    unsetenv("CORVANA_DAEMON");
    std::filesystem::remove(daemon);
}

TEST(HelperApplicationServiceTest, TheDaemonIsReachableWhenItsEndpointAnswers)
{
    foundation::TestClock clock;
    HelperApplicationService service(foundation::URLSession::shared());
    for (int status : {200, 503}) {
        auto endpoint = foundation::URLProtocol::registerHandler(
            std::nullopt, "127.0.0.1", [status](const auto& responder) { responder->respond(status); });
        std::optional<bool> reachable;
        service.isDaemonReachable([&](bool answer) { reachable = answer; });
        clock.runUntilIdle();
        EXPECT_EQ(reachable, status == 200);
    }
    auto silent =
        foundation::URLProtocol::registerHandler(std::nullopt, "127.0.0.1", [](const auto& responder) {
            responder->fail(
                foundation::URLError{foundation::URLError::Code::cannotConnectToHost, std::nullopt, ""});
        });
    std::optional<bool> reachable;
    service.isDaemonReachable([&](bool answer) { reachable = answer; });
    clock.runUntilIdle();
    EXPECT_EQ(reachable, false);
}
