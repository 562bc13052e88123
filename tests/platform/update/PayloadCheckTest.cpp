/*
 * Checks the two steps between a downloaded feed and a payload fit to unpack. update::parseAppcast
 * turns the feed's XML into items, with the version, length and signature that a download is later
 * held to. update::verifyPayload then compares a file with such a length and signature under a
 * public key, and answers with no value when it passes or with a reason when it does not. The
 * signatures are made by keys generated during the test.
 */
#include "platform/update/AppcastParser.h"
#include "platform/update/PayloadVerifier.h"
#include "tests/platform/update/UpdatePackageFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using updatetest::Entry;
namespace fs = std::filesystem;

TEST(AppcastParser, ReadsItemsWithTheirVersionNotesMinimumAndPayload)
{
    // Three items with different shapes: one complete, one without an enclosure, and one whose
    // version stands as an attribute of the enclosure instead of as an element.
    const char* feed = R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:qvx="https://corvana.test/xml-namespaces/update">
  <channel>
    <title>ga</title>
    <item>
      <title>Corvana 0.2.0</title>
      <qvx:version>0.2.0</qvx:version>
      <qvx:minVersion>0.1.5</qvx:minVersion>
      <description><![CDATA[<p>Faster <b>joins</b></p>]]></description>
      <enclosure url="https://updates.test/corvana-0.2.0.tar.gz" length="1234" qvx:edSignature="c2ln"/>
    </item>
    <item><title>no payload</title><qvx:version>0.1.9</qvx:version></item>
    <item>
      <enclosure url="https://updates.test/corvana-0.1.0.tar.gz" length="99" qvx:version="0.1.0"/>
    </item>
  </channel>
</rss>)";
    auto appcast = update::parseAppcast(feed);
    ASSERT_TRUE(appcast);
    // Two of the three items remain: 0.1.9 has no enclosure, so there is nothing to download, and
    // it is left out without failing the feed.
    ASSERT_EQ(appcast->items.size(), 2u);
    const auto& first = appcast->items[0];
    EXPECT_EQ(first.versionString, "0.2.0");
    EXPECT_EQ(first.itemDescription, "<p>Faster <b>joins</b></p>");
    EXPECT_EQ(first.propertiesDictionary.at("qvx:minVersion"), "0.1.5");
    EXPECT_EQ(first.enclosureURL, "https://updates.test/corvana-0.2.0.tar.gz");
    EXPECT_EQ(first.contentLength, 1234);
    EXPECT_EQ(first.edSignature, "c2ln");
    EXPECT_EQ(appcast->items[1].versionString, "0.1.0");
    // A missing element leaves its key out of the dictionary, so readers must look before using
    // at(), which throws.
    EXPECT_FALSE(appcast->items[1].propertiesDictionary.count("qvx:minVersion"));

    std::string error;
    // Elements left open fail the parse and fill the error text. The call at the end is
    // well-formed XML with a different root element, and is refused as well.
    EXPECT_FALSE(update::parseAppcast("<rss><channel>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(update::parseAppcast("<feed/>", &error));
}

TEST(PayloadVerifier, OnlyTheAnnouncedLengthAndAValidSignaturePass)
{
    updatetest::ScratchFolder folder;
    updatetest::SigningKey key, otherKey;
    const auto payload = folder.path() / "payload";
    std::ofstream(payload, std::ios::binary) << "the new program";
    // The stream above was a temporary and is closed by now, so the size is that of the complete
    // file: 15 bytes.
    const auto size = static_cast<std::int64_t>(fs::file_size(payload));
    const auto signature = key.sign(payload);

    EXPECT_EQ(update::verifyPayload(payload, size, signature, key.publicKey()), std::nullopt);
    struct Case {
        const char* name;
        std::int64_t length;
        std::string signature;
        std::string publicKey;
    };
    // Each row changes one argument of the accepted call above, so a refusal can be put down to
    // that argument. The two rows with otherKey mismatch key and signature from either side: first
    // the public key is foreign, then the signature.
    const std::vector<Case> refused = {
        {"wrong length", size + 1, signature, key.publicKey()},
        {"shorter length", size - 1, signature, key.publicKey()},
        {"other key", size, signature, otherKey.publicKey()},
        {"other file's signature", size, otherKey.sign(payload), key.publicKey()},
        {"no signature", size, "", key.publicKey()},
        {"not base64", size, "%%%", key.publicKey()},
        {"no key", size, signature, ""},
    };
    // A true result means that a reason came back, which is a refusal.
    for (const auto& c : refused)
        EXPECT_TRUE(update::verifyPayload(payload, c.length, c.signature, c.publicKey)) << c.name;

    // One changed byte after signing.
    std::ofstream(payload, std::ios::binary) << "the new progran";
    // The changed text is again 15 bytes long, so the length check passes and the signature alone
    // can tell the difference.
    EXPECT_TRUE(update::verifyPayload(payload, size, signature, key.publicKey()));
}

} // namespace
