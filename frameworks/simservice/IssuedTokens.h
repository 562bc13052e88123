#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace simservice {

// What the simulated service issued to signed-in users and still honours: their access tokens, the
// refresh grants that renew them, and the access tokens it has marked expired (their refresh still
// works). A token is kept only as the hex SHA-256 of its text: the clear token goes to the client once,
// at issue, and is never stored, so neither this table nor its file can hand out a working token.
//
// Kept in a file (`keepIn`), the table survives a restart of the program, as a real service's sessions
// do: every change is written at once, atomically, readable by its owner only (0600). A file that is
// missing, unreadable or malformed is logged and the service starts with no sessions; it never stops
// the program, and the next change writes a sound file in its place.
//
// Several processes of the same world (the application and its menu-bar helper) share the file: every
// lookup first reads the file again when another process has replaced it since, and every change is a
// read-change-write under an advisory lock on "<file>.lock", applied to what the file holds at that
// moment. So each process honours the sessions, renewals and revocations of the other, and none is
// lost when both change the table at once; a refresh token still serves once across processes.
//
// Main thread only, like the service.
class IssuedTokens final {
public:
    struct RefreshGrant {
        std::string accessTokenHash;
        std::int64_t accountID = 0;
        bool operator==(const RefreshGrant&) const = default;
    };
    struct Renewal {
        std::string accessToken;
        std::int64_t accountID = 0;
    };

    // The largest file `keepIn` reads; a larger one counts as malformed.
    static constexpr std::size_t kMaximumFileSize = 4 * 1024 * 1024;

    // The hex SHA-256 of `token`, the form the table keeps.
    static std::string hashOf(std::string_view token);

    // The embedded service's file: "simservice/issued-tokens.json" in the application data folder.
    static std::filesystem::path defaultFilePath();

    // Takes the table in `path` in place of this one, after removing what writes killed mid-way left
    // (".<file>.XXXXXX"), and writes every later change there. The folder is made (0700) when missing.
    void keepIn(std::filesystem::path path);
    const std::optional<std::filesystem::path>& filePath() const { return _path; }

    // --- Access tokens ----------------------------------------------------------------------------
    // A new random access token of the account.
    std::string issueAccessToken(std::int64_t accountID);
    std::optional<std::int64_t> accountForAccessToken(std::string_view token) const;
    // Revokes the token and the refresh grants that would renew it.
    void revokeAccessToken(std::string_view token);
    // A new access token in place of the one with this hash, for the same account; nothing when that
    // token is no longer honoured.
    std::optional<Renewal> renewAccessToken(const std::string& accessTokenHash);

    // Marks every access token that has a refresh grant as expired.
    void expireAccessTokens();
    bool isExpired(std::string_view accessToken) const;

    // --- Refresh grants -----------------------------------------------------------------------------
    // A new random refresh token that renews `accessToken` once.
    std::string issueRefreshToken(std::string_view accessToken, std::int64_t accountID);
    // The grant of `refreshToken`, which is used up by this: a refresh token serves once.
    std::optional<RefreshGrant> takeRefreshGrant(std::string_view refreshToken);

    // --- Calendar grants ----------------------------------------------------------------------------
    // What a calendar vendor's token stands for: the account whose calendar of `provider` ("google" or
    // "office365") it reads. Kept hashed in the same file, so a connection survives a restart.
    struct CalendarGrant {
        std::string provider;
        std::int64_t accountID = 0;
        bool operator==(const CalendarGrant&) const = default;
    };
    // A new random access token and a refresh token of the grant, in this order.
    std::pair<std::string, std::string> issueCalendarTokens(const CalendarGrant& grant);
    std::optional<CalendarGrant> calendarGrantOfAccessToken(std::string_view token) const;
    // The grant of `refreshToken`, which is used up by this.
    std::optional<CalendarGrant> takeCalendarRefreshGrant(std::string_view refreshToken);
    // Forgets every calendar token of the account.
    void revokeCalendarGrants(std::int64_t accountID);
    std::size_t calendarTokenCount() const;

    // Forgets every access token, refresh grant and calendar grant of the account.
    void revokeAccount(std::int64_t accountID);
    // Forgets everything (a new world).
    void clear();

    std::size_t accessTokenCount() const;
    std::size_t refreshGrantCount() const;

    // Identifies one version of the file: each atomic write makes a new inode.
    struct FileVersion {
        bool exists = false;
        std::uintmax_t device = 0;
        std::uintmax_t inode = 0;
        std::intmax_t size = 0;
        long long modifiedNanoseconds = 0;
        bool operator==(const FileVersion&) const = default;
    };

private:
    enum class LoadLog { summary, quiet };
    void load(LoadLog log) const;
    // Reads the file again when another process replaced it since the last read or write.
    void refreshIfChanged() const;
    void save() const;
    // Runs `apply` on the file's current table under the file's lock and writes the result; without a
    // file, on the table in memory.
    template <typename Apply> auto change(Apply&& apply);

    // The file's table as last read or written; lookups refresh it first, hence mutable.
    mutable std::map<std::string, std::int64_t, std::less<>> _accessTokens;
    mutable std::set<std::string, std::less<>> _expired;
    mutable std::map<std::string, RefreshGrant, std::less<>> _refreshGrants;
    mutable std::map<std::string, CalendarGrant, std::less<>> _calendarAccessTokens;
    mutable std::map<std::string, CalendarGrant, std::less<>> _calendarRefreshTokens;
    mutable FileVersion _version;
    std::optional<std::filesystem::path> _path;
};

} // namespace simservice
