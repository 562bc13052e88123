/*
 * Drives SimpleDropdown through a test window, with its events logged as strings so that their
 * order can be compared. Opening the menu blocks inside the click, so the helper open() queues a
 * step that runs during tracking, looks at the rows and closes the menu. The title shown comes
 * from the connected selectedValue; a choice in the menu is reported, and the owner has to feed it
 * back. The last two tests take the row view by itself.
 */
#include "app/ui/controls/SimpleDropdown.h"

#include "app/ui/controls/SimpleDropdownMenuItemView.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/text/TextLayout.h"
#include "platform/kit/views/ImageView.h"

#include "tests/app/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace app;

namespace {

std::shared_ptr<SimpleDropdownEntry> entry(SimpleDropdownValue value, std::string title)
{
    return std::make_shared<SimpleDropdownEntry>(std::move(value), std::move(title), true);
}

std::string describe(const std::optional<SimpleDropdownValue>& value)
{
    if (!value)
        return "nil";
    if (const std::string* text = value->text())
        return *text;
    // A value that is not a text is read as a number. The cast drops the fraction, so 60.0 is
    // logged as "60", the same as the text "60"; the log does not tell the two apart.
    return std::to_string(static_cast<long long>(*value->number()));
}

struct SimpleDropdownTest : ControlTest {
    std::shared_ptr<SimpleDropdown> dropdown = SimpleDropdown::create(kit::Rect(20, 200, 150, 30));
    std::vector<std::shared_ptr<SimpleDropdownEntry>> delays{entry(0, "Never"), entry(60, "1 minute"),
                                                             entry(300, "5 minutes")};
    std::vector<std::string> log;
    // Kept by the test because the dropdown swaps in a new menu at the close.
    std::shared_ptr<kit::Menu> openMenu;

    SimpleDropdownTest()
    {
        window->contentView()->addSubview(dropdown);
        dropdown->events().willOpen.subscribe(lifetime, [this] { log.push_back("willOpen"); });
        dropdown->events().didClose.subscribe(lifetime, [this] { log.push_back("didClose"); });
        dropdown->events().valueSelected.subscribe(lifetime,
                                                   [this](const std::optional<SimpleDropdownValue>& value) {
                                                       log.push_back("selected " + describe(value));
                                                   });
        // Connected after the subscriptions, so an event caused by feeding the entries would land
        // in the log.
        dropdown->entries->connect(delays);
    }

    std::string shownTitle() const { return dropdown->label()->stringValue(); }
    std::shared_ptr<SimpleDropdownMenuItemView> row(int index) const
    {
        return std::dynamic_pointer_cast<SimpleDropdownMenuItemView>(openMenu->item(index)->view());
    }
    void toRow(kit::EventType type, int index)
    {
        // An ASSERT in a helper returns from the helper alone; the calling step goes on. The event
        // is aimed at the middle of the row and sent to the menu's own window.
        const kit::Rect rect = openMenu->rectOfItem(*openMenu->item(index));
        ASSERT_FALSE(rect.isEmpty());
        kit::Application::shared().sendEvent(
            kit::Event::mouseEvent(type, {rect.midX(), rect.midY()}, 0, openMenu->window()));
    }
    // Opens the menu with a click and runs `whileOpen` inside its tracking; the step must close it.
    void open(std::function<void()> whileOpen)
    {
        // The step must be queued before the click, because clickControl() does not return until
        // tracking ends. It fetches the menu anew, since the row helpers have to work on the menu
        // of this opening.
        foundation::DispatchQueue::main().asyncAfter(0.01, [this, whileOpen] {
            openMenu = dropdown->menu();
            ASSERT_TRUE(openMenu->isTracking());
            whileOpen();
        });
        // The centre of the control: 20 + 150 / 2 = 95 and 200 + 30 / 2 = 215.
        clickControl({95, 215});
        EXPECT_FALSE(openMenu && openMenu->isTracking());
    }
    void escape()
    {
        kit::Application::shared().sendEvent(
            kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, window));
    }
    // Declared last, so it is destroyed before the log and the dropdown that the subscriptions
    // tied to it use.
    talvo::Lifetime lifetime;
};

} // namespace

TEST_F(SimpleDropdownTest, ClosedControlShowsTheSelectedTitleOrADashAndReportsNothing)
{
    EXPECT_EQ(shownTitle(), "\xE2\x80\x94");
    dropdown->selectedValue->connect(SimpleDropdownValue(60));
    EXPECT_EQ(shownTitle(), "1 minute");
    dropdown->selectedValue->connect(SimpleDropdownValue(60.0));
    EXPECT_EQ(shownTitle(), "1 minute") << "numbers compare by value";
    // The text "60" is not equal to the number 60, so the title falls back to the dash. Replacing
    // the entries with one that has the text value brings a title back without touching the
    // selection.
    dropdown->selectedValue->connect(SimpleDropdownValue("60"));
    EXPECT_EQ(shownTitle(), "\xE2\x80\x94") << "a value no entry has";
    dropdown->entries->connect(std::vector<std::shared_ptr<SimpleDropdownEntry>>{entry("60", "Sixty")});
    EXPECT_EQ(shownTitle(), "Sixty");
    EXPECT_TRUE(log.empty()) << "changes from code report nothing";

    EXPECT_EQ(dropdown->layer()->borderWidth(), 2);
    EXPECT_EQ(dropdown->layer()->borderColor(), Colors::lightMutedGrey());
    EXPECT_EQ(dropdown->layer()->cornerRadius(), 3);
    EXPECT_EQ(dropdown->label()->lineBreakMode(), kit::LineBreakMode::byTruncatingTail);
}

TEST_F(SimpleDropdownTest, ChoosingARowReportsItsValueAndTheTitleWaitsForTheOwner)
{
    dropdown->selectedValue->connect(SimpleDropdownValue(0));
    open([this] {
        ASSERT_EQ(openMenu->numberOfItems(), 3);
        EXPECT_FALSE(row(0)->checkmark()->isHidden()) << "the selected row";
        EXPECT_TRUE(row(1)->checkmark()->isHidden());
        EXPECT_EQ(row(1)->label()->stringValue(), "1 minute");
        EXPECT_EQ(row(1)->frame().size, (kit::Size{dropdown->menuWidth(), 40}));
        toRow(kit::EventType::mouseMoved, 2);
        EXPECT_TRUE(row(2)->highlighted);
        EXPECT_FALSE(row(2)->backgroundView()->isHidden());
        EXPECT_TRUE(row(0)->backgroundView()->isHidden());
        toRow(kit::EventType::mouseMoved, 1);
        toRow(kit::EventType::leftMouseDown, 1);
        toRow(kit::EventType::leftMouseUp, 1);
    });
    EXPECT_EQ(log, (std::vector<std::string>{"willOpen", "didClose", "selected 60"}));
    EXPECT_EQ(shownTitle(), "Never") << "until the owner feeds the value back";
    EXPECT_EQ(dropdown->menu()->numberOfItems(), 0) << "the menu is discarded at the close";
    // The test still holds the old menu, so its address cannot be reused and a different pointer
    // really means a new menu.
    EXPECT_NE(dropdown->menu(), openMenu);
    dropdown->selectedValue->connect(SimpleDropdownValue(60));
    EXPECT_EQ(shownTitle(), "1 minute");
}

TEST_F(SimpleDropdownTest, TheKeyboardHighlightIsWhatTheCloseChooses)
{
    dropdown->selectedValue->connect(SimpleDropdownValue(0));
    open([this] {
        auto key = [this](std::uint16_t code, const char* characters) {
            kit::Application::shared().sendEvent(
                kit::Event::keyEvent(kit::EventType::keyDown, code, characters, 0, window));
        };
        // Two presses end on row 1, not row 2, so the selected row 0 does not count as already
        // highlighted when the menu opens.
        key(kit::KeyCode::downArrow, "");
        key(kit::KeyCode::downArrow, "");
        EXPECT_FALSE(row(0)->highlighted);
        EXPECT_TRUE(row(1)->highlighted);
        key(kit::KeyCode::returnKey, "\r");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"willOpen", "didClose", "selected 60"}))
        << "the row the keys moved to";
}

TEST_F(SimpleDropdownTest, DismissingReportsTheSelectedEntryOrNothing)
{
    // Escape reports as well, giving the value of the entry that matches the selection: 300 has an
    // entry, 7 has none and gives nil, and an empty list gives nil too.
    struct Case {
        std::optional<SimpleDropdownValue> selected;
        bool withEntries;
        std::string reported;
    } cases[] = {
        {SimpleDropdownValue(300), true, "selected 300"},
        {SimpleDropdownValue(7), true, "selected nil"},
        {std::nullopt, false, "selected nil"},
    };
    for (const auto& c : cases) {
        log.clear();
        dropdown->entries->connect(c.withEntries ? delays
                                                 : std::vector<std::shared_ptr<SimpleDropdownEntry>>{});
        dropdown->selectedValue->connect(c.selected);
        open([this] {
            if (openMenu->numberOfItems() == 0) {
                EXPECT_EQ(dropdown->menuWidth(), 150) << "as wide as the control";
            }
            escape();
        });
        EXPECT_EQ(log, (std::vector<std::string>{"willOpen", "didClose", c.reported})) << c.reported;
    }
}

TEST_F(SimpleDropdownTest, EqualValuesCheckBothRowsAndSelectTheLaterItem)
{
    dropdown->entries->connect(std::vector<std::shared_ptr<SimpleDropdownEntry>>{
        entry("a", "First"), entry("b", "Other"), entry("a", "Second")});
    dropdown->selectedValue->connect(SimpleDropdownValue("a"));
    // Title and menu settle the tie differently: the title comes from the first match, at index 0,
    // and the selected index from the last, at 2.
    EXPECT_EQ(shownTitle(), "First");
    EXPECT_EQ(dropdown->indexOfSelectedItem(), 2);
    open([this] {
        EXPECT_FALSE(row(0)->checkmark()->isHidden());
        EXPECT_TRUE(row(1)->checkmark()->isHidden());
        EXPECT_FALSE(row(2)->checkmark()->isHidden());
        escape();
    });
}

TEST_F(SimpleDropdownTest, MenuWidthMeasuresTheLongestTitleOnly)
{
    auto widthOf = [](const std::string& title) {
        kit::TextAttributes attributes;
        attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
        return std::ceil(kit::AttributedString(title, attributes).boundingRect({0, 40}, 0).width());
    };
    const std::string longTitle = "United Kingdom of Great Britain and Northern Ireland (+44)";
    dropdown->entries->connect(
        std::vector<std::shared_ptr<SimpleDropdownEntry>>{entry(1, "Chad"), entry(2, longTitle)});
    // The menu adds 40 points to the rounded-up width of the text.
    EXPECT_EQ(dropdown->menuWidth(), widthOf(longTitle) + 40);

    // Equal lengths in UTF-16 units: the earlier title is measured, even though the later is wider.
    dropdown->setFrameSize({10, 30});
    // Both titles are 8 units long, so length cannot decide between them. The control was narrowed
    // to 10 points first, so its own width cannot be the result.
    dropdown->entries->connect(
        std::vector<std::shared_ptr<SimpleDropdownEntry>>{entry(1, "iiiiiiii"), entry(2, "WWWWWWWW")});
    EXPECT_EQ(dropdown->menuWidth(), widthOf("iiiiiiii") + 40);
    // Proves the premise: with equal widths the check above could not tell which title was
    // measured.
    EXPECT_LT(widthOf("iiiiiiii"), widthOf("WWWWWWWW"));
}

TEST_F(SimpleDropdownTest, LeavingTheWindowClosesTheOpenMenu)
{
    dropdown->selectedValue->connect(SimpleDropdownValue(0));
    auto keep = dropdown;
    // The step sends no Escape; taking the control out of the window must end the tracking, and
    // the close reports the selected entry as a dismissal does.
    open([this] { dropdown->removeFromSuperview(); });
    EXPECT_EQ(log, (std::vector<std::string>{"willOpen", "didClose", "selected 0"}));
}

TEST_F(SimpleDropdownTest, TranslucentWhiteLook)
{
    dropdown->makeTranslucentWhite();
    const auto& layer = dropdown->layer();
    // This look removes the default 2-point border and raises the corner radius from 3 to 4.
    EXPECT_EQ(layer->borderWidth(), 0);
    EXPECT_EQ(layer->cornerRadius(), 4);
    EXPECT_EQ(layer->backgroundColor(), normalColor(255, 255, 255, 0.76));
    EXPECT_EQ(layer->shadowColor(), kit::Color::black());
    EXPECT_EQ(layer->shadowRadius(), 3);
    EXPECT_EQ(layer->shadowOffset(), (kit::Size{0, 1}));
    EXPECT_FALSE(dropdown->isBordered());
}

TEST(SimpleDropdownMenuItemViewTest, RowOutsideAMenuStaysEmptyAndRecoloursItsBand)
{
    auto row = SimpleDropdownMenuItemView::create({0, 0, 200, 40});
    auto host = std::make_shared<kit::View>(kit::Rect(0, 0, 200, 40));
    host->addSubview(row);
    EXPECT_EQ(row->label()->stringValue(), "") << "no menu item: nothing to show";
    EXPECT_EQ(row->backgroundView()->backgroundColor(), normalColor(134, 146, 160, 0.4));
    row->setHighlightBackgroundColor(Colors::paradise());
    EXPECT_EQ(row->backgroundView()->backgroundColor(), Colors::paradise());

    row->highlighted = true;
    // The row has no menu item, so the entry is handed over directly. Its long title forces the
    // label to be cut, which then ends at 200 - 8 = 192.
    row->updateState(
        SimpleDropdownEntry(1, "A title far too long to fit into a row of two hundred points", true));
    host->layoutSubtreeIfNeeded();
    EXPECT_FALSE(row->backgroundView()->isHidden());
    EXPECT_TRUE(row->checkmark()->isHidden());
    EXPECT_EQ(row->backgroundView()->frame(), row->bounds()) << "the band covers the row";
    EXPECT_NEAR(row->label()->frame().maxX(), 192, 0.01) << "cut 8 points before the edge";
    EXPECT_TRUE(row->label()->textLayout().isTruncated());
}

TEST(SimpleDropdownMenuItemViewDeathTest, IsNeverMadeFromAnInterfaceFile)
{
    // The statement runs in a child process that is expected to die, and the pattern is matched
    // against its error output.
    EXPECT_DEATH(SimpleDropdownMenuItemView::make<SimpleDropdownMenuItemView>(kit::Coder{}),
                 "Will never be created from storyboard!");
}
