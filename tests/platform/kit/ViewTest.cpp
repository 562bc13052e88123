/*
 * Builds small view trees and checks how the tree reacts to changes in structure, visibility and
 * geometry. Parents hold their subviews back to front, so the same list gives drawing order and,
 * read from its end, the order in which a point finds its view. The recording subclass turns hook
 * calls into strings, which lets a test compare both which views were told and in what sequence.
 * The geometry tests work their expected numbers out from frames in unflipped, flipped and
 * scrolled parents. The screen test replaces the shared screen list and must put it back at its
 * end.
 */
#include "platform/kit/View.h"
#include "KitPrinters.h"
#include "platform/kit/ClassNames.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// Places y = 0 at the top edge with y growing downwards, so conversions through this view have to
// mirror y against its height.
class FlippedView final : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

// Records the life-cycle hooks the tree calls.
class RecordingView : public View {
public:
    using View::View;
    // Holds the hooks in call order. Tests clear it after set-up, so that later comparisons see
    // just the step under test.
    std::vector<std::string> calls;
    // The text is taken from superview() at the moment of the call, so it also shows whether the
    // link was already changed when the hook ran.
    void viewDidMoveToSuperview() override { calls.push_back(superview() ? "superview" : "no superview"); }
    void viewDidMoveToWindow() override { calls.push_back(window() ? "window" : "no window"); }
    void viewDidHide() override { calls.push_back("hide"); }
    void viewDidUnhide() override { calls.push_back("unhide"); }
};

// Gives the subviews as raw pointers, back to front, so a whole order can be compared at once. The
// pointers don't keep the views alive; the test's own shared pointers do.
std::vector<View*> order(const View& parent)
{
    std::vector<View*> result;
    for (const auto& subview : parent.subviews())
        result.push_back(subview.get());
    return result;
}

TEST(View, SubviewOrderFollowsPositionedAddsAndReAddBringsToFront)
{
    auto parent = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    auto d = std::make_shared<View>(), e = std::make_shared<View>();
    parent->addSubview(a);
    parent->addSubview(b);
    // The position is relative to a, not to the front: c lands between a and b, giving a, c, b.
    parent->addSubview(c, WindowOrderingMode::above, a.get());
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), c.get(), b.get()}));
    // Each later insertion directly above the same reference ends up under the earlier ones.
    parent->addSubview(d, WindowOrderingMode::above, a.get());
    EXPECT_EQ(order(*parent), (std::vector<View*>{a.get(), d.get(), c.get(), b.get()}));
    // With no reference view, below means behind all siblings, so e becomes the first entry.
    parent->addSubview(e, WindowOrderingMode::below, nullptr);
    EXPECT_EQ(order(*parent).front(), e.get());
    // Adding a view that is already a child moves it to the end rather than listing it twice,
    // hence five subviews and not six.
    parent->addSubview(a);
    EXPECT_EQ(order(*parent).back(), a.get());
    EXPECT_EQ(parent->subviews().size(), 5u);

    // The local shared pointer still holds a after the parent lets go, so its superview can be
    // read.
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(parent->subviews().size(), 4u);
}

TEST(View, MovesBetweenSuperviewsAndWindowsCallTheHooks)
{
    auto window = Window::make(Rect(0, 0, 200, 100));
    auto child = std::make_shared<RecordingView>();
    auto grandchild = std::make_shared<RecordingView>();
    child->addSubview(grandchild);
    // Attaching to child has already called hooks on grandchild; they are dropped so that only the
    // effect of joining the window remains.
    grandchild->calls.clear();
    window->contentView()->addSubview(child);
    // The window hook comes before the superview hook. The grandchild keeps the same superview
    // while its window changes, so it gets the window hook alone.
    EXPECT_EQ(child->calls, (std::vector<std::string>{"window", "superview"}));
    EXPECT_EQ(grandchild->calls, (std::vector<std::string>{"window"}));
    EXPECT_EQ(grandchild->window(), window.get());
    child->calls.clear();
    child->removeFromSuperview();
    // Removal keeps the same sequence, and both links already read as null inside the hooks.
    EXPECT_EQ(child->calls, (std::vector<std::string>{"no window", "no superview"}));
    EXPECT_EQ(grandchild->window(), nullptr);
}

TEST(View, HidingReachesDescendantsThatAreNotHiddenThemselves)
{
    auto root = std::make_shared<RecordingView>();
    auto visible = std::make_shared<RecordingView>();
    auto hiddenChild = std::make_shared<RecordingView>();
    root->addSubview(visible);
    root->addSubview(hiddenChild);
    // Hidden by its own flag before the root is, this child is the case that must stay silent when
    // the ancestor changes.
    hiddenChild->setHidden(true);
    EXPECT_EQ(hiddenChild->calls.back(), "hide");
    hiddenChild->calls.clear();

    root->setHidden(true);
    EXPECT_EQ(root->calls.back(), "hide");
    EXPECT_EQ(visible->calls.back(), "hide");
    // It was out of sight already, so hiding the root changes nothing for it and no second hide
    // arrives.
    EXPECT_TRUE(hiddenChild->calls.empty());
    EXPECT_TRUE(visible->isHiddenOrHasHiddenAncestor());
    // isHidden() reports the view's own flag only; the ancestor's state shows up in
    // isHiddenOrHasHiddenAncestor().
    EXPECT_FALSE(visible->isHidden());
    root->setHidden(false);
    EXPECT_EQ(visible->calls.back(), "unhide");
    // Its own flag still hides it after the root returns, so an unhide here would be wrong.
    EXPECT_TRUE(hiddenChild->calls.empty());
}

TEST(View, ConversionsInFlippedAndUnflippedViews)
{
    auto window = Window::make(Rect(100, 200, 400, 300));
    auto content = window->contentView();
    auto unflipped = std::make_shared<View>(Rect(10, 20, 200, 100));
    auto flipped = std::make_shared<FlippedView>(Rect(10, 20, 200, 100));
    auto inner = std::make_shared<View>(Rect(5, 10, 50, 40));
    content->addSubview(unflipped);
    content->addSubview(flipped);
    flipped->addSubview(inner);

    struct Case {
        const View* view;
        Point local;
        Point inWindow;
    };
    // The flipped view's top edge is at 20 + 100 = 120 in the window, so its local y = 100 maps to
    // 120 - 100 = 20. The inner view is unflipped again: its bottom is 10 + 40 = 50 below that
    // top, so its origin is at 120 - 50 = 70.
    for (Case c : {Case{unflipped.get(), {0, 0}, {10, 20}}, Case{unflipped.get(), {5, 100}, {15, 120}},
                   Case{flipped.get(), {0, 0}, {10, 120}}, Case{flipped.get(), {5, 100}, {15, 20}},
                   // inner's frame is in flipped coordinates: its top-left is 10 below flipped's top.
                   Case{inner.get(), {0, 0}, {15, 70}}, Case{inner.get(), {0, 40}, {15, 110}}}) {
        // A null view stands for window coordinates, in both directions.
        Point w = c.view->convertPointTo(c.local, nullptr);
        EXPECT_DOUBLE_EQ(w.x, c.inWindow.x);
        EXPECT_DOUBLE_EQ(w.y, c.inWindow.y);
        Point back = c.view->convertPointFrom(c.inWindow, nullptr);
        EXPECT_DOUBLE_EQ(back.x, c.local.x);
        EXPECT_DOUBLE_EQ(back.y, c.local.y);
    }
    // Goes from one sibling branch to the other: (15, 70) in the window less the origin (10, 20)
    // gives (5, 50).
    EXPECT_EQ(inner->convertRectTo(inner->bounds(), unflipped.get()), Rect(5, 50, 50, 40));
    EXPECT_EQ(window->convertRectToScreen(inner->convertRectTo(inner->bounds(), nullptr)),
              Rect(115, 270, 50, 40));

    // A clip-view-like bounds origin shifts what the subviews show.
    flipped->setBoundsOrigin({0, 30});
    // With the bounds starting at y = 30, the inner view's bottom at 50 shows 20 below the flipped
    // top, so it lands at 120 - 20 = 100 instead of 70.
    Point shifted = inner->convertPointTo({0, 0}, nullptr);
    EXPECT_DOUBLE_EQ(shifted.y, 100);
}

TEST(View, ScreensHaveGlobalCoordinates)
{
    // The screen list is shared state, so it is saved here and restored by the last statement. An
    // early return in between would leave the replaced list for later tests.
    auto saved = Screen::screens();
    Screen::setScreens(
        {std::make_shared<Screen>(Rect(0, 0, 1440, 900), Rect(0, 0, 1440, 875)),
         std::make_shared<Screen>(Rect(1440, -200, 1920, 1080), Rect(1440, -200, 1920, 1080))});
    auto window = Window::make(Rect(1500, 100, 300, 200));
    EXPECT_EQ(window->screen(), Screen::screens()[1]);
    EXPECT_EQ(window->convertPointToScreen({10, 10}), (Point{1510, 110}));
    // The window now spans -500 to -200 across and -500 to -300 up, which touches neither screen.
    window->setFrameOrigin({-500, -500});
    EXPECT_EQ(window->screen(), nullptr);
    Screen::setScreens(saved);
}

TEST(View, HitTestingSkipsHiddenAndCollapsedViewsAndRespectsClipping)
{
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto back = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto front = std::make_shared<View>(Rect(10, 10, 20, 20));
    // An empty frame contains no point, so although this view is in front at (50, 50), the hit
    // falls through to the view behind.
    auto collapsed = std::make_shared<View>(Rect(50, 50, 0, 0));
    auto overhang = std::make_shared<View>(Rect(90, 90, 30, 30));
    root->addSubview(back);
    root->addSubview(front);
    root->addSubview(collapsed);
    back->addSubview(overhang);
    EXPECT_EQ(root->hitTest({15, 15}), front.get());
    front->setHidden(true);
    EXPECT_EQ(root->hitTest({15, 15}), back.get());
    EXPECT_EQ(root->hitTest({50, 50}), back.get());
    // The overhanging view does cover (100, 100), but the point lies outside its clipping
    // ancestors and is rejected there.
    EXPECT_EQ(root->hitTest({100, 100}), nullptr) << "the right and top edges are outside";
    EXPECT_EQ(root->hitTest({95, 95}), overhang.get());
    back->setFrame({0, 0, 100, 100});
    overhang->setFrameOrigin({95, 95});
    back->setClipsToBounds(false);
    // The point (110, 110) is outside both back and root, so both must stop clipping before the
    // search can get down to the overhanging view.
    root->setClipsToBounds(false);
    EXPECT_EQ(root->hitTest({110, 110}), overhang.get())
        << "a view that does not clip lets content past it be hit";
}

TEST(View, TagsIdentifiersClassNamesAndVisibleRect)
{
    struct Custom final : View {};
    registerClassName<Custom>("Zelk.CustomView");
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto leave = std::make_shared<Custom>();
    leave->setTag(4);
    leave->setAccessibilityIdentifier("leave");
    leave->setFrame({80, 80, 40, 40});
    // An untagged sibling comes first, so the lookups have to go past a view that doesn't match.
    root->addSubview(std::make_shared<View>());
    root->addSubview(leave);
    EXPECT_EQ(root->viewWithTag(4), leave.get());
    EXPECT_EQ(root->viewWithTag(5), nullptr);
    EXPECT_EQ(root->descendant("leave"), leave);
    EXPECT_EQ(root->descendant("stay"), nullptr);
    EXPECT_EQ(leave->className(), "Zelk.CustomView");
    EXPECT_EQ(root->className(), "NSView");
    // The address differs from run to run, so only the prefix is compared; rfind with position 0
    // matches nowhere but at the start.
    EXPECT_EQ(root->description().rfind("<NSView: 0x", 0), 0u);
    // Frame (80, 80, 40, 40) sticks out of the 100 by 100 root, leaving 20 by 20 visible,
    // expressed in the view's own coordinates.
    EXPECT_EQ(leave->visibleRect(), Rect(0, 0, 20, 20));
    leave->setHidden(true);
    EXPECT_EQ(leave->visibleRect(), Rect::zero());
}

TEST(View, AutoresizingMasksResizeFrameBasedSubviews)
{
    auto parent = std::make_shared<View>(Rect(0, 0, 200, 100));
    auto fill = std::make_shared<View>(Rect(10, 10, 180, 80));
    fill->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
    auto topRight = std::make_shared<View>(Rect(170, 70, 20, 20));
    // Flexible minimum margins take up the growth, so the view keeps its size and its distance
    // from the top right corner.
    topRight->setAutoresizingMask(viewMinXMargin | viewMinYMargin);
    auto fixed = std::make_shared<View>(Rect(10, 10, 20, 20));
    parent->addSubview(fill);
    parent->addSubview(topRight);
    parent->addSubview(fixed);
    // The parent grows by 100 across and 50 up. The filling view becomes 180 + 100 by 80 + 50, the
    // corner view moves to (170 + 100, 70 + 50), and the view without a mask stays put.
    parent->setFrameSize({300, 150});
    EXPECT_EQ(fill->frame(), Rect(10, 10, 280, 130));
    EXPECT_EQ(topRight->frame(), Rect(270, 120, 20, 20));
    EXPECT_EQ(fixed->frame(), Rect(10, 10, 20, 20));
}

} // namespace
