#include "frameworks/simservice/IssuedTokens.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace simservice;
namespace fs = std::filesystem;

namespace {

class IssuedTokensFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        _folder =
            testsupport::temporaryHome() /
            ("issued-tokens-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(_folder);
    }
    void TearDown() override { fs::remove_all(_folder); }

    fs::path file() const { return _folder / "simservice" / "issued-tokens.json"; }
    std::string text() const
    {
        std::ifstream in(file());
        std::stringstream contents;
        contents << in.rdbuf();
        return contents.str();
    }
    void write(const std::string& contents) const
    {
        fs::create_directories(file().parent_path());
        std::ofstream(file()) << contents;
    }

    fs::path _folder;
};

fs::perms permissionsOf(const fs::path& path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

} // namespace

TEST(IssuedTokens, HashesAreHexSHA256)
{
    EXPECT_EQ(IssuedTokens::hashOf("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(IssuedTokens, RefreshGrantsServeOnceAndEndWithTheirAccessToken)
{
    IssuedTokens tokens;
    const auto access = tokens.issueAccessToken(7);
    const auto refresh = tokens.issueRefreshToken(access, 7);
    ASSERT_EQ(tokens.accountForAccessToken(access), 7);

    tokens.expireAccessTokens();
    EXPECT_TRUE(tokens.isExpired(access));
    auto grant = tokens.takeRefreshGrant(refresh);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->accessTokenHash, IssuedTokens::hashOf(access));
    EXPECT_FALSE(tokens.takeRefreshGrant(refresh)) << "a refresh token serves once";
    auto renewed = tokens.renewAccessToken(grant->accessTokenHash);
    ASSERT_TRUE(renewed);
    EXPECT_EQ(renewed->accountID, 7);
    EXPECT_FALSE(tokens.accountForAccessToken(access)) << "the renewed token replaces the old one";
    EXPECT_FALSE(tokens.isExpired(renewed->accessToken));
    EXPECT_FALSE(tokens.renewAccessToken(grant->accessTokenHash)) << "the old token renews nothing more";

    const auto other = tokens.issueRefreshToken(renewed->accessToken, 7);
    tokens.revokeAccount(7);
    EXPECT_FALSE(tokens.accountForAccessToken(renewed->accessToken));
    EXPECT_FALSE(tokens.takeRefreshGrant(other));
}

TEST_F(IssuedTokensFile, KeepsOnlyHashesInAFileOfItsOwnerOnly)
{
    IssuedTokens tokens;
    tokens.keepIn(file());
    EXPECT_FALSE(fs::exists(file())) << "nothing issued, nothing written";
    const auto access = tokens.issueAccessToken(1001);
    const auto refresh = tokens.issueRefreshToken(access, 1001);
    tokens.expireAccessTokens();

    ASSERT_TRUE(fs::exists(file()));
    EXPECT_EQ(permissionsOf(file()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(permissionsOf(file().parent_path()), fs::perms::owner_all);
    const auto contents = text();
    for (const auto& token : {access, refresh}) {
        EXPECT_EQ(contents.find(token), std::string::npos) << "a token in the clear";
        EXPECT_NE(contents.find(IssuedTokens::hashOf(token)), std::string::npos);
    }
    // The remainder of a token (its random part, without a prefix) is not there either.
    EXPECT_EQ(contents.find(refresh.substr(refresh.find('-') + 1)), std::string::npos);
    // The atomic write leaves no temporary file behind: the table and its lock file only.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(file().parent_path()))
        names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"issued-tokens.json", "issued-tokens.json.lock"}));

    // A file whose permissions someone widened is narrowed again at the next change.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    tokens.revokeAccessToken(tokens.issueAccessToken(1002));
    EXPECT_EQ(permissionsOf(file()), fs::perms::owner_read | fs::perms::owner_write);

    IssuedTokens restarted;
    restarted.keepIn(file());
    EXPECT_EQ(restarted.accountForAccessToken(access), 1001);
    EXPECT_TRUE(restarted.isExpired(access)) << "an expired token stays expired";
    auto grant = restarted.takeRefreshGrant(refresh);
    ASSERT_TRUE(grant);
    EXPECT_EQ(grant->accountID, 1001);
    EXPECT_TRUE(restarted.renewAccessToken(grant->accessTokenHash));

    IssuedTokens afterRefresh;
    afterRefresh.keepIn(file());
    EXPECT_FALSE(afterRefresh.takeRefreshGrant(refresh)) << "a used refresh token stays used";
    EXPECT_FALSE(afterRefresh.accountForAccessToken(access));
}

// A file that cannot be trusted is logged and the service starts without sessions; the next change
// writes a sound file in its place.
TEST_F(IssuedTokensFile, AMissingOrMalformedFileCountsAsEmpty)
{
    const std::string hash(64, 'a');
    const std::string otherHash(64, 'b');
    auto accessEntry = [&](const std::string& member) {
        return R"({"version":1,"refreshGrants":[],"accessTokens":[{"hash":")" + hash + "\"," + member + "}]}";
    };
    struct Case {
        const char* what;
        std::optional<std::string> contents; // none: no file at all
    };
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"not JSON", std::string("{\"version\":1,")},
        {"a list", std::string("[]")},
        {"another version", std::string(R"({"version":2,"accessTokens":[],"refreshGrants":[]})")},
        {"no grants", std::string(R"({"version":1,"accessTokens":[]})")},
        {"account as text", accessEntry(R"("accountID":"1001")")},
        {"expired as text", accessEntry(R"("accountID":1001,"expired":"yes")")},
        {"short hash",
         std::string(R"({"version":1,"refreshGrants":[],"accessTokens":[{"hash":"abc","accountID":1}]})")},
        {"clear token as hash", std::string(R"({"version":1,"refreshGrants":[],"accessTokens":[{"hash":")") +
                                    std::string(60, 'a') + "-xyz" + R"(","accountID":1}]})"},
        {"grant without access token", R"({"version":1,"accessTokens":[],"refreshGrants":[{"hash":")" +
                                           otherHash + R"(","accountID":1}]})"},
        {"good entry beside a bad one", R"({"version":1,"refreshGrants":[],"accessTokens":[{"hash":")" +
                                            hash + R"(","accountID":1},{"hash":7,"accountID":2}]})"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        fs::remove_all(_folder);
        if (item.contents)
            write(*item.contents);
        IssuedTokens tokens;
        tokens.keepIn(file());
        EXPECT_EQ(tokens.accessTokenCount(), 0u);
        EXPECT_EQ(tokens.refreshGrantCount(), 0u);

        const auto access = tokens.issueAccessToken(1001);
        IssuedTokens restarted;
        restarted.keepIn(file());
        EXPECT_EQ(restarted.accessTokenCount(), 1u) << text();
        EXPECT_EQ(restarted.accountForAccessToken(access), 1001);
    }

    // A folder in the file's place cannot be read or replaced: the service runs on without keeping.
    fs::remove_all(_folder);
    fs::create_directories(file());
    IssuedTokens blocked;
    blocked.keepIn(file());
    const auto access = blocked.issueAccessToken(1001);
    EXPECT_EQ(blocked.accountForAccessToken(access), 1001);
    EXPECT_TRUE(fs::is_directory(file()));
}

// A writer killed between its temporary and the rename leaves ".issued-tokens.json.XXXXXX" behind; the
// next load removes it, but never the temporary of a writer that holds the lock right then.
TEST_F(IssuedTokensFile, TemporariesOfWritesThatDiedAreRemovedAtTheNextLoad)
{
    IssuedTokens first;
    first.keepIn(file());
    const auto access = first.issueAccessToken(1001);
    const auto folder = file().parent_path();
    const auto leftover = folder / ".issued-tokens.json.Xy12Ab";
    std::ofstream(leftover) << R"({"version":1,)";
    // Not a temporary of this file: another suffix, another file's, a link of the form.
    for (const char* name : {".issued-tokens.json.lock2", "issued-tokens.json.Xy12Ab", ".other.json.Xy12Ab"})
        std::ofstream(folder / name) << "x";
    fs::create_symlink(file(), folder / ".issued-tokens.json.Link00");

    {
        // A writer holds the lock (a lock of another open file, as another process's would be): its
        // temporary may be the one being written.
        const int lock = ::open((file().string() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        IssuedTokens whileWriting;
        whileWriting.keepIn(file());
        EXPECT_TRUE(fs::exists(leftover)) << "a live writer's temporary stays";
        ::close(lock);
    }

    IssuedTokens restarted;
    restarted.keepIn(file());
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(restarted.accountForAccessToken(access), 1001) << "the file itself is kept";
    for (const char* name : {".issued-tokens.json.lock2", "issued-tokens.json.Xy12Ab", ".other.json.Xy12Ab",
                             ".issued-tokens.json.Link00"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / name))) << name;
}

namespace {

// What one process of `workInChild` did: the tokens it expects honoured (with their account), and
// the ones it expects refused (revoked, or renewed into a new one).
struct ChildOutcome {
    std::vector<std::pair<std::string, std::int64_t>> honoured;
    std::vector<std::string> refused;
    std::vector<std::string> refreshTokensLeft;
};

// Issues, renews and revokes tokens of `accountID` in the shared file and writes what it expects to
// `report`, one "kind token" a line. Runs in a forked process: no gtest assertion, only `_exit`.
[[noreturn]] void workInChild(const fs::path& file, std::int64_t accountID, const fs::path& report)
{
    IssuedTokens tokens;
    tokens.keepIn(file);
    std::ofstream out(report);
    for (int round = 0; round < 60; ++round) {
        const auto access = tokens.issueAccessToken(accountID);
        const auto refresh = tokens.issueRefreshToken(access, accountID);
        switch (round % 3) {
        case 0:
            out << "honoured " << access << "\nrefresh " << refresh << "\n";
            break;
        case 1: {
            auto grant = tokens.takeRefreshGrant(refresh);
            auto renewed = grant ? tokens.renewAccessToken(grant->accessTokenHash) : std::nullopt;
            if (!renewed)
                _exit(2);
            out << "refused " << access << "\nhonoured " << renewed->accessToken << "\n";
            break;
        }
        default:
            tokens.revokeAccessToken(access);
            out << "refused " << access << "\n";
        }
    }
    out.close();
    _exit(out ? 0 : 3);
}

ChildOutcome readOutcome(const fs::path& report, std::int64_t accountID)
{
    ChildOutcome outcome;
    std::ifstream in(report);
    std::string kind;
    std::string token;
    while (in >> kind >> token) {
        if (kind == "honoured")
            outcome.honoured.emplace_back(token, accountID);
        else if (kind == "refused")
            outcome.refused.push_back(token);
        else
            outcome.refreshTokensLeft.push_back(token);
    }
    return outcome;
}

} // namespace

// The application and its menu-bar helper run the same world in two processes: neither loses the
// other's tokens, and each sees the other's changes without restarting.
TEST_F(IssuedTokensFile, TwoProcessesChangingTheFileAtOnceLoseNothing)
{
    IssuedTokens watcher;
    watcher.keepIn(file());
    const auto before = watcher.issueAccessToken(42);

    std::vector<pid_t> children;
    for (std::int64_t account : {1, 2}) {
        const auto report = _folder / ("report-" + std::to_string(account));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            workInChild(file(), account, report);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    IssuedTokens restarted;
    restarted.keepIn(file());
    std::size_t honouredCount = 1;
    for (std::int64_t account : {1, 2}) {
        const auto outcome = readOutcome(_folder / ("report-" + std::to_string(account)), account);
        ASSERT_EQ(outcome.honoured.size(), 40u);
        honouredCount += outcome.honoured.size();
        for (const auto& [token, owner] : outcome.honoured) {
            EXPECT_EQ(watcher.accountForAccessToken(token), owner) << "the running process sees it";
            EXPECT_EQ(restarted.accountForAccessToken(token), owner);
        }
        for (const auto& token : outcome.refused) {
            EXPECT_FALSE(watcher.accountForAccessToken(token));
            EXPECT_FALSE(restarted.accountForAccessToken(token));
        }
        for (const auto& refresh : outcome.refreshTokensLeft)
            EXPECT_TRUE(restarted.takeRefreshGrant(refresh)) << "a grant of the other process survives";
    }
    EXPECT_EQ(watcher.accountForAccessToken(before), 42) << "the watcher's own token survives both";
    EXPECT_EQ(watcher.accessTokenCount(), honouredCount);
    // The grants `restarted` took are gone for the watcher too: a refresh token serves once.
    EXPECT_EQ(watcher.refreshGrantCount(), 0u);
}
