/*
 * Checks an icon button that keeps one look in every state, and tabs that show which of them is
 * selected. The tabs share one property holding a tag; each compares it with its own tag and
 * colours its title and bar to match. The tests change the mouse position or that property and
 * read the look back at once.
 */
#include "app/ui/controls/InfoButton.h"
#include "app/ui/controls/TabButton.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/layers/Layer.h"

#include "tests/app/ui/controls/ButtonTestSupport.h"

using namespace app;
using kit::Color;
using kit::Rect;

namespace {

class InfoAndTabButtonsTest : public ButtonWindowTest {};

Color titleColour(const SimpleButton& button)
{
    // Reads the first character, so the title must not be empty and must carry a colour.
    return *button.attributedTitle().attributes(0).foregroundColor;
}

} // namespace

TEST_F(InfoAndTabButtonsTest, AnInfoButtonShowsOnlyItsImageInEveryState)
{
    auto info = add(InfoButton::create(), Rect(10, 10, 20, 20));
    ASSERT_TRUE(info->image());
    EXPECT_EQ(info->image(), kit::Image::named("info_alert"));
    EXPECT_EQ(info->simpleButtonImagePosition()->value(), SimpleButtonImagePosition::imageOnly);
    // The middle of the button, which covers 10 to 30 both ways.
    moveTo({20, 20});
    EXPECT_EQ(info->image(), kit::Image::named("info_alert")) << "hovered";
    info->enabledProperty->connect(false);
    EXPECT_EQ(info->image(), kit::Image::named("info_alert")) << "disabled";
    EXPECT_EQ(info->simpleButtonImagePosition()->value(), SimpleButtonImagePosition::imageOnly);
    EXPECT_EQ(info->cursor->value(), kit::Cursor::pointingHand());
}

TEST_F(InfoAndTabButtonsTest, TheSelectedTabOfAGroupHasTheHighlightTitleAndBar)
{
    // Both tabs are connected to this one value, so a single change must deselect one tab and
    // select the other. It starts at 0, which is neither tab's tag.
    auto selected = std::make_shared<talvo::StoredProperty<int>>(0);
    kit::Coder first;
    first.frame = Rect(10, 10, 100, 30);
    first.tag = 1;
    // Starts as a copy of the first; frame and tag are then replaced, as two tabs with the same
    // tag would be selected together.
    kit::Coder second = first;
    second.frame = Rect(120, 10, 100, 30);
    second.tag = 2;
    auto login = add(TabButton::create(first, "Log in"), first.frame);
    auto passcode = add(TabButton::create(second, "Passcode"), second.frame);
    for (const auto& tab : {login, passcode})
        tab->selectedButtonTag->connect(selected);

    EXPECT_EQ(login->title(), "Log in") << "the interface file's title";
    EXPECT_EQ(login->layer()->backgroundColor(), Color::white()) << "the base background stays";
    for (const auto& tab : {login, passcode}) {
        EXPECT_EQ(titleColour(*tab), TabButton::colorTextNormal()) << "tag 0 selects none";
        EXPECT_EQ(tab->horizontalBar()->backgroundColor(), Color::clear());
    }

    selected->setValue(1);
    EXPECT_EQ(titleColour(*login), TabButton::colorTextSelected());
    EXPECT_EQ(login->horizontalBar()->backgroundColor(), TabButton::colorTextSelected());
    EXPECT_EQ(titleColour(*passcode), TabButton::colorTextNormal());
    EXPECT_EQ(passcode->horizontalBar()->backgroundColor(), Color::clear());

    // Inside the second tab, which spans x 120 to 220 and y 10 to 40 and is not selected at this
    // point.
    moveTo({150, 25});
    EXPECT_EQ(titleColour(*passcode), TabButton::colorTextNormal()) << "no hover look";

    selected->setValue(2);
    EXPECT_EQ(titleColour(*login), TabButton::colorTextNormal());
    EXPECT_EQ(titleColour(*passcode), TabButton::colorTextSelected());
    EXPECT_EQ(passcode->horizontalBar()->backgroundColor(), TabButton::colorTextSelected());

    window->contentView()->layoutSubtreeIfNeeded();
    const Rect bar = passcode->horizontalBar()->frame();
    // The tab is 30 high, so a bar of 4 starts at 30 - 4 = 26, counted from the top.
    EXPECT_EQ(bar, (Rect{0, 26, 100, 4})) << "full width, 4 points, on the bottom edge (flipped)";
}
