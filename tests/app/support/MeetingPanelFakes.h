/*
 * Gives the meeting panel's tests models that answer at once from settable members and log what
 * was asked of them. `FakeMeetingListUIManager` keeps the selection state and is the manager a
 * test can hand to a detail model, which only stores it and passes it back. The detail models'
 * texts are independent stored strings, so nothing is computed from a meeting or the clock.
 * `FakeWebLoginCodes` works alone, fed by a queue that the test fills before the request comes.
 */
#pragma once

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/Meeting_Detail/AbstractMeetingDetailViewModel.h"
#include "frameworks/api/WebLoginCodeService.h"
#include "frameworks/talvo/ManuallyRecalculatedDerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Date.h"

#include <chrono>
#include <deque>
#include <string>
#include <vector>

// Small models of what the meeting panel's lists and pages stand on: the meeting-list state, the web
// sign-in codes and detail models, each recording what it is asked.
namespace meetingpaneltest {

// A twin of the helper in `apptest`, which keeps this header free of the meeting core's fakes. A
// test that opens both namespaces with using-directives has to qualify the call, as the two would
// be ambiguous.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// The tab and the two selections; setting one kind of meeting clears the other first.
class FakeMeetingListUIManager final : public app::MeetingListUIManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::MeetingListTab>> selectedTab() const override { return tab; }
    std::shared_ptr<const talvo::Property<std::optional<common::UpcomingMeeting>>>
    selectedUpcomingMeeting() const override
    {
        return upcoming;
    }
    std::shared_ptr<const talvo::Property<std::optional<common::RecentMeeting>>>
    selectedRecentMeeting() const override
    {
        return recent;
    }
    void setSelectedTab(app::MeetingListTab value) override
    {
        // The log entry is written before the property changes, so if an observer calls back into
        // the manager, its entry comes after the one that caused it. The selections are left
        // alone.
        calls.push_back(std::string("tab ") + std::string(app::kMeetingListTabs.rawValue(value)));
        tab->setValue(value);
    }
    void setSelectedUpcomingMeeting(std::optional<common::UpcomingMeeting> meeting) override
    {
        // The title is read here, before the meeting is moved into the property below. A meeting
        // titled "Standup" logs "upcoming Standup", an absent one "upcoming none".
        calls.push_back("upcoming " + (meeting ? meeting->title : std::string("none")));
        // Clearing first means an observer never finds both kinds selected. It happens for an
        // absent meeting too, so `setSelectedUpcomingMeeting(std::nullopt)` also drops a selected
        // recent meeting, and the log shows only the one call.
        recent->setValue(std::nullopt);
        upcoming->setValue(std::move(meeting));
    }
    void setSelectedRecentMeeting(std::optional<common::RecentMeeting> meeting) override
    {
        calls.push_back("recent " + (meeting ? meeting->title : std::string("none")));
        // The mirror image of the upcoming setter, with the same order for the same reason.
        upcoming->setValue(std::nullopt);
        recent->setValue(std::move(meeting));
    }

    std::shared_ptr<talvo::StoredProperty<app::MeetingListTab>> tab = stored(app::MeetingListTab::Upcoming);
    std::shared_ptr<talvo::StoredProperty<std::optional<common::UpcomingMeeting>>> upcoming =
        stored(std::optional<common::UpcomingMeeting>());
    std::shared_ptr<talvo::StoredProperty<std::optional<common::RecentMeeting>>> recent =
        stored(std::optional<common::RecentMeeting>());
    std::vector<std::string> calls;
};

// Answers each request with the next planned code, or fails when none is planned.
class FakeWebLoginCodes final : public api::WebLoginCodeServiceProtocol {
public:
    void requestWebLoginCode(api::SuccessHandler<std::string> onSucceed, api::FailureHandler onFail) override
    {
        // Counted before the outcome is known, so failed requests are included. With "A" and "B"
        // planned, three requests yield A, B and a failure, and `requests` is 3.
        ++requests;
        if (codes.empty()) {
            onFail(std::nullopt);
            return;
        }
        // The code is copied out and removed before the handler runs. The handler is called inside
        // this request, so one that asks again straight away gets the next code and not the same
        // one.
        auto code = codes.front();
        codes.pop_front();
        onSucceed(std::move(code));
    }
    std::deque<std::string> codes;
    int requests = 0;
};

// A detail model with fixed texts; an upcoming one adds the meeting's people and a settable "now".
class FakeDetailModel : public app::AbstractMeetingDetailViewModel {
public:
    explicit FakeDetailModel(std::shared_ptr<app::MeetingListUIManagerProtocol> manager)
        : _manager(std::move(manager))
    {
    }
    std::shared_ptr<app::MeetingListUIManagerProtocol> meetingListUIManager() const override
    {
        return _manager;
    }
    Text title() const override { return titleText; }
    Text meetingID() const override { return meetingIDText; }
    Text passcode() const override { return passcodeText; }
    Text day() const override { return dayText; }
    Text time() const override { return timeText; }
    Text dateTimeLabel() const override { return dateTimeLabelText; }
    Text goBackText() const override { return goBack; }
    const basecore::EventWithHistoryAndMetadata<bool>& mergeJoinButtons() const override { return merge; }
    // Kept as the mode's raw value, so tests compare text; no join is started.
    void join(app::ZelkJoinMode mode) override { joins.emplace_back(app::rawValue(mode)); }

    std::shared_ptr<talvo::StoredProperty<std::string>> titleText = stored(std::string("Design review"));
    std::shared_ptr<talvo::StoredProperty<std::string>> meetingIDText = stored(std::string("100200300"));
    std::shared_ptr<talvo::StoredProperty<std::string>> passcodeText = stored(std::string("4321"));
    std::shared_ptr<talvo::StoredProperty<std::string>> dayText =
        stored(std::string("Monday, January 5, 2026"));
    std::shared_ptr<talvo::StoredProperty<std::string>> timeText = stored(std::string("10:00 AM → 10:45 AM"));
    std::shared_ptr<talvo::StoredProperty<std::string>> dateTimeLabelText =
        stored(std::string("Last Joined At"));
    std::shared_ptr<talvo::StoredProperty<std::string>> goBack = stored(std::string("Back to Recent"));
    basecore::EventWithHistoryAndMetadata<bool> merge;
    std::vector<std::string> joins;

private:
    std::shared_ptr<app::MeetingListUIManagerProtocol> _manager;
};

// Adds the second interface that upcoming meetings need while taking texts, join log and
// constructor from `FakeDetailModel`.
class FakeUpcomingDetailModel final : public FakeDetailModel, public app::UpcomingMeetingDetails {
public:
    using FakeDetailModel::FakeDetailModel;
    const common::UpcomingMeeting& meeting() const override { return upcomingMeeting; }
    using Text = app::UpcomingMeetingDetails::Text;
    Text moderator() const override { return moderatorText; }
    Text attendeesTitle() const override { return attendeesTitleText; }
    Text attendees() const override { return attendeesText; }
    // Shares one property with `isNow()`, so the two cannot differ; both start out true.
    std::shared_ptr<const talvo::Property<bool>> nowVisible() const override { return now; }
    std::shared_ptr<const talvo::Property<bool>> isNow() const override { return now; }

    // Default-constructed and not linked to the texts: the title still reads "Design review"
    // whatever this meeting holds. A test that checks both sets both.
    common::UpcomingMeeting upcomingMeeting;
    std::shared_ptr<talvo::StoredProperty<std::string>> moderatorText = stored(std::string("Erin Example"));
    std::shared_ptr<talvo::StoredProperty<std::string>> attendeesTitleText =
        stored(std::string("2 Attendees"));
    // One address per line. The "2 Attendees" above is a fixed string and not a count of these
    // lines, so a test that changes the list changes the title too.
    std::shared_ptr<talvo::StoredProperty<std::string>> attendeesText =
        stored(std::string("alice@corvana.example\nerin@corvana.example"));
    std::shared_ptr<talvo::StoredProperty<bool>> now = stored(true);
};

} // namespace meetingpaneltest
