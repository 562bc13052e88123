#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using namespace simservice;

TEST(SimulatedUpdateFeeds, TheDefaultWorldsGaFeedListsTheRunningVersion)
{
    auto path = WorldLoader::defaultWorldPath();
    ASSERT_TRUE(path);
    auto result = WorldLoader::loadFromFile(*path, foundation::WallTime{});
    ASSERT_TRUE(result.ok()) << result.error;
    auto rest = SimRESTService::create(SimService::create(*result.world));
    auto feed = rest->updateFeed("ga");
    ASSERT_TRUE(feed);
    const auto running =
        foundation::Bundle::main()->objectForInfoDictionaryKey(foundation::kBundleShortVersionStringKey);
    ASSERT_TRUE(running);
    EXPECT_NE(feed->find("<qvx:version>" + *running + "</qvx:version>"), std::string::npos) << *feed;
    EXPECT_FALSE(rest->updateFeed("beta"));
    EXPECT_EQ(SimRESTService::updateInfoValues().at("QVXUpdateBaseURL"),
              "https://updates.corvana.example/feeds");
}

TEST(SimulatedUpdateFeeds, AReleaseWithoutAVersionIsRefusedAndTextIsEscaped)
{
    auto path = WorldLoader::defaultWorldPath();
    ASSERT_TRUE(path);
    std::ifstream in(*path);
    auto json = nlohmann::json::parse(in);
    json["updateFeeds"] = nlohmann::json::parse(R"({"ga": [{"notes": "x"}]})");
    auto refused = WorldLoader::loadFromText(json.dump(), foundation::WallTime{}, "test");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("has no version"), std::string::npos) << refused.error;

    auto result = WorldLoader::loadFromFile(*path, foundation::WallTime{});
    ASSERT_TRUE(result.ok()) << result.error;
    auto world = *result.world;
    world.updateFeeds["beta"] = {UpdateRelease{"0.2.0", "0.1.5", "<p>a & b</p>"}};
    auto feed = SimRESTService::create(SimService::create(world))->updateFeed("beta");
    ASSERT_TRUE(feed);
    EXPECT_NE(feed->find("<qvx:minVersion>0.1.5</qvx:minVersion>"), std::string::npos);
    EXPECT_NE(feed->find("&lt;p&gt;a &amp; b&lt;/p&gt;"), std::string::npos);
}

} // namespace
