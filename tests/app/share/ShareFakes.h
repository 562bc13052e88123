/*
 * Gives the sharing and remote-control tests fakes for the core's controlling side, the primary
 * controls and the side panel, and brings the shared application-state, join-delay and permission
 * fakes into one namespace. Commands leave a trace in public vectors, while state is read from
 * stored properties. The two are not linked: asking for control or switching a tab does not move
 * the state a reader sees. A test that needs another state sets the public property itself, then
 * compares the vectors with what it expected.
 */
#pragma once

#include "app/services/ApplicationStateProtocol.h"
#include "frameworks/clientcore/CallConnectionManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/ApplicationStateFakes.h"
#include "tests/app/support/JoinFlowFakes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sharetest {

using apptest::FakeApplicationState;
using apptest::FakeJoinDelay;
using apptest::FakePermissionAuthority;

} // namespace sharetest

#include "app/services/InMeetingUIServices.h"
#include "app/services/SidePanelUIManagerProtocol.h"
#include "app/share/RDCControlleeUIManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "frameworks/clientcore/RDCControllerManager.h"

#include <algorithm>

namespace sharetest {

// The core's controlling side, recording what it is asked.
class FakeRDCControllerManager final : public clientcore::RDCControllerManagerProtocol {
public:
    // Handed out by reference from events(), so subscribers and the test work on the same object,
    // and the fake has to outlive those who hold that reference.
    clientcore::RDCControllerManagerEvents events_;
    // Backs controllability() as well as controlling(): setting it to true also makes every
    // participant report as controllable.
    std::shared_ptr<talvo::StoredProperty<bool>> controlling_ =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // Starts null and stays so after requestControl(); a test that needs a pending request sets it
    // by hand.
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> requested_ =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>> current_ =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<clientcore::Participant>>>(nullptr);
    // Starts without a value, which readers can tell apart from an empty string.
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> cursor_ =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    // One log for requests, cancels and relinquishes, so their relative order can be checked: a
    // request for guid "henry" followed by a cancel gives {"request henry", "cancel"}. Control
    // events go to the separate list below, so their order against these calls is not kept.
    std::vector<std::string> calls;
    std::vector<clientcore::RDCControlEvent> sent;

    const clientcore::RDCControllerManagerEvents& events() const override { return events_; }
    std::shared_ptr<const talvo::Property<bool>> controlling() const override { return controlling_; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    requestedControllee() const override
    {
        return requested_;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentControllee() const override
    {
        return current_;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> cursor() const override
    {
        return cursor_;
    }
    void requestControl(const std::shared_ptr<clientcore::Participant>& participant) override
    {
        // The participant is dereferenced for its guid, so it must not be null.
        calls.push_back("request " + participant->guid());
    }
    void cancelRequest() override { calls.push_back("cancel"); }
    std::shared_ptr<const talvo::Property<bool>>
    controllability(const std::shared_ptr<clientcore::Participant>&) const override
    {
        // The participant is ignored; the answer is the same property object for everyone.
        return controlling_;
    }
    void relinquish() override { calls.push_back("relinquish"); }
    void send(const clientcore::RDCControlEvent& event) override { sent.push_back(event); }
};

// Keeps the contributors that are registered at the moment, not a history: an add followed by its
// remove leaves the list as if neither had happened. The contributors' values are not combined, so
// they have no effect on controlsShown().
class FakePrimaryControls final : public app::PrimaryControlUIManagerProtocol {
public:
    // Shared ownership keeps a contributor alive until it is removed, even if the code that added
    // it has gone.
    std::vector<std::shared_ptr<const talvo::Property<bool>>> shown, hidden;

    std::shared_ptr<const talvo::Property<bool>> controlsShown() const override { return _flag; }
    void showControls() override {}
    void resetIdleTimerAfterMouseExit() override {}
    std::shared_ptr<const talvo::Property<bool>> alwaysShowVideoAndLayoutControls() const override
    {
        return _flag;
    }
    void addForceControlsShownContributor(std::shared_ptr<const talvo::Property<bool>> c) override
    {
        shown.push_back(std::move(c));
    }
    void removeForceControlsShownContributor(const std::shared_ptr<const talvo::Property<bool>>& c) override
    {
        // Compares pointers, not values, so the remover must pass the same property object it
        // added. All matching entries go at once: one added twice and removed once is gone. An
        // unknown pointer changes nothing.
        shown.erase(std::remove(shown.begin(), shown.end(), c), shown.end());
    }
    void addForceControlsHiddenContributor(std::shared_ptr<const talvo::Property<bool>> c) override
    {
        hidden.push_back(std::move(c));
    }
    void removeForceControlsHiddenContributor(const std::shared_ptr<const talvo::Property<bool>>& c) override
    {
        hidden.erase(std::remove(hidden.begin(), hidden.end(), c), hidden.end());
    }
    void setAlwaysShowVideoAndLayoutControls(bool) override {}

private:
    // Serves both boolean getters and has no setter, so both read false for the fake's whole life.
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = std::make_shared<talvo::StoredProperty<bool>>(false);
};

// Records tab switches without carrying them out: after switchToTab() the current tab still reads
// closed.
class FakeSidePanel final : public app::SidePanelUIManagerProtocol {
public:
    // Repeated requests for the same tab each add an entry, so a redundant switch shows up in the
    // count.
    std::vector<app::SidePanelTab> switches;
    std::shared_ptr<const talvo::Property<app::SidePanelTab>> currentTab() const override { return _tab; }
    std::shared_ptr<const talvo::Property<bool>> isSidePanelOpen() const override { return _flag; }
    std::shared_ptr<const talvo::Property<bool>> settingsTabActive() const override { return _flag; }
    std::shared_ptr<const talvo::Property<int>> unreadChatCount() const override { return _count; }
    std::shared_ptr<const talvo::Property<int>> unreadCountForApps() const override { return _count; }
    void switchToTab(app::SidePanelTab tab) override { switches.push_back(tab); }

private:
    std::shared_ptr<talvo::StoredProperty<app::SidePanelTab>> _tab =
        std::make_shared<talvo::StoredProperty<app::SidePanelTab>>(app::SidePanelTab::closed);
    // Shared by the open state and the settings-tab state, as the count below is by the chat and
    // apps counts. With no setter they stay false and 0.
    std::shared_ptr<talvo::StoredProperty<bool>> _flag = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<int>> _count = std::make_shared<talvo::StoredProperty<int>>(0);
};

} // namespace sharetest
