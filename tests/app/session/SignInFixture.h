/*
 * Wires the real user-session manager and its API services to a simulated REST service, so tests
 * run complete sign-ins without a network. The fixture's constructor sets up the service side
 * first, then the app's credentials, then the client objects that use them. A test calls
 * makeManager, drives it with start and signIn or with completeInBrowser, and reads the result
 * from the returned value, the manager's state, the event counters and the fakes. The helpers run
 * the test clock until pending work is done, so results can be checked as soon as they return.
 * Credentials are set process-wide, which is why the destructor resets them.
 */
#pragma once

#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/session/SignInPromptManager.h"
#include "app/session/UserSessionManager.h"
#include "frameworks/api/AppAuthenticationService.h"
#include "frameworks/api/BraskTokenRefreshHandler.h"
#include "frameworks/api/HTTPHelpers.h"
#include "frameworks/api/MeetingAuthenticationService.h"
#include "frameworks/api/SSOService.h"
#include "frameworks/api/UserAuthenticationService.h"
#include "frameworks/api/UserService.h"
#include "frameworks/basecore/AppAuthInfo.h"
#include "frameworks/basecore/TemporaryClusterProvider.h"
#include "frameworks/basecore/UserDefaultsSessionPersistence.h"
#include "frameworks/basecore/UserSession.h"
#include "frameworks/basecore/ZelkSessionProvider.h"
#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/common/AppAuthInfoSetup.h"
#include "frameworks/common/HelperApplicationService.h"
#include "frameworks/common/PersistenceManager.h"
#include "frameworks/simservice/PasswordHash.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/SimRESTService.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/URLSession.h"
#include "tests/app/session/SessionFakes.h"
#include "tests/support/simservice/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The user-session manager over the real REST client, talking to the simulated service through the URL
// session, in the tests' shared world.
namespace sessiontest {

inline constexpr const char* kWebURL = testsupport::kWorldWebURL;
inline constexpr const char* kServiceURL = testsupport::kWorldServiceURL;
inline constexpr const char* kSalt = testsupport::kWorldSalt;

// The tests' shared world, with Ann's phone number.
inline simservice::World signInWorld()
{
    // world is a local copy, so the phone number is added for this fixture and the shared
    // definition stays as it was. If no account had id 11, the loop would change nothing and
    // report nothing.
    auto world = testsupport::accountsWorld();
    for (auto& account : world.accounts)
        if (account.id == 11)
            account.phoneNumber = "+1 555 0101";
    return world;
}

// Reports that no helper is configured or running and that each attempt to change one failed.
// Daemon reachability is the one answer a test can vary.
class FakeHelperApplicationService final : public common::HelperApplicationServiceProtocol {
public:
    bool isHelperConfigured(common::HelperApplicationType) const override { return false; }
    bool configureHelper(common::HelperApplicationType) override { return false; }
    bool deconfigureHelper(common::HelperApplicationType) override { return false; }
    bool reconfigureHelper(common::HelperApplicationType) override { return false; }
    bool startHelper(common::HelperApplicationType) override { return false; }
    bool stopHelper(common::HelperApplicationType) override { return false; }
    bool restartHelper(common::HelperApplicationType) override { return false; }
    bool isHelperRunning(common::HelperApplicationType) const override { return false; }
    void removeOldMenuBarHelper() override {}
    void removeOldDaemon() override {}
    void removeOldLaunchAgents() override {}
    void removeOldLoginItems() override {}
    // Runs the completion before returning, with the value daemonReachable has at that moment; set
    // the flag before the code under test asks.
    void isDaemonReachable(std::function<void(bool)> completion) override { completion(daemonReachable); }
    bool daemonReachable = false;
};

class FakeGDPRManager final : public clientcore::GDPRManagerProtocol {
public:
    // Consent succeeds at once: onSuccess runs inside the call, and the failure closure is
    // ignored. The count is raised first, so code run by onSuccess already sees it.
    void logConsent(std::function<void()> onSuccess, std::function<void()>) override
    {
        ++consents;
        onSuccess();
    }
    foundation::URL termsOfServiceURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/terms");
    }
    foundation::URL privacyPolicyURL() const override
    {
        return *foundation::URL::fromString("https://corvana.example/privacy");
    }
    int consents = 0;
};

// Keeps current and default mute states in separate properties. Saving a default writes its
// property, while the update methods add a line to updates and leave audio and video untouched, so
// a test should check updates for those calls.
class FakeMuteManager final : public app::OutOfMeetingMuteManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override { return audioDefault; }
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override { return videoDefault; }
    // Logs the direction as text: true gives "audio muted", false gives "audio on". Audio and
    // video share the list, so their relative order can be asserted.
    void updateAudioMuteState(bool muted) override { updates.push_back(muted ? "audio muted" : "audio on"); }
    void updateVideoMuteState(bool muted) override { updates.push_back(muted ? "video muted" : "video on"); }
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return video; }
    void saveDefaultAudioMuteState(bool muted) override { audioDefault->setValue(muted); }
    void saveDefaultVideoMuteState(bool muted) override { videoDefault->setValue(muted); }
    std::shared_ptr<talvo::StoredProperty<bool>> audio = stored(false);
    std::shared_ptr<talvo::StoredProperty<bool>> video = stored(false);
    // The one property that starts as true. Audio and video thus have different defaults, and code
    // that mixes them up gives a visibly different result.
    std::shared_ptr<talvo::StoredProperty<bool>> audioDefault = stored(true);
    std::shared_ptr<talvo::StoredProperty<bool>> videoDefault = stored(false);
    std::vector<std::string> updates;
};

class SignInFixture : public ::testing::Test {
protected:
    // These four values are written out again in the JSON of configureCredentials. Change both
    // places together, or the app will present credentials that the simulated service has not
    // registered.
    static constexpr const char* kClientKey = "app-client";
    static constexpr const char* kClientSecret = "app-client-secret";
    static constexpr const char* kFallbackKey = "fallback-client";
    static constexpr const char* kFallbackSecret = "fallback-client-secret";

    SignInFixture()
    {
        service = simservice::SimService::create(signInWorld());
        rest = simservice::SimRESTService::create(service);
        // The service side receives a salted hash of the secret, while the app side reads the
        // plain secret from its credentials file; both must start from the same text. EXPECT
        // rather than ASSERT is used because ASSERT's return statement is not allowed in a
        // constructor.
        EXPECT_TRUE(rest->registerAppClient(
            kClientKey, simservice::PasswordHash::makeWithSalt(kClientSecret, kSalt, 1000)));
        EXPECT_TRUE(rest->registerAppClient(
            kFallbackKey, simservice::PasswordHash::makeWithSalt(kFallbackSecret, kSalt, 1000)));
        rest->install();
        // Comes after both clients are registered and before the API services are built, so the
        // credentials are in place on both sides by the time a test sends its first request.
        configureCredentials(true);

        auto urlSession = foundation::URLSession::shared();
        session = std::make_shared<basecore::UserSession>(
            defaults, std::make_shared<basecore::UserDefaultsSessionPersistence>(defaults));
        // Shares session and defaults with the rest of the fixture, so the API services built on
        // this provider work with the session that makeManager hands to the manager.
        provider = std::make_shared<basecore::ZelkSessionProvider>(session, defaults);
        // The services hold their default provider weakly.
        clusterProvider = std::make_shared<basecore::TemporaryClusterProvider>(cluster.serviceURL());
        userAuth = std::make_shared<api::UserAuthenticationService>(urlSession, provider, clusterProvider);
        appAuth = std::make_shared<api::AppAuthenticationService>(urlSession, provider, clusterProvider);
        auto meetingAuth =
            std::make_shared<api::MeetingAuthenticationService>(urlSession, provider, clusterProvider);
        // The services hold the refresh handler weakly too: the fixture keeps it, as the container does.
        refreshHandler = std::make_shared<api::BraskTokenRefreshHandler>(provider, userAuth, meetingAuth,
                                                                         appAuth, clusterProvider);
        sso = std::make_shared<api::SSOService>(urlSession, provider, clusterProvider);
        users = std::make_shared<api::UserService>(urlSession, provider, clusterProvider, refreshHandler);
        prompt = std::make_shared<app::SignInPromptManager>(session);
    }

    ~SignInFixture() override
    {
        // Teardown undoes the process-wide setup so that the next test starts without these
        // credentials. The file is deleted last, because configureCredentials(false) rewrites it
        // and has it read once more.
        basecore::AppAuthInfo::resetCredentials();
        configureCredentials(false);
        std::filesystem::remove(credentialsFile());
    }

    // The process id keeps test processes running side by side from overwriting each other's file;
    // process 4242 would use corvana-signin-test-4242.json. Tests within one process reuse the
    // name.
    static std::filesystem::path credentialsFile()
    {
        return std::filesystem::temp_directory_path() /
               ("corvana-signin-test-" + std::to_string(getpid()) + ".json");
    }

    // The app's credentials for clusters given by URL, and the second pair for the URL-scheme redirect.
    static void configureCredentials(bool configured)
    {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before configure reads it; a named stream still open at that point could
        // leave the text in its buffer. Opening also truncates, so "{}" fully replaces the earlier
        // content.
        std::ofstream(credentialsFile())
            << (configured
                    ? std::string(
                          R"({"url": {"clientKey": "app-client", "clientSecret": "app-client-secret"},)"
                          R"( "ssoFallback": {"clientKey": "fallback-client", "clientSecret": "fallback-client-secret"}})")
                    : std::string("{}"));
        // On failure ASSERT_TRUE returns from this function alone, which works because it returns
        // void; the calling constructor or destructor carries on.
        ASSERT_TRUE(common::AppAuthInfoSetup::configure(credentialsFile()));
    }

    // Managers made by one test share the session, prompt, API services and fakes, so a second
    // call can play an app restart over the same stored session. The PersistenceManager is new
    // each time.
    std::shared_ptr<app::UserSessionManager> makeManager()
    {
        app::UserSessionManager::Services services;
        services.userAuthenticationService = userAuth;
        services.appAuthenticationService = appAuth;
        services.ssoService = sso;
        services.userSession = session;
        services.signInPromptManager = prompt;
        services.persistence = std::make_shared<common::PersistenceManager>();
        services.userService = users;
        services.outOfMeetingMuteManager = mute;
        services.gdprManager = gdpr;
        services.analytics = analytics;
        services.helperApplicationService = helper;
        auto manager = app::UserSessionManager::create(std::move(services));
        // Subscribed after create has returned, so the counters cover later events. They belong to
        // the fixture and add up over all managers the test makes.
        manager->events().fraudDetectedSignInFailure.subscribe(lifetime, [this] { ++fraudEvents; });
        manager->events().singleSignOnFailed.subscribe(lifetime, [this] { ++ssoFailures; });
        return manager;
    }

    // Runs a first step and reports whether the failure closure ran.
    bool start(app::UserSessionManager& manager, const std::string& username)
    {
        bool failed = false;
        // The closure refers to a local variable, so it must not run after this method returns;
        // draining the clock below gives it its chance first. A result of false means that no
        // failure was reported, not that the next step was reached, which stateOf can show.
        manager.startSignIn(
            username, [&failed] { failed = true; }, cluster);
        clock.runUntilIdle();
        return failed;
    }

    // "success", "failure" or "" when neither closure ran.
    std::string signIn(app::UserSessionManager& manager, const std::string& username,
                       const std::string& password)
    {
        // Closures append instead of assigning, so a double answer shows up: success followed by
        // failure gives "successfailure", which matches neither expected word.
        std::string outcome;
        manager.signIn(
            username, password, [&outcome] { outcome += "success"; }, [&outcome] { outcome += "failure"; },
            cluster);
        // The service checks a password off the main thread: its answer comes back a little later.
        clock.runUntil([&outcome] { return !outcome.empty(); });
        // The wait above ends with the first answer. This second run lets follow-up work finish,
        // and gives an unwanted second closure the chance to show in outcome.
        clock.runUntilIdle();
        return outcome;
    }

    // The browser's side of a single sign-on: Bob signs in at the page the manager is waiting on, and the
    // redirect's query comes back.
    std::map<std::string, std::string> completeInBrowser(app::UserSessionManager& manager,
                                                         std::string* redirectPrefix = nullptr)
    {
        // Requires a manager that is already waiting on an identity provider, so start must come
        // first. Without a URL the check fails the test and an empty map is returned, which avoids
        // dereferencing a missing value.
        const auto& url = manager.signInState()->value().identityProviderURL();
        EXPECT_TRUE(url);
        if (!url)
            return {};
        auto redirect = rest->completeSingleSignOn(*url, "bob@example.com");
        EXPECT_TRUE(redirect);
        if (!redirect)
            return {};
        if (redirectPrefix)
            *redirectPrefix = redirect->absoluteString().substr(0, redirect->absoluteString().find('?'));
        // The caller passes this map to the manager's handleSSOResponseParams to finish the
        // sign-on; this method itself leaves the manager's state alone.
        return api::queryDictionary(*redirect);
    }

    app::SignInState::Kind stateOf(const app::UserSessionManager& manager) const
    {
        return manager.signInState()->value().kind();
    }

    // Declared first, so it is constructed before the other members and destroyed after them: the
    // services never outlive the clock they run under.
    foundation::TestClock clock;
    basecore::Cluster cluster = basecore::Cluster::withWebURL(*foundation::URL::fromString(kWebURL));
    // Set by its initialiser, as cluster is, because the constructor body already reads both. The
    // members without an initialiser stay null until that body assigns them.
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<simservice::SimService> service;
    std::shared_ptr<simservice::SimRESTService> rest;
    std::shared_ptr<basecore::UserSession> session;
    std::shared_ptr<basecore::ZelkSessionProvider> provider;
    std::shared_ptr<basecore::TemporaryClusterProvider> clusterProvider;
    std::shared_ptr<api::UserAuthenticationService> userAuth;
    std::shared_ptr<api::AppAuthenticationService> appAuth;
    std::shared_ptr<api::SSOService> sso;
    std::shared_ptr<api::BraskTokenRefreshHandler> refreshHandler;
    std::shared_ptr<api::UserService> users;
    std::shared_ptr<app::SignInPromptManager> prompt;
    std::shared_ptr<FakeMuteManager> mute = std::make_shared<FakeMuteManager>();
    std::shared_ptr<FakeGDPRManager> gdpr = std::make_shared<FakeGDPRManager>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeHelperApplicationService> helper = std::make_shared<FakeHelperApplicationService>();
    int fraudEvents = 0;
    int ssoFailures = 0;
    // Declared last, so it is destroyed first. The subscriptions made in makeManager capture this
    // and write to the counters, and are tied to this object, so they end while those counters
    // still exist.
    talvo::Lifetime lifetime;
};

} // namespace sessiontest
