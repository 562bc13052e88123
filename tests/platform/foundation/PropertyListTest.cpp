#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "tests/support/TemporaryHome.h"

using namespace foundation;

namespace foundation {
// Readable values in failure messages.
[[maybe_unused]] static void PrintTo(const PropertyValue& value, std::ostream* out)
{
    *out << value.description();
}
} // namespace foundation

namespace {

const char* kInfoList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.invalid/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<!-- a comment between entries -->
	<key>CFBundleIdentifier</key>
	<string>com.corvananet.Zelk</string>
	<key>CFBundleShortVersionString</key>
	<string>6.2.1</string>
	<key>CFBundleVersion</key>
	<string>62100</string>
	<key>Escaped &amp; "quoted"</key>
	<string><![CDATA[<raw> & ]]>text &lt;b&gt;</string>
	<key>Empty</key>
	<string/>
	<key>Spaces</key>
	<string>   </string>
	<key>Numbers</key>
	<array>
		<integer> -42 </integer>
		<integer>+7</integer>
		<real>2.5</real>
		<real>-infinity</real>
		<true/>
		<false/>
	</array>
	<key>When</key>
	<date>2024-02-29T12:30:15Z</date>
	<key>Blob</key>
	<data>
	AAEC
	/w==
	</data>
</dict>
</plist>
)";

Data bytesOf(std::string_view text)
{
    return dataFromString(text);
}

} // namespace

TEST(PropertyListTest, ReadsAnInformationList)
{
    auto result = PropertyList::read(bytesOf(kInfoList));
    ASSERT_TRUE(result) << result.error().message;
    const auto& info = *result->dictionary();
    EXPECT_EQ(info.at("CFBundleVersion"), PropertyValue("62100"));
    EXPECT_EQ(info.at("Escaped & \"quoted\""), PropertyValue("<raw> & text <b>"));
    EXPECT_EQ(info.at("Empty"), PropertyValue(""));
    EXPECT_EQ(info.at("Spaces"), PropertyValue("   ")) << "white space in a string is content";
    const auto& numbers = *info.at("Numbers").array();
    ASSERT_EQ(numbers.size(), 6u);
    EXPECT_EQ(numbers[0].type(), PropertyValue::Type::integer);
    EXPECT_EQ(numbers[0], PropertyValue(-42));
    EXPECT_EQ(numbers[1], PropertyValue(7));
    EXPECT_EQ(numbers[2].type(), PropertyValue::Type::real);
    EXPECT_EQ(*numbers[3].real(), -INFINITY);
    EXPECT_EQ(numbers[4], PropertyValue(true));
    EXPECT_EQ(numbers[5], PropertyValue(false));
    EXPECT_EQ(info.at("When"), PropertyValue(Date::withTimeIntervalSince1970(1709209815)));
    EXPECT_EQ(info.at("Blob"), PropertyValue(Data{0, 1, 2, 255}));
}

TEST(PropertyListTest, WritesWhatItReads)
{
    const PropertyValue value = PropertyDictionary{
        {"CFBundleVersion", "62100"},
        {"markup <&> \"text\"", "a < b & c"},
        {"list", PropertyArray{1, -2.25, true, "", Data{}, Date::withTimeIntervalSince1970(0)}},
        {"nested", PropertyDictionary{{"empty", PropertyArray{}}, {"big", 9223372036854775807LL}}},
        {"nan", std::nan("")},
    };
    const std::string xml = PropertyList::xmlText(value);
    EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"))
        << xml;
    EXPECT_NE(xml.find("\t<key>CFBundleVersion</key>\n\t\t<string>62100</string>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<date>1970-01-01T00:00:00Z</date>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<&>"), std::string::npos) << "markup in keys is escaped";

    auto back = PropertyList::read(dataFromString(xml));
    ASSERT_TRUE(back) << back.error().message;
    const auto& dictionary = *back->dictionary();
    EXPECT_TRUE(std::isnan(*dictionary.at("nan").real()));
    auto withoutNan = *back->dictionary();
    withoutNan.erase("nan");
    auto expected = *value.dictionary();
    expected.erase("nan");
    EXPECT_EQ(PropertyValue(withoutNan), PropertyValue(expected));

    const auto path = testsupport::temporaryHome() / "written.plist";
    ASSERT_TRUE(PropertyList::writeFile(value, path));
    auto file = PropertyList::readDictionaryFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->at("CFBundleVersion"), PropertyValue("62100"));
}

TEST(PropertyListTest, MalformedListsAreErrors)
{
    const std::pair<const char*, PropertyListError::Kind> cases[] = {
        {"not xml at all <", PropertyListError::Kind::corruptData},
        {"bplist00\x01\x02", PropertyListError::Kind::unsupportedFormat},
        {"<plist><dict><key>a</key></dict></plist>", PropertyListError::Kind::corruptData},
        {"<plist><dict><string>x</string></dict></plist>", PropertyListError::Kind::corruptData},
        {"<plist><integer>12a</integer></plist>", PropertyListError::Kind::corruptData},
        {"<plist><integer>99999999999999999999</integer></plist>", PropertyListError::Kind::corruptData},
        {"<plist><integer></integer></plist>", PropertyListError::Kind::corruptData},
        {"<plist><real>1.5.2</real></plist>", PropertyListError::Kind::corruptData},
        {"<plist><date>2024-13-01T00:00:00Z</date></plist>", PropertyListError::Kind::corruptData},
        {"<plist><date>yesterday</date></plist>", PropertyListError::Kind::corruptData},
        {"<plist><data>***</data></plist>", PropertyListError::Kind::corruptData},
        {"<plist><string>a</string><string>b</string></plist>", PropertyListError::Kind::corruptData},
        {"<plist></plist>", PropertyListError::Kind::corruptData},
        {"<plist><blob/></plist>", PropertyListError::Kind::corruptData},
        {"<plist><string><b>bold</b></string></plist>", PropertyListError::Kind::corruptData},
    };
    for (auto [text, kind] : cases) {
        auto result = PropertyList::read(bytesOf(text));
        ASSERT_FALSE(result) << text;
        EXPECT_EQ(result.error().kind, kind) << text << ": " << result.error().message;
    }

    std::string deep = "<plist>";
    for (int level = 0; level < 5000; ++level)
        deep += "<array>";
    for (int level = 0; level < 5000; ++level)
        deep += "</array>";
    deep += "</plist>";
    EXPECT_FALSE(PropertyList::read(bytesOf(deep))) << "deep nesting is refused, not a stack overflow";

    // An external entity is never fetched or expanded.
    auto entity = PropertyList::read(bytesOf(R"(<?xml version="1.0"?>
<!DOCTYPE plist [<!ENTITY secret SYSTEM "file:///etc/passwd">]>
<plist><string>&secret;</string></plist>)"));
    if (entity) {
        EXPECT_EQ(entity->string()->find("root:"), std::string::npos);
    }

    auto missing = PropertyList::readFile(testsupport::temporaryHome() / "no-such.plist");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, PropertyListError::Kind::unreadable);
    auto array = PropertyList::readDictionaryFile(testsupport::temporaryHome() / "array.plist");
    ASSERT_FALSE(array);
    ASSERT_TRUE(PropertyList::writeFile(PropertyArray{1}, testsupport::temporaryHome() / "array.plist"));
    array = PropertyList::readDictionaryFile(testsupport::temporaryHome() / "array.plist");
    ASSERT_FALSE(array);
    EXPECT_EQ(array.error().kind, PropertyListError::Kind::notADictionary);
}

TEST(PropertyListTest, FindsTheInformationListEmbeddedInAProgram)
{
    Data program;
    for (int index = 0; index < 5000; ++index)
        program.push_back(static_cast<std::uint8_t>(index * 31));
    auto append = [&](std::string_view text) { program.insert(program.end(), text.begin(), text.end()); };
    append("\x7f"
           "ELF garbage <plist without end ");
    program.push_back(0);
    append("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>not the info "
           "list</string></array></plist>");
    program.push_back(0);
    append("<?xml ");
    program.push_back(0); // a declaration cut off by binary data: the element is tried on its own
    append(R"(<plist version="1.0"><dict><key>CFBundleVersion</key><string>4711</string></dict></plist>)");
    for (int index = 0; index < 3000; ++index)
        program.push_back(static_cast<std::uint8_t>(index * 7));

    auto info = PropertyList::embeddedInfoDictionary(program);
    ASSERT_TRUE(info) << info.error().message;
    EXPECT_EQ(info->at("CFBundleVersion"), PropertyValue("4711"));

    const auto path = testsupport::temporaryHome() / "helper-tool";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
    auto fromFile = PropertyList::infoDictionaryOfFile(path);
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->at("CFBundleVersion"), PropertyValue("4711"));

    // A plain information list file is read as it is.
    const auto plain = testsupport::temporaryHome() / "Info.plist";
    std::ofstream(plain) << kInfoList;
    auto plainInfo = PropertyList::infoDictionaryOfFile(plain);
    ASSERT_TRUE(plainInfo);
    EXPECT_EQ(plainInfo->at("CFBundleShortVersionString"), PropertyValue("6.2.1"));

    Data without(program.begin(), program.begin() + 5000);
    auto none = PropertyList::embeddedInfoDictionary(without);
    ASSERT_FALSE(none) << "a program without an information list counts as having none";
    EXPECT_EQ(PropertyList::infoDictionaryOfFile(testsupport::temporaryHome() / "absent").error().kind,
              PropertyListError::Kind::unreadable);
}
