/*
 * Turns the JSON text of a world into a World, or into one error message that starts with the
 * source's name. loadFromFile() reads the file, passes its text to loadFromText() and then
 * resolves relative paths against the file's folder. loadFromText() runs a Decoder over the array
 * sections; its methods fill a local value, test it and append it only when it holds. The Decoder
 * carries the current time and the first error through all of them. check() then compares ids
 * across the sections, and the remaining top-level keys are read last.
 */
#include "frameworks/simservice/WorldLoader.h"

#include "frameworks/simservice/PasswordHash.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <set>
#include <string_view>

namespace simservice {

namespace {

using foundation::JsonObjectReader;
using nlohmann::json;

// Builds a step that needs only a time and an action, for the joins and leaves that participant()
// and generated() add themselves. The other fields of the step keep their defaults.
ScriptStep stepAt(double at, ScriptAction action)
{
    ScriptStep step;
    step.at = at;
    step.action = action;
    return step;
}

// The names step() accepts for "action". The 41 counts the rows, the second name for one action
// included, so it has to change with every row added or removed.
constexpr foundation::EnumTable<ScriptAction, 41> kActionNames{{{
    {ScriptAction::join, "join"},
    {ScriptAction::leave, "leave"},
    {ScriptAction::startSpeaking, "startSpeaking"},
    {ScriptAction::stopSpeaking, "stopSpeaking"},
    {ScriptAction::muteAudio, "muteAudio"},
    {ScriptAction::unmuteAudio, "unmuteAudio"},
    {ScriptAction::muteVideo, "muteVideo"},
    {ScriptAction::unmuteVideo, "unmuteVideo"},
    {ScriptAction::chat, "chat"},
    {ScriptAction::startSharing, "startSharing"},
    {ScriptAction::stopSharing, "stopSharing"},
    {ScriptAction::requestRemoteControl, "requestRemoteControl"},
    {ScriptAction::startRecording, "startRecording"},
    {ScriptAction::stopRecording, "stopRecording"},
    {ScriptAction::callQuality, "callQuality"},
    {ScriptAction::muteEveryone, "muteEveryone"},
    {ScriptAction::unmuteEveryone, "unmuteEveryone"},
    {ScriptAction::highlight, "highlight"},
    {ScriptAction::privateChat, "privateChat"},
    // The same, by the name the scripts of live meetings use; "highlight" stays the raw value.
    {ScriptAction::highlight, "addHighlight"},
    {ScriptAction::startLiveStream, "startLiveStream"},
    {ScriptAction::stopLiveStream, "stopLiveStream"},
    {ScriptAction::pinLocalParticipant, "pinLocalParticipant"},
    {ScriptAction::unpinLocalParticipant, "unpinLocalParticipant"},
    {ScriptAction::pin, "pin"},
    {ScriptAction::unpin, "unpin"},
    {ScriptAction::pushLayout, "pushLayout"},
    {ScriptAction::muteLocalVideo, "muteLocalVideo"},
    {ScriptAction::unmuteLocalVideo, "unmuteLocalVideo"},
    {ScriptAction::startEcho, "startEcho"},
    {ScriptAction::stopEcho, "stopEcho"},
    {ScriptAction::speakingWhileMuted, "speakingWhileMuted"},
    {ScriptAction::muteLocalSpeaker, "muteLocalSpeaker"},
    {ScriptAction::mediaStreamsDown, "mediaStreamsDown"},
    {ScriptAction::mediaStreamsUp, "mediaStreamsUp"},
    {ScriptAction::startDegradedMode, "startDegradedMode"},
    {ScriptAction::stopDegradedMode, "stopDegradedMode"},
    {ScriptAction::startBroadcast, "startBroadcast"},
    {ScriptAction::stopBroadcast, "stopBroadcast"},
    {ScriptAction::remoteControlInput, "remoteControlInput"},
    {ScriptAction::revokeRemoteControl, "revokeRemoteControl"},
}}};

// What happens when a number is called, by the names phoneCall() accepts. A new outcome needs a
// row here and a higher count, or a world that uses it is refused for an unknown value.
constexpr foundation::EnumTable<PhoneCallOutcome, 6> kPhoneCallOutcomes{{{
    {PhoneCallOutcome::answer, "answer"},
    {PhoneCallOutcome::busy, "busy"},
    {PhoneCallOutcome::noAnswer, "noAnswer"},
    {PhoneCallOutcome::invalidNumber, "invalidNumber"},
    {PhoneCallOutcome::countryNotAllowed, "countryNotAllowed"},
    {PhoneCallOutcome::meetingLocked, "meetingLocked"},
}}};

// check() relies on these kinds when it tests the order of the clusters.
constexpr foundation::EnumTable<ClusterKind, 2> kClusterKinds{{{
    {ClusterKind::production, "production"},
    {ClusterKind::stage, "stage"},
}}};

constexpr foundation::EnumTable<CalendarProvider, 2> kProviders{{{
    {CalendarProvider::google, "google"},
    {CalendarProvider::office365, "office365"},
}}};

// Times a world names, so that every one of them is a moment the clocks can hold: minutes from now
// (scheduled meetings, calendar events) within a century either way, and seconds the service waits
// (scripts, delays, rings) up to a year.
constexpr double kMaximumMinutes = 100.0 * 366 * 24 * 60;
// The number is written out by hand: 100 * 366 * 24 * 60 is 52704000. A change of the limit needs
// a change of this text.
constexpr const char* kMinutesRange = "must be within 100 years (52704000 minutes)";
constexpr double kMaximumSeconds = 366.0 * 24 * 60 * 60;
// Here too the text follows the limit by hand: 366 * 24 * 60 * 60 is 31622400.
constexpr const char* kSecondsRange = "must be at most a year (31622400 seconds)";

// Decodes one world, keeping the first error. Every read returns whether it succeeded, so a caller
// stops at the first failure.
class Decoder final {
public:
    // The time is fixed once for the whole decoding, so all entries count their minutes from the
    // same moment however long the reading takes.
    explicit Decoder(foundation::WallTime now)
        : _now(now)
    {
    }

    const std::string& error() const { return _error; }

    // Returns false in every case, so a failed test can end in `return fail(...)`. A message that
    // is already there stays, which keeps the error that was met first.
    bool fail(std::string_view path, std::string_view message)
    {
        if (_error.empty())
            _error = std::string(path) + ": " + std::string(message);
        return false;
    }

    // Takes over an error of the JSON reader, which carries its own path. An empty path stands for
    // the document itself and is shown as "(top)", so the message does not begin with a bare
    // colon.
    bool fail(const foundation::JsonError& error)
    {
        return fail(error.codingPath.empty() ? "(top)" : error.codingPath, error.description());
    }

    // For keys an entry cannot do without. The assignment comes after the test, so `into` is
    // untouched when the read fails.
    template <typename T> bool read(const JsonObjectReader& reader, std::string_view key, T& into)
    {
        auto value = reader.decode<T>(key);
        if (!value)
            return fail(value.error());
        into = std::move(value).value();
        return true;
    }

    // For keys that may be absent. An absent key is a success and clears `into`, unlike in
    // readDefault(), which then keeps the value that was there.
    template <typename T>
    bool readOptional(const JsonObjectReader& reader, std::string_view key, std::optional<T>& into)
    {
        auto value = reader.decodeIfPresent<T>(key);
        if (!value)
            return fail(value.error());
        into = std::move(value).value();
        return true;
    }

    // The default is whatever `into` holds before the call: a field's initialiser or a value the
    // caller has set. readTimes(), for example, sets the duration to 60 first, so an entry without
    // "durationMinutes" lasts an hour.
    template <typename T> bool readDefault(const JsonObjectReader& reader, std::string_view key, T& into)
    {
        std::optional<T> value;
        if (!readOptional(reader, key, value))
            return false;
        if (value)
            into = std::move(*value);
        return true;
    }

    // Reads the value as a string and looks it up in the table, so an unknown name can be quoted
    // in the error. A first cluster of kind "test" gives: clusters[0].kind: unknown value "test".
    // With `required`, a missing key is an error at the same path. `into` changes only when a name
    // was found.
    template <typename Table, typename Enum>
    bool readEnum(const JsonObjectReader& reader, std::string_view key, const Table& table, Enum& into,
                  bool required)
    {
        std::optional<std::string> raw;
        if (!readOptional(reader, key, raw))
            return false;
        if (!raw)
            return required ? fail(path(reader, key), "no value for the key") : true;
        auto value = table.fromRawValue(*raw);
        if (!value)
            return fail(path(reader, key), "unknown value \"" + *raw + "\"");
        into = *value;
        return true;
    }

    // Calls `element` for each object of the optional array `key`.
    template <typename Element>
    bool forEach(const JsonObjectReader& reader, std::string_view key, Element element)
    {
        // An absent array counts as an empty one. Where a section must have entries, that is
        // tested separately, as check() does for the clusters.
        if (!reader.contains(key))
            return true;
        const json& array = reader.json().at(std::string(key));
        if (!array.is_array())
            return fail(path(reader, key), "expected an array");
        for (std::size_t index = 0; index < array.size(); ++index) {
            // The index becomes part of the reader's path, so errors further down name the exact
            // entry. The second step of the third participant in the first meeting is
            // meetings[0].participants[2].script[1].
            auto item =
                JsonObjectReader::make(array[index], path(reader, key) + "[" + std::to_string(index) + "]");
            if (!item)
                return fail(item.error());
            // The element's own method has recorded the error by now, so only the failure is
            // passed on, and the entries after it are not read.
            if (!element(*item))
                return false;
        }
        return true;
    }

    // Joins a key to the reader's place in the document. At the top there is no dot in front:
    // "clusters", but "meetings[0].title".
    static std::string path(const JsonObjectReader& reader, std::string_view key)
    {
        return reader.codingPath().empty() ? std::string(key) : reader.codingPath() + "." + std::string(key);
    }

    // `base` moved by `minutes` (within `kMaximumMinutes`), unless that leaves the clock's range.
    static std::optional<foundation::WallTime> movedBy(foundation::WallTime base, double minutes)
    {
        long long moved = 0;
        // The built-in reports an overflow instead of performing it; a plain signed addition that
        // overflows is undefined in C++ and could not be tested afterwards. The minutes become
        // seconds first, so 30 minutes add 1800 seconds in the clock's own unit.
        if (__builtin_add_overflow(base.count(), foundation::toDuration(minutes * 60).count(), &moved))
            return std::nullopt;
        return foundation::WallTime(moved);
    }

    // Reads the times that scheduled meetings and calendar events have in common. A negative start
    // is allowed and lies in the past: -15 with the default of 60 minutes gives a start a quarter
    // of an hour ago and an end 45 minutes from now. `start` and `end` are set together, once both
    // are known to be valid.
    bool readTimes(const JsonObjectReader& reader, foundation::WallTime& start, foundation::WallTime& end)
    {
        double startsIn = 0;
        double duration = 60;
        if (!read(reader, "startsInMinutes", startsIn) || !readDefault(reader, "durationMinutes", duration))
            return false;
        // The limit is tested before movedBy() converts the number to clock units. The negated
        // comparison also refuses NaN, which a plain `>` would let through.
        if (!(std::abs(startsIn) <= kMaximumMinutes))
            return fail(path(reader, "startsInMinutes"), kMinutesRange);
        // Zero passes, so an entry may end at the moment it starts.
        if (duration < 0)
            return fail(path(reader, "durationMinutes"), "must not be negative");
        if (!(duration <= kMaximumMinutes))
            return fail(path(reader, "durationMinutes"), kMinutesRange);
        const auto starts = movedBy(_now, startsIn);
        if (!starts)
            return fail(path(reader, "startsInMinutes"), "lies outside the clock's range");
        // The duration is added to the start, not to now. The end can therefore leave the clock's
        // range although the start lies within it, and has an error of its own.
        const auto ends = movedBy(*starts, duration);
        if (!ends)
            return fail(path(reader, "durationMinutes"), "lies outside the clock's range");
        start = *starts;
        end = *ends;
        return true;
    }

    // A time in seconds that the service waits for (a script's step, a delay): at most a year.
    bool checkSeconds(const JsonObjectReader& reader, std::string_view key, std::optional<double> seconds)
    {
        // Tests the upper limit only; callers that refuse negative times do so themselves. An
        // absent time passes, and a plain double given by a caller converts to a filled optional.
        // Exactly a year is still accepted.
        if (seconds && !(*seconds <= kMaximumSeconds))
            return fail(path(reader, key), kSecondsRange);
        return true;
    }

    bool cluster(const JsonObjectReader& reader, World& world)
    {
        ClusterInfo cluster;
        if (!readEnum(reader, "kind", kClusterKinds, cluster.kind, true) ||
            !read(reader, "name", cluster.name) || !read(reader, "webURL", cluster.webURL) ||
            !read(reader, "serviceURL", cluster.serviceURL) ||
            !readDefault(reader, "downloadURL", cluster.downloadURL) ||
            !readDefault(reader, "gatewayURL", cluster.gatewayURL))
            return false;
        // Clusters keep the order of the file, because check() tests their kinds by position.
        world.clusters.push_back(std::move(cluster));
        return true;
    }

    bool enterprise(const JsonObjectReader& reader, World& world)
    {
        Enterprise enterprise;
        if (!read(reader, "id", enterprise.id) || !read(reader, "name", enterprise.name) ||
            !readDefault(reader, "features", enterprise.features) ||
            !readDefault(reader, "appOwnerFeatureFlags", enterprise.appOwnerFeatureFlags) ||
            !readDefault(reader, "hostAccountDisabled", enterprise.hostAccountDisabled) ||
            !readOptional(reader, "audioConnectionPreference", enterprise.audioConnectionPreference))
            return false;
        auto branding = reader.nestedObjectIfPresent("branding");
        // The result has two layers: the outer one tells whether the reading worked, the inner one
        // whether the object is there at all. Hence the test of `branding` for an error and of
        // `*branding` for presence. The other optional sections below are read in the same way.
        if (!branding)
            return fail(branding.error());
        if (*branding) {
            const auto& b = **branding;
            if (!readOptional(b, "displayName", enterprise.branding.displayName) ||
                !readOptional(b, "logoURL", enterprise.branding.logoURL) ||
                !readOptional(b, "primaryColor", enterprise.branding.primaryColor))
                return false;
            auto custom = b.nestedObjectIfPresent("customBranding");
            if (!custom)
                return fail(custom.error());
            if (*custom) {
                // The images are collected in a local value and assigned as a whole. An empty
                // "customBranding" object therefore still fills the field, with none of its URLs
                // set, while a missing object leaves the field alone.
                CustomBranding images;
                if (!readOptional(**custom, "welcomeLogoURL", images.welcomeLogoURL) ||
                    !readOptional(**custom, "signInLogoURL", images.signInLogoURL) ||
                    !readOptional(**custom, "appIconURL", images.appIconURL))
                    return false;
                enterprise.branding.customBranding = std::move(images);
            }
        }
        world.enterprises.push_back(std::move(enterprise));
        return true;
    }

    // Reads an account and makes sure it has a way to sign in: a password hash, single sign-on, or
    // both. Whether its id, user name and enterprise fit the rest of the world is left to check(),
    // since other accounts may still follow.
    bool account(const JsonObjectReader& reader, World& world)
    {
        Account account;
        if (!read(reader, "id", account.id) || !read(reader, "userName", account.userName) ||
            !read(reader, "displayName", account.displayName) ||
            !readDefault(reader, "passwordHash", account.passwordHash) ||
            !readDefault(reader, "singleSignOn", account.singleSignOn) ||
            !readOptional(reader, "enterpriseID", account.enterpriseID) ||
            !readOptional(reader, "email", account.email) ||
            !readOptional(reader, "phoneNumber", account.phoneNumber) ||
            !readDefault(reader, "fraudLocked", account.fraudLocked))
            return false;
        // The word is read into a local string and becomes a flag once it is known to be one of
        // the two. An absent key means "agree".
        std::string consent = "agree";
        if (!readDefault(reader, "calendarConsent", consent))
            return false;
        if (consent != "agree" && consent != "refuse")
            return fail(path(reader, "calendarConsent"), "unknown value \"" + consent + "\"");
        account.refusesCalendarConsent = consent == "refuse";
        // The presence of the key is enough, whatever its value. Without this test the key would
        // simply be ignored, and a clear password could stay in a world file unnoticed.
        if (reader.contains("password"))
            return fail(path(reader, "password"),
                        "clear passwords are not accepted; store a salted passwordHash");
        // whyMalformed() gives the reason a hash cannot be used, or an empty string when it can.
        // An absent hash skips this test and is judged by the next one, which accepts it only with
        // single sign-on.
        if (!account.passwordHash.empty()) {
            if (auto why = PasswordHash::whyMalformed(account.passwordHash); !why.empty())
                return fail(path(reader, "passwordHash"), "not a usable salted hash: " + why);
        }
        if (account.passwordHash.empty() && !account.singleSignOn)
            return fail(path(reader, "passwordHash"),
                        "an account without single sign-on needs a password hash");
        auto room = reader.nestedObjectIfPresent("personalRoom");
        if (!room)
            return fail(room.error());
        // The room is optional, but once the object is there its meeting ID and URL are required;
        // only the passcode may be missing.
        if (*room) {
            PersonalRoom personal;
            if (!read(**room, "meetingID", personal.meetingID) ||
                !readOptional(**room, "passcode", personal.passcode) || !read(**room, "url", personal.url))
                return false;
            account.personalRoom = std::move(personal);
        }
        world.accounts.push_back(std::move(account));
        return true;
    }

    // Reads a meeting planned in an account's calendar of meetings, either with a fixed end or
    // open-ended. The end goes through a local variable because readTimes() works one out in both
    // cases.
    bool scheduledMeeting(const JsonObjectReader& reader, World& world)
    {
        ScheduledMeeting meeting;
        foundation::WallTime end{};
        bool openEnded = false;
        if (!read(reader, "id", meeting.id) || !read(reader, "ownerAccountID", meeting.ownerAccountID) ||
            !read(reader, "title", meeting.title) || !read(reader, "meetingID", meeting.meetingID) ||
            !readOptional(reader, "passcode", meeting.passcode) ||
            !readDefault(reader, "participantWebJoinURL", meeting.participantWebJoinURL) ||
            !readDefault(reader, "openEnded", openEnded) || !readTimes(reader, meeting.start, end))
            return false;
        // readTimes() puts in 60 minutes for an absent key, so its result cannot show whether a
        // duration was written. Only asking for the key itself can.
        if (openEnded && reader.contains("durationMinutes"))
            return fail(path(reader, "durationMinutes"), "an open-ended meeting has no duration");
        // For an open-ended meeting the end that readTimes() worked out is dropped, and
        // `meeting.end` stays as it was constructed.
        if (!openEnded)
            meeting.end = end;
        world.scheduledMeetings.push_back(std::move(meeting));
        return true;
    }

    bool calendarEvent(const JsonObjectReader& reader, World& world)
    {
        CalendarEvent event;
        if (!read(reader, "id", event.id) || !read(reader, "accountID", event.accountID) ||
            !readEnum(reader, "provider", kProviders, event.provider, true) ||
            !read(reader, "title", event.title) || !readOptional(reader, "meetingID", event.meetingID) ||
            !readOptional(reader, "joinURL", event.joinURL) ||
            !readOptional(reader, "organizer", event.organizer) || !readTimes(reader, event.start, event.end))
            return false;
        std::optional<std::vector<std::string>> attendees;
        if (!readOptional(reader, "attendees", attendees))
            return false;
        // The event holds a plain list, so an absent key and an empty array come out the same.
        event.attendees = attendees.value_or(std::vector<std::string>{});
        world.calendarEvents.push_back(std::move(event));
        return true;
    }

    bool dialInNumber(const JsonObjectReader& reader, World& world)
    {
        DialInNumber number;
        if (!read(reader, "country", number.country) || !read(reader, "countryCode", number.countryCode) ||
            !read(reader, "number", number.number) || !readDefault(reader, "tollFree", number.tollFree) ||
            !readOptional(reader, "city", number.city) || !readOptional(reader, "label", number.label))
            return false;
        world.dialInNumbers.push_back(std::move(number));
        return true;
    }

    bool dialOutCountry(const JsonObjectReader& reader, World& world)
    {
        DialOutCountry country;
        if (!read(reader, "country", country.country) || !read(reader, "countryName", country.countryName) ||
            !read(reader, "countryCode", country.countryCode))
            return false;
        world.dialOutCountries.push_back(std::move(country));
        return true;
    }

    bool phoneCall(const JsonObjectReader& reader, World& world)
    {
        PhoneCall call;
        if (!read(reader, "number", call.number) ||
            !readEnum(reader, "outcome", kPhoneCallOutcomes, call.outcome, true) ||
            !readOptional(reader, "hangUpAfter", call.hangUpAfter) ||
            !readOptional(reader, "ringSeconds", call.ringSeconds))
            return false;
        // Zero is allowed for both times, and an absent time is not tested at all. The lower bound
        // is tested here because checkSeconds() looks only at the upper one.
        if (call.hangUpAfter && *call.hangUpAfter < 0)
            return fail(path(reader, "hangUpAfter"), "must not be negative");
        if (call.ringSeconds && *call.ringSeconds < 0)
            return fail(path(reader, "ringSeconds"), "must not be negative");
        if (!checkSeconds(reader, "hangUpAfter", call.hangUpAfter) ||
            !checkSeconds(reader, "ringSeconds", call.ringSeconds))
            return false;
        world.phoneCalls.push_back(std::move(call));
        return true;
    }

    bool roomSystem(const JsonObjectReader& reader, World& world)
    {
        RoomSystem room;
        if (!read(reader, "code", room.code) || !read(reader, "name", room.name))
            return false;
        if (room.code.size() != 5)
            return fail(path(reader, "code"), "must have five characters");
        world.roomSystems.push_back(std::move(room));
        return true;
    }

    // Reads one step of a script and appends it to the participant's list. All fields are read
    // whatever the action is; the tests that follow then look at those which the given action
    // uses. A new action that depends on a field needs its test here.
    bool step(const JsonObjectReader& reader, ScriptedParticipant& participant)
    {
        ScriptStep step;
        if (!read(reader, "at", step.at) || !readEnum(reader, "action", kActionNames, step.action, true) ||
            !readDefault(reader, "text", step.text) || !readDefault(reader, "value", step.value) ||
            !readDefault(reader, "input", step.input) || !readDefault(reader, "x", step.x) ||
            !readDefault(reader, "y", step.y))
            return false;
        // Steps with any other action are not tested for `input`, `x` and `y`. Positions include
        // both ends, 0 and 65535.
        if (step.action == ScriptAction::remoteControlInput) {
            static constexpr std::string_view kInputs[] = {"move", "press", "release", "keyDown", "keyUp"};
            if (std::find(std::begin(kInputs), std::end(kInputs), step.input) == std::end(kInputs))
                return fail(path(reader, "input"), "must be move, press, release, keyDown or keyUp");
            if (!(step.x >= 0 && step.x <= 65535) || !(step.y >= 0 && step.y <= 65535))
                return fail(path(reader, "x"), "positions must be from 0 to 65535");
        }
        if (step.at < 0)
            return fail(path(reader, "at"), "must not be negative");
        if (!checkSeconds(reader, "at", step.at))
            return false;
        // Both ends are included: 1 and 5 pass, 0 and 6 do not.
        if (step.action == ScriptAction::callQuality && (step.value < 1 || step.value > 5))
            return fail(path(reader, "value"), "must be a call quality from 1 to 5");
        // The name must match exactly, capitals included, so "filmstrip" is refused. The error
        // lists the names by hand and has to follow the comparison.
        if (step.action == ScriptAction::pushLayout && step.text != "CurrentSpeaker" &&
            step.text != "ContinuousPresence" && step.text != "ConstantPresence" && step.text != "Filmstrip")
            return fail(path(reader, "text"), "must name a layout (CurrentSpeaker, ContinuousPresence, "
                                              "ConstantPresence or Filmstrip)");
        if (step.action == ScriptAction::startBroadcast && step.text != "FBLive" && step.text != "Workplace")
            return fail(path(reader, "text"), "must name a broadcast destination (FBLive or Workplace)");
        // Each step is compared with the one before it, which keeps the list sorted without a
        // sort. Steps at the same time are allowed and stay in the order of the file.
        if (!participant.steps.empty() && step.at < participant.steps.back().at)
            return fail(path(reader, "at"), "steps must be in time order");
        participant.steps.push_back(std::move(step));
        return true;
    }

    // "video": {"width": w, "height": h, "frameRate": f}, each optional (320 x 180 at 15 by default).
    bool videoFormat(const JsonObjectReader& reader, VideoStreamFormat& format)
    {
        auto object = reader.nestedObjectIfPresent("video");
        if (!object)
            return fail(object.error());
        if (!*object)
            return true;
        // Each key falls back on its own: {"width": 640} gives 640 x 180 and not a size in
        // proportion. The limits below are tested on the result, and both of their ends are
        // allowed.
        if (!readDefault(**object, "width", format.width) ||
            !readDefault(**object, "height", format.height) ||
            !readDefault(**object, "frameRate", format.frameRate))
            return false;
        if (format.width < 16 || format.width > 3840)
            return fail(path(**object, "width"), "must be between 16 and 3840");
        if (format.height < 16 || format.height > 2160)
            return fail(path(**object, "height"), "must be between 16 and 2160");
        if (!(format.frameRate >= 1 && format.frameRate <= 60))
            return fail(path(**object, "frameRate"), "must be between 1 and 60");
        return true;
    }

    // "privateReply": {"delay": seconds, "text": answer}.
    bool privateReply(const JsonObjectReader& reader, ScriptedParticipant& participant)
    {
        auto object = reader.nestedObjectIfPresent("privateReply");
        if (!object)
            return fail(object.error());
        if (!*object)
            return true;
        // Once the object is there, the text is required while the delay has a default. The reply
        // is given to the participant only after both have passed, so a participant without the
        // object has none.
        ScriptedParticipant::PrivateReply reply;
        if (!readDefault(**object, "delay", reply.delay) || !read(**object, "text", reply.text))
            return false;
        if (!(reply.delay >= 0))
            return fail(path(**object, "delay"), "must not be negative");
        if (!checkSeconds(**object, "delay", reply.delay))
            return false;
        participant.privateReply = std::move(reply);
        return true;
    }

    // Reads a participant and turns its stay into one list of steps in time order: the join, the
    // script, then the leave if there is one. "joinAt" and "leaveAt" are not stored as fields;
    // they live on only as the first and the last step.
    bool participant(const JsonObjectReader& reader, Meeting& meeting)
    {
        ScriptedParticipant participant;
        double joinAt = 0;
        std::optional<double> leaveAt;
        std::optional<std::string> guid;
        if (!read(reader, "name", participant.name) || !readOptional(reader, "guid", guid) ||
            !readDefault(reader, "endpointType", participant.endpointType) ||
            !readDefault(reader, "moderator", participant.moderator) ||
            !readDefault(reader, "audioMuted", participant.audioMutedAtJoin) ||
            !readDefault(reader, "videoMuted", participant.videoMutedAtJoin) ||
            !readDefault(reader, "acceptsRemoteControl", participant.acceptsRemoteControl) ||
            !readDefault(reader, "joinAt", joinAt) || !readOptional(reader, "leaveAt", leaveAt) ||
            !readOptional(reader, "admissionSeconds", participant.admissionSeconds) ||
            !videoFormat(reader, participant.video) || !privateReply(reader, participant))
            return false;
        // An empty GUID marks a participant that meeting() has to give one, once the place in the
        // complete list is known.
        participant.guid = guid.value_or(std::string());
        // An empty type written in the world is replaced here as well, so no participant is left
        // without one.
        if (participant.endpointType.empty())
            participant.endpointType = "Corvana";
        if (joinAt < 0)
            return fail(path(reader, "joinAt"), "must not be negative");
        if (participant.admissionSeconds && *participant.admissionSeconds < 0)
            return fail(path(reader, "admissionSeconds"), "must not be negative");
        if (!checkSeconds(reader, "joinAt", joinAt) ||
            !checkSeconds(reader, "admissionSeconds", participant.admissionSeconds) ||
            !checkSeconds(reader, "leaveAt", leaveAt))
            return false;
        // The join must go in before the script is read, since step() compares with the last step
        // in the list. With "joinAt" 10, a first step at 5 is refused and one at 10 is accepted.
        participant.steps.push_back(stepAt(joinAt, ScriptAction::join));
        if (!forEach(reader, "script", [&](const JsonObjectReader& item) { return step(item, participant); }))
            return false;
        if (participant.steps.size() > 1 && participant.steps[1].at < joinAt)
            return fail(path(reader, "script"), "a step comes before the participant joins");
        if (leaveAt) {
            // A leave at the time of the last step is allowed and comes after it. Without a script
            // the last step is the join, so "joinAt" 20 with "leaveAt" 15 fails here. A negative
            // "leaveAt" fails as well, because no step lies before zero.
            if (*leaveAt < participant.steps.back().at)
                return fail(path(reader, "leaveAt"), "the participant leaves before its last step");
            participant.steps.push_back(stepAt(*leaveAt, ScriptAction::leave));
        }
        meeting.participants.push_back(std::move(participant));
        return true;
    }

    // Expands "generatedParticipants": {"count": n, "namePrefix": "Guest"} into n quiet participants who
    // are there from the start, so a large meeting needs no long list in the file.
    bool generated(const JsonObjectReader& reader, Meeting& meeting)
    {
        auto object = reader.nestedObjectIfPresent("generatedParticipants");
        if (!object)
            return fail(object.error());
        if (!*object)
            return true;
        int count = 0;
        std::string prefix = "Participant";
        VideoStreamFormat video;
        if (!read(**object, "count", count) || !readDefault(**object, "namePrefix", prefix) ||
            !videoFormat(**object, video))
            return false;
        // Zero is allowed and adds nobody. The limit applies to the generated participants alone;
        // those listed in the world are not counted.
        if (count < 0 || count > 1000)
            return fail(path(**object, "count"), "must be between 0 and 1000");
        // Numbers start at 1, so a count of 2 with the prefix "Guest" gives "Guest 1" and "Guest
        // 2". Their GUIDs stay empty here and are filled in by meeting(). All of them share the
        // one video format read above.
        for (int index = 1; index <= count; ++index) {
            ScriptedParticipant participant;
            participant.name = prefix + " " + std::to_string(index);
            participant.endpointType = "Corvana";
            participant.audioMutedAtJoin = true;
            participant.video = video;
            participant.steps.push_back(stepAt(0, ScriptAction::join));
            meeting.participants.push_back(std::move(participant));
        }
        return true;
    }

    // Reads a meeting in stages: its plain fields, the optional sections, then the participants.
    // GUIDs come last because they depend on the complete list. Whether the owner and the
    // enterprise exist is left to check().
    bool meeting(const JsonObjectReader& reader, World& world)
    {
        Meeting meeting;
        if (!read(reader, "meetingID", meeting.meetingID) || !read(reader, "title", meeting.title) ||
            !readOptional(reader, "participantPasscode", meeting.participantPasscode) ||
            !readOptional(reader, "moderatorPasscode", meeting.moderatorPasscode) ||
            !readOptional(reader, "enterpriseID", meeting.enterpriseID) ||
            !readOptional(reader, "ownerAccountID", meeting.ownerAccountID) ||
            !readDefault(reader, "locked", meeting.locked) ||
            !readDefault(reader, "capacity", meeting.capacity) ||
            !readDefault(reader, "loginRequired", meeting.loginRequired) ||
            !readDefault(reader, "waitingRoom", meeting.waitingRoom) ||
            !readDefault(reader, "recording", meeting.recording) ||
            !readDefault(reader, "liveStream", meeting.liveStream) ||
            !readDefault(reader, "joinAnswerSeconds", meeting.joinAnswerSeconds) ||
            !readDefault(reader, "enteringSeconds", meeting.enteringSeconds) ||
            !readOptional(reader, "partnerNumbersURL", meeting.partnerNumbersURL) ||
            !readDefault(reader, "privateChat", meeting.privateChat) ||
            !readDefault(reader, "muteAudioOnEntry", meeting.muteAudioOnEntry) ||
            !readDefault(reader, "muteVideoOnEntry", meeting.muteVideoOnEntry) ||
            !readDefault(reader, "enhancedPresenceSecurity", meeting.enhancedPresenceSecurity))
            return false;
        if (meeting.enteringSeconds < 0)
            return fail(path(reader, "enteringSeconds"), "must not be negative");
        if (meeting.joinAnswerSeconds < 0)
            return fail(path(reader, "joinAnswerSeconds"), "must not be negative");
        if (meeting.capacity < 1)
            return fail(path(reader, "capacity"), "must be at least 1");
        if (!checkSeconds(reader, "enteringSeconds", meeting.enteringSeconds) ||
            !checkSeconds(reader, "joinAnswerSeconds", meeting.joinAnswerSeconds))
            return false;
        // The variable starts with some value of the enum, which says nothing about the world.
        // `joinFailure` is therefore assigned only when the key is there, and a meeting without it
        // does not take over that starting value.
        JoinRefusal refusal{};
        if (reader.contains("joinFailure")) {
            if (!readEnum(reader, "joinFailure", kJoinRefusalNames, refusal, true))
                return false;
            meeting.joinFailure = refusal;
        }
        auto drop = reader.nestedObjectIfPresent("connectionDrop");
        if (!drop)
            return fail(drop.error());
        if (*drop) {
            // Within the object "at" is required. "reconnectAfter" may be missing, and the field
            // is then left unset.
            ConnectionDrop connectionDrop;
            if (!read(**drop, "at", connectionDrop.at) ||
                !readOptional(**drop, "reconnectAfter", connectionDrop.reconnectAfter) ||
                !checkSeconds(**drop, "at", connectionDrop.at) ||
                !checkSeconds(**drop, "reconnectAfter", connectionDrop.reconnectAfter))
                return false;
            meeting.connectionDrop = connectionDrop;
        }
        if (!readOptional(reader, "audioThreadDeadlockAt", meeting.audioThreadDeadlockAt) ||
            !checkSeconds(reader, "audioThreadDeadlockAt", meeting.audioThreadDeadlockAt))
            return false;
        auto survey = reader.nestedObjectIfPresent("survey");
        if (!survey)
            return fail(survey.error());
        if (*survey) {
            FeedbackSurvey feedback;
            std::string kind;
            if (!read(**survey, "kind", kind) || !readOptional(**survey, "question", feedback.question))
                return false;
            // The two accepted words become one flag: "score" sets it and "stars" clears it. A
            // third kind would need more than this flag.
            if (kind != "stars" && kind != "score")
                return fail(path(**survey, "kind"), "unknown value \"" + kind + "\"");
            feedback.score = kind == "score";
            meeting.survey = std::move(feedback);
        }
        // The listed participants come first and the generated ones after them. The numbering
        // below rests on this order, so swapping the two calls would change the GUIDs that a world
        // gives out.
        if (!forEach(reader, "participants",
                     [&](const JsonObjectReader& item) { return participant(item, meeting); }) ||
            !generated(reader, meeting))
            return false;
        // Participants without a GUID of their own get a stable one, so runs of a world are alike.
        std::set<std::string> guids;
        for (std::size_t index = 0; index < meeting.participants.size(); ++index) {
            auto& participant = meeting.participants[index];
            // The number is the position in the whole list, counted from 1, and participants with
            // a GUID of their own are counted too. In meeting "777" the third participant gets
            // "777-3" if it has none. A participant inserted further up shifts the GUIDs given to
            // those behind it.
            if (participant.guid.empty())
                participant.guid = meeting.meetingID + "-" + std::to_string(index + 1);
            // The test follows the filling in, so it also finds a written GUID that equals a given
            // one: "777-3" on the first participant clashes with a third that has none. The set
            // belongs to this meeting, so two meetings may use the same GUID.
            if (!guids.insert(participant.guid).second)
                return fail(path(reader, "participants"), "duplicate guid \"" + participant.guid + "\"");
        }
        world.meetings.push_back(std::move(meeting));
        return true;
    }

    // References and uniqueness, once everything is read.
    bool check(const World& world)
    {
        // Each set is complete before the entries that refer to it are tested: enterprises first,
        // then accounts, then everything that names an account. With the loops in another order,
        // valid references would look unknown.
        std::set<std::int64_t> enterprises;
        for (const auto& enterprise : world.enterprises) {
            if (!enterprises.insert(enterprise.id).second)
                return fail("enterprises", "duplicate id " + std::to_string(enterprise.id));
        }
        std::set<std::int64_t> accounts;
        std::set<std::string> userNames;
        for (const auto& account : world.accounts) {
            if (!accounts.insert(account.id).second)
                return fail("accounts", "duplicate id " + std::to_string(account.id));
            // User names are compared exactly, so two that differ only in capitals count as
            // different.
            if (!userNames.insert(account.userName).second)
                return fail("accounts", "duplicate userName \"" + account.userName + "\"");
            // The enterprise is looked up only when the account names one; an account without an
            // enterprise is valid.
            if (account.enterpriseID && !enterprises.count(*account.enterpriseID))
                return fail("accounts", "account " + std::to_string(account.id) +
                                            " names unknown enterprise " +
                                            std::to_string(*account.enterpriseID));
        }
        std::set<std::string> meetingIDs;
        for (const auto& meeting : world.meetings) {
            if (!meetingIDs.insert(meeting.meetingID).second)
                return fail("meetings", "duplicate meetingID \"" + meeting.meetingID + "\"");
            if (meeting.enterpriseID && !enterprises.count(*meeting.enterpriseID))
                return fail("meetings", "meeting " + meeting.meetingID + " names an unknown enterprise");
            if (meeting.ownerAccountID && !accounts.count(*meeting.ownerAccountID))
                return fail("meetings", "meeting " + meeting.meetingID + " names an unknown owner");
        }
        // Scheduled meetings, like the calendar events below, must name an account, so there is no
        // test for presence as there is for a meeting's owner.
        for (const auto& scheduled : world.scheduledMeetings) {
            if (!accounts.count(scheduled.ownerAccountID))
                return fail("scheduledMeetings",
                            "scheduled meeting " + scheduled.id + " names an unknown owner");
        }
        for (const auto& event : world.calendarEvents) {
            if (!accounts.count(event.accountID))
                return fail("calendarEvents", "calendar event " + event.id + " names an unknown account");
        }
        // Without a cluster the client would look for the service on the real network.
        if (world.clusters.empty())
            return fail("clusters", "a world needs at least one cluster (production first, then stage)");
        // The size is tested first, so the second cluster is touched only when there is one. From
        // the third on, clusters may be of either kind.
        if (world.clusters.size() >= 2 && (world.clusters[0].kind != ClusterKind::production ||
                                           world.clusters[1].kind != ClusterKind::stage))
            return fail("clusters", "production must come first and stage second");
        return true;
    }

private:
    // The moment from which readTimes() counts "startsInMinutes".
    foundation::WallTime _now;
    // Empty as long as nothing has failed; fail() uses this to tell the first error from later
    // ones.
    std::string _error;
};

} // namespace

// Decodes a world that is already in memory. The result holds either a complete world or a
// message, since every failure returns before `world` is handed over. `sourceName` serves the
// messages only. Paths in the world come out as they were written, because the text alone does not
// tell which folder they start from.
WorldLoadResult WorldLoader::loadFromText(std::string_view text, foundation::WallTime now,
                                          std::string_view sourceName)
{
    auto fail = [&](const std::string& message) {
        return WorldLoadResult{std::nullopt, std::string(sourceName) + ": " + message};
    };
    auto parsed = foundation::parseJson(text);
    if (!parsed)
        return fail(parsed.error().description());
    auto top = JsonObjectReader::make(*parsed);
    if (!top)
        return fail(top.error().description());
    Decoder decoder(now);
    World world;
    // The chain stops at the first section that fails, and check() runs only when all of them have
    // been read. The methods do not look at each other's sections, so the order here decides only
    // which of several errors is reported.
    bool ok = decoder.forEach(*top, "clusters", [&](const JsonObjectReader& r) {
        return decoder.cluster(r, world);
    }) && decoder.forEach(*top, "enterprises", [&](const JsonObjectReader& r) {
        return decoder.enterprise(r, world);
    }) && decoder.forEach(*top, "accounts", [&](const JsonObjectReader& r) {
        return decoder.account(r, world);
    }) && decoder.forEach(*top, "scheduledMeetings", [&](const JsonObjectReader& r) {
        return decoder.scheduledMeeting(r, world);
    }) && decoder.forEach(*top, "calendarEvents", [&](const JsonObjectReader& r) {
        return decoder.calendarEvent(r, world);
    }) && decoder.forEach(*top, "dialInNumbers", [&](const JsonObjectReader& r) {
        return decoder.dialInNumber(r, world);
    }) && decoder.forEach(*top, "dialOutCountries", [&](const JsonObjectReader& r) {
        return decoder.dialOutCountry(r, world);
    }) && decoder.forEach(*top, "phoneCalls", [&](const JsonObjectReader& r) {
        return decoder.phoneCall(r, world);
    }) && decoder.forEach(*top, "roomSystems", [&](const JsonObjectReader& r) {
        return decoder.roomSystem(r, world);
    }) && decoder.forEach(*top, "meetings", [&](const JsonObjectReader& r) {
        return decoder.meeting(r, world);
    }) && decoder.check(world);
    if (!ok)
        return fail(decoder.error());
    // `address` is still in scope in the else branch, where its value is moved out. An absent key
    // is no failure and gives an empty optional.
    if (auto address = top->decodeIfPresent<std::string>("roomSystemPairingIPAddress"); !address)
        return fail(address.error().codingPath + ": " + address.error().description());
    else
        world.roomSystemPairingIPAddress = std::move(address).value();
    // Two layers are undone here: value() takes the optional out of the result, and value_or()
    // turns an absent key into false.
    if (auto fails = top->decodeIfPresent<bool>("logUploadsFail"); !fails)
        return fail(fails.error().codingPath + ": " + fails.error().description());
    else
        world.logUploadsFail = std::move(fails).value().value_or(false);
    // The decoders of this section and the next two return a text that already names the place, so
    // only the source's name is added. Without the key the decoder is not called, and the struct
    // keeps its defaults, with `present` false.
    if (top->contains("devices")) {
        auto devices = top->nestedObject("devices");
        if (!devices)
            return fail(devices.error().codingPath + ": " + devices.error().description());
        if (auto error = decodeDevices(*devices, world.devices); !error.empty())
            return fail(error);
    }
    if (top->contains("permissions")) {
        auto permissions = top->nestedObject("permissions");
        if (!permissions)
            return fail(permissions.error().codingPath + ": " + permissions.error().description());
        if (auto error = decodePermissions(*permissions, world.permissions); !error.empty())
            return fail(error);
    }
    // This struct has no `present` flag, so an empty section and a missing one give the same
    // result.
    if (top->contains("desktopCalendar")) {
        auto section = top->nestedObject("desktopCalendar");
        if (!section)
            return fail(section.error().codingPath + ": " + section.error().description());
        if (auto error = decodeDesktopCalendar(*section, world.desktopCalendar); !error.empty())
            return fail(error);
    }
    // Each channel maps to a list of releases, and each release is a set of text fields. Since all
    // the fields are decoded as strings, "tampered" is compared with the words "true" and "false"
    // below.
    if (auto feeds =
            top->decodeIfPresent<std::map<std::string, std::vector<std::map<std::string, std::string>>>>(
                "updateFeeds");
        !feeds) {
        return fail(feeds.error().codingPath + ": " + feeds.error().description());
    } else if (feeds.value()) {
        for (const auto& [channel, releases] : *feeds.value()) {
            for (const auto& release : releases) {
                // The version is the only field a release must have, and an empty one counts as
                // missing. The other fields are looked up one by one and stay unset when they are
                // absent.
                auto version = release.find("version");
                if (version == release.end() || version->second.empty())
                    return fail("updateFeeds." + channel + ": a release has no version");
                // Initialised by position: version, minimum version, notes, payload folder,
                // tampered. A field added to UpdateRelease before the last of these has to be
                // added here as well.
                UpdateRelease entry{version->second, std::nullopt, std::nullopt, std::nullopt, false};
                if (auto minimum = release.find("minVersion"); minimum != release.end())
                    entry.minimumVersion = minimum->second;
                if (auto notes = release.find("notes"); notes != release.end())
                    entry.notes = notes->second;
                if (auto payload = release.find("payload"); payload != release.end())
                    entry.payloadFolder = std::filesystem::path(payload->second);
                if (auto tampered = release.find("tampered"); tampered != release.end()) {
                    if (tampered->second != "true" && tampered->second != "false")
                        return fail("updateFeeds." + channel + ": \"tampered\" is \"true\" or \"false\"");
                    entry.tamperedPayload = tampered->second == "true";
                }
                // Releases keep the order of the file. The channel's entry is made with its first
                // release, so a channel with an empty list leaves no trace in `updateFeeds`.
                world.updateFeeds[channel].push_back(std::move(entry));
            }
        }
    }
    // The path is kept as written; loadFromFile() resolves it, or replaces it with the one from
    // the environment.
    if (auto key = top->decodeIfPresent<std::string>("updateSigningKey"); !key)
        return fail(key.error().codingPath + ": " + key.error().description());
    else if (key.value())
        world.updateSigningKeyFile = std::filesystem::path(*key.value());
    if (auto images = top->decodeIfPresent<std::map<std::string, std::string>>("brandingImages"); !images)
        return fail(images.error().codingPath + ": " + images.error().description());
    else if (images.value())
        for (const auto& [name, file] : *images.value()) {
            // The key has to be a single file name: "logo.png" is accepted, while "a/logo.png",
            // "." and ".." are refused.
            if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
                return fail("brandingImages: \"" + name + "\" is no file name");
            world.brandingImages[name] = std::filesystem::path(file);
        }
    return WorldLoadResult{std::move(world), {}};
}

// Loads a world from disk. Failures to read are put into words here, while those of the content
// come from loadFromText(), which gets the path as its source name, so both kinds of message begin
// alike.
WorldLoadResult WorldLoader::loadFromFile(const std::filesystem::path& path, foundation::WallTime now)
{
    foundation::Data data;
    auto read = foundation::FileManager::defaultManager().readData(path, data, kMaximumFileSize);
    if (!read) {
        auto code = read.errorCode();
        // Too large a file and something that is not a regular file get a text of their own, and
        // other errors show the system's message. The size is written out by hand and has to
        // follow kMaximumFileSize.
        std::string why = code == std::errc::file_too_large
                              ? "is larger than 64 MiB, the most a world file may hold"
                          : code == std::errc::invalid_argument ? "is not a regular file"
                                                                : "cannot be read (" + code.message() + ")";
        return WorldLoadResult{std::nullopt, path.string() + ": " + why};
    }
    // The text is a view of the bytes in `data` and not a copy, so `data` has to live until the
    // call returns.
    auto result = loadFromText(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), now,
                               path.string());
    // The files a world names (its signing key, its payload folders) lie beside it.
    if (result.world) {
        // A bare name such as "world.json" has an empty parent path. Joining a path to it changes
        // nothing, so the files it names then count from the working directory.
        const auto folder = path.parent_path();
        auto& world = *result.world;
        // This comes before the look at the environment, so a path given there is not joined to
        // the world's folder. A relative path from the environment counts from the working
        // directory and replaces the world's own in any case.
        if (world.updateSigningKeyFile && world.updateSigningKeyFile->is_relative())
            world.updateSigningKeyFile = folder / *world.updateSigningKeyFile;
        // The key that signs the payloads is no part of the world files: a build makes its own test key,
        // which $CORVANA_UPDATE_SIGNING_KEY names.
        if (const char* key = std::getenv("CORVANA_UPDATE_SIGNING_KEY"); key && *key)
            world.updateSigningKeyFile = std::filesystem::path(key);
        // The loop takes the entries by reference, so the paths change in the world that is
        // returned. Absolute paths stay as they are.
        for (auto& [name, file] : world.brandingImages)
            if (file.is_relative())
                file = folder / file;
        // Only releases that name a payload folder are touched; the others keep it unset.
        for (auto& [channel, releases] : world.updateFeeds)
            for (auto& release : releases)
                if (release.payloadFolder && release.payloadFolder->is_relative())
                    release.payloadFolder = folder / *release.payloadFolder;
    }
    return result;
}

// The environment variable goes before the bundled world, and one that is set but empty counts as
// not set. A path from the environment is returned without a look at the disk, so a wrong one
// shows up only when the file is loaded.
std::optional<std::filesystem::path> WorldLoader::defaultWorldPath()
{
    // The name is copied into a std::string to give getenv() a terminated text; the copy lives
    // until the call has returned.
    if (const char* fromEnvironment = std::getenv(std::string(kWorldEnvironmentVariable).c_str());
        fromEnvironment && *fromEnvironment)
        return std::filesystem::path(fromEnvironment);
    return foundation::Bundle::main()->pathForResource("default-world", "json", "simservice");
}

} // namespace simservice
