/*
 * Supplies fakes for the services that the update code depends on. A test sets public fields to
 * choose the answers and afterwards reads counters and call lists to see what was asked. The
 * channel provider answers inside the call, while the owner's feature list arrives later through
 * the main queue. Two fakes cover two layers: FakeUpdaterWrapper is what the update manager talks
 * to, and FakeSoftwareUpdater is what the wrapper itself drives. Neither reports back by itself,
 * so a test has to send the updater's callbacks.
 */
#pragma once

#include "app/maintenance/ReleaseChannel.h"
#include "app/maintenance/SoftwareUpdaterWrapper.h"
#include "app/maintenance/UpdaterDelegate.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/AppOwnerManager.h"
#include "frameworks/common/BundleProtocol.h"
#include "frameworks/common/FileManagerProtocol.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/update/SoftwareUpdater.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace maintenancetest {

// The account owner: present or not, and the feature names its requests answer (none: a failure),
// answered on the main queue as the real one does.
class FakeOwnerManager final : public basecore::AppOwnerManagerProtocol {
public:
    void setAppOwner(std::optional<std::int64_t>, const basecore::Cluster&) override {}
    // The request is counted at once, but the answer is copied now and delivered when the main
    // queue runs. Changing `features` in between does not alter an answer already under way. The
    // block captures no pointer to the fake, so it may run after the fake is gone.
    void requestEnabledFeatures(std::function<void(const std::vector<std::string>&)> onSuccess,
                                Failure onFailure) override
    {
        ++featureRequests;
        auto answer = features;
        foundation::DispatchQueue::main().async([answer, onSuccess, onFailure] {
            if (answer)
                onSuccess(*answer);
            else
                onFailure(std::nullopt);
        });
    }
    // Fails inside the call, unlike the feature request, and never calls the success callback.
    void requestAttributes(const std::vector<basecore::AttributeName>&,
                           std::function<void(const basecore::AttributeInfo&)>, Failure onFailure) override
    {
        onFailure(std::nullopt);
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    // Hands out the stored property itself, so a test that sets `owner` changes what existing
    // holders of the pointer read.
    std::shared_ptr<const talvo::Property<std::optional<basecore::AppOwner>>> appOwner() const override
    {
        return owner;
    }
    const basecore::AppOwnerManagerEvents& events() const override { return _events; }

    // An owner is present from the start; a test that needs none sets the value to nullopt.
    std::shared_ptr<talvo::StoredProperty<std::optional<basecore::AppOwner>>> owner =
        std::make_shared<talvo::StoredProperty<std::optional<basecore::AppOwner>>>(basecore::AppOwner{
            7, basecore::Cluster::fromCluster(basecore::KnownClusterType::production), std::nullopt});
    // An empty list is a successful answer with no features enabled; nullopt makes the request
    // fail.
    std::optional<std::vector<std::string>> features = std::vector<std::string>{};
    int featureRequests = 0;

private:
    // Nothing in the fake changes it, so loading reads as false throughout.
    std::shared_ptr<talvo::StoredProperty<bool>> _loading =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    basecore::AppOwnerManagerEvents _events;
};

// Every owner feature answers from `foregroundMajorUpdates`.
class FakeOwnerFeatures final : public basecore::AppOwnerFeatureManagerProtocol {
public:
    // The feature asked for is ignored. The result refers to a member, so it is valid only as long
    // as the fake lives.
    const basecore::EventWithHistoryAndMetadata<bool>&
    featureEnabled(basecore::AppOwnerFeature) const override
    {
        return foregroundMajorUpdates;
    }
    basecore::EventWithHistoryAndMetadata<bool> foregroundMajorUpdates;
};

class FakeBundle final : public common::BundleProtocol {
public:
    std::string appName() const override { return "Corvana"; }
    std::string displayName() const override { return "Corvana"; }
    std::string versionString() const override { return version; }
    std::optional<std::string> bundleIdentifier() const override { return identifier; }
    std::filesystem::path bundlePath() const override { return "/opt/corvana"; }

    // The running version that offered updates are compared with: 2.12.6 changes the third number
    // only, 2.13.0 the second. It is read on each call, so a test can change it between two
    // managers.
    std::string version = "2.12.5";
    std::optional<std::string> identifier = std::string("com.corvananet.Zelk");
};

// Files on disk, except that writability is the test's to say.
class FakeFileManager final : public common::FileManagerProtocol {
public:
    std::optional<foundation::Data> contents(const std::filesystem::path& path) const override
    {
        return real.contents(path);
    }
    std::optional<nlohmann::json> jsonContents(const std::filesystem::path& path) const override
    {
        return real.jsonContents(path);
    }
    bool fileExists(const std::filesystem::path& path) const override { return real.fileExists(path); }
    // Ignores the path and the real permissions, so the case of a read-only installation can be
    // tested without changing the disk, even when running as root.
    bool isWritableFile(const std::filesystem::path&) const override { return writable; }
    foundation::FileResult createDirectory(const std::filesystem::path& path) const override
    {
        return real.createDirectory(path);
    }
    foundation::FileResult removeItem(const std::filesystem::path& path) const override
    {
        return real.removeItem(path);
    }
    std::optional<std::vector<std::string>>
    contentsOfDirectory(const std::filesystem::path& path) const override
    {
        return real.contentsOfDirectory(path);
    }

    bool writable = true;
    // The calls passed on reach the real disk, so tests that create files have to remove them.
    common::DefaultFileManager real;
};

// The updater wrapper, recording the calls of the manager.
class FakeUpdaterWrapper final : public app::SoftwareUpdaterWrapperProtocol {
public:
    bool automaticallyDownloadsUpdates() const override { return automatic; }
    // Each call is recorded, even one that does not change the value, so tests can check its place
    // among the other calls.
    void setAutomaticallyDownloadsUpdates(bool value) override
    {
        automatic = value;
        calls.push_back(value ? "automatic on" : "automatic off");
    }
    // Kept weak, so the fake does not keep its delegate alive.
    void setDelegateDelegate(std::weak_ptr<app::UpdaterDelegateDelegate> d) override
    {
        delegate = std::move(d);
        calls.push_back("setDelegateDelegate");
    }
    // This check and those below are only recorded. No feed is loaded and no callback follows.
    void checkForUpdateInformation() override { calls.push_back("checkForUpdateInformation"); }
    void checkForUpdatesInBackground() override { calls.push_back("checkForUpdatesInBackground"); }
    void checkForUpdatesInForeground() override { calls.push_back("checkForUpdatesInForeground"); }
    void setUpUpdater() override { calls.push_back("setUpUpdater"); }

    bool automatic = true;
    std::weak_ptr<app::UpdaterDelegateDelegate> delegate;
    std::vector<std::string> calls;
};

// A release-channel provider answering at once as the test says: a channel, none, or failure.
class FakeChannelProvider final : public app::ReleaseChannelProvider {
public:
    // One callback runs before this function returns, so a caller's state has already moved on
    // when the call ends. `fails` takes precedence over `channel`; a nullopt channel is a success
    // that names no channel.
    void getReleaseChannel(std::function<void(const std::optional<app::ReleaseChannel>&)> onSuccess,
                           std::function<void()> onFailure) override
    {
        ++requests;
        if (fails)
            onFailure();
        else
            onSuccess(channel);
    }
    std::optional<app::ReleaseChannel> channel = app::ReleaseChannel{"ga", "https://updates.test/ga"};
    bool fails = false;
    int requests = 0;
};

// The software updater seen by the wrapper and the delegate bridge.
class FakeSoftwareUpdater final : public update::SoftwareUpdater {
public:
    void setDelegate(std::weak_ptr<update::SoftwareUpdaterDelegate> d) override { delegate = std::move(d); }
    bool automaticallyDownloadsUpdates() const override { return automatic; }
    void setAutomaticallyDownloadsUpdates(bool value) override { automatic = value; }
    void checkForUpdateInformation() override { ++informationChecks; }
    // Stores the value of the download switch at this moment, not just a count. If the switch is
    // turned on, a check is made and the switch is turned off again, the list holds true while
    // `automatic` reads false.
    void checkForUpdatesInBackground() override { backgroundChecks.push_back(automatic); }

    std::weak_ptr<update::SoftwareUpdaterDelegate> delegate;
    // Starts off, the opposite of the wrapper fake.
    bool automatic = false;
    int informationChecks = 0;
    // The download switch at each background check.
    std::vector<bool> backgroundChecks;
};

} // namespace maintenancetest
