#include "platform/foundation/URL.h"
#include "platform/foundation/URLComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace foundation;

using Strings = std::vector<std::string>;

TEST(URLTest, ParsesOnlyTextThatIsAURL)
{
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", false},
        {"abc", true}, // relative texts parse
        {"../x/y", true},
        {"?q=1", true},
        {"hello world", false},
        {"https://example.com/a b", false},
        {" https://example.com", false},
        {"https://example.com/\"quoted\"", false},
        {"https://ex\xC3\xA4mple.com/", false}, // not ASCII
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://example.com/%41%c3%a9", true},
        {"https://example.com/a#b#c", false},
        {"https://example.com/a[1]", false},
        {"https://example.com:99999/", false},
        {"https://example.com:80a/", false},
        {"1abc:def", false},
        {"qvxb:///meeting/abc", true},
        {"qvxb://open?source=menulet", true},
        {"mailto:someone@example.com", true},
        {"https://[::1]:8080/x", true},
        {"https://[::1/x", false},
        {"https://my_host.example.com/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(URL::fromString(c.text).has_value(), c.valid) << c.text;
}

// The platform's rules for the pieces of a URL, the ones the launch listener and link parser rely on.
TEST(URLTest, ComponentsFollowThePlatformRules)
{
    struct Case {
        const char* text;
        std::optional<std::string> scheme;
        std::optional<std::string> host;
        std::optional<int> port;
        std::string path;
        Strings pathComponents;
        std::optional<std::string> query;
        std::optional<std::string> fragment;
    };
    const Case cases[] = {
        {"qvxb://meet/id/123456789", "qvxb", "meet", {}, "/id/123456789", {"/", "id", "123456789"}, {}, {}},
        {"qvxb://dashboard/signIn?source=menulet",
         "qvxb",
         "dashboard",
         {},
         "/signIn",
         {"/", "signIn"},
         "source=menulet",
         {}},
        {"qvxb://open?source=menulet", "qvxb", "open", {}, "", {}, "source=menulet", {}},
        {"qvxb:///meeting/abc", "qvxb", {}, {}, "/meeting/abc", {"/", "meeting", "abc"}, {}, {}},
        {"https://my_host.example.com:8443/a//b/?x=1#top",
         "https",
         "my_host.example.com",
         8443,
         "/a//b",
         {"/", "a", "b"},
         "x=1",
         "top"},
        {"https://h/caf%C3%A9/a%20b/",
         "https",
         "h",
         {},
         "/caf\xC3\xA9/a b",
         {"/", "caf\xC3\xA9", "a b"},
         {},
         {}},
        {"https://h/a%2Fb", "https", "h", {}, "/a/b", {"/", "a/b"}, {}, {}},
        {"https://h/", "https", "h", {}, "/", {"/"}, {}, {}},
        {"https://h?", "https", "h", {}, "", {}, "", {}},
        {"abc", {}, {}, {}, "abc", {"abc"}, {}, {}},
        {"a/b/", {}, {}, {}, "a/b", {"a", "b"}, {}, {}},
        {"https://[::1]:8080/x", "https", "::1", 8080, "/x", {"/", "x"}, {}, {}},
        {"https://h:/x", "https", "h", {}, "/x", {"/", "x"}, {}, {}},
        {"file:///tmp/x.txt", "file", {}, {}, "/tmp/x.txt", {"/", "tmp", "x.txt"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto url = URL::fromString(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->absoluteString(), c.text);
        EXPECT_EQ(url->scheme(), c.scheme);
        EXPECT_EQ(url->host(), c.host);
        EXPECT_EQ(url->port(), c.port);
        EXPECT_EQ(url->path(), c.path);
        EXPECT_EQ(url->pathComponents(), c.pathComponents);
        EXPECT_EQ(url->query(), c.query);
        EXPECT_EQ(url->fragment(), c.fragment);
    }
}

TEST(URLTest, UserInfoAndFileNamesAreDecoded)
{
    auto url = URL::fromString("https://me:p%40ss@h/dl/archive.tar.gz");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->user(), "me");
    EXPECT_EQ(url->password(), "p@ss");
    EXPECT_EQ(url->host(), "h");
    EXPECT_EQ(url->lastPathComponent(), "archive.tar.gz");
    EXPECT_EQ(url->pathExtension(), "gz");
    EXPECT_EQ(URL::fromString("https://h/.profile")->pathExtension(), "");
    EXPECT_EQ(URL::fromString("https://h")->user(), std::nullopt);
}

TEST(URLTest, AppendsAndDeletesPathComponents)
{
    struct Case {
        const char* base;
        const char* component;
        bool isDirectory;
        const char* expected;
    };
    const Case cases[] = {
        {"https://h/api", "users", false, "https://h/api/users"},
        {"https://h/api/", "a b?#%", false, "https://h/api/a%20b%3F%23%25"},
        {"https://h/api/", "/me", false, "https://h/api/me"},
        {"https://h", "v1", false, "https://h/v1"},
        {"https://h/api?x=1#f", "me", false, "https://h/api/me?x=1#f"},
        {"https://h/a", "b/c", true, "https://h/a/b/c/"},
        {"abc", "d", false, "abc/d"},
    };
    for (const auto& c : cases) {
        auto url = URL::fromString(c.base);
        ASSERT_TRUE(url) << c.base;
        auto appended = url->appendingPathComponent(c.component, c.isDirectory);
        EXPECT_EQ(appended.absoluteString(), c.expected) << c.base << " + " << c.component;
        EXPECT_TRUE(URL::fromString(appended.absoluteString())) << "an appended URL is a URL";
    }
    EXPECT_EQ(URL::fromString("https://h/a/b")->deletingLastPathComponent().absoluteString(), "https://h/a/");
    EXPECT_EQ(URL::fromString("https://h/a/b/")->deletingLastPathComponent().absoluteString(),
              "https://h/a/");
    EXPECT_EQ(URL::fromString("https://h/")->deletingLastPathComponent().absoluteString(), "https://h/");
    auto appended = URL::fromString("https://h/files")->appendingPathComponent("r\xC3\xA9sum\xC3\xA9.pdf");
    EXPECT_EQ(appended.lastPathComponent(), "r\xC3\xA9sum\xC3\xA9.pdf")
        << "what is appended reads back decoded";
}

TEST(URLTest, ResolvesRelativeReferencesAgainstABase)
{
    auto base = URL::fromString("http://a/b/c/d;p?q");
    ASSERT_TRUE(base);
    const std::pair<const char*, const char*> cases[] = {
        {"g", "http://a/b/c/g"},
        {"./g", "http://a/b/c/g"},
        {"g/", "http://a/b/c/g/"},
        {"/g", "http://a/g"},
        {"//g", "http://g"},
        {"?y", "http://a/b/c/d;p?y"},
        {"g?y", "http://a/b/c/g?y"},
        {"#s", "http://a/b/c/d;p?q#s"},
        {"", "http://a/b/c/d;p?q"},
        {"../g", "http://a/b/g"},
        {"../../../g", "http://a/g"},
        {"g;x=1/../y", "http://a/b/c/y"},
        {"https://x/./y", "https://x/y"},
    };
    for (const auto& [reference, expected] : cases) {
        auto resolved = URL::fromString(reference, *base);
        ASSERT_TRUE(resolved) << reference;
        EXPECT_EQ(resolved->absoluteString(), expected) << reference;
    }
    EXPECT_FALSE(URL::fromString("a b", *base));
    EXPECT_FALSE(URL::fromString("g", *URL::fromString("relative/base"))) << "a base needs a scheme";
}

TEST(URLTest, FileURLsEncodeTheirPath)
{
    auto url = URL::fileURL("/tmp/my file#1.txt");
    EXPECT_EQ(url.absoluteString(), "file:///tmp/my%20file%231.txt");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(url.path(), "/tmp/my file#1.txt");
    EXPECT_EQ(url.host(), std::nullopt);
    EXPECT_TRUE(URL::fileURL("/tmp/folder", true).hasDirectoryPath());
    EXPECT_EQ(URL::fileURL("relative.txt").path(),
              (std::filesystem::current_path() / "relative.txt").string());
    EXPECT_FALSE(URL::fromString("https://h/")->isFileURL());
}

TEST(URLComponentsTest, QueryItemsRoundTripExactly)
{
    const std::vector<URLQueryItem> items = {
        {"q", "a b&c=d+e"}, {"flag", std::nullopt}, {"empty", ""}, {"\xC3\xBC", "100%"}, {"next", "/x?y#z"}};
    URLComponents components;
    components.setScheme("https");
    components.setHost("api.example.com");
    components.setPath("/v1/search results");
    components.setQueryItems(items);
    EXPECT_EQ(components.string(), "https://api.example.com/v1/search%20results"
                                   "?q=a%20b%26c%3Dd%2Be&flag&empty=&%C3%BC=100%25&next=/x?y%23z");
    auto url = components.url();
    ASSERT_TRUE(url);
    auto reparsed = URLComponents(*url);
    EXPECT_EQ(reparsed.queryItems(), items);
    EXPECT_EQ(reparsed.path(), "/v1/search results");
}

TEST(URLComponentsTest, ReadsQueryItemsFromText)
{
    auto components = URLComponents::fromString("qvxb://oauth/sso?code=ab%2Fc&state=x%20y&&lone&bad=%zz");
    EXPECT_FALSE(components) << "a malformed escape makes the text no URL";

    components = URLComponents::fromString("qvxb://oauth/sso?code=ab%2Fc&state=x%20y&&lone&k=a=b");
    ASSERT_TRUE(components);
    std::vector<URLQueryItem> expected = {
        {"code", "ab/c"}, {"state", "x y"}, {"lone", std::nullopt}, {"k", "a=b"}};
    EXPECT_EQ(components->queryItems(), expected);
    EXPECT_EQ(components->host(), "oauth");

    EXPECT_EQ(URLComponents::fromString("https://h/")->queryItems(), std::nullopt);
    EXPECT_EQ(URLComponents::fromString("https://h/?")->queryItems(), std::vector<URLQueryItem>{});
    EXPECT_FALSE(URLComponents::fromString("no url"));
}

TEST(URLComponentsTest, RefusesPiecesThatFormNoURL)
{
    URLComponents components;
    components.setHost("h");
    components.setPercentEncodedPath("relative");
    EXPECT_EQ(components.url(), std::nullopt) << "a path beside a host must start with /";

    components = URLComponents();
    components.setScheme("1bad");
    components.setPath("/x");
    EXPECT_EQ(components.url(), std::nullopt);

    components = URLComponents();
    components.setScheme("http");
    components.setHost("::1");
    components.setPort(8080);
    components.setUser("a b");
    components.setPassword("p:w");
    components.setFragment("sec tion");
    EXPECT_EQ(components.string(), "http://a%20b:p%3Aw@[::1]:8080#sec%20tion");
    EXPECT_EQ(components.url()->host(), "::1");
    EXPECT_EQ(components.url()->password(), "p:w");
}
