// An input method's composition shown in the text being edited: the pre-edit as marked text with the
// caret where the input method puts it, counted in the text's own units.

#include "platform/display/Composition.h"
#include "platform/kit/View.h"
#include "platform/kit/editing/TextView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using display::detail::showComposition;

TEST(Composition, thePreeditIsMarkedTextWithTheInputMethodsCaret)
{
    struct Case {
        std::string preedit;
        int cursor; // in characters, as the input method counts
        foundation::TextRange expectedMarked;
        std::size_t expectedCaret; // in UTF-16 units, from the text's start
    };
    // The field holds "ab|" with the caret after "ab".
    const Case cases[] = {
        {"k", 1, {2, 1}, 3},    {"日本", 1, {2, 2}, 3},
        {"😀x", 1, {2, 3}, 4},   // a character of two UTF-16 units
        {"abc", 99, {2, 3}, 5}, // past the end: at the end
        {"abc", -4, {2, 3}, 2}, // before the start: at the start
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preedit);
        kit::TextView view;
        view.setString("ab");
        view.setSelectedRange({2, 0});
        ASSERT_TRUE(showComposition(&view, c.preedit, c.cursor));
        EXPECT_TRUE(view.hasMarkedText());
        EXPECT_EQ(view.markedRange(), c.expectedMarked);
        EXPECT_EQ(view.selectedRange(), (foundation::TextRange{c.expectedCaret, 0}));
        EXPECT_EQ(view.string(), "ab" + c.preedit);
    }
}

TEST(Composition, anEndedCompositionLeavesTheTextAsItWasOrAsCommitted)
{
    kit::TextView view;
    view.setString("ab");
    view.setSelectedRange({2, 0});
    ASSERT_TRUE(showComposition(&view, "k", 1));
    ASSERT_TRUE(showComposition(&view, "ka", 2)); // the composition grows in place
    EXPECT_EQ(view.string(), "abka");
    // Cancelled: the provisional text goes, nothing stays marked.
    ASSERT_TRUE(showComposition(&view, "", 0));
    EXPECT_FALSE(view.hasMarkedText());
    EXPECT_EQ(view.string(), "ab");

    // Committed: the result is typed in place of the composition.
    ASSERT_TRUE(showComposition(&view, "ka", 2));
    view.insertText("か");
    ASSERT_TRUE(showComposition(&view, "", 0)); // the input method's pre-edit end after the commit
    EXPECT_EQ(view.string(), "abか");
    EXPECT_FALSE(view.hasMarkedText());
}

TEST(Composition, onlyTextViewsTakeIt)
{
    kit::View plain;
    EXPECT_FALSE(showComposition(&plain, "k", 1));
    EXPECT_FALSE(showComposition(nullptr, "k", 1));
    kit::TextView view;
    EXPECT_FALSE(showComposition(&view, std::string("\xff\xfe", 2), 1)); // not UTF-8
    EXPECT_EQ(view.string(), "");
}

} // namespace
