/*
 * Checks the update feeds and signed payloads of the simulated service, from the world file that
 * describes the releases to the bytes the update host serves. The first two tests read feeds from
 * the default world. The others share a fixture that loads an update world, gives it a signing key
 * and derives the matching public key. Payloads then pass through the program's own verifier and
 * extractor, so the service's signing and the updater's checking are held to the same format. The
 * signing key has to be in the world before the service is created from it.
 */
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/WorldLoader.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"
#include "platform/update/ArchiveExtractor.h"
#include "platform/update/PayloadVerifier.h"
#include "platform/update/ReleaseKey.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>

namespace {

using namespace simservice;

// The running version comes from the program's own bundle, so raising that version also needs an
// entry in the default world's ga feed.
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
    // A channel the world does not list gives no feed at all.
    EXPECT_FALSE(rest->updateFeed("beta"));
    EXPECT_EQ(SimRESTService::updateInfoValues().at("QVXUpdateBaseURL"),
              "https://updates.corvana.example/feeds");
}

// The first half breaks the world's JSON to test the loader; the second half loads the untouched
// file again and adds a release in memory to test the feed's text.
TEST(SimulatedUpdateFeeds, AReleaseWithoutAVersionIsRefusedAndTextIsEscaped)
{
    auto path = WorldLoader::defaultWorldPath();
    ASSERT_TRUE(path);
    std::ifstream in(*path);
    auto json = nlohmann::json::parse(in);
    // Replaces all the feeds with one release that has notes and nothing else, so the missing
    // version is what the loader has to complain about.
    json["updateFeeds"] = nlohmann::json::parse(R"({"ga": [{"notes": "x"}]})");
    auto refused = WorldLoader::loadFromText(json.dump(), foundation::WallTime{}, "test");
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.error.find("has no version"), std::string::npos) << refused.error;

    auto result = WorldLoader::loadFromFile(*path, foundation::WallTime{});
    ASSERT_TRUE(result.ok()) << result.error;
    auto world = *result.world;
    world.updateFeeds["beta"] = {UpdateRelease{"0.2.0", "0.1.5", "<p>a & b</p>", std::nullopt, false}};
    auto feed = SimRESTService::create(SimService::create(world))->updateFeed("beta");
    ASSERT_TRUE(feed);
    EXPECT_NE(feed->find("<qvx:minVersion>0.1.5</qvx:minVersion>"), std::string::npos);
    // Each special character is escaped once: "<p>" becomes "&lt;p&gt;" and the lone "&" becomes
    // "&amp;". Replacing "&" after "<" would give "&amp;lt;" and fail here.
    EXPECT_NE(feed->find("&lt;p&gt;a &amp; b&lt;/p&gt;"), std::string::npos);
}

// A folder of the test's own, removed after it.
class TestFolder {
public:
    // The counter goes up before it is read, so folders made in one process are named payloads-1,
    // payloads-2 and so on and do not share files.
    TestFolder()
        : _path(testsupport::temporaryHome() / ("payloads-" + std::to_string(++count())))
    {
        std::filesystem::create_directories(_path);
    }
    ~TestFolder() { testsupport::removeTestFolder(_path); }
    const std::filesystem::path& path() const { return _path; }

private:
    static int& count()
    {
        static int value = 0;
        return value;
    }
    std::filesystem::path _path;
};

// The update test world: every channel offers 0.2.0 with a payload signed with the world's demo key.
class SignedUpdatePayloads : public ::testing::Test {
protected:
    // A fatal failure in here makes the test framework skip the test body, so the tests can use
    // world, rest and publicKey without checking them again.
    void SetUp() override
    {
        auto result = WorldLoader::loadFromFile(kWorld, foundation::WallTime{});
        ASSERT_TRUE(result.ok()) << result.error;
        world = *result.world;
        // The world names no key: the build's test key signs, as $CORVANA_UPDATE_SIGNING_KEY names it
        // for a running program.
        world.updateSigningKeyFile = std::filesystem::path(CORVANA_TEST_SIGNING_KEY);
        rest = SimRESTService::create(SimService::create(world));
        // Derived from the same file that signs, so the tests hold no public key of their own that
        // could fall out of step with it.
        auto key = updatePublicKey(*world.updateSigningKeyFile);
        ASSERT_TRUE(key) << "the build made its test key";
        publicKey = *key;
    }

    // The length and signature the feed announces for its first release.
    static std::pair<std::int64_t, std::string> enclosure(const std::string& feed)
    {
        // Expects the signature attribute right after the length, with one space between. The
        // signature may be empty, so a release announced without a payload still matches and gives
        // 0 and "". Text with no such pair returns the same values but fails the expectation
        // first, which keeps the two cases apart.
        std::smatch match;
        EXPECT_TRUE(
            std::regex_search(feed, match, std::regex("length=\"([0-9]+)\" qvx:edSignature=\"([^\"]*)\"")))
            << feed;
        if (match.empty())
            return {0, ""};
        return {std::stoll(match[1].str()), match[2].str()};
    }

    // Puts the bytes in a file because the verifier and the extractor work on paths. The stream is
    // closed when the function returns, so the caller finds the file complete.
    std::filesystem::path writePayload(const UpdatePayload& payload, const std::string& name)
    {
        const auto path = folder.path() / name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(payload.bytes.data()),
                  static_cast<std::streamsize>(payload.bytes.size()));
        return path;
    }

    inline static const std::filesystem::path kWorld =
        std::filesystem::path(CORVANA_E2E_DIR) / "update-world.json";
    World world;
    std::shared_ptr<SimRESTService> rest;
    std::string publicKey;
    // The framework makes a new fixture object for each test, so each one gets a fresh folder,
    // which goes away with the fixture.
    TestFolder folder;
};

// Follows one good payload all the way: announced in the feed, fetched, verified against the
// announced values, unpacked, and its version read back.
TEST_F(SignedUpdatePayloads, APayloadIsTheFolderSignedWithTheWorldsKeyAndTheProgramTrustsIt)
{
    // A build without a release key trusts the public half of its own test key.
    if (update::releaseKeyIsTestKey()) {
        EXPECT_EQ(update::releasePublicKey(), publicKey);
    }

    auto feed = rest->updateFeed("ga");
    ASSERT_TRUE(feed);
    EXPECT_NE(feed->find("<qvx:version>0.2.0</qvx:version>"), std::string::npos);
    EXPECT_NE(feed->find("/payloads/ga/corvana-0.2.0.tar.gz"), std::string::npos) << *feed;
    const auto [length, signature] = enclosure(*feed);

    auto payload = rest->updatePayload("ga", "0.2.0");
    ASSERT_TRUE(payload);
    // The feed and the payload come from separate calls, so they have to agree on length and
    // signature or an updater would refuse a good download.
    EXPECT_EQ(length, static_cast<std::int64_t>(payload->bytes.size()));
    EXPECT_EQ(signature, payload->signature);
    const auto file = writePayload(*payload, "ga.tar.gz");
    // No value means the check found nothing wrong; a failure comes back as its message.
    EXPECT_EQ(update::verifyPayload(file, length, signature, publicKey), std::nullopt);

    // It unpacks to the folder's files.
    const auto unpacked = folder.path() / "unpacked";
    ASSERT_EQ(update::extractArchive(file, unpacked), std::nullopt);
    const auto info = unpacked / "share/corvana/resources/Info.json";
    ASSERT_TRUE(std::filesystem::is_regular_file(info));
    auto values = nlohmann::json::parse(std::ifstream(info));
    EXPECT_EQ(values["CFBundleShortVersionString"], "0.2.0");
    EXPECT_FALSE(values.contains("QVXUpdatePublicKey")) << "the trusted key is the program's, not a file's";
}

// Covers the two ways a signature can fail: the bytes were changed after signing, or the key is
// not the trusted one.
TEST_F(SignedUpdatePayloads, ATamperedPayloadOrAnotherKeyFailsTheCheck)
{
    auto feed = rest->updateFeed("tampered");
    ASSERT_TRUE(feed);
    const auto [length, signature] = enclosure(*feed);
    auto tampered = rest->updatePayload("tampered", "0.2.0");
    auto intact = rest->updatePayload("ga", "0.2.0");
    ASSERT_TRUE(tampered && intact);
    // The length is unchanged, so comparing sizes cannot find the change and the signature check
    // has to.
    EXPECT_EQ(tampered->bytes.size(), intact->bytes.size());
    EXPECT_NE(tampered->bytes, intact->bytes);
    EXPECT_EQ(update::verifyPayload(writePayload(*tampered, "t.tar.gz"), length, signature, publicKey),
              "The update's signature is not valid");

    // Signed with a key the program does not trust.
    const auto otherKey = folder.path() / "other-key";
    // A well-formed key of 32 equal bytes, so building the payload succeeds and it is the later
    // check that fails. The temporary stream is closed at the end of this statement, before the
    // key file is read.
    std::ofstream(otherKey) << foundation::base64EncodedString(foundation::Data(32, 7)) << "\n";
    auto other = buildUpdatePayload(*world.updateFeeds.at("ga").front().payloadFolder, otherKey);
    ASSERT_TRUE(other.payload) << other.error;
    // Length and signature both belong to these very bytes; the one thing that does not fit is the
    // public key.
    EXPECT_EQ(update::verifyPayload(writePayload(*other.payload, "o.tar.gz"),
                                    static_cast<std::int64_t>(other.payload->bytes.size()),
                                    other.payload->signature, publicKey),
              "The update's signature is not valid");
}

// A release whose payload cannot be built stays in the feed, announced with length 0 and an empty
// signature, while asking for the payload itself gives nothing.
TEST_F(SignedUpdatePayloads, WithoutAKeyOrAFolderNoPayloadIsOffered)
{
    struct Case {
        const char* what;
        std::function<void(World&)> change;
    };
    const std::vector<Case> cases = {
        {"no signing key", [](World& w) { w.updateSigningKeyFile.reset(); }},
        {"an unreadable key", [this](World& w) { w.updateSigningKeyFile = folder.path() / "missing-key"; }},
        {"a key that is no key",
         [this](World& w) {
             std::ofstream(folder.path() / "bad-key") << "not base64 at all";
             w.updateSigningKeyFile = folder.path() / "bad-key";
         }},
        {"a missing folder",
         [this](World& w) { w.updateFeeds["ga"].front().payloadFolder = folder.path() / "none"; }},
        {"no folder", [](World& w) { w.updateFeeds["ga"].front().payloadFolder.reset(); }},
    };
    for (const auto& c : cases) {
        // A fresh copy for every case, so one change does not carry over into the next.
        auto changed = world;
        c.change(changed);
        auto service = SimRESTService::create(SimService::create(changed));
        EXPECT_FALSE(service->updatePayload("ga", "0.2.0")) << c.what;
        auto feed = service->updateFeed("ga");
        ASSERT_TRUE(feed) << c.what;
        EXPECT_EQ(enclosure(*feed), (std::pair<std::int64_t, std::string>{0, ""})) << c.what;
    }
    // The unchanged service does have a payload for ga 0.2.0, so these two are refused for the
    // unknown version and the unknown channel alone.
    EXPECT_FALSE(rest->updatePayload("ga", "9.9.9"));
    EXPECT_FALSE(rest->updatePayload("nochannel", "0.2.0"));
}

TEST_F(SignedUpdatePayloads, TheUpdateHostServesThePayloadsAndTheOwnersChooseTheirChannel)
{
    foundation::TestClock clock;
    rest->install();
    // Fetches a URL and waits for it on the test clock. It keeps the body as raw bytes, since
    // archives are compared byte for byte; no data counts as an empty body and no HTTP response as
    // status 0.
    auto get = [&clock](const std::string& url) {
        std::optional<foundation::Data> body;
        int status = 0;
        bool done = false;
        foundation::URLSession::shared()
            ->dataTask(foundation::URLRequest(*foundation::URL::fromString(url)),
                       [&](std::optional<foundation::Data> data,
                           std::shared_ptr<const foundation::URLResponse> response,
                           std::optional<foundation::URLError>) {
                           done = true;
                           body = std::move(data);
                           if (response && response->httpResponse())
                               status = response->httpResponse()->statusCode();
                       })
            ->resume();
        clock.runUntil([&done] { return done; });
        return std::make_pair(status, body.value_or(foundation::Data()));
    };
    const std::string host = std::string("https://") + SimRESTService::kUpdateHost;
    const auto intact = get(host + "/payloads/ga/corvana-0.2.0.tar.gz");
    EXPECT_EQ(intact.first, 200);
    // The bytes must arrive over HTTP just as the direct call gives them, or the announced length
    // and signature would not fit the download.
    EXPECT_EQ(intact.second, rest->updatePayload("ga", "0.2.0")->bytes);
    const auto tampered = get(host + "/payloads/tampered/corvana-0.2.0.tar.gz");
    EXPECT_EQ(tampered.first, 200);
    EXPECT_NE(tampered.second, intact.second);
    // An unknown version, no channel, an empty channel and a path with dots are all 404. The last
    // would lead to an existing payload if the dots were resolved, so the path has to be matched
    // as it is written.
    for (const auto* missing : {"/payloads/ga/corvana-9.9.9.tar.gz", "/payloads/corvana-0.2.0.tar.gz",
                                "/payloads//corvana-0.2.0.tar.gz", "/payloads/ga/../ga/corvana-0.2.0.tar.gz"})
        EXPECT_EQ(get(host + missing).first, 404) << missing;
    rest->uninstall();

    // Demo Corp's owner reads the beta feed, Phone First's the tampered one.
    std::map<std::int64_t, std::map<std::string, bool>> flags;
    // Gathers just the release channel flags, so other feature flags in the world can change
    // without touching this test.
    for (const auto& enterprise : world.enterprises)
        for (const auto& [name, on] : enterprise.appOwnerFeatureFlags)
            if (name.starts_with("zelk_mac_release_channel_"))
                flags[enterprise.id][name] = on;
    // Comparing whole maps also rules out a second channel flag or one set to false. An enterprise
    // without such flags shows up as an empty map, not as an exception.
    EXPECT_EQ(flags[1], (std::map<std::string, bool>{{"zelk_mac_release_channel_beta", true}}));
    EXPECT_EQ(flags[30], (std::map<std::string, bool>{{"zelk_mac_release_channel_tampered", true}}));

    // A "tampered" member that is neither "true" nor "false" is refused.
    auto json = nlohmann::json::parse(std::ifstream(kWorld));
    json["updateFeeds"]["ga"][0]["tampered"] = "yes";
    EXPECT_FALSE(WorldLoader::loadFromText(json.dump(), foundation::WallTime{}, "test").ok());
}

} // namespace
