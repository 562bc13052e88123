/*
 * Maps the SHA-256 of each issued token to its account or grant, in memory and, once keepIn has
 * set _path, in a JSON file. Lookups call refreshIfChanged and then search the maps by hash.
 * Mutators hand a lambda to change, which locks, rereads the file if its version differs, runs the
 * lambda on the maps and saves them whole. decodeTable and save are the two ends of the file
 * format, so a field added to one needs its counterpart in the other. _version ties the maps to
 * the file: load and save set it, refreshIfChanged compares it with a fresh stat.
 */
#include "frameworks/simservice/IssuedTokens.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/StaleTemporaries.h"
#include "platform/foundation/UUID.h"

#include <nlohmann/json.hpp>

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <type_traits>
#include <variant>

namespace simservice {

namespace {

constexpr int kFileVersion = 1;
constexpr auto kFilePermissions = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
constexpr auto kFolderPermissions = std::filesystem::perms::owner_all;

// Accepts just the form hashOf produces: 32 digest bytes as two digits each make 64 characters, in
// lower case. An upper-case digest is refused, because the maps compare keys byte for byte and
// would not find it.
bool isHash(const nlohmann::json& value)
{
    if (!value.is_string())
        return false;
    const auto& text = value.get_ref<const std::string&>();
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A staging copy of the five containers. load moves it into the members once the whole file has
// passed, so a bad entry halfway through leaves nothing half loaded.
struct Table {
    std::map<std::string, std::int64_t, std::less<>> accessTokens;
    std::set<std::string, std::less<>> expired;
    std::map<std::string, IssuedTokens::RefreshGrant, std::less<>> refreshGrants;
    std::map<std::string, IssuedTokens::CalendarGrant, std::less<>> calendarAccessTokens;
    std::map<std::string, IssuedTokens::CalendarGrant, std::less<>> calendarRefreshTokens;
};

// The table of a file's text, or why it is not one. Every entry must be sound: a file with one bad
// entry is not trusted at all.
std::variant<Table, std::string> decodeTable(const foundation::Data& data)
{
    auto json = foundation::parseJson(data);
    if (!json)
        return std::string("it is not JSON");
    if (!json->is_object())
        return std::string("it is not an object");
    const auto version = json->find("version");
    // The type test has to come before get<int>, which throws on a value such as a string. A file
    // with another version number is refused whole, not converted.
    if (version == json->end() || !version->is_number_integer() || version->get<int>() != kFileVersion)
        return std::string("it has no version ") + std::to_string(kFileVersion);
    const auto accessTokens = json->find("accessTokens");
    const auto refreshGrants = json->find("refreshGrants");
    if (accessTokens == json->end() || !accessTokens->is_array() || refreshGrants == json->end() ||
        !refreshGrants->is_array())
        return std::string("it lacks the lists \"accessTokens\" and \"refreshGrants\"");
    // Gives nothing for a missing or non-integer account, so both "7" and 7.0 are refused. Callers
    // test it before they dereference the result.
    auto accountOf = [](const nlohmann::json& entry) -> std::optional<std::int64_t> {
        const auto found = entry.find("accountID");
        if (found == entry.end() || !found->is_number_integer())
            return std::nullopt;
        return found->get<std::int64_t>();
    };
    Table table;
    for (const auto& entry : *accessTokens) {
        // The order of the tests matters: entry is const, and reading a missing key of a const
        // object with [] is undefined, so contains comes before entry["hash"].
        if (!entry.is_object() || !entry.contains("hash") || !isHash(entry["hash"]) || !accountOf(entry))
            return std::string("an access token has no hash or no account");
        const auto expired = entry.find("expired");
        if (expired != entry.end() && !expired->is_boolean())
            return std::string("an access token's \"expired\" is not true or false");
        const auto& hash = entry["hash"].get_ref<const std::string&>();
        // If a hash appears twice, the later account replaces the earlier one, while a single
        // entry with "expired" true is enough to mark the token.
        table.accessTokens[hash] = *accountOf(entry);
        if (expired != entry.end() && expired->get<bool>())
            table.expired.insert(hash);
    }
    for (const auto& entry : *refreshGrants) {
        // The access token's hash is checked for its form, not for its presence in the table. A
        // grant that names an unknown token loads, and renewAccessToken later returns nothing for
        // it.
        if (!entry.is_object() || !entry.contains("hash") || !isHash(entry["hash"]) ||
            !entry.contains("accessTokenHash") || !isHash(entry["accessTokenHash"]) || !accountOf(entry))
            return std::string("a refresh grant has no hash, no access token or no account");
        table.refreshGrants[entry["hash"].get<std::string>()] =
            IssuedTokens::RefreshGrant{entry["accessTokenHash"].get<std::string>(), *accountOf(entry)};
    }
    // The calendar lists came later; a file without them has no calendar grants.
    for (auto [key, into] : {std::pair{"calendarAccessTokens", &table.calendarAccessTokens},
                             std::pair{"calendarRefreshTokens", &table.calendarRefreshTokens}}) {
        // Each key is paired with the map it fills, so both lists go through the same checks. A
        // missing list leaves its map empty.
        const auto list = json->find(key);
        if (list == json->end())
            continue;
        if (!list->is_array())
            return std::string("its \"") + key + "\" is not a list";
        for (const auto& entry : *list) {
            // The conditional yields an iterator for a non-object too, but it is dereferenced only
            // after the object and end tests below have passed.
            const auto provider = entry.is_object() ? entry.find("provider") : entry.end();
            if (!entry.is_object() || !entry.contains("hash") || !isHash(entry["hash"]) ||
                !accountOf(entry) || provider == entry.end() || !provider->is_string() ||
                (*provider != "google" && *provider != "office365"))
                return std::string("a calendar token has no hash, no account or no provider");
            (*into)[entry["hash"].get<std::string>()] =
                IssuedTokens::CalendarGrant{provider->get<std::string>(), *accountOf(entry)};
        }
    }
    return table;
}

// The prefix is part of the token's text and so of its hash: a token presented without its
// "refresh-" or "calendar-" is not found.
std::string newToken(std::string_view prefix)
{
    return std::string(prefix) + foundation::UUID().uuidString();
}

// A failed stat gives the default value with exists false. Two looks at a missing file therefore
// compare equal, and an absent file is not loaded again at each lookup.
IssuedTokens::FileVersion versionOf(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. Two writes within
    // the same second thus still differ where the file system records the fraction.
    return {true, static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
            static_cast<std::intmax_t>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

// The exclusive advisory lock on "<file>.lock" for one read-change-write. Without it (a folder that
// cannot be written) the change still happens and is written, only not serialised with other writers.
class FileLock final {
public:
    explicit FileLock(const std::filesystem::path& file)
    {
        const auto path = file.string() + ".lock";
        // O_CLOEXEC keeps the descriptor out of programs this process executes; an inherited copy
        // would hold the lock after the destructor has closed this one. O_NOFOLLOW makes the open
        // fail if the lock's name is a symbolic link.
        _descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (_descriptor < 0) {
            LOG_ERROR("Simulated service: the sessions' lock {} cannot be opened: {}", path,
                      std::strerror(errno));
            return;
        }
        // Blocks until the other holder lets go. A signal can interrupt the wait with EINTR, which
        // only means trying again; another error ends the loop and the change goes on without the
        // lock.
        while (::flock(_descriptor, LOCK_EX) != 0) {
            if (errno != EINTR) {
                LOG_ERROR("Simulated service: the sessions' lock {} cannot be taken: {}", path,
                          std::strerror(errno));
                break;
            }
        }
    }
    ~FileLock()
    {
        if (_descriptor >= 0)
            ::close(_descriptor); // closing releases the lock
    }
    // A copy would close the same descriptor a second time, by when the number may belong to
    // another open file.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int _descriptor = -1;
};

} // namespace

// The lock lives until the function returns, so it covers the reread, the change and the save. The
// reread may replace the maps, hence apply must do its own lookups and not use iterators found
// earlier. apply must not call change again: flock through a second descriptor would wait for the
// lock this very call holds.
template <typename Apply> auto IssuedTokens::change(Apply&& apply)
{
    if (!_path)
        return apply();
    auto& files = foundation::FileManager::defaultManager();
    // The folder has to exist before FileLock can create its lock file in it. A failure is logged
    // and the change still reaches the maps.
    if (auto made = files.createDirectory(_path->parent_path(), foundation::IntermediateDirectories::create,
                                          kFolderPermissions);
        !made)
        LOG_ERROR("Simulated service: the sessions cannot be kept: {}", made.description());
    FileLock lock(*_path);
    // Has to follow the lock. Checked earlier, the file could be replaced while this process
    // waits, and save would then overwrite the other writer's change.
    refreshIfChanged();
    // A void result cannot be stored in a variable, so that case gets its own branch. In both,
    // save runs after apply whatever it found, even when a take met no grant.
    if constexpr (std::is_void_v<decltype(apply())>) {
        apply();
        save();
    } else {
        auto result = apply();
        save();
        return result;
    }
}

// Costs one stat when nothing changed. If the file has been deleted, exists turns false, the
// versions differ and load empties the maps, so removing the file ends the kept sessions.
void IssuedTokens::refreshIfChanged() const
{
    if (_path && versionOf(*_path) != _version)
        load(LoadLog::quiet);
}

// Counts both kinds together: one call of issueCalendarTokens adds two.
std::size_t IssuedTokens::calendarTokenCount() const
{
    refreshIfChanged();
    return _calendarAccessTokens.size() + _calendarRefreshTokens.size();
}

// Tokens marked expired are included, since they stay in _accessTokens until they are renewed or
// revoked.
std::size_t IssuedTokens::accessTokenCount() const
{
    refreshIfChanged();
    return _accessTokens.size();
}

std::size_t IssuedTokens::refreshGrantCount() const
{
    refreshIfChanged();
    return _refreshGrants.size();
}

std::string IssuedTokens::hashOf(std::string_view token)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The text made here is the key in every map, so a failed digest goes to fatalError instead of
    // producing a key from an unset buffer.
    if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        foundation::fatalError("The simulated service cannot compute a SHA-256 digest");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int index = 0; index < length; ++index) {
        // High half first: the byte 0xAF becomes "a", then "f".
        text.push_back(kDigits[digest[index] >> 4]);
        text.push_back(kDigits[digest[index] & 0xF]);
    }
    return text;
}

std::filesystem::path IssuedTokens::defaultFilePath()
{
    return foundation::FileManager::defaultManager().url(
               foundation::SearchPathDirectory::applicationSupport) /
           "simservice" / "issued-tokens.json";
}

// _path is set first because load dereferences it. Tokens issued before this call are dropped, not
// merged into the file, because load starts by clearing the maps.
void IssuedTokens::keepIn(std::filesystem::path path)
{
    _path = std::move(path);
    // A writer killed between its temporary and the rename left the temporary behind.
    foundation::removeStaleTemporaries(*_path, foundation::TemporaryNaming::hidden);
    load(LoadLog::summary);
}

// Needs _path to be set. The maps are cleared before anything can fail, so each early return
// leaves an empty table and not the previous one.
void IssuedTokens::load(LoadLog log) const
{
    _accessTokens.clear();
    _expired.clear();
    _refreshGrants.clear();
    _calendarAccessTokens.clear();
    _calendarRefreshTokens.clear();
    // The version before the read: a file replaced during the read is read again at the next lookup.
    _version = versionOf(*_path);
    foundation::Data data;
    auto read = foundation::FileManager::defaultManager().readData(*_path, data, kMaximumFileSize);
    if (!read) {
        // A missing file is the normal state of a first run, so it is no error, and a quiet reread
        // does not mention it at all.
        if (read.errorCode() == std::errc::no_such_file_or_directory) {
            if (log == LoadLog::summary)
                LOG_INFO("Simulated service: no sessions kept from earlier runs ({} does not exist)",
                         _path->string());
        } else {
            LOG_ERROR("Simulated service: the kept sessions cannot be read, the service starts without "
                      "any: {}",
                      read.description());
        }
        return;
    }
    auto table = decodeTable(data);
    // decodeTable returns either the table or the reason as a string; get_if gives null when the
    // variant holds the table.
    if (const auto* why = std::get_if<std::string>(&table)) {
        LOG_ERROR("Simulated service: the kept sessions in {} are malformed ({}); the service starts "
                  "without any",
                  _path->string(), *why);
        return;
    }
    auto& decoded = std::get<Table>(table);
    _accessTokens = std::move(decoded.accessTokens);
    _expired = std::move(decoded.expired);
    _refreshGrants = std::move(decoded.refreshGrants);
    _calendarAccessTokens = std::move(decoded.calendarAccessTokens);
    _calendarRefreshTokens = std::move(decoded.calendarRefreshTokens);
    if (log == LoadLog::summary)
        LOG_INFO("Simulated service: kept {} access token(s) and {} refresh grant(s) from earlier runs",
                 _accessTokens.size(), _refreshGrants.size());
}

// Writes the whole table, not a difference, so change must have reread the file first. Failures
// are logged and not returned: the caller's change then holds in memory.
void IssuedTokens::save() const
{
    if (!_path)
        return;
    auto& files = foundation::FileManager::defaultManager();
    if (auto made = files.createDirectory(_path->parent_path(), foundation::IntermediateDirectories::create,
                                          kFolderPermissions);
        !made) {
        LOG_ERROR("Simulated service: the sessions cannot be kept: {}", made.description());
        return;
    }
    auto accessTokens = nlohmann::json::array();
    // The expired marks travel inside the access token entries, so a mark without a token would be
    // lost here. The mutators keep _expired a subset of _accessTokens by erasing from both.
    for (const auto& [hash, accountID] : _accessTokens) {
        nlohmann::json entry{{"hash", hash}, {"accountID", accountID}};
        // Written only when set; decodeTable takes a missing key as not expired.
        if (_expired.count(hash))
            entry["expired"] = true;
        accessTokens.push_back(std::move(entry));
    }
    auto refreshGrants = nlohmann::json::array();
    // nlohmann::json turns a braced list into an object when each element is a pair that starts
    // with a string, so this appends one object and not nested arrays.
    for (const auto& [hash, grant] : _refreshGrants)
        refreshGrants.push_back(
            {{"hash", hash}, {"accessTokenHash", grant.accessTokenHash}, {"accountID", grant.accountID}});
    auto calendarList = [](const std::map<std::string, CalendarGrant, std::less<>>& tokens) {
        auto list = nlohmann::json::array();
        for (const auto& [hash, grant] : tokens)
            list.push_back({{"hash", hash}, {"provider", grant.provider}, {"accountID", grant.accountID}});
        return list;
    };
    const nlohmann::json file{{"version", kFileVersion},
                              {"accessTokens", accessTokens},
                              {"refreshGrants", refreshGrants},
                              {"calendarAccessTokens", calendarList(_calendarAccessTokens)},
                              {"calendarRefreshTokens", calendarList(_calendarRefreshTokens)}};
    // Lookups read without taking the lock. They rely on the atomic replacement to see either the
    // old file or the new one, never a part of it.
    if (auto written =
            files.write(foundation::jsonData(file), *_path, foundation::WriteMode::atomic, kFilePermissions);
        !written)
        LOG_ERROR("Simulated service: the sessions cannot be kept: {}", written.description());
    // Written under the lock: nobody replaced it since, so what is in memory is this version.
    _version = versionOf(*_path);
}

// The clear token leaves only through the return value, after change has stored its hash; it
// cannot be recovered from the table later.
std::string IssuedTokens::issueAccessToken(std::int64_t accountID)
{
    auto token = foundation::UUID().uuidString();
    change([&] { _accessTokens[hashOf(token)] = accountID; });
    return token;
}

// An expired token still yields its account here. A caller that must tell the two apart also asks
// isExpired.
std::optional<std::int64_t> IssuedTokens::accountForAccessToken(std::string_view token) const
{
    refreshIfChanged();
    const auto found = _accessTokens.find(hashOf(token));
    return found == _accessTokens.end() ? std::nullopt : std::optional(found->second);
}

void IssuedTokens::revokeAccessToken(std::string_view token)
{
    const auto hash = hashOf(token);
    change([&] {
        // For an unknown token the return leaves only the lambda; its grants are not searched.
        if (_accessTokens.erase(hash) == 0)
            return;
        _expired.erase(hash);
        // Its grants could renew nothing any more.
        std::erase_if(_refreshGrants,
                      [&](const auto& entry) { return entry.second.accessTokenHash == hash; });
    });
}

// Takes the hash that a RefreshGrant from takeRefreshGrant carries. The new token has a new hash,
// so other grants naming the old one renew nothing any more, and the new token cannot be renewed
// until issueRefreshToken is called for it.
std::optional<IssuedTokens::Renewal> IssuedTokens::renewAccessToken(const std::string& accessTokenHash)
{
    return change([&]() -> std::optional<Renewal> {
        const auto found = _accessTokens.find(accessTokenHash);
        if (found == _accessTokens.end())
            return std::nullopt;
        // Copied before the erase, which invalidates found.
        const auto accountID = found->second;
        _accessTokens.erase(found);
        _expired.erase(accessTokenHash);
        auto token = foundation::UUID().uuidString();
        _accessTokens[hashOf(token)] = accountID;
        return Renewal{std::move(token), accountID};
    });
}

void IssuedTokens::expireAccessTokens()
{
    change([&] {
        for (const auto& [hash, grant] : _refreshGrants) {
            // A grant may name a token that is already gone; without this test _expired would
            // collect hashes that have no access token. A token without a grant is left unmarked.
            if (_accessTokens.count(grant.accessTokenHash))
                _expired.insert(grant.accessTokenHash);
        }
    });
}

// Unknown and revoked tokens also give false, so false alone does not mean the token is honoured.
bool IssuedTokens::isExpired(std::string_view accessToken) const
{
    refreshIfChanged();
    return _expired.count(hashOf(accessToken)) > 0;
}

// Stores only the hash of accessToken and does not check that the token exists. One access token
// may have several grants, each under its own refresh token.
std::string IssuedTokens::issueRefreshToken(std::string_view accessToken, std::int64_t accountID)
{
    auto token = newToken("refresh-");
    change([&] { _refreshGrants[hashOf(token)] = RefreshGrant{hashOf(accessToken), accountID}; });
    return token;
}

// Finding and erasing happen in one change, under one lock; split in two, both processes could
// find the same grant. The access token itself stays as it is until renewAccessToken replaces it.
std::optional<IssuedTokens::RefreshGrant> IssuedTokens::takeRefreshGrant(std::string_view refreshToken)
{
    return change([&]() -> std::optional<RefreshGrant> {
        const auto found = _refreshGrants.find(hashOf(refreshToken));
        if (found == _refreshGrants.end())
            return std::nullopt;
        auto grant = found->second;
        _refreshGrants.erase(found);
        return grant;
    });
}

std::pair<std::string, std::string> IssuedTokens::issueCalendarTokens(const CalendarGrant& grant)
{
    auto access = newToken("calendar-");
    auto refresh = newToken("calendar-refresh-");
    // Both tokens go in with one change and thus one write, so the file never holds one without
    // the other.
    change([&] {
        _calendarAccessTokens[hashOf(access)] = grant;
        _calendarRefreshTokens[hashOf(refresh)] = grant;
    });
    return {std::move(access), std::move(refresh)};
}

// Looks in the access map alone: a calendar refresh token presented here is not found.
std::optional<IssuedTokens::CalendarGrant>
IssuedTokens::calendarGrantOfAccessToken(std::string_view token) const
{
    refreshIfChanged();
    const auto found = _calendarAccessTokens.find(hashOf(token));
    return found == _calendarAccessTokens.end() ? std::nullopt : std::optional(found->second);
}

// Uses up the refresh token only. The access token issued with it stays valid until the account's
// calendar grants are revoked.
std::optional<IssuedTokens::CalendarGrant>
IssuedTokens::takeCalendarRefreshGrant(std::string_view refreshToken)
{
    return change([&]() -> std::optional<CalendarGrant> {
        const auto found = _calendarRefreshTokens.find(hashOf(refreshToken));
        if (found == _calendarRefreshTokens.end())
            return std::nullopt;
        auto grant = found->second;
        _calendarRefreshTokens.erase(found);
        return grant;
    });
}

void IssuedTokens::revokeCalendarGrants(std::int64_t accountID)
{
    change([&] {
        // The maps are keyed by hash, so finding an account's tokens takes a walk through all
        // entries. Both providers are matched alike.
        const auto ofAccount = [&](const auto& entry) { return entry.second.accountID == accountID; };
        std::erase_if(_calendarAccessTokens, ofAccount);
        std::erase_if(_calendarRefreshTokens, ofAccount);
    });
}

void IssuedTokens::revokeAccount(std::int64_t accountID)
{
    change([&] {
        // Generic, because it serves calendar and refresh grants, which both have an accountID.
        // _accessTokens maps to a bare number and needs the loop below.
        const auto ofAccount = [&](const auto& entry) { return entry.second.accountID == accountID; };
        std::erase_if(_calendarAccessTokens, ofAccount);
        std::erase_if(_calendarRefreshTokens, ofAccount);
        for (auto entry = _accessTokens.begin(); entry != _accessTokens.end();) {
            if (entry->second == accountID) {
                // Has to come before the erase: the hash is the key stored in the entry that is
                // about to go.
                _expired.erase(entry->first);
                entry = _accessTokens.erase(entry);
            } else {
                ++entry;
            }
        }
        std::erase_if(_refreshGrants, ofAccount);
    });
}

// The file is not deleted but rewritten with empty lists, which another process picks up at its
// next lookup.
void IssuedTokens::clear()
{
    change([&] {
        _accessTokens.clear();
        _expired.clear();
        _refreshGrants.clear();
        _calendarAccessTokens.clear();
        _calendarRefreshTokens.clear();
    });
}

} // namespace simservice
