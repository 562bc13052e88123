#include "platform/foundation/KeyedArchiver.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>

using namespace foundation;

namespace {

// A device as the meeting core archives it: strings, a number and a nested object.
class Source final : public Coding {
public:
    static constexpr std::string_view kArchiveClassName = "CorvanaCore.Source";
    explicit Source(std::string kind)
        : kind(std::move(kind))
    {
    }
    std::string kind;

    std::string_view archiveClassName() const override { return kArchiveClassName; }
    void encode(KeyedArchiver& coder) const override { coder.encode(kind, "kind"); }
    static std::shared_ptr<Source> decode(KeyedUnarchiver& coder)
    {
        auto kind = coder.decodeString("kind");
        return kind ? std::make_shared<Source>(*kind) : nullptr;
    }
};

class Device final : public Coding {
public:
    static constexpr std::string_view kArchiveClassName = "CorvanaCore.AVDevice";
    Device(std::string uniqueID, std::string name, std::int64_t type,
           std::shared_ptr<Source> source = nullptr)
        : uniqueID(std::move(uniqueID))
        , name(std::move(name))
        , type(type)
        , source(std::move(source))
    {
    }
    std::string uniqueID;
    std::string name;
    std::int64_t type;
    std::shared_ptr<Source> source;

    std::string_view archiveClassName() const override { return kArchiveClassName; }
    void encode(KeyedArchiver& coder) const override
    {
        coder.encode(uniqueID, "uniqueID");
        coder.encode(name, "name");
        coder.encode(type, "type");
        coder.encode(source, "source");
    }
    static std::shared_ptr<Device> decode(KeyedUnarchiver& coder)
    {
        auto uniqueID = coder.decodeString("uniqueID");
        auto name = coder.decodeString("name");
        if (!uniqueID || !name)
            return nullptr; // refuses a device without identity
        if (*uniqueID == "poisoned")
            coder.failWithError("a poisoned device");
        return std::make_shared<Device>(*uniqueID, *name, coder.decodeInt64("type"),
                                        coder.decodeObject<Source>("source"));
    }
    bool operator==(const Device& other) const
    {
        return uniqueID == other.uniqueID && name == other.name && type == other.type &&
               (source ? other.source && source->kind == other.source->kind : !other.source);
    }
};

class Token final : public Coding {
public:
    static constexpr std::string_view kArchiveClassName = "CorvanaBase.ZelkUserToken";
    explicit Token(std::string value)
        : value(std::move(value))
    {
    }
    std::string value;

    std::string_view archiveClassName() const override { return kArchiveClassName; }
    void encode(KeyedArchiver& coder) const override { coder.encode(value, "token"); }
    static std::shared_ptr<Token> decode(KeyedUnarchiver& coder)
    {
        auto value = coder.decodeString("token");
        return value ? std::make_shared<Token>(*value) : nullptr;
    }
};

void registerAppClassNames()
{
    KeyedUnarchiver::setClass<Device>("Zelk.AVDevice");
    KeyedArchiver::setClassName<Device>("Zelk.AVDevice");
    KeyedUnarchiver::setClass<Token>("ZelkCommon.ZelkBraskToken");
    KeyedArchiver::setClassName<Token>("ZelkCommon.ZelkBraskToken");
}

nlohmann::json archiveJson(const Data& data)
{
    return nlohmann::json::parse(stringFromData(data));
}

Data archiveFromJson(const nlohmann::json& json)
{
    return dataFromString(json.dump());
}

} // namespace

TEST(KeyedArchiverTest, DeviceArraysRoundTripUnderTheMappedClassName)
{
    registerAppClassNames();
    auto camera = std::make_shared<Device>("cam-1", "Built-in Camera", 1, std::make_shared<Source>("usb"));
    auto microphone = std::make_shared<Device>("mic-1", "Mikrofon ü", 2);
    const std::vector<std::shared_ptr<Device>> devices{camera, microphone, camera};

    const Data data = KeyedArchiver::archivedData(devices);
    const auto json = archiveJson(data);
    EXPECT_EQ(json["$root"][0]["$class"], "Zelk.AVDevice");
    EXPECT_EQ(json["$root"][0]["$fields"]["source"]["$class"], "CorvanaCore.Source")
        << "unmapped: its own name";

    auto decoded = KeyedUnarchiver::unarchivedArrayOfObjects<Device>(data);
    ASSERT_TRUE(decoded) << decoded.error().message;
    ASSERT_EQ(decoded->size(), 3u) << "duplicates are kept";
    for (std::size_t index = 0; index < devices.size(); ++index)
        EXPECT_EQ(*(*decoded)[index], *devices[index]) << index;
    EXPECT_NE((*decoded)[0], (*decoded)[2]) << "each entry is an object of its own";

    auto token =
        KeyedUnarchiver::unarchivedObject<Token>(KeyedArchiver::archivedData(std::make_shared<Token>("t0k")));
    ASSERT_TRUE(token);
    EXPECT_EQ((*token)->value, "t0k");
    EXPECT_EQ(archiveJson(KeyedArchiver::archivedData(std::make_shared<Token>("x")))["$root"]["$class"],
              "ZelkCommon.ZelkBraskToken");
}

TEST(KeyedArchiverTest, OnlyTheExpectedClassesAreDecoded)
{
    registerAppClassNames();
    const Data tokenArchive = KeyedArchiver::archivedData(std::make_shared<Token>("secret"));
    auto asDevice = KeyedUnarchiver::unarchivedObject<Device>(tokenArchive);
    ASSERT_FALSE(asDevice) << "an archive of another known class is no device";
    EXPECT_EQ(asDevice.error().kind, ArchiveError::Kind::unexpectedClass);

    auto json = archiveJson(KeyedArchiver::archivedData(std::make_shared<Device>("a", "b", 1)));
    json["$root"]["$class"] = "Evil.Payload";
    auto unknown = KeyedUnarchiver::unarchivedObject<Device>(archiveFromJson(json));
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().kind, ArchiveError::Kind::unexpectedClass);
    EXPECT_NE(unknown.error().message.find("Evil.Payload"), std::string::npos);

    // The device's own name is not accepted once the name is mapped to another class.
    json["$root"]["$class"] = "ZelkCommon.ZelkBraskToken";
    EXPECT_FALSE(KeyedUnarchiver::unarchivedObject<Device>(archiveFromJson(json)));

    // A nested object of an unexpected class fails the whole archive.
    auto nested = archiveJson(KeyedArchiver::archivedData(
        std::vector{std::make_shared<Device>("a", "b", 1, std::make_shared<Source>("usb"))}));
    nested["$root"][0]["$fields"]["source"]["$class"] = "Zelk.AVDevice";
    auto wrongNested = KeyedUnarchiver::unarchivedArrayOfObjects<Device>(archiveFromJson(nested));
    ASSERT_FALSE(wrongNested);
    EXPECT_EQ(wrongNested.error().kind, ArchiveError::Kind::unexpectedClass);
}

TEST(KeyedArchiverTest, MalformedArchivesAreErrors)
{
    registerAppClassNames();
    const Data good = KeyedArchiver::archivedData(std::vector{std::make_shared<Device>("a", "b", 1)});
    auto wrongField = archiveJson(good);
    wrongField["$root"][0]["$fields"]["name"] = 5;
    auto withoutIdentity = archiveJson(good);
    withoutIdentity["$root"][0]["$fields"].erase("uniqueID");
    auto poisoned = archiveJson(good);
    poisoned["$root"][0]["$fields"]["uniqueID"] = "poisoned";
    auto notArray = archiveJson(KeyedArchiver::archivedData(std::make_shared<Device>("a", "b", 1)));
    auto otherFormat = archiveJson(good);
    otherFormat["$version"] = 2;

    const std::pair<Data, ArchiveError::Kind> cases[] = {
        {dataFromString("not json"), ArchiveError::Kind::corruptData},
        {Data(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         ArchiveError::Kind::corruptData},
        {{}, ArchiveError::Kind::corruptData},
        {dataFromString(R"({"$archiver": "CorvanaKeyedArchive", "$version": 1, "$root": )" +
                        std::string(100000, '[') + std::string(100000, ']') + "}"),
         ArchiveError::Kind::corruptData},
        {archiveFromJson(otherFormat), ArchiveError::Kind::corruptData},
        {archiveFromJson(wrongField), ArchiveError::Kind::typeMismatch},
        {archiveFromJson(withoutIdentity), ArchiveError::Kind::refused},
        {archiveFromJson(poisoned), ArchiveError::Kind::refused},
        {archiveFromJson(notArray), ArchiveError::Kind::typeMismatch},
    };
    int index = 0;
    for (const auto& [data, kind] : cases) {
        auto decoded = KeyedUnarchiver::unarchivedArrayOfObjects<Device>(data);
        ASSERT_FALSE(decoded) << index;
        EXPECT_EQ(decoded.error().kind, kind) << index << ": " << decoded.error().message;
        ++index;
    }

    // Random damage never crashes: it decodes or it is an error.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Data damaged = good;
        for (int flips = 0; flips < 3; ++flips)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        auto decoded = KeyedUnarchiver::unarchivedArrayOfObjects<Device>(damaged);
        if (decoded) {
            EXPECT_EQ(decoded->size(), 1u);
        }
    }
}

TEST(KeyedArchiverTest, IndexSetsRectanglesAndPlainValues)
{
    const IndexSet rows{0, 1, 2, 7, 9, 10};
    auto decodedRows = KeyedUnarchiver::unarchivedIndexSet(KeyedArchiver::archivedData(rows));
    ASSERT_TRUE(decodedRows);
    EXPECT_EQ(*decodedRows, rows);
    EXPECT_EQ(archiveJson(KeyedArchiver::archivedData(rows))["$root"]["$indexSet"],
              nlohmann::json::parse("[[0,3],[7,1],[9,2]]"));
    EXPECT_TRUE(KeyedUnarchiver::unarchivedIndexSet(KeyedArchiver::archivedData(IndexSet{})));

    const RectValue frame{12.5, -40, 320, 180};
    auto decodedFrame = KeyedUnarchiver::unarchivedRect(KeyedArchiver::archivedData(frame));
    ASSERT_TRUE(decodedFrame);
    EXPECT_EQ(*decodedFrame, frame);

    EXPECT_FALSE(KeyedUnarchiver::unarchivedRect(KeyedArchiver::archivedData(rows)))
        << "an index set is no rectangle";
    EXPECT_FALSE(KeyedUnarchiver::unarchivedIndexSet(KeyedArchiver::archivedData(frame)));
    for (const char* ranges : {"[[-1,2]]", "[[0,100000000]]", "[[0]]", "[[2147483647,5]]", "[[0.5,1]]"}) {
        nlohmann::json archive = {{"$archiver", "CorvanaKeyedArchive"},
                                  {"$version", 1},
                                  {"$root", {{"$indexSet", nlohmann::json::parse(ranges)}}}};
        EXPECT_FALSE(KeyedUnarchiver::unarchivedIndexSet(archiveFromJson(archive))) << ranges;
    }

    const PropertyValue value = PropertyDictionary{
        {"list", PropertyArray{1, 2.5, "three", Data{4}, Date::withTimeIntervalSince1970(5)}},
        {"flag", false}};
    auto decodedValue = KeyedUnarchiver::unarchivedValue(KeyedArchiver::archivedData(value));
    ASSERT_TRUE(decodedValue);
    EXPECT_EQ(*decodedValue, value);
    EXPECT_FALSE(KeyedUnarchiver::unarchivedValue(KeyedArchiver::archivedData(std::make_shared<Token>("x"))))
        << "a plain-value read never yields an object";
}

namespace {

struct Everything final : public Coding {
    static constexpr std::string_view kArchiveClassName = "Test.Everything";
    std::string_view archiveClassName() const override { return kArchiveClassName; }
    void encode(KeyedArchiver& coder) const override
    {
        coder.encode(true, "bool");
        coder.encode(-3, "int");
        coder.encode(0.25, "double");
        coder.encode("text", "string");
        coder.encode(Data{1, 2}, "data");
        coder.encode(Date::withTimeIntervalSince1970(99), "date");
        coder.encode(IndexSet{4}, "rows");
        coder.encode(RectValue{1, 2, 3, 4}, "frame");
        coder.encodeValue(PropertyArray{"a"}, "value");
    }
    static std::shared_ptr<Everything> decode(KeyedUnarchiver& coder)
    {
        EXPECT_TRUE(coder.decodeBool("bool"));
        EXPECT_EQ(coder.decodeInt64("int"), -3);
        EXPECT_EQ(coder.decodeDouble("double"), 0.25);
        EXPECT_EQ(coder.decodeDouble("int"), -3) << "an integer reads as a double";
        EXPECT_EQ(coder.decodeString("string"), "text");
        EXPECT_EQ(coder.decodeData("data"), (Data{1, 2}));
        EXPECT_EQ(coder.decodeDate("date"), Date::withTimeIntervalSince1970(99));
        EXPECT_EQ(coder.decodeIndexSet("rows"), IndexSet{4});
        EXPECT_EQ(coder.decodeRect("frame"), (RectValue{1, 2, 3, 4}));
        EXPECT_EQ(coder.decodeValue("value"), PropertyValue(PropertyArray{"a"}));
        EXPECT_FALSE(coder.containsValue("missing"));
        EXPECT_FALSE(coder.decodeBool("missing"));
        EXPECT_EQ(coder.decodeInt64("missing"), 0);
        EXPECT_FALSE(coder.decodeString("missing"));
        EXPECT_FALSE(coder.hasFailed()) << "absent keys are no error";
        return std::make_shared<Everything>();
    }
};

} // namespace

// Inputs the keyed archives' fuzz target (fuzz/KeyedArchiveFuzzer.cpp) found, minimised. Each range of
// an index set was bounded and their total was not: a hundred bytes of ranges built a set of a hundred
// million indices (ten seconds, then 4.2 GB and out of memory). Now the ranges together hold at most
// 2^20 indices, and a set is refused before anything is built.
TEST(KeyedArchiverTest, IndexSetsBeyondTheirBoundAreRefusedBeforeTheyAreBuilt)
{
    auto archive = [](const std::string& ranges) {
        return dataFromString(R"({"$archiver":"CorvanaKeyedArchive","$version":1,"$root":{"$indexSet":)" +
                              ranges + "}}");
    };
    const struct {
        const char* name;
        std::string ranges;
    } refused[] = {
        {"ranges of 2^24 side by side",
         "[[0,16777216],[16777216,16777216],[33554432,16777216],[50331648,16777216],[67108864,16777216]]"},
        {"one range of 2^24 again and again", "[[0,16777216],[0,16777216],[0,16777216],[0,16777216]]"},
        {"one range past the bound", "[[0,1048577]]"},
        {"two ranges past the bound together", "[[0,1048576],[2000000,1]]"},
    };
    for (const auto& c : refused) {
        auto decoded = KeyedUnarchiver::unarchivedIndexSet(archive(c.ranges));
        EXPECT_FALSE(decoded) << c.name;
    }
    auto bound = KeyedUnarchiver::unarchivedIndexSet(archive("[[0,524288],[1000000,524288]]"));
    ASSERT_TRUE(bound) << bound.error().message;
    EXPECT_EQ(bound->count(), 1u << 20);
    EXPECT_EQ(bound->last(), 1000000 + 524288 - 1);
}

TEST(KeyedArchiverTest, FieldsOfEveryKindInsideAnObject)
{
    auto decoded = KeyedUnarchiver::unarchivedObject<Everything>(
        KeyedArchiver::archivedData(std::make_shared<Everything>()));
    EXPECT_TRUE(decoded);
}
