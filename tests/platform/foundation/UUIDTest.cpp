#include "platform/foundation/UUID.h"

#include <gtest/gtest.h>

#include <set>
#include <unordered_set>

using namespace foundation;

TEST(UUIDTest, RandomIdentifiersAreVersionFourInUpperCase)
{
    std::set<std::string> seen;
    for (int round = 0; round < 64; ++round) {
        const std::string text = UUID().uuidString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t index = 0; index < text.size(); ++index) {
            const char character = text[index];
            if (index == 8 || index == 13 || index == 18 || index == 23)
                EXPECT_EQ(character, '-') << text;
            else
                EXPECT_TRUE((character >= '0' && character <= '9') || (character >= 'A' && character <= 'F'))
                    << text;
        }
        EXPECT_EQ(text[14], '4') << "version 4: " << text;
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << "RFC 4122 variant: " << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(UUIDTest, ParsesEitherCaseAndRefusesOtherText)
{
    const std::optional<UUID> parsed = UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(parsed->bytes()[0], 0xE6);
    EXPECT_EQ(parsed->bytes()[15], 0x5F);
    EXPECT_EQ(UUID::fromString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"), parsed);

    for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
                             "E621E1F8-C36C-495A-93FC-0C247A3E6E5", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",
                             "E621E1F8-C36C-495A-93FC_0C247A3E6E5F", " E621E1F8-C36C-495A-93FC-0C247A3E6E5"})
        EXPECT_FALSE(UUID::fromString(text)) << text;

    const UUID random;
    EXPECT_EQ(UUID::fromString(random.uuidString()), random);
    std::unordered_set<UUID> set{random, random, *parsed};
    EXPECT_EQ(set.size(), 2u);
}
