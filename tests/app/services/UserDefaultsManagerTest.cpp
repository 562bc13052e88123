/*
 * Tests how the last entered meeting ID, passcode and clusters are loaded, followed and stored.
 * The manager reads them once when it is created, hands them out as properties and writes each
 * later change back: the passcode to the keychain, the rest to the defaults. Both stores outlive
 * the manager, so a second manager on the same stores stands for the next run of the app. Keychain
 * writes happen in the background, so a test waits for them, or lets the manager go, before it
 * looks there.
 */
#include "app/services/UserDefaultsManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "platform/foundation/LogSinks.h"
#include "tests/app/support/SessionFakes.h"

#include <gtest/gtest.h>

#include <future>

using app::UserDefaultsManager;
using namespace apptest;
namespace Keys = app::UserDefaultsKeys;

namespace {

const basecore::Cluster kProduction = basecore::Cluster::fromCluster(basecore::KnownClusterType::production);

// The result of parsing is used without a check, so only pass text that is a valid URL.
basecore::Cluster clusterAt(const char* url)
{
    return basecore::Cluster::withWebURL(*foundation::URL::fromString(url));
}

class UserDefaultsManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<basecore::DefaultsStore> defaults = freshDefaults();
    std::shared_ptr<FakeKeychain> keychain = std::make_shared<FakeKeychain>();
    // Taken from the manager itself, so the tests look up the secret under the same item that it
    // writes.
    const basecore::KeychainItem passcodeItem = UserDefaultsManager::passcodeKeychainItem();
};

} // namespace

// The names are spelled out because values already saved are found by them: a changed name would
// lose those settings. The constant and its text can differ, as with LaunchMeetingInfo and
// "launchMeetingInfo".
TEST(UserDefaultsKeys, KeepTheirExactStoredNames)
{
    EXPECT_EQ(Keys::LastInMeetingContentLayout, "LastInMeetingContentLayout");
    EXPECT_EQ(Keys::LaunchMeetingInfo, "launchMeetingInfo");
    EXPECT_EQ(Keys::DeviceSelection::SelectedCameras, "selectedVideoCaptureDevices");
    EXPECT_EQ(Keys::DeviceSelection::SelectedMicrophones, "selectedAudioDevices");
    EXPECT_EQ(Keys::DeviceSelection::SelectedSpeakers, "selectedSpeakerDevices");
    EXPECT_EQ(Keys::UserSession::UserLastLoginTimestamp, "userLastLoginTimestamp");
    EXPECT_EQ(Keys::RDCIgnoreBlackListedOstrelEndpoint, "rdcIgnoreBlackListedOstrelEndpoint");
}

TEST_F(UserDefaultsManagerTest, StartsEmptyAndWritesNothingWhenNothingIsStored)
{
    UserDefaultsManager manager(defaults, keychain);
    EXPECT_EQ(manager.lastEnteredMeetingID()->value(), "");
    EXPECT_EQ(manager.lastEnteredPasscode()->value(), "");
    EXPECT_EQ(manager.lastSelectedCluster()->value(), kProduction);
    EXPECT_EQ(manager.loginCluster()->value(), kProduction);
    // The production cluster is only a fallback in memory; storing it at load would make it look
    // like a choice of the user.
    EXPECT_TRUE(defaults->userDefaults()->dictionaryRepresentation().empty());
    EXPECT_TRUE(keychain->items.empty());
}

TEST_F(UserDefaultsManagerTest, LoadsStoredValuesWithoutWritingThemBack)
{
    defaults->set(foundation::PropertyValue("123456789"), Keys::LastEnteredMeetingID);
    defaults->set(foundation::PropertyValue("https://eu.corvana.example"), Keys::LastEnteredCluster);
    defaults->set(foundation::PropertyValue("https://login.corvana.example/"), Keys::LastEnteredLoginCluster);
    // The full key is written out instead of being built from passcodeItem, so a change to the
    // item's name fails here.
    keychain->items["com.corvananet.zelk/lastEnteredPasscode"] = "s3cret";
    const auto before = defaults->userDefaults()->dictionaryRepresentation();

    UserDefaultsManager manager(defaults, keychain);
    EXPECT_EQ(manager.lastEnteredMeetingID()->value(), "123456789");
    EXPECT_EQ(manager.lastEnteredPasscode()->value(), "s3cret");
    EXPECT_EQ(manager.lastSelectedCluster()->value(), clusterAt("https://eu.corvana.example"));
    EXPECT_EQ(manager.loginCluster()->value(), clusterAt("https://login.corvana.example/"));
    EXPECT_EQ(defaults->userDefaults()->dictionaryRepresentation(), before);
}

TEST_F(UserDefaultsManagerTest, WritesEveryChangeBack)
{
    UserDefaultsManager manager(defaults, keychain);
    manager.lastEnteredMeetingID()->setValue("987 654 321");
    manager.lastSelectedCluster()->setValue(clusterAt("https://eu.corvana.example"));
    // Production is already the current value, so the test covers setting the same value before a
    // real change; the last one has to be stored.
    manager.loginCluster()->setValue(kProduction);
    manager.loginCluster()->setValue(clusterAt("https://us.corvana.example"));
    manager.lastEnteredPasscode()->setValue("1234");
    // The defaults can be read right after a change, but the passcode is written in the background
    // and has to be waited for.
    manager.waitForStoredPasscode();

    EXPECT_EQ(defaults->string(Keys::LastEnteredMeetingID), "987 654 321");
    EXPECT_EQ(defaults->string(Keys::LastEnteredCluster), "https://eu.corvana.example");
    EXPECT_EQ(defaults->string(Keys::LastEnteredLoginCluster), "https://us.corvana.example");
    EXPECT_EQ(keychain->secret(passcodeItem), "1234");
    EXPECT_FALSE(defaults->object(Keys::LastEnteredPasscode)) << "the passcode never goes into the defaults";

    // An empty meeting ID is stored as empty text, not removed; an empty passcode leaves no secret.
    manager.lastEnteredMeetingID()->setValue("");
    manager.lastEnteredPasscode()->setValue("");
    manager.waitForStoredPasscode();
    EXPECT_EQ(defaults->string(Keys::LastEnteredMeetingID), "");
    EXPECT_EQ(keychain->secret(passcodeItem), std::nullopt);

    UserDefaultsManager reloaded(defaults, keychain);
    EXPECT_EQ(reloaded.lastSelectedCluster()->value(), clusterAt("https://eu.corvana.example"));
    EXPECT_EQ(reloaded.lastEnteredPasscode()->value(), "");
}

TEST_F(UserDefaultsManagerTest, AStoredClusterThatIsNoWebURLIsIgnoredUntilOneIsChosen)
{
    // The capture has to exist before the manager, because the warning is logged while the values
    // are loaded.
    foundation::ScopedLogCapture log;
    defaults->set(foundation::PropertyValue("not a url"), Keys::LastEnteredCluster);
    defaults->set(foundation::PropertyValue("relative/path"), Keys::LastEnteredLoginCluster);
    UserDefaultsManager manager(defaults, keychain);
    EXPECT_EQ(manager.lastSelectedCluster()->value(), kProduction);
    EXPECT_EQ(manager.loginCluster()->value(), kProduction);
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "lastEnteredCluster"));
    EXPECT_EQ(defaults->string(Keys::LastEnteredCluster), "not a url") << "nothing is written at load";

    manager.lastSelectedCluster()->setValue(clusterAt("https://eu.corvana.example"));
    EXPECT_EQ(defaults->string(Keys::LastEnteredCluster), "https://eu.corvana.example");
}

TEST_F(UserDefaultsManagerTest, APasscodeLeftInTheDefaultsMovesIntoTheKeychain)
{
    defaults->set(foundation::PropertyValue("old-code"), Keys::LastEnteredPasscode);
    UserDefaultsManager manager(defaults, keychain);
    EXPECT_EQ(manager.lastEnteredPasscode()->value(), "old-code");
    // Read without waiting, unlike after a change: the old passcode has to be in the keychain by
    // the time the manager is ready.
    EXPECT_EQ(keychain->secret(passcodeItem), "old-code");
    EXPECT_FALSE(defaults->object(Keys::LastEnteredPasscode));
}

TEST_F(UserDefaultsManagerTest, WithoutAKeychainThePasscodeStaysInMemoryAndTheOldCopyGoesAtOnce)
{
    foundation::ScopedLogCapture log;
    // Set before the manager is created, so that moving the old passcode already fails.
    keychain->unavailable = true;
    defaults->set(foundation::PropertyValue("old-code"), Keys::LastEnteredPasscode);
    UserDefaultsManager manager(defaults, keychain);
    EXPECT_EQ(manager.lastEnteredPasscode()->value(), "old-code") << "kept for this run";
    EXPECT_FALSE(defaults->object(Keys::LastEnteredPasscode)) << "no passcode stays in the file";
    // This second manager finds neither a keychain nor the old copy, so the first one's value
    // lived in its memory only.
    EXPECT_EQ(UserDefaultsManager(defaults, keychain).lastEnteredPasscode()->value(), "")
        << "the next run without a keychain has none";

    manager.lastEnteredPasscode()->setValue("new-code");
    EXPECT_EQ(manager.lastEnteredPasscode()->value(), "new-code");
    EXPECT_FALSE(defaults->object(Keys::LastEnteredPasscode));
    // The failed write is reported from the background, so the log is complete only after this.
    manager.waitForStoredPasscode();
    EXPECT_TRUE(log->contains(foundation::LogLevel::warning, "could not be stored in the keychain"));
    // The warning may say that storing failed, but no message may contain either passcode.
    for (const auto& message : log->messages()) {
        EXPECT_EQ(message.find("old-code"), std::string::npos);
        EXPECT_EQ(message.find("new-code"), std::string::npos);
    }
}

TEST_F(UserDefaultsManagerTest, ASlowKeychainHoldsUpNoChangeAndTheLastChangeWins)
{
    std::promise<void> release;
    // Shared, so that the hook can hold a copy and each write can wait on it. Once the promise is
    // set, later waits return at once.
    auto released = release.get_future().share();
    keychain->beforeWrite = [released] { released.wait(); };
    {
        UserDefaultsManager manager(defaults, keychain);
        manager.lastEnteredPasscode()->setValue("1111");
        // An empty passcode removes the secret, so writes done out of order could leave nothing
        // stored, or "1111".
        manager.lastEnteredPasscode()->setValue("");
        manager.lastEnteredPasscode()->setValue("2222");
        EXPECT_EQ(manager.lastEnteredPasscode()->value(), "2222");
        EXPECT_EQ(keychain->secret(passcodeItem), std::nullopt) << "the writes wait for the keychain";
        // Has to come before the block ends: the manager finishes its writes as it goes, and would
        // otherwise wait forever.
        release.set_value();
    }
    EXPECT_EQ(keychain->secret(passcodeItem), "2222") << "the manager finishes its writes when it goes";
}

TEST_F(UserDefaultsManagerTest, PropertiesOutlivingTheManagerWriteNothing)
{
    // Declared outside the block to keep the property alive after its manager. A change then still
    // works on the property, but must not reach the stores.
    std::shared_ptr<talvo::StoredProperty<std::string>> meetingID;
    {
        UserDefaultsManager manager(defaults, keychain);
        meetingID = manager.lastEnteredMeetingID();
    }
    meetingID->setValue("111");
    EXPECT_FALSE(defaults->object(Keys::LastEnteredMeetingID));
}
