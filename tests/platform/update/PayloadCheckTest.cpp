#include "platform/update/AppcastParser.h"
#include "platform/update/ArchiveExtractor.h"
#include "platform/update/PayloadVerifier.h"
#include "tests/platform/update/UpdatePackageFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using updatetest::Entry;
namespace fs = std::filesystem;

TEST(AppcastParser, ReadsItemsWithTheirVersionNotesMinimumAndPayload)
{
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
    ASSERT_EQ(appcast->items.size(), 2u);
    const auto& first = appcast->items[0];
    EXPECT_EQ(first.versionString, "0.2.0");
    EXPECT_EQ(first.itemDescription, "<p>Faster <b>joins</b></p>");
    EXPECT_EQ(first.propertiesDictionary.at("qvx:minVersion"), "0.1.5");
    EXPECT_EQ(first.enclosureURL, "https://updates.test/corvana-0.2.0.tar.gz");
    EXPECT_EQ(first.contentLength, 1234);
    EXPECT_EQ(first.edSignature, "c2ln");
    EXPECT_EQ(appcast->items[1].versionString, "0.1.0");
    EXPECT_FALSE(appcast->items[1].propertiesDictionary.count("qvx:minVersion"));

    std::string error;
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
    const auto size = static_cast<std::int64_t>(fs::file_size(payload));
    const auto signature = key.sign(payload);

    EXPECT_EQ(update::verifyPayload(payload, size, signature, key.publicKey()), std::nullopt);
    struct Case {
        const char* name;
        std::int64_t length;
        std::string signature;
        std::string publicKey;
    };
    const std::vector<Case> refused = {
        {"wrong length", size + 1, signature, key.publicKey()},
        {"shorter length", size - 1, signature, key.publicKey()},
        {"other key", size, signature, otherKey.publicKey()},
        {"other file's signature", size, otherKey.sign(payload), key.publicKey()},
        {"no signature", size, "", key.publicKey()},
        {"not base64", size, "%%%", key.publicKey()},
        {"no key", size, signature, ""},
    };
    for (const auto& c : refused)
        EXPECT_TRUE(update::verifyPayload(payload, c.length, c.signature, c.publicKey)) << c.name;

    // One changed byte after signing.
    std::ofstream(payload, std::ios::binary) << "the new progran";
    EXPECT_TRUE(update::verifyPayload(payload, size, signature, key.publicKey()));
}

TEST(ArchiveExtractor, UnpacksAProgramFolderWithLinksInside)
{
    updatetest::ScratchFolder folder;
    const auto archive = folder.path() / "payload.tar.gz";
    updatetest::writeArchive(archive, {{Entry::Kind::folder, "Corvana", ""},
                                       {Entry::Kind::folder, "Corvana/bin", ""},
                                       {Entry::Kind::file, "Corvana/bin/corvana", "#!/bin/sh\n"},
                                       {Entry::Kind::symlink, "Corvana/current", "bin/corvana"},
                                       {Entry::Kind::symlink, "Corvana/bin/up", "../bin"}});
    const auto out = folder.path() / "out";
    ASSERT_EQ(update::extractArchive(archive, out), std::nullopt);
    EXPECT_TRUE(fs::is_regular_file(out / "Corvana/bin/corvana"));
    EXPECT_EQ(fs::read_symlink(out / "Corvana/current"), "bin/corvana");
}

TEST(ArchiveExtractor, RefusesPathsAndLinksLeadingOutAndDevices)
{
    struct Case {
        const char* name;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"dot dot", {{Entry::Kind::file, "Corvana/../../escaped", "x"}}},
        {"leading dot dot", {{Entry::Kind::file, "../escaped", "x"}}},
        {"absolute", {{Entry::Kind::file, "/tmp/corvana-escaped", "x"}}},
        {"link out",
         {{Entry::Kind::folder, "Corvana", ""}, {Entry::Kind::symlink, "Corvana/etc", "../../etc"}}},
        {"absolute link", {{Entry::Kind::symlink, "etc", "/etc"}}},
        {"write through a link",
         {{Entry::Kind::symlink, "dir", "."}, {Entry::Kind::symlink, "dir/x", "../../outside"}}},
        {"hard link out", {{Entry::Kind::hardlink, "passwd", "../../etc/passwd"}}},
        {"pipe", {{Entry::Kind::fifo, "pipe", ""}}},
    };
    for (const auto& c : cases) {
        updatetest::ScratchFolder folder;
        const auto archive = folder.path() / "payload.tar.gz";
        updatetest::writeArchive(archive, c.entries);
        const auto out = folder.path() / "area" / "out";
        EXPECT_TRUE(update::extractArchive(archive, out)) << c.name;
        EXPECT_FALSE(fs::exists(out)) << c.name;
        EXPECT_FALSE(fs::exists(folder.path() / "area" / "escaped")) << c.name;
        EXPECT_FALSE(fs::exists(folder.path() / "escaped")) << c.name;
        EXPECT_FALSE(fs::exists("/tmp/corvana-escaped")) << c.name;
    }
}

} // namespace
