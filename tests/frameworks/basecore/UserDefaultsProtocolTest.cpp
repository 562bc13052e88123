#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "tests/frameworks/basecore/SessionTestSupport.h"

#include <gtest/gtest.h>

using namespace basecore;
using basecoretest::freshDefaults;

TEST(UserDefaultsProtocolTest, TypedReadsWithAbsentValuesAndWritesThatRemoveWithNothing)
{
    std::shared_ptr<UserDefaultsProtocol> defaults = freshDefaults("protocol");
    EXPECT_EQ(defaults->string("name"), std::nullopt);
    EXPECT_FALSE(defaults->boolForKey("flag"));
    EXPECT_EQ(defaults->integer("count"), 0);
    EXPECT_EQ(defaults->doubleForKey("ratio"), 0.0);
    EXPECT_EQ(defaults->data("blob"), std::nullopt);

    defaults->set("Ada", "name");
    defaults->set(true, "flag");
    defaults->set(7, "count");
    defaults->set(0.5, "ratio");
    defaults->set(foundation::Data{1, 2}, "blob");
    EXPECT_EQ(defaults->string("name"), "Ada");
    EXPECT_TRUE(defaults->boolForKey("flag"));
    EXPECT_EQ(defaults->integer("count"), 7);
    EXPECT_EQ(defaults->doubleForKey("ratio"), 0.5);
    EXPECT_EQ(defaults->data("blob"), (foundation::Data{1, 2}));
    EXPECT_EQ(defaults->string("count"), std::nullopt); // not a string
    EXPECT_EQ(defaults->object("count"), foundation::PropertyValue(7));

    defaults->set(std::nullopt, "name");
    defaults->removeObject("flag");
    EXPECT_FALSE(defaults->object("name"));
    EXPECT_FALSE(defaults->boolForKey("flag"));

    defaults->removePersistentDomain("com.corvananet.test.protocol");
    EXPECT_EQ(defaults->integer("count"), 0);
}
