#include "platform/foundation/Pasteboard.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

const PasteboardType kDevices{"com.corvananet.Zelk-ManageDevices"};

std::shared_ptr<PasteboardItem> itemWith(std::string_view text)
{
    auto item = PasteboardItem::create();
    item->setString(text);
    return item;
}

// Records what the pasteboard tells the clipboard, and reads the pasteboard back while being told.
class RecordingBackend final : public PasteboardBackend {
public:
    void pasteboardContentsDidChange(const Pasteboard& pasteboard,
                                     const std::vector<std::shared_ptr<PasteboardItem>>& items) override
    {
        itemCounts.push_back(items.size());
        firstStrings.push_back(pasteboard.string().value_or("<none>"));
    }
    std::vector<std::size_t> itemCounts;
    std::vector<std::string> firstStrings;
};

} // namespace

TEST(PasteboardTest, ClearingCountsChangesAndStringsAreReadFromTheFirstItemOnly)
{
    Pasteboard pasteboard("test");
    EXPECT_EQ(pasteboard.changeCount(), 0);
    EXPECT_TRUE(pasteboard.pasteboardItems().empty());
    EXPECT_EQ(pasteboard.string(), std::nullopt);

    EXPECT_EQ(pasteboard.clearContents(), 1);
    ASSERT_TRUE(pasteboard.writeObjects({std::string("https://corvana.example/j/123")}));
    EXPECT_EQ(pasteboard.changeCount(), 1) << "a write adds to the contents of the last clear";
    EXPECT_EQ(pasteboard.string(), "https://corvana.example/j/123");

    EXPECT_EQ(pasteboard.clearContents(), 2);
    auto image = PasteboardItem::create();
    image->setData(Data{0x89, 'P', 'N', 'G'}, PasteboardType::png());
    ASSERT_TRUE(pasteboard.writeObjects({image, std::string("https://corvana.example/j/456")}));
    ASSERT_EQ(pasteboard.pasteboardItems().size(), 2u);
    EXPECT_EQ(pasteboard.string(), std::nullopt) << "the link in the second item is never looked at";
    EXPECT_EQ(pasteboard.pasteboardItems()[1]->string(), "https://corvana.example/j/456");
    EXPECT_EQ(pasteboard.types(), std::vector<PasteboardType>{PasteboardType::png()});

    ASSERT_TRUE(pasteboard.writeObjects({std::string("appended")}));
    EXPECT_EQ(pasteboard.pasteboardItems().size(), 3u) << "writes without a clear append";
}

TEST(PasteboardTest, ItemsCarryCustomTypesOnASeparateDragPasteboard)
{
    auto drag = Pasteboard::drag();
    ASSERT_NE(drag, Pasteboard::general());
    EXPECT_EQ(drag, Pasteboard::withName("drag"));
    EXPECT_EQ(Pasteboard::general(), Pasteboard::withName("general"));
    Pasteboard::general()->clearContents();
    ASSERT_TRUE(Pasteboard::general()->setString("general text"));

    const Data rows{0x01, 0x00, 0xff, 0x02};
    auto item = PasteboardItem::create();
    ASSERT_TRUE(item->setData(rows, kDevices));
    ASSERT_TRUE(item->setString("rows 1 and 2"));
    ASSERT_TRUE(item->setData(Data{0x09}, kDevices)) << "setting a type again replaces its data";
    EXPECT_EQ(item->types(), (std::vector<PasteboardType>{kDevices, PasteboardType::string()}));
    EXPECT_FALSE(item->setData(rows, PasteboardType{""}));

    drag->clearContents();
    ASSERT_TRUE(drag->writeObjects({item}));
    EXPECT_EQ(drag->data(kDevices), (Data{0x09}));
    EXPECT_EQ(drag->pasteboardItems().front()->data(PasteboardType{"com.corvananet.Zelk-Other"}),
              std::nullopt);
    EXPECT_EQ(Pasteboard::general()->string(), "general text") << "a drag leaves the clipboard alone";
    EXPECT_EQ(Pasteboard::general()->data(kDevices), std::nullopt);
}

TEST(PasteboardTest, RefusedWritesChangeNothing)
{
    Pasteboard pasteboard("refusals");
    Pasteboard other("other");
    pasteboard.clearContents();
    auto written = itemWith("on the other pasteboard");
    ASSERT_TRUE(other.writeObjects({written}));
    auto fresh = itemWith("fresh");

    const struct {
        const char* what;
        std::vector<PasteboardObject> objects;
    } cases[] = {
        {"nothing", {}},
        {"a null item", {fresh, std::shared_ptr<PasteboardItem>()}},
        {"an empty item", {fresh, PasteboardItem::create()}},
        {"an item already on a pasteboard", {fresh, written}},
        {"the same item twice", {fresh, fresh}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(pasteboard.writeObjects(c.objects)) << c.what;
        EXPECT_TRUE(pasteboard.pasteboardItems().empty()) << c.what;
    }
    EXPECT_TRUE(pasteboard.writeObjects({fresh})) << "a refused write did not claim the fresh item";
    EXPECT_FALSE(other.writeObjects({fresh}));
}

TEST(PasteboardTest, SettingDataFillsTheFirstItem)
{
    Pasteboard pasteboard("set");
    pasteboard.clearContents();
    ASSERT_TRUE(pasteboard.setString("text"));
    ASSERT_TRUE(pasteboard.setData(Data{1, 2}, kDevices));
    ASSERT_EQ(pasteboard.pasteboardItems().size(), 1u);
    EXPECT_EQ(pasteboard.types(), (std::vector<PasteboardType>{PasteboardType::string(), kDevices}));
    EXPECT_EQ(pasteboard.string(), "text");
    EXPECT_EQ(pasteboard.data(kDevices), (Data{1, 2}));
}

TEST(PasteboardTest, TheBackendHearsOfEveryLocalChangeButNotOfItsOwn)
{
    Pasteboard pasteboard("backed");
    auto backend = std::make_shared<RecordingBackend>();
    pasteboard.setBackend(backend);

    pasteboard.clearContents();
    ASSERT_TRUE(pasteboard.writeObjects({std::string("mine")}));
    ASSERT_TRUE(pasteboard.setString("mine, changed"));
    EXPECT_EQ(backend->itemCounts, (std::vector<std::size_t>{0, 1, 1}));
    EXPECT_EQ(backend->firstStrings, (std::vector<std::string>{"<none>", "mine", "mine, changed"}));

    const auto before = pasteboard.changeCount();
    pasteboard.replaceContentsFromSystem({itemWith("from another program"), nullptr});
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(pasteboard.string(), "from another program");
    EXPECT_EQ(pasteboard.pasteboardItems().size(), 1u);
    EXPECT_EQ(backend->itemCounts.size(), 3u) << "what came from the clipboard is not sent back to it";

    pasteboard.setBackend(nullptr);
    pasteboard.clearContents();
    EXPECT_EQ(backend->itemCounts.size(), 3u);
}
