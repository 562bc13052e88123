/*
 * Checks the names under which analytics events and properties are sent, then the
 * meeting-time-zero event as it lands in a recorder's file. The event tests go both ways, from a
 * case to its sent name and back through fromRawValue, and tie a table of renamed events to the
 * full case list. The property test compares what the factories produce with a table of names and
 * typed values. The fixture at the end drives AnalyticsUtil with a recorder and a defaults suite
 * of its own and reads the written records back from disk, so SetUp has to clear both before a
 * test runs.
 */
#include "app/services/AnalyticsUtil.h"
#include "app/services/AppAnalyticsEvent.h"
#include "app/services/AppAnalyticsProperty.h"
#include "frameworks/basecore/AnalyticsRecorder.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <regex>
#include <unordered_set>

using app::AppAnalyticsEvent;
using app::AppAnalyticsProperty;

namespace {

// The events whose name is not their case's name, as the analytics dashboards know them.
const std::vector<std::pair<AppAnalyticsEvent, std::string>> kRenamedEvents = {
    {AppAnalyticsEvent::deviceSelectedClose, "deviceSelected_close"},
    {AppAnalyticsEvent::audioCoachingShown, "MacOSAudioCoachingDialog"},
    {AppAnalyticsEvent::audioCoachingX, "MacOSAudioCoachingX"},
    {AppAnalyticsEvent::audioCoachingChangeAudio, "MacOSAudioCoachingChangeAudio"},
    {AppAnalyticsEvent::audioCoachingSystemPreferences, "MacOSAudioCoachingSystemPreferences"},
    {AppAnalyticsEvent::videoCoachingShown, "MacOSVideoCoachingDialog"},
    {AppAnalyticsEvent::videoCoachingX, "MacOSVideoCoachingX"},
    {AppAnalyticsEvent::videoCoachingNoVideo, "MacOSVideoCoachingNoVideo"},
    {AppAnalyticsEvent::videoCoachingSystemPreferences, "MacOSVideoCoachingSystemPreferences"},
    {AppAnalyticsEvent::audioVideoCoachingShown, "MacOSAudioVideoCoaching"},
    {AppAnalyticsEvent::audioVideoCoachingChangeAudio, "MacOSAudioVideoCoachingChangeAudio"},
    {AppAnalyticsEvent::audioVideoCoachingSystemPreferences, "MacOSAudioVideoCoachingSystemPreferences"},
    {AppAnalyticsEvent::audioVideoCoachingX, "MacOSAudioVideoCoachingX"},
    {AppAnalyticsEvent::rdcPermissionsCoachingShown, "MacOSRDCCoaching"},
    {AppAnalyticsEvent::rdcSystemPreferences, "MacOSRDCSystemPreferences"},
    {AppAnalyticsEvent::rdcCoachingDenied, "MacOSRDCCoachingDenied"},
    {AppAnalyticsEvent::outlookCoachingShown, "MacOSOutlookCoaching"},
    {AppAnalyticsEvent::outlookSystemPreferences, "MacOSOutlookSystemPreferences"},
    {AppAnalyticsEvent::outlookCoachingX, "MacOSOutlookCoachingX"},
    {AppAnalyticsEvent::restartAppFromCoachingDialog, "MacOSRestartFromCoaching"},
};

} // namespace

// Name and parser are separate mappings that must agree. For deviceSelectedClose, name() gives
// "deviceSelected_close", and fromRawValue maps that text back to the case, while the text
// "deviceSelectedClose" gives nullopt.
TEST(AppAnalyticsEventTest, RenamedEventsSendTheirOwnNameAndOnlyThatNameParses)
{
    for (const auto& [event, name] : kRenamedEvents) {
        // Labels a failure with the row's sent name, which the event comparison alone would not
        // show in readable form.
        SCOPED_TRACE(name);
        EXPECT_EQ(event.name(), name);
        EXPECT_EQ(AppAnalyticsEvent::fromRawValue(name), event);
    }
    // A renamed case's own name is no event name.
    EXPECT_EQ(AppAnalyticsEvent::fromRawValue("deviceSelectedClose"), std::nullopt);
    // One name from each group is enough here: the coaching cases and the restart follow the same
    // rule as the device event.
    EXPECT_EQ(AppAnalyticsEvent::fromRawValue("audioCoachingShown"), std::nullopt);
    EXPECT_EQ(AppAnalyticsEvent::fromRawValue("restartAppFromCoachingDialog"), std::nullopt);
    // Exact and case-sensitive.
    EXPECT_EQ(AppAnalyticsEvent::fromRawValue("appquit"), std::nullopt);
    // The trailing space counts, as the text is looked up without trimming.
    EXPECT_EQ(AppAnalyticsEvent::fromRawValue("appQuit "), std::nullopt);
    // Empty text is an unknown name like the others and gives nullopt instead of some default
    // event.
    EXPECT_EQ(AppAnalyticsEvent::fromRawValue(""), std::nullopt);
    // The counterpart to the table: a case that is not renamed sends its case name unchanged.
    EXPECT_EQ(AppAnalyticsEvent::zelkMicBugPrompt.name(), "zelkMicBugPrompt");
}

TEST(AppAnalyticsEventTest, EveryNameIsDistinctAndRoundTrips)
{
    // The tests below depend on allCases() listing the cases in the order of their numeric values.
    const auto& all = AppAnalyticsEvent::allCases();
    // The count is pinned, so adding or removing a case fails here until the number is updated. It
    // is an ASSERT because front() and back() on an empty list would be undefined behaviour.
    ASSERT_EQ(all.size(), 94u);
    // With the size, the first and last entries pin both ends of the list, so a case added at
    // either end shows up as well.
    EXPECT_EQ(all.front(), AppAnalyticsEvent::appLaunched);
    EXPECT_EQ(all.back(), AppAnalyticsEvent::howlingNotificationUserDismissed);
    std::unordered_set<std::string> names;
    std::unordered_set<AppAnalyticsEvent> events;
    // Counts the names that look renamed by their form, independently of the table, and is
    // compared with the table's size after the loop.
    std::size_t renamed = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& event = all[i];
        SCOPED_TRACE(event.name());
        // The value doubles as the index into allCases(): 0 for appLaunched up to 93 for the last
        // case. A gap or a swapped pair in the list breaks this.
        EXPECT_EQ(static_cast<std::size_t>(event.value()), i);
        // insert() reports false in second for an element already present, so two events that
        // share a sent name fail at the later one.
        EXPECT_TRUE(names.insert(event.name()).second);
        // The same check on the events themselves, which also exercises their hash together with
        // their equality.
        EXPECT_TRUE(events.insert(event).second);
        // Covers the whole list, where the table test above covers just the renamed events. A case
        // known to name() but not to fromRawValue fails here.
        EXPECT_EQ(AppAnalyticsEvent::fromRawValue(event.name()), event);
        // Only the coachings (and the device notification's close) carry another name than their case.
        if (event.name().starts_with("MacOS") || event.name().find('_') != std::string::npos)
            ++renamed;
    }
    // Both sides are 20. A new case sent with a "MacOS" prefix or an underscore raises the left
    // side and has to get its row in kRenamedEvents; a row whose name has neither form raises the
    // right side alone.
    EXPECT_EQ(renamed, kRenamedEvents.size());
    // Checks the inequality operator on its own, since the loop compares for equality.
    EXPECT_NE(AppAnalyticsEvent::appQuit, AppAnalyticsEvent::appLaunched);
}

// The factories carry the sent name as their own name, so renaming one in code without keeping its
// text would change what is sent. Enumerations are translated to text, while flags stay booleans.
TEST(AppAnalyticsPropertyTest, FactoriesNameTheirPropertyAndTranslateTheirValue)
{
    using Value = basecore::AnalyticsPropertyValueType;
    // A row is the built property, its expected name and its expected value. Video layouts get a
    // "video_" prefix, as in currentSpeaker to "video_current_speaker", but slider positions have
    // none, and fiftyFifty becomes "50_50". An empty meeting ID stays an empty string instead of
    // being dropped. Strings are spelled as std::string so that the row holds text and not a flag.
    const std::vector<std::tuple<AppAnalyticsProperty, std::string, Value>> cases = {
        {AppAnalyticsProperty::client_type("solvane"), "client_type", std::string("solvane")},
        {AppAnalyticsProperty::content_zoom(true), "content_zoom", true},
        {AppAnalyticsProperty::video_layout(app::InMeetingVideoLayout::continuousPresence), "video_layout",
         std::string("video_continuous_presence")},
        {AppAnalyticsProperty::video_layout(app::InMeetingVideoLayout::currentSpeaker), "video_layout",
         std::string("video_current_speaker")},
        {AppAnalyticsProperty::previous_video_layout(app::InMeetingVideoLayout::constantPresence),
         "previous_video_layout", std::string("video_constant_presence")},
        {AppAnalyticsProperty::previous_video_layout(app::InMeetingVideoLayout::filmstrip),
         "previous_video_layout", std::string("video_filmstrip")},
        {AppAnalyticsProperty::slider_position(app::InMeetingContentLayout::peopleOnly), "slider_position",
         std::string("people_only")},
        {AppAnalyticsProperty::slider_position(app::InMeetingContentLayout::fiftyFifty), "slider_position",
         std::string("50_50")},
        {AppAnalyticsProperty::slider_position(app::InMeetingContentLayout::contentAndPeople),
         "slider_position", std::string("content_people")},
        {AppAnalyticsProperty::slider_position(app::InMeetingContentLayout::contentOnly), "slider_position",
         std::string("content_only")},
        {AppAnalyticsProperty::gdpr_link_type(app::GDPRHypertext::termsOfService), "gdpr_link_type",
         std::string("terms_of_service")},
        {AppAnalyticsProperty::gdpr_link_type(app::GDPRHypertext::privacyPolicy), "gdpr_link_type",
         std::string("privacy_policy")},
        {AppAnalyticsProperty::gdpr_link_source("signing_in"), "gdpr_link_source", std::string("signing_in")},
        {AppAnalyticsProperty::numeric_meeting_id(""), "numeric_meeting_id", std::string()},
        {AppAnalyticsProperty::meeting_start_source("recent"), "meeting_start_source", std::string("recent")},
        {AppAnalyticsProperty::audio_mute_preference(false), "audio_mute_preference", false},
        {AppAnalyticsProperty::video_mute_preference(true), "video_mute_preference", true},
        {AppAnalyticsProperty::audio_selection_preference(app::AudioSelectionPreference::unasked),
         "audio_selection_preference", std::string("unasked")},
        {AppAnalyticsProperty::audio_selection_preference(app::AudioSelectionPreference::phone),
         "audio_selection_preference", std::string("phone")},
        {AppAnalyticsProperty::scale_video_to_fit_view_on(false), "scale_video_to_fit_view_on", false},
        {AppAnalyticsProperty::first_time_meeting_experience_completed(true),
         "first_time_meeting_experience_completed", true},
    };
    for (const auto& [property, name, value] : cases) {
        // Several rows share a name, so for those the trace narrows a failure to the property and
        // the printed values tell the row.
        SCOPED_TRACE(name);
        EXPECT_EQ(property.name(), name);
        EXPECT_EQ(property.value(), value);
    }
}

namespace {

// Gives a test its own util, recorder and settings. The members with initializers are ready before
// SetUp runs; analytics and util stay null until SetUp has cleared the state left by an earlier
// test.
struct MeetingTimeZeroTest : ::testing::Test {
    std::filesystem::path file = testsupport::temporaryHome() / "analytics" / "timezero.jsonl";
    std::shared_ptr<basecore::AnalyticsRecorder> analytics;
    // A named suite keeps the flag that a test sets here apart from the other defaults.
    std::shared_ptr<basecore::DefaultsStore> defaults =
        basecore::DefaultsStore::forSuite("com.corvananet.Zelk.timezerotest");
    std::shared_ptr<app::AnalyticsUtil> util;

    void SetUp() override
    {
        // Removes the records of an earlier test, which would otherwise be counted by events(). A
        // file that does not exist is no error for remove(), so the first run passes too.
        std::filesystem::remove(file);
        // Drops stored flags as well: one test sets FitVideoToView to true, and the first meeting
        // of a later run expects to find no entry.
        defaults->removePersistentDomain(defaults->userDefaults()->suiteName());
        analytics = std::make_shared<basecore::AnalyticsRecorder>(file);
        // The util shares the recorder and the store with the fixture, so a test can register a
        // super property or change a flag behind it and see the effect in the next event.
        util = std::make_shared<app::AnalyticsUtil>(analytics, defaults);
    }

    // The properties of every recorded event, in order.
    std::vector<nlohmann::json> events() const
    {
        // Reads the file anew on each call and skips records of other kinds. The whole record is
        // kept, so callers reach both its "event" name and its "properties".
        std::vector<nlohmann::json> found;
        for (const auto& record : basecore::AnalyticsRecorder::readRecords(file))
            if (record["kind"] == "event")
                found.push_back(record);
        return found;
    }
};

} // namespace

// Two meetings are tracked in one run with a setting changed in between, which separates what is
// fixed for the run from what is read again for a meeting.
TEST_F(MeetingTimeZeroTest, TheConnectionIdIsMadeOnceAndTheMeetingPropertiesFollowEachMeeting)
{
    util->trackMeetingTimeZero("400500600", clientcore::MeetingStartSource::meetingID());
    // Set after the first event, so only the second one may show true. A value cached when the
    // util is built would fail the last expectation.
    defaults->set(foundation::PropertyValue(true), common::CommonUserDefaultsKeys::FitVideoToView);
    util->trackMeetingTimeZero("", "recent");

    const auto recorded = events();
    // Has to stop the test on failure, because the two records are indexed below.
    ASSERT_EQ(recorded.size(), 2u);
    for (const auto& event : recorded)
        EXPECT_EQ(event["event"], "meetingTimeZero");
    const auto& first = recorded[0]["properties"];
    const auto& second = recorded[1]["properties"];
    const std::string connection = first["connection_id"];
    // regex_match has to cover the whole text: upper-case hexadecimal groups of 8, 4, 4, 4 and 12
    // digits, the usual written form of a UUID. Lower-case digits or surrounding braces would
    // fail.
    EXPECT_TRUE(std::regex_match(connection, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-"
                                                        "[0-9A-F]{12}")))
        << connection;
    EXPECT_EQ(first["numeric_meeting_id"], "400500600");
    // The factory value meetingID() is sent as "meeting_id", whereas the plain text "recent" of
    // the second call goes out unchanged.
    EXPECT_EQ(first["meeting_start_source"], "meeting_id");
    EXPECT_EQ(first["scale_video_to_fit_view_on"], false); // no entry reads as false
    // The second meeting keeps the run's connection ID; its own values replace the first's.
    EXPECT_EQ(second["connection_id"], connection);
    EXPECT_EQ(second["numeric_meeting_id"], ""); // not validated
    EXPECT_EQ(second["meeting_start_source"], "recent");
    EXPECT_EQ(second["scale_video_to_fit_view_on"], true);
}

// The util makes a connection ID only if the recorder has none, so one registered earlier survives
// the first meeting.
TEST_F(MeetingTimeZeroTest, AConnectionIdRegisteredBeforeTheFirstMeetingStays)
{
    // Registered directly on the recorder, past the util, and before its first call. The text is
    // no UUID, so a generated ID could not be mistaken for it.
    analytics->registerSuperProperty(AppAnalyticsProperty("connection_id", std::string("CARRIED-OVER")));
    util->trackMeetingTimeZero("1", clientcore::MeetingStartSource::protocolLaunch());
    // A second, different event shows that tracking goes on after the meeting event and that the
    // records keep the order of the calls.
    util->trackJoinOptionClicked();

    const auto recorded = events();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0]["properties"]["connection_id"], "CARRIED-OVER");
    EXPECT_EQ(recorded[0]["properties"]["meeting_start_source"], "protocol_launch");
    EXPECT_EQ(recorded[1]["event"], "joinOptionClick");
}
