// The kit's loops under real input, in the kit sampler: a modal alert and a sheet answered by a click
// on their buttons, a popover closed by a click outside it, text selected by a drag and by a double
// click.

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/Program.h"

#include <gtest/gtest.h>

#include <memory>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Runs the kit sampler on a desktop of its own for each test and checks what its modal loops and
// text field do with real input. The sampler writes the outcome of each alert, sheet and popover
// into its "status" label, which the tests poll through statusBecomes; the text test reads the
// field's selection instead. SetUp must create the desktop before the program that runs on it, and
// TearDown takes them down in the reverse order.
class KitLoops : public ::testing::Test {
protected:
    void SetUp() override
    {
        _desktop = std::make_unique<Desktop>();
        // Missing programs on the machine skip the test; any other desktop problem fails it.
        // Either way SetUp returns early with _kit still null.
        if (_desktop->problem() && _desktop->missingPrograms())
            GTEST_SKIP() << *_desktop->problem();
        ASSERT_FALSE(_desktop->problem()) << *_desktop->problem();
        _kit = std::make_unique<Program>(*_desktop);
        ASSERT_TRUE(_kit->start(CORVANA_E2E_KIT));
        ASSERT_TRUE(_kit->waitFor("frame", "Kit sampler")) << _kit->log();
    }
    void TearDown() override
    {
        // Runs even when SetUp skipped or failed, hence the null checks. The dump and log must be
        // taken before the resets below destroy their sources.
        if (HasFailure() && _kit)
            std::cerr << _kit->dump() << "\n" << _kit->log() << "\n";
        if (HasFailure() && _desktop)
            _desktop->keep();
        // The program was built with a reference to the desktop, so it goes first.
        _kit.reset();
        _desktop.reset();
    }

    // Looks the label up afresh on each call, so polling sees the current text.
    std::string status() { return _kit->waitFor("label", "status").text(); }
    bool statusBecomes(const std::string& text)
    {
        return waitUntil([&] { return status() == text; });
    }

    std::unique_ptr<Desktop> _desktop;
    std::unique_ptr<Program> _kit;
};

TEST_F(KitLoops, aModalAlertAndASheetAreAnsweredByAClickOnTheirButtons)
{
    _kit->click(_kit->waitFor("push button", "Run alert"));
    auto ok = _kit->waitFor("push button", "OK");
    ASSERT_TRUE(ok) << _kit->dump();
    _kit->click(ok);
    // The status changes only if the click got through to the alert while its modal loop was
    // running.
    EXPECT_TRUE(statusBecomes("alert: OK")) << status();
    EXPECT_TRUE(_kit->waitForGone("push button", "OK"));

    _kit->click(_kit->waitFor("push button", "Show sheet"));
    auto cancel = _kit->waitFor("push button", "Cancel");
    ASSERT_TRUE(cancel) << _kit->dump();
    _kit->click(cancel);
    EXPECT_TRUE(statusBecomes("sheet: Cancel")) << status();
}

TEST_F(KitLoops, aPopoverClosesOnAClickOutsideIt)
{
    _kit->click(_kit->waitFor("push button", "Show popover"));
    ASSERT_TRUE(_kit->waitFor("label", "Inside the popover")) << _kit->dump();
    // Seeing "shown" first proves that the later "closed" is a change made by the outside click.
    EXPECT_TRUE(statusBecomes("popover: shown")) << status();
    // The status label serves as the spot outside the popover.
    _kit->click(_kit->waitFor("label", "status"));
    EXPECT_TRUE(statusBecomes("popover: closed")) << status();
    EXPECT_TRUE(_kit->waitForGone("label", "Inside the popover"));
}

TEST_F(KitLoops, textIsSelectedByADragAndAWordByADoubleClick)
{
    auto field = _kit->waitFor("entry", "editable text");
    ASSERT_TRUE(field) << _kit->dump();
    ASSERT_EQ(field.text(), "The quick brown fox jumps");
    // A click starts editing: the field then lays its characters out where the drag can find them.
    _kit->click(field);
    ASSERT_TRUE(waitUntil([&] { return field.hasState("focused") && !field.characterExtents(0).empty(); }))
        << "the field tells where its characters are once it is edited";
    // Offsets count from 0: in "The quick brown fox jumps", 0 is the "T", 4 the "q" and 8 the "k"
    // of "quick".
    auto first = field.characterExtents(0), fifth = field.characterExtents(4),
         ninth = field.characterExtents(8);
    ASSERT_FALSE(first.empty() || fifth.empty() || ninth.empty())
        << "the field tells where its characters are";

    // From before "The" to inside "quick": the first characters.
    _kit->input().drag(first.x + 1, first.centerY(), ninth.x + 1, ninth.centerY());
    ASSERT_TRUE(waitUntil([&] { return field.selection().has_value(); })) << "a drag selects";
    // The end is exclusive. The drag stops 1 pixel into the "k", nearest the boundary before it,
    // so 0..8 covers "The quic".
    EXPECT_EQ(field.selection()->first, 0);
    EXPECT_EQ(field.selection()->second, 8);

    // One character width right of the middle of "q" falls near the "u", well inside the word.
    // With "q" at x = 40 and 8 wide, the click lands at 44 + 8 = 52.
    _kit->input().doubleClick(fifth.centerX() + fifth.width, fifth.centerY());
    EXPECT_TRUE(waitUntil([&] {
        // "quick" fills offsets 4 to 8, so its exclusive end is 9. The drag's 0..8 cannot match,
        // and an empty selection compares unequal.
        return field.selection() == std::pair{4, 9};
    })) << "a double click selects the word \"quick\"; selected: "
        << field.selection().value_or(std::pair{-1, -1}).first << ".."
        << field.selection().value_or(std::pair{-1, -1}).second;
}

} // namespace
} // namespace e2e
