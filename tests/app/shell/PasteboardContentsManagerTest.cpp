/*
 * Checks that the manager reports an analytics event when the app becomes active with a meeting
 * link as the pasteboard's first text, and stays silent otherwise. The tests fill a real named
 * pasteboard through its wrapper, flip the active property and read the recorded event names. A
 * last test covers the wrapper alone.
 */
#include "app/shell/PasteboardContentsManager.h"
#include "app/services/PasteboardProtocol.h"

#include "frameworks/basecore/Analytics.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <gtest/gtest.h>

using foundation::Pasteboard;
using foundation::PasteboardItem;
using foundation::PasteboardType;

namespace {

// Meeting links, for this test, are the texts that start with the service's meeting address.
class FakeLinkParser final : public app::MeetingLinkDetectorProtocol {
public:
    bool isMeetingLink(const std::string& text) const override
    {
        // Searching backwards from position 0 can match only at the very start, so a link further
        // into the text does not count.
        return text.rfind("https://corvana.example/m/", 0) == 0;
    }
};

constexpr const char* kLink = "https://corvana.example/m/123456789";

class PasteboardContentsManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<Pasteboard> board = std::make_shared<Pasteboard>("shell-test");
    std::shared_ptr<app::SystemPasteboard> pasteboard = std::make_shared<app::SystemPasteboard>(board);
    std::shared_ptr<talvo::StoredProperty<bool>> active =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<apptest::EventNamesAnalytics> analytics =
        std::make_shared<apptest::EventNamesAnalytics>();
    // Declared last because it is built from the members above, which are initialised in
    // declaration order.
    app::PasteboardContentsManager manager{std::make_shared<FakeLinkParser>(), active, pasteboard, analytics};

    void activate()
    {
        // Going back to false makes the next call a change to true again. Each call must yield one
        // event at most, so the step to false has to stay silent.
        active->setValue(true);
        active->setValue(false);
    }
};

} // namespace

TEST_F(PasteboardContentsManagerTest, CountsAMeetingLinkAtEveryActivationOnly)
{
    pasteboard->clearContents();
    ASSERT_TRUE(pasteboard->writeObjects({std::string(kLink)})); // as the copy-link actions do
    EXPECT_TRUE(analytics->events.empty()) << "nothing is checked at creation or on a write";

    activate();
    activate();
    // The pasteboard does not change between the two activations, yet the link is reported both
    // times: repeats are not filtered out.
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"appFocusedWithMeetingInClipboard",
                                                           "appFocusedWithMeetingInClipboard"}));
}

TEST_F(PasteboardContentsManagerTest, LooksOnlyAtTheFirstItemsText)
{
    struct Case {
        const char* name;
        std::function<void()> fill;
    };
    const std::vector<Case> cases{
        {"empty pasteboard", [] {}},
        {"plain text first",
         [this] {
             // The real link sits in second place, so a manager that searched past the first item
             // would report it and fail the case.
             pasteboard->writeObjects({std::string("hello"), std::string(kLink)});
         }},
        {"image first",
         [this] {
             // This first item is given image data and no text, and the link behind it must still
             // be ignored.
             auto image = PasteboardItem::create();
             image->setData(foundation::Data{0x89, 0x50}, PasteboardType::png());
             pasteboard->writeObjects({image, std::string(kLink)});
         }},
        {"no meeting link",
         [this] { pasteboard->writeObjects({std::string("https://corvana.example/about")}); }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The board is shared by the cases, so each starts from a cleared one. The recorded events
        // are not reset, so an event from one case would fail the later ones as well.
        pasteboard->clearContents();
        testCase.fill();
        activate();
        EXPECT_TRUE(analytics->events.empty());
    }
}

TEST(SystemPasteboard, ForwardsToTheFoundationsPasteboard)
{
    auto board = std::make_shared<Pasteboard>("shell-test-forwarding");
    app::SystemPasteboard pasteboard(board);
    // Clearing returns the change count, which must match the one the underlying board reports.
    const auto count = pasteboard.clearContents();
    EXPECT_EQ(board->changeCount(), count);
    EXPECT_FALSE(pasteboard.writeObjects({})) << "an empty write is refused";
    EXPECT_TRUE(pasteboard.writeObjects({std::string(kLink)}));
    ASSERT_EQ(pasteboard.pasteboardItems()->size(), 1u);
    // Reading from the board itself shows that the write went through the wrapper to it.
    EXPECT_EQ(board->string(), kLink);
}
