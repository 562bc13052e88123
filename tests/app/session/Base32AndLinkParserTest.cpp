/*
 * Tests the decoding of base32 text and the splitting of meeting links into their parts. A local
 * encoder, the decoder's inverse, lets every byte value make a round trip, while fixed vectors
 * cover skipped characters and leftover bits. The link table gives for each link either the
 * meeting number, a second number and the cluster, or no result. Its hosts are taken from the
 * known clusters, so the rows follow those if they change. A last table checks the host comparison
 * on its own.
 */
#include "app/session/MeetingLinkParser.h"
#include "app/session/NonstandardBase32Decoder.h"

#include <gtest/gtest.h>

namespace {

using app::MeetingLinkParser;
using app::NonstandardBase32Decoder;
using basecore::Cluster;
using basecore::KnownClusterType;

// Encodes bytes in the service's base32 (the inverse of the decoder), for round trips.
std::string encode(std::string_view bytes)
{
    std::string out;
    // Collects bits from the right; only the lowest "bits" of them are still to be written. Older
    // ones may shift out at the top, which is well defined for an unsigned value.
    unsigned buffer = 0;
    int bits = 0;
    // Reading the bytes as unsigned char matters: a negative char from 0x80 up would be
    // sign-extended and overwrite the pending bits with ones.
    for (unsigned char b : bytes) {
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            // Takes the oldest five pending bits; the mask removes those already written. For
            // "abc", 24 bits give the four symbols "c5h6" and leave 4 bits.
            out.push_back(NonstandardBase32Decoder::alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    // Fills the leftover bits with zeros on the right to make a last symbol: the 4 bits 0011 left
    // from "abc" become 00110, the final "6" of "c5h66".
    if (bits > 0)
        out.push_back(NonstandardBase32Decoder::alphabet[(buffer << (5 - bits)) & 31]);
    return out;
}

TEST(NonstandardBase32Decoder, Vectors)
{
    const NonstandardBase32Decoder decoder;
    struct Case {
        std::string_view input;
        std::string_view expected;
    };
    // Case, dashes, padding and white space do not change the result. One symbol alone has 5 bits,
    // too few for a byte, so "0" decodes to nothing. The rows of zero bytes state their length, as
    // a view made from the bare literal would end at the first NUL. Eight "z" are 40 set bits,
    // that is five FF bytes, which come out as ten bytes of UTF-8.
    const Case cases[] = {
        {"", ""},
        {"c5h66", "abc"},
        {"C5H66", "abc"},
        {"c5h-66=", "abc"},
        {" c5 h6\t6\n", "abc"},
        // i, l, o and s are no symbols: skipped, not read as 1, 1, 0 and 5.
        {"cio5lh6s6", "abc"},
        {"0", ""},
        // 7 symbols are 35 bits: 4 bytes, 3 bits dropped; 8 symbols are exactly 5 bytes.
        {"0000000", std::string_view("\0\0\0\0", 4)},
        {"00000000", std::string_view("\0\0\0\0\0", 5)},
        {"zzzzzzzz", "\u00FF\u00FF\u00FF\u00FF\u00FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoder.decode(c.input), c.expected) << "input: " << c.input;
}

// The 256 bytes are 2048 bits, which need 410 symbols or 2050 bits, so the decoder must also drop
// two filler bits without adding a byte.
TEST(NonstandardBase32Decoder, EveryByteValueComesBackAsItsLatin1Character)
{
    const NonstandardBase32Decoder decoder;
    std::string bytes;
    std::string expected;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
        if (value < 0x80) {
            expected.push_back(static_cast<char>(value));
        } else {
            // Builds the two-byte UTF-8 form by hand: E9 gives C0 | 3 = C3 and 80 | 29 = A9. Two
            // bytes are enough up to FF.
            expected.push_back(static_cast<char>(0xC0 | (value >> 6)));
            expected.push_back(static_cast<char>(0x80 | (value & 0x3F)));
        }
    }
    EXPECT_EQ(decoder.decode(encode(bytes)), expected);
    // UTF-8 in the payload is read byte by byte: "é" (C3 A9) arrives as "Ã©".
    EXPECT_EQ(decoder.decode(encode("\xC3\xA9")), "\u00C3\u00A9");
}

class MeetingLinkParserTest : public ::testing::Test {
protected:
    static std::string host(KnownClusterType type) { return *Cluster::knownWebURL(type).host(); }
    // Needs a URL that parses, because the result is dereferenced without a check.
    static Cluster other(std::string_view url)
    {
        return Cluster::withWebURL(*foundation::URL::fromString(url));
    }
    MeetingLinkParser parser;
};

TEST_F(MeetingLinkParserTest, Table)
{
    const std::string prod = host(KnownClusterType::production);
    const std::string stage = host(KnownClusterType::stage);
    std::string upperProd = prod;
    // toupper() is defined for unsigned char values and EOF, hence the cast before the call.
    for (auto& c : upperProd)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Cluster production = Cluster::fromCluster(KnownClusterType::production);
    const Cluster stageCluster = Cluster::fromCluster(KnownClusterType::stage);

    struct Case {
        std::string link;
        // Nothing when the link names no meeting.
        std::optional<app::MeetingLinkInfo> expected;
    };
    // The first path segment must consist of ASCII digits or the link fails as a whole. The second
    // is optional: "abc" there just leaves it empty, and further segments are ignored. For another
    // host the port, query and fragment are dropped and the scheme becomes https, even from http
    // or ftp. Spaces and tabs around the link are trimmed, but a line break makes it fail.
    const std::vector<Case> cases = {
        {"https://" + prod + "/123456789/4321", app::MeetingLinkInfo{"123456789", "4321", production}},
        {"https://eu." + prod + "/123/9", app::MeetingLinkInfo{"123", "9", production}},
        {"https://" + stage + "/123/9", app::MeetingLinkInfo{"123", "9", stageCluster}},
        {"https://x." + stage + "/123", app::MeetingLinkInfo{"123", "", stageCluster}},
        // Host names ignore case.
        {"https://" + upperProd + "/123", app::MeetingLinkInfo{"123", "", production}},
        // Another host: always an https cluster of that host alone.
        {"http://meet.other.test:8080/55/66?x=1#f",
         app::MeetingLinkInfo{"55", "66", other("https://meet.other.test")}},
        {"ftp://meet.other.test/55", app::MeetingLinkInfo{"55", "", other("https://meet.other.test")}},
        // A host that only ends with the production host's text is another host.
        {"https://evil" + prod + "/1", app::MeetingLinkInfo{"1", "", other("https://evil" + prod)}},
        {"https://" + prod + "/123/abc", app::MeetingLinkInfo{"123", "", production}},
        {"https://" + prod + "/123/45/extra", app::MeetingLinkInfo{"123", "45", production}},
        {" \thttps://" + prod + "/123 \t", app::MeetingLinkInfo{"123", "", production}},
        {"https://" + prod + "/abc/123", std::nullopt},
        {"https://" + prod + "/12a", std::nullopt},
        // A digit followed by a combining mark is no digit string.
        {"https://" + prod + "/1\u0301", std::nullopt},
        // Other scripts' digits are not digits here.
        {"https://" + prod + "/\u0661\u0662", std::nullopt},
        {"https://" + prod, std::nullopt},
        {"https://" + prod + "/", std::nullopt},
        {"\nhttps://" + prod + "/123", std::nullopt},
        {"https://" + prod + "/123\n", std::nullopt},
        // A host a browser would not connect to as written is no host of a cluster.
        {"https://evil.example%2f." + prod + "/123", std::nullopt},
        {"https://evil.example%2e" + prod + "/123", std::nullopt},
        {"https://someone@" + prod + "/123", std::nullopt},
        {"https://" + prod + "./123", app::MeetingLinkInfo{"123", "", production}},
        {"123456789", std::nullopt},
        {"", std::nullopt},
        {"not a url at all", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parser.parseMeetingLink(c.link), c.expected) << "link: " << c.link;
}

TEST(MeetingLinkParserHosts, SubdomainCheck)
{
    struct Case {
        std::string_view domain;
        std::string_view input;
        bool expected;
    };
    // A match is the domain itself or a name ending in a dot plus the domain, with something
    // before that dot. So "a.b.corvana.example" passes, while "xcorvana.example" lacks the dot and
    // ".corvana.example" has nothing before it. Two empty strings are equal and still do not
    // match.
    const Case cases[] = {
        {"corvana.example", "corvana.example", true},       {"corvana.example", "CORVANA.Example", true},
        {"corvana.example", "a.b.corvana.example", true},   {"corvana.example", "xcorvana.example", false},
        {"corvana.example", "corvana.example.evil", false}, {"corvana.example", ".corvana.example", false},
        {"corvana.example", "orvana.example", false},       {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MeetingLinkParser::isSubdomainOf(c.domain, c.input), c.expected)
            << c.domain << " / " << c.input;
}

} // namespace
