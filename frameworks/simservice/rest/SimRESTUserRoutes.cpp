// The simulated REST service's routes for the signed-in user: the user record, enterprises, meetings,
// the personal room, phone numbers, data protection and the social-media gateway.

#include "frameworks/simservice/IssuedTokens.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/simservice/rest/IdentityProviderPage.h"
#include "frameworks/simservice/rest/RESTMessage.h"
#include "frameworks/simservice/rest/SimRESTService.h"

#include "platform/foundation/URLComponents.h"
#include "platform/foundation/UUID.h"

#include <algorithm>
#include <chrono>

namespace simservice {

namespace {

// The division to whole seconds is done in floating point, so fractions survive: a time of 1500
// milliseconds comes out as 1.5.
double secondsSince1970(foundation::WallTime time)
{
    return std::chrono::duration<double>(time).count();
}

// Writes the key only when there is a value. An absent value leaves the key out altogether instead
// of sending a JSON null, while an empty string that is present is still written.
void setIfPresent(nlohmann::json& object, const char* key, const std::optional<std::string>& value)
{
    if (value)
        object[key] = *value;
}

// The record splits the display name at its first space: the first word is the first name.
nlohmann::json userRecord(const Account& account)
{
    nlohmann::json record{{"id", account.id}};
    const auto& name = account.displayName;
    // With no space, find gives npos and substr(0, npos) takes the whole name, so "Ada" becomes a
    // first name alone. "Ada King Byron" gives "Ada" and "King Byron", since later spaces stay in
    // the last name.
    auto space = name.find(' ');
    if (!name.empty())
        record["firstName"] = name.substr(0, space);
    // The second condition covers a name that ends at its first space: for "Ada " the position is
    // 3 and the size 4, so no empty last name is written.
    if (space != std::string::npos && space + 1 < name.size())
        record["lastName"] = name.substr(space + 1);
    setIfPresent(record, "email", account.email);
    setIfPresent(record, "phone", account.phoneNumber);
    return record;
}

} // namespace

RESTReply SimRESTService::currentUser(const RESTCall& call)
{
    RESTReply refused;
    // The handlers for a signed-in user share this pattern: signedInAccount either gives the
    // account or returns null, and then the reply passed in by reference is what the caller gets.
    // The pointer must be checked before anything reads the account.
    const auto* account = signedInAccount(call, refused);
    return account ? RESTReply::ok(userRecord(*account)) : refused;
}

RESTReply SimRESTService::userEnterprise(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    // Belonging to no enterprise is an ordinary state of an account, told apart from a failed
    // sign-in by its own error code.
    if (!account->enterpriseID)
        return RESTReply::error(404, "no_enterprise", "The user belongs to no enterprise.");
    return RESTReply::ok({{"enterpriseID", *account->enterpriseID}});
}

RESTReply SimRESTService::enterprise(const RESTCall& call, std::int64_t enterpriseID)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    // Existence is checked before membership, so an unknown ID answers 404 and an existing
    // enterprise of other users answers 403.
    const auto* found = _service->enterprise(enterpriseID);
    if (!found)
        return RESTReply::error(404, "not_found", "No such enterprise.");
    // The account's ID is optional, and an empty optional is unequal to every number, so a user
    // without an enterprise is refused here too.
    if (account->enterpriseID != enterpriseID)
        return RESTReply::error(403, "forbidden", "The user does not belong to the enterprise.");
    // Starts as an explicit object because a default JSON value is null; an enterprise with no
    // branding values then still answers with {}.
    nlohmann::json branding = nlohmann::json::object();
    setIfPresent(branding, "displayName", found->branding.displayName);
    setIfPresent(branding, "logoURL", found->branding.logoURL);
    setIfPresent(branding, "primaryColor", found->branding.primaryColor);
    return RESTReply::ok(
        {{"id", found->id}, {"name", found->name}, {"features", found->features}, {"branding", branding}});
}

// The owner's switches and attributes are what the app shows before anyone signs in (a configured
// owner), so they need no token; they hold nothing about people.
RESTReply SimRESTService::enterpriseFeatures(std::int64_t enterpriseID)
{
    const auto* found = _service->enterprise(enterpriseID);
    if (!found)
        return RESTReply::error(404, "not_found", "No such enterprise.");
    // Lists only the names that are switched on. A switch that is off and one that doesn't exist
    // look the same to the reader, and with none on the list is empty.
    std::vector<std::string> enabled;
    for (const auto& [name, on] : found->appOwnerFeatureFlags) {
        if (on)
            enabled.push_back(name);
    }
    return RESTReply::ok({{"enabled", enabled}});
}

// Answers just the attributes named in the comma-separated "names" query item. An attribute that
// is unknown or has no value is left out without an error, so a request without names gets an
// empty object.
RESTReply SimRESTService::enterpriseAttributes(const RESTCall& call, std::int64_t enterpriseID)
{
    const auto* found = _service->enterprise(enterpriseID);
    if (!found)
        return RESTReply::error(404, "not_found", "No such enterprise.");
    std::set<std::string> asked;
    if (auto names = call.query.find("names"); names != call.query.end()) {
        std::string name;
        // The added comma closes the last name, which would otherwise never be stored. Empty
        // pieces are skipped: "a,,b" becomes "a,,b," and yields a and b. Spaces are not trimmed,
        // so a name written after ", " would not match.
        for (char c : names->second + ",") {
            if (c == ',') {
                if (!name.empty())
                    asked.insert(name);
                name.clear();
            } else {
                name += c;
            }
        }
    }
    nlohmann::json answer = nlohmann::json::object();
    // One stored logo answers three attribute names, each sent only if it was asked for.
    const auto& logo = found->branding.logoURL;
    if (logo && asked.count("enterprise_logo_url"))
        answer["enterprise_logo_url"] = *logo;
    if (logo && asked.count("in_meeting_logo_url"))
        answer["in_meeting_logo_url"] = *logo;
    if (logo && asked.count("zelk_logo_url"))
        answer["zelk_logo_url"] = *logo;
    // Custom branding that exists but holds none of these images still answers, with an empty
    // object, which differs from having no custom branding at all.
    if (const auto& custom = found->branding.customBranding; custom && asked.count("custom_branding")) {
        nlohmann::json images = nlohmann::json::object();
        setIfPresent(images, "welcomeLogoUrl", custom->welcomeLogoURL);
        setIfPresent(images, "signInLogoUrl", custom->signInLogoURL);
        setIfPresent(images, "appIconUrl", custom->appIconURL);
        answer["custom_branding"] = images;
    }
    if (found->audioConnectionPreference && asked.count("audio_connection_preference"))
        answer["audio_connection_preference"] = *found->audioConnectionPreference;
    return RESTReply::ok(answer);
}

RESTReply SimRESTService::scheduledMeetings(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    // An explicit array makes an empty schedule answer as [] and not as null.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& scheduled : _service->scheduledMeetings(account->id)) {
        nlohmann::json entry{{"id", scheduled.id},
                             {"title", scheduled.title},
                             {"meetingID", scheduled.meetingID},
                             {"owner", {{"id", scheduled.ownerAccountID}}},
                             {"participantWebJoinURL", scheduled.participantWebJoinURL},
                             {"start", secondsSince1970(scheduled.start)}};
        // A meeting without an end has no "end" key, so readers must treat the key as optional.
        if (scheduled.end)
            entry["end"] = secondsSince1970(*scheduled.end);
        setIfPresent(entry, "passcode", scheduled.passcode);
        list.push_back(std::move(entry));
    }
    return RESTReply::ok({{"meetings", list}});
}

// Any signed-in user can read the ID, title, owner and invitation link; the passcode depends on
// ownership. A meeting without an owner gives its passcode to nobody, because an empty owner ID
// equals no account's ID.
RESTReply SimRESTService::meeting(const RESTCall& call, const std::string& meetingID)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    const auto* found = _service->meeting(meetingID);
    if (!found)
        return RESTReply::error(404, "not_found", "No such meeting.");
    nlohmann::json answer{{"meetingID", found->meetingID}, {"title", found->title}};
    if (found->ownerAccountID)
        answer["owner"] = {{"id", *found->ownerAccountID}};
    // A scheduled meeting's invitation link, when the meeting is on someone's schedule.
    const auto& scheduled = _service->world().scheduledMeetings;
    // Both IDs are normalized so that two spellings of one meeting ID match. If several schedule
    // entries name the meeting, the first one supplies the link.
    auto onSchedule = std::find_if(scheduled.begin(), scheduled.end(), [&](const ScheduledMeeting& entry) {
        return normalizedMeetingID(entry.meetingID) == normalizedMeetingID(found->meetingID);
    });
    if (onSchedule != scheduled.end())
        answer["participantWebJoinURL"] = onSchedule->participantWebJoinURL;
    // Only the owner learns the passcode from the service.
    if (found->ownerAccountID == account->id)
        setIfPresent(answer, "passcode", found->participantPasscode);
    return RESTReply::ok(answer);
}

// Issues the token that gatewayToken later expects as its bearer token and that
// liveStreamStartPage expects in its link; both look it up through meetingForToken.
RESTReply SimRESTService::meetingToken(const RESTCall& call, const std::string& meetingID)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    const auto* found = _service->meeting(meetingID);
    if (!found)
        return RESTReply::error(404, "not_found", "No such meeting.");
    // The token is issued for the ID stored with the meeting, not for the spelling in the request,
    // and the reply returns that same stored ID.
    auto token = _service->issueMeetingToken(found->meetingID);
    return RESTReply::ok({{"token", token}, {"meetingID", found->meetingID}});
}

RESTReply SimRESTService::personalRoom(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    if (!account->personalRoom)
        return RESTReply::error(404, "no_personal_room", "The user has no personal room.");
    nlohmann::json answer{{"meetingID", account->personalRoom->meetingID},
                          {"url", account->personalRoom->url}};
    setIfPresent(answer, "passcode", account->personalRoom->passcode);
    return RESTReply::ok(answer);
}

// Signing in is required, but the list is the same for every account.
RESTReply SimRESTService::phoneNumbers(const RESTCall& call)
{
    RESTReply refused;
    if (!signedInAccount(call, refused))
        return refused;
    nlohmann::json list = nlohmann::json::array();
    const auto& numbers = _service->dialInNumbers();
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const auto& number = numbers[index];
        // Everything about order comes from the position in the service's list: the first number
        // has id 1, sortOrder 0 and is the default, the second has id 2 and sortOrder 1.
        // Reordering the list therefore changes the ids and the default.
        list.push_back({{"id", static_cast<int>(index) + 1},
                        {"number", number.number},
                        {"country", number.countryCode},
                        {"countryName", number.country},
                        {"tollfree", number.tollFree},
                        {"isDefault", index == 0},
                        {"sortOrder", static_cast<int>(index)},
                        {"label", {{"default", number.country}}}});
    }
    return RESTReply::ok({{"numbers", list}});
}

RESTReply SimRESTService::consent(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    _consents.insert(account->id);
    return RESTReply::noContent();
}

RESTReply SimRESTService::emailPreferences(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    // Reads as false until the account's ID is in the set; asking does not change it.
    return RESTReply::ok({{"reviewed", _reviewedEmailPreferences.count(account->id) > 0}});
}

// Trades a meeting token for a gateway token, with no user sign-in involved. The new token is
// remembered with its meeting, and stopStream accepts only tokens recorded here.
RESTReply SimRESTService::gatewayToken(const RESTCall& call, const std::string& meetingID)
{
    auto granted = call.bearerToken ? _service->meetingForToken(*call.bearerToken) : std::nullopt;
    // The granted ID is compared as it comes, so it has to be in normalized form already; only the
    // ID from the request is normalized here.
    if (!granted || *granted != normalizedMeetingID(meetingID))
        return RESTReply::error(401, "invalid_token", "A meeting token of the meeting is required.");
    auto token = "gateway-" + foundation::UUID().uuidString();
    _gatewayTokens[token] = *granted;
    return RESTReply::ok({{"gatewayToken", token}});
}

RESTReply SimRESTService::stopStream(const RESTCall& call, const std::string& meetingID,
                                     const std::string& streamID)
{
    // A missing bearer token is mapped to end(), the same result as an unknown token. The end()
    // test must come first in the next condition, since it guards the access to the entry.
    auto granted = call.bearerToken ? _gatewayTokens.find(*call.bearerToken) : _gatewayTokens.end();
    if (granted == _gatewayTokens.end() || granted->second != normalizedMeetingID(meetingID))
        return RESTReply::error(401, "invalid_token", "A gateway token of the meeting is required.");
    if (!_service->stopLiveStream(meetingID, streamID))
        return RESTReply::error(404, "not_found", "No such stream runs in the meeting.");
    return RESTReply::noContent();
}

// Issues a one-time code that webLoginPage redeems, which lets a signed-in app open a browser page
// as the same account.
RESTReply SimRESTService::webLoginCode(const RESTCall& call)
{
    RESTReply refused;
    const auto* account = signedInAccount(call, refused);
    if (!account)
        return refused;
    // Ages are measured on the monotonic clock, so changing the system's date neither extends nor
    // ends a code's life.
    const auto now = foundation::monotonicNow();
    // Codes that can no longer be used go, so that the list stays short.
    std::erase_if(_webLoginCodes, [now](const auto& entry) {
        // The lifetime is a number of seconds and is cast to the clock's own unit before
        // comparing. Only a strictly greater age expires, the same rule redeemWebLoginCode
        // applies.
        return now - entry.second.issued > std::chrono::duration_cast<foundation::MonotonicTime>(
                                               std::chrono::duration<double>(kWebLoginCodeLifetime));
    });
    auto code = "wlc-" + foundation::UUID().uuidString();
    // The map is keyed by the code's hash, so the code itself appears only in the reply. Redeeming
    // has to hash the same way to find the entry.
    _webLoginCodes[IssuedTokens::hashOf(code)] = {account->id, now};
    return RESTReply::ok({{"code", code}});
}

// Gives the account a code was issued for, or nothing if the code is unknown, already used or too
// old.
std::optional<std::int64_t> SimRESTService::redeemWebLoginCode(std::string_view code)
{
    const auto found = _webLoginCodes.find(IssuedTokens::hashOf(code));
    if (found == _webLoginCodes.end())
        return std::nullopt;
    // The entry is copied because erasing invalidates the iterator. Erasing comes before the age
    // check, so a code is spent by its first use even when it turns out to be expired.
    const auto entry = found->second;
    _webLoginCodes.erase(found);
    const auto age = foundation::monotonicNow() - entry.issued;
    if (age > std::chrono::duration_cast<foundation::MonotonicTime>(
                  std::chrono::duration<double>(kWebLoginCodeLifetime)))
        return std::nullopt;
    return entry.accountID;
}

PageAnswer SimRESTService::webLoginPage(std::string_view target)
{
    auto page = [](int status, std::string text) {
        return PageAnswer{status, "text/html; charset=utf-8", "<!doctype html><p>" + text + "</p>\n", {}};
    };
    // The target holds only a path and query; a scheme and host are put in front so that it parses
    // as a full URL.
    const auto components = foundation::URLComponents::fromString("http://127.0.0.1" + std::string(target));
    if (!components || components->percentEncodedPath() != "/usertoken/login")
        return {404, "text/plain", "Not found\n", {}};
    // Optionals keep a missing item apart from an empty one: without "login_code" the page asks
    // for sign-in, while an empty one is tried as a code. If an item is repeated, the last one
    // counts.
    std::optional<std::string> next, code;
    for (const auto& item : components->queryItems().value_or(std::vector<foundation::URLQueryItem>{})) {
        if (item.name == "next")
            next = item.value.value_or("");
        else if (item.name == "login_code")
            code = item.value.value_or("");
    }
    // Only a page of the service's own site: "next" never leads the signed-in browser elsewhere.
    if (!next || !next->starts_with("/") || next->starts_with("//"))
        return page(400, "This sign-in link is incomplete.");
    if (!code)
        return page(401, "Please sign in to continue.");
    // Redeeming comes after the link checks, so an incomplete link doesn't use up its code. An
    // account that no longer exists gets the same answer as an expired code.
    const auto accountID = redeemWebLoginCode(*code);
    const auto* account = accountID ? _service->account(*accountID) : nullptr;
    if (!account)
        return page(401, "This sign-in link has expired. Please sign in to continue.");
    return page(200, "Signed in as " + account->displayName + ".");
}

PageAnswer SimRESTService::liveStreamStartPage(std::string_view target)
{
    auto page = [](int status, std::string text) {
        return PageAnswer{status, "text/html; charset=utf-8", "<!doctype html><p>" + text + "</p>\n", {}};
    };
    const auto components = foundation::URLComponents::fromString("http://127.0.0.1" + std::string(target));
    if (!components || components->percentEncodedPath() != "/desktop/corvana-fblive/index.html")
        return {404, "text/plain", "Not found\n", {}};
    // Unlike on the sign-in page, a missing item and an empty one mean the same here, so plain
    // strings are enough.
    std::string meetingID, token, env, owner;
    for (const auto& item : components->queryItems().value_or(std::vector<foundation::URLQueryItem>{})) {
        if (item.name == "mid")
            meetingID = item.value.value_or("");
        else if (item.name == "mat")
            token = item.value.value_or("");
        else if (item.name == "env")
            env = item.value.value_or("");
        else if (item.name == "uid")
            owner = item.value.value_or("");
    }
    if (meetingID.empty() || token.empty() || (env != "live" && env != "stage") || owner.empty())
        return page(400, "This live stream link is incomplete.");
    // The link carries its own meeting token, so the browser needs no sign-in, but a token of
    // another meeting is refused.
    const auto granted = _service->meetingForToken(token);
    if (!granted || *granted != normalizedMeetingID(meetingID))
        return page(401, "This live stream link is not valid for the meeting.");
    // Opening the link again while a stream runs starts nothing new and still reports success. The
    // 409 appears only when no stream is running and starting one fails.
    if (!_service->liveStream(meetingID) && !_service->startLiveStream(meetingID, "FBLive"))
        return page(409, "The meeting cannot stream now.");
    return page(200, "Your meeting is live.");
}

} // namespace simservice
