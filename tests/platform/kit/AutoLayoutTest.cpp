/*
 * Builds small view trees, activates constraints on them, runs a layout pass and compares the
 * resulting frames with numbers worked out by hand. Frames count y upwards from the parent's
 * bottom, while offsets on top and bottom anchors count downwards from the top, so a view's y is
 * the parent's height minus its top offset minus its own height. Many tests then change a size, a
 * constant or the tree and lay out again, to check that an already solved layout is updated
 * correctly. Where constraints conflict or a pass does not settle, captured log messages are
 * counted too.
 */
#include "KitPrinters.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;
using foundation::LogLevel;

namespace {

// Turns off the translation of frame and mask before the view joins its parent; otherwise its
// empty starting frame would become constraints that compete with those of the test. The caller
// must supply enough constraints to fix both position and size.
std::shared_ptr<View> constrainedView(const std::shared_ptr<View>& parent)
{
    auto view = std::make_shared<View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(view);
    return view;
}

// Ties the four edges with no offsets. Both views must already be in one tree, since constraints
// between items without a common ancestor do not activate.
void fill(const std::shared_ptr<View>& view, const std::shared_ptr<View>& other)
{
    LayoutConstraint::activate({view->topAnchor().constraint(other->topAnchor()),
                                view->bottomAnchor().constraint(other->bottomAnchor()),
                                view->leadingAnchor().constraint(other->leadingAnchor()),
                                view->trailingAnchor().constraint(other->trailingAnchor())});
}

// A view with an intrinsic size, like a label.
class SizedView final : public View {
public:
    explicit SizedView(Size size)
        : _size(size)
    {
    }
    Size intrinsicContentSize() const override { return _size; }
    void setSize(Size size)
    {
        // Stored before invalidating, so a size query made in response already sees the new value.
        _size = size;
        invalidateIntrinsicContentSize();
    }

private:
    Size _size;
};

TEST(AutoLayout, DialogContentIsCentredUntilItsTopReaches75PointsDown)
{
    // The host centres its content horizontally, vertically at 750, and keeps its top ≥ 75 down.
    struct Case {
        double contentHeight;
        double expectedTopFromTop;
    };
    // Centred tops in a height of 600: 200 gives (600 - 200) / 2 = 200, above the limit. 450 gives
    // exactly 75, where both rules agree. 600 would give 0 and is held at 75, running past the
    // bottom. 450.001 would give 74.9995, just past the switch.
    for (Case c : {Case{200, 200}, Case{450, 75}, Case{600, 75}, Case{450 + 1e-3, 75}}) {
        auto window = Window::make(Rect(0, 0, 800, 600));
        auto host = constrainedView(window->contentView());
        fill(host, window->contentView());
        auto content = constrainedView(host);
        LayoutConstraint::activate(
            {content->widthAnchor().constraint(300), content->heightAnchor().constraint(c.contentHeight),
             content->centerXAnchor().constraint(host->centerXAnchor()),
             content->topAnchor().constraintGreaterThanOrEqual(host->topAnchor(), 75)});
        auto centreY = content->centerYAnchor().constraint(host->centerYAnchor());
        // Below required, so centring gives way to the top limit instead of conflicting with it.
        // The priority is set before activation.
        centreY->setPriority(750);
        centreY->setActive(true);
        window->layoutIfNeeded();

        Rect frame = content->frame();
        // (800 - 300) / 2 = 250, whatever the height.
        EXPECT_DOUBLE_EQ(frame.origin.x, 250) << c.contentHeight;
        // maxY is the top edge measured from the bottom, so subtracting it from 600 gives the
        // distance from the top.
        EXPECT_NEAR(600 - frame.maxY(), c.expectedTopFromTop, 1e-6) << c.contentHeight;
        EXPECT_EQ(window->frame().size, (Size{800, 600})) << "the window keeps its size";
    }
}

TEST(AutoLayout, PositionMultipliersCountFromTheCommonViewsTop)
{
    auto stage = std::make_shared<View>(Rect(0, 0, 1000, 500));
    auto filmstrip = constrainedView(stage);
    auto video = constrainedView(stage);
    // The stage is 500 high, so its bottom lies at 500 from the top and the filmstrip's top at
    // 0.86 × 500 = 430. Were positions counted from below, the bottom would be 0 and the
    // multiplier would have no effect.
    LayoutConstraint::activate({
        LayoutConstraint::make(filmstrip, LayoutAttribute::top, LayoutRelation::equal, stage,
                               LayoutAttribute::bottom, 0.86, 0),
        filmstrip->bottomAnchor().constraint(stage->bottomAnchor()),
        filmstrip->leadingAnchor().constraint(stage->leadingAnchor()),
        filmstrip->trailingAnchor().constraint(stage->trailingAnchor()),
        video->topAnchor().constraint(stage->topAnchor()),
        video->bottomAnchor().constraint(filmstrip->topAnchor()),
        // Self-relation with a multiplier: width = 0.5 × own height... of the video band.
        video->widthAnchor().constraint(video->heightAnchor(), 2),
        video->leadingAnchor().constraint(stage->leadingAnchor(), 10),
    });
    stage->layoutSubtreeIfNeeded();
    // From 430 to the stage's bottom leaves a height of 70, with y at 0.
    EXPECT_EQ(filmstrip->frame(), Rect(0, 0, 1000, 70));
    // The video fills the 430 above the filmstrip, and its width is twice its height, 860.
    EXPECT_EQ(video->frame(), Rect(10, 70, 860, 430));

    // No constraint is touched: the multiplier alone moves the top to 860, leaving 140.
    stage->setFrameSize({1000, 1000});
    stage->layoutSubtreeIfNeeded();
    EXPECT_EQ(filmstrip->frame(), Rect(0, 0, 1000, 140));
}

TEST(AutoLayout, IntrinsicSizeWithHuggingAndCompressionResistance)
{
    // Two labels in a row of fixed width: the one that hugs less grows, the one that resists
    // compression less shrinks.
    struct Case {
        double rowWidth;
        LayoutPriority leftHugging, rightHugging, leftCompression, rightCompression;
        double leftWidth, rightWidth;
    };
    // Both labels want 100. A row of 300 has 100 to spare, which goes to the side with hugging 250
    // rather than 251. A row of 150 is 50 short, taken from the side with the lower compression
    // resistance: 749 against 750 shrinks the right label to 50, and 740 against 1000 shrinks the
    // left.
    for (Case c : {Case{300, 250, 251, 750, 750, 200, 100}, Case{300, 251, 250, 750, 750, 100, 200},
                   Case{150, 250, 250, 750, 749, 100, 50}, Case{150, 250, 250, 1000, 750, 100, 50},
                   Case{150, 250, 250, 740, 1000, 50, 100}}) {
        auto row = std::make_shared<View>(Rect(0, 0, c.rowWidth, 40));
        auto left = std::make_shared<SizedView>(Size{100, 20});
        auto right = std::make_shared<SizedView>(Size{100, 20});
        for (auto& label : {left, right}) {
            label->setTranslatesAutoresizingMaskIntoConstraints(false);
            row->addSubview(label);
            label->topAnchor().constraint(row->topAnchor())->setActive(true);
        }
        left->setContentHuggingPriority(c.leftHugging, LayoutOrientation::horizontal);
        right->setContentHuggingPriority(c.rightHugging, LayoutOrientation::horizontal);
        left->setContentCompressionResistancePriority(c.leftCompression, LayoutOrientation::horizontal);
        right->setContentCompressionResistancePriority(c.rightCompression, LayoutOrientation::horizontal);
        LayoutConstraint::activate({left->leadingAnchor().constraint(row->leadingAnchor()),
                                    right->leadingAnchor().constraint(left->trailingAnchor()),
                                    right->trailingAnchor().constraint(row->trailingAnchor())});
        row->layoutSubtreeIfNeeded();
        EXPECT_NEAR(left->frame().size.width, c.leftWidth, 1e-6) << c.rowWidth << " " << c.leftHugging.value;
        EXPECT_NEAR(right->frame().size.width, c.rightWidth, 1e-6) << c.rowWidth;
        // Only the top is pinned, so the height has to come from the intrinsic size.
        EXPECT_DOUBLE_EQ(left->frame().size.height, 20);
    }

    // A changed intrinsic size re-solves incrementally.
    auto parent = std::make_shared<View>(Rect(0, 0, 500, 500));
    auto label = std::make_shared<SizedView>(Size{80, 20});
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    parent->addSubview(label);
    label->leadingAnchor().constraint(parent->leadingAnchor())->setActive(true);
    label->topAnchor().constraint(parent->topAnchor())->setActive(true);
    parent->layoutSubtreeIfNeeded();
    EXPECT_EQ(label->frame(), Rect(0, 480, 80, 20));
    // The new size reaches the layout only through the invalidation in setSize(). The top stays
    // pinned, so y falls from 500 - 20 = 480 to 500 - 30 = 470.
    label->setSize({120, 30});
    parent->layoutSubtreeIfNeeded();
    EXPECT_EQ(label->frame(), Rect(0, 470, 120, 30));
    EXPECT_EQ(label->fittingSize(), (Size{120, 30}));
}

TEST(AutoLayout, SwapsDeactivateFirstAndConflictsBreakOneConstraintOnce)
{
    // Captures for the whole test, so the error counts below add up: 0 after the swaps, 1 after
    // the conflict.
    testsupport::LogCapture log;
    auto stage = std::make_shared<View>(Rect(0, 0, 400, 600));
    auto self = constrainedView(stage);
    LayoutConstraint::activate({self->widthAnchor().constraint(100),
                                self->leadingAnchor().constraint(stage->leadingAnchor()),
                                self->bottomAnchor().constraint(stage->bottomAnchor())});
    auto full = self->heightAnchor().constraint(stage->heightAnchor());
    auto fixed = self->heightAnchor().constraint(55);
    // The same rule as fixed, active alongside it: two required constraints that agree are
    // redundant, not a conflict.
    auto duplicate = self->heightAnchor().constraint(55);
    full->setActive(true);
    stage->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(self->frame().size.height, 600);
    for (int round = 0; round < 3; ++round) {
        // The old height goes before the new one comes. In the other order 600 and 55 would both
        // be required for a moment, which is the conflict this test expects not to see.
        LayoutConstraint::deactivate({full});
        LayoutConstraint::activate({fixed, duplicate});
        stage->layoutSubtreeIfNeeded();
        EXPECT_DOUBLE_EQ(self->frame().size.height, 55);
        LayoutConstraint::deactivate({fixed, duplicate});
        LayoutConstraint::activate({full});
        stage->layoutSubtreeIfNeeded();
        EXPECT_DOUBLE_EQ(self->frame().size.height, 600);
    }
    EXPECT_EQ(log.count(LogLevel::error), 0) << "no conflict is reported in between";

    // Activating both of an exclusive pair breaks the later one, logs once, and layout goes on.
    fixed->setActive(true);
    stage->layoutSubtreeIfNeeded();
    // A second pass at a new size, with the pair still in conflict, must not log again. The height
    // follows to 700 because full, activated earlier, is the one still obeyed.
    stage->setFrameSize({400, 700});
    stage->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(self->frame().size.height, 700);
    EXPECT_EQ(log.count(LogLevel::error), 1);
    EXPECT_TRUE(log.contains("Will attempt to recover by breaking constraint"));
    // Being broken does not deactivate a constraint; it stays in place and can take effect again.
    EXPECT_TRUE(fixed->isActive());
    // Once the other goes, the broken one holds.
    full->setActive(false);
    // A value other than the earlier 55, so the result cannot be a leftover from the swaps.
    fixed->setConstant(56);
    stage->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(self->frame().size.height, 56);
}

TEST(AutoLayout, ConstraintListsOwnersAndRemovalWithTheSubtree)
{
    auto root = std::make_shared<View>(Rect(0, 0, 300, 300));
    auto container = constrainedView(root);
    auto child = constrainedView(container);
    auto outside = constrainedView(root);
    auto inner = child->widthAnchor().constraint(container->widthAnchor(), 0.5);
    auto crossing = child->leadingAnchor().constraint(outside->trailingAnchor());
    auto size = child->heightAnchor().constraint(10);
    LayoutConstraint::activate({inner, crossing, size});
    // A constraint belongs to the nearest view that contains both its items: the container for
    // child and container, the root for child and outside. One that names a single view belongs to
    // that view.
    EXPECT_EQ(inner->owner(), container.get());
    EXPECT_EQ(crossing->owner(), root.get());
    EXPECT_EQ(size->owner(), child.get());
    // Three active constraints name the child, but only the height is held by it. The assertion
    // stops the test here on a mismatch, as the next lines index the list.
    ASSERT_EQ(child->constraints().size(), 1u);
    EXPECT_EQ(child->constraints()[0]->firstAttribute(), LayoutAttribute::height);
    EXPECT_EQ(child->constraints()[0]->firstItem(), child);

    container->removeFromSuperview();
    // Its two items no longer share an ancestor, whereas inner and size lie wholly within the
    // removed subtree and stay.
    EXPECT_FALSE(crossing->isActive()) << "the constraint to the old surroundings goes";
    EXPECT_TRUE(inner->isActive());
    EXPECT_TRUE(size->isActive());

    // The removed subtree lays out on its own.
    container->setTranslatesAutoresizingMaskIntoConstraints(true);
    container->setFrame({0, 0, 200, 100});
    container->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(child->frame().size.width, 100);

    container->removeConstraint(inner);
    EXPECT_FALSE(inner->isActive());

    // Items without a common ancestor do not activate.
    testsupport::LogCapture log;
    auto stray = std::make_shared<View>();
    auto impossible = stray->widthAnchor().constraint(root->widthAnchor());
    // stray has no superview and so shares no tree with root. The failure is logged and leaves the
    // constraint inactive.
    impossible->setActive(true);
    EXPECT_FALSE(impossible->isActive());
    EXPECT_EQ(log.count(LogLevel::error), 1);
}

TEST(AutoLayout, WindowResizeIsIncrementalAndTranslatedViewsKeepTheirMasks)
{
    auto window = Window::make(Rect(0, 0, 960, 540));
    auto content = window->contentView();
    auto main = constrainedView(content);
    // The trailing offset is negative because it points back into the content: 960 - 20 - 20 = 920
    // wide, and half of that, 460, high.
    LayoutConstraint::activate({main->leadingAnchor().constraint(content->leadingAnchor(), 20),
                                main->trailingAnchor().constraint(content->trailingAnchor(), -20),
                                main->topAnchor().constraint(content->topAnchor()),
                                main->heightAnchor().constraint(main->widthAnchor(), 0.5)});
    window->layoutIfNeeded();
    // A frame-based badge pinned to the top right of the constrained view, placed once the view has its
    // size (masks work from the superview's size at the time).
    auto badge = std::make_shared<View>(Rect(880, 420, 20, 10));
    // Flexible left and bottom margins keep the distances to the right and top edges: 920 - 900 =
    // 20 and 460 - 430 = 30.
    badge->setAutoresizingMask(viewMinXMargin | viewMinYMargin);
    main->addSubview(badge);
    auto anchored = constrainedView(content);
    // A constrained view may hang from a frame-based one, and must follow it when the mask moves
    // it.
    LayoutConstraint::activate({anchored->leadingAnchor().constraint(badge->leadingAnchor()),
                                anchored->topAnchor().constraint(badge->bottomAnchor()),
                                anchored->widthAnchor().constraint(5),
                                anchored->heightAnchor().constraint(5)});
    window->layoutIfNeeded();
    EXPECT_EQ(main->frame(), Rect(20, 80, 920, 460));
    EXPECT_EQ(badge->frame(), Rect(880, 420, 20, 10)) << "a translated view keeps the frame it was given";

    window->setContentSize({1001, 540});
    window->layoutIfNeeded();
    // 1001 - 40 = 961, half of it 480.5, and y = 540 - 480.5 = 59.5. Halves are kept, not rounded
    // to whole points.
    EXPECT_EQ(main->frame(), Rect(20, 59.5, 961, 480.5));
    // The superview grew by 41 and 20.5, and the flexible margins take all of it: 880 + 41 = 921
    // and 420 + 20.5 = 440.5.
    EXPECT_EQ(badge->frame(), Rect(921, 440.5, 20, 10));
    // anchored is a sibling of main, so its rectangle is converted before comparing. Its top meets
    // the badge's bottom at 440.5, which puts y 5 lower at 435.5.
    Rect anchoredInMain = anchored->convertRectTo(anchored->bounds(), main.get());
    EXPECT_EQ(anchoredInMain, Rect(921, 435.5, 5, 5));
}

TEST(AutoLayout, TheWindowsSizeHoldsAgainstAnyNumberOfWeakerWishes)
{
    // Views pinned 8 from either side of the content, each wishing to be 600 wide just below required:
    // the size given to the window holds however many there are; only a required minimum moves it.
    for (int count : {1, 2, 8}) {
        SCOPED_TRACE(count);
        auto window = Window::make(Rect(0, 0, 800, 200));
        auto content = window->contentView();
        std::vector<std::shared_ptr<View>> views;
        for (int i = 0; i < count; ++i) {
            auto view = constrainedView(content);
            auto wish = view->widthAnchor().constraint(600);
            // One below required, the strongest wish that may still be given up.
            wish->setPriority(999);
            LayoutConstraint::activate({view->leadingAnchor().constraint(content->leadingAnchor(), 8),
                                        view->trailingAnchor().constraint(content->trailingAnchor(), -8),
                                        view->topAnchor().constraint(content->topAnchor(), 30.0 * i),
                                        view->heightAnchor().constraint(20), wish});
            views.push_back(view);
        }
        window->layoutIfNeeded();
        // 800 - 2 × 8 = 784, so the wish for 600 loses to the window's size.
        EXPECT_EQ(views.back()->frame().size.width, 784);
        window->setContentSize({300, 400});
        window->layoutIfNeeded();
        EXPECT_EQ(content->frame().size, (Size{300, 400}));
        EXPECT_EQ(views.back()->frame().size.width, 284);

        // Left at the default priority, which is required. 500 plus the two margins of 8 needs
        // 516, more than the 300 just set, so the content has to widen.
        views.front()->widthAnchor().constraintGreaterThanOrEqual(500)->setActive(true);
        window->layoutIfNeeded();
        EXPECT_EQ(content->frame().size.width, 516);
    }
}

TEST(AutoLayout, LayoutHooksRunAndAPassThatKeepsInvalidatingIsBounded)
{
    testsupport::LogCapture log;
    struct Restless final : View {
        int passes = 0;
        // Asks for another layout from inside layout, so the tree does not settle by itself.
        // Without a limit on repeats, layoutSubtreeIfNeeded() would not return.
        void layout() override
        {
            View::layout();
            ++passes;
            invalidateIntrinsicContentSize();
        }
    };
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    auto restless = std::make_shared<Restless>();
    root->addSubview(restless);
    int willLayout = 0, didLayout = 0;
    // Counted separately from passes, to check that the callbacks run once before and once after
    // each layout of the view, repeats included.
    restless->setLayoutCallbacks([&] { ++willLayout; }, [&] { ++didLayout; });
    root->layoutSubtreeIfNeeded();
    // More than one pass shows that invalidating during layout is honoured; the upper limit shows
    // that the repeats are cut off.
    EXPECT_GT(restless->passes, 1);
    EXPECT_LE(restless->passes, 10);
    EXPECT_EQ(willLayout, restless->passes);
    EXPECT_EQ(didLayout, restless->passes);
    // A second run of the same restless tree must not add another warning.
    root->layoutSubtreeIfNeeded();
    EXPECT_EQ(log.count(LogLevel::warning), 1) << "reported once";
}

TEST(AutoLayout, AlignmentInsetsAndBaselines)
{
    struct Inset final : View {
        // Anchors refer to the alignment rectangle, which lies inside the frame by these amounts:
        // 10 at top and bottom, 5 at left and right.
        EdgeInsets alignmentRectInsets() const override { return {10, 5, 10, 5}; }
        CGFloat lastBaselineOffsetFromBottom() const override { return 4; }
    };
    auto root = std::make_shared<View>(Rect(0, 0, 200, 200));
    auto button = std::make_shared<Inset>();
    auto caption = constrainedView(root);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(button);
    LayoutConstraint::activate({button->leadingAnchor().constraint(root->leadingAnchor()),
                                button->topAnchor().constraint(root->topAnchor()),
                                button->widthAnchor().constraint(100), button->heightAnchor().constraint(30),
                                caption->topAnchor().constraint(button->lastBaselineAnchor(), 7),
                                caption->leadingAnchor().constraint(button->leadingAnchor()),
                                caption->widthAnchor().constraint(10),
                                caption->heightAnchor().constraint(10)});
    root->layoutSubtreeIfNeeded();
    // The alignment rectangle is 100 by 30 at the root's top left corner. Adding the insets gives
    // 110 by 50, starting 5 left of the root and reaching 10 above it: y = 200 + 10 - 50 = 160.
    EXPECT_EQ(button->frame(), Rect(-5, 160, 110, 50));
    // Alignment top at 0 → bottom at 30 → baseline at 26 → caption top at 33 from the root's top.
    EXPECT_EQ(caption->frame(), Rect(0, 157, 10, 10));
}

} // namespace

namespace {

// Text whose height follows its width: it wraps at its preferred maximum layout width.
class WrappingLabel final : public View {
public:
    Size intrinsicContentSize() const override
    {
        // Zero means no limit has been set, giving 250 by 10 on one line. A limit of 100 gives
        // ceil(2.5) = 3 lines and a height of 30; one above 250 does not widen the text.
        double width = _maxWidth > 0 ? std::min(_maxWidth, kTextWidth) : kTextWidth;
        return {width, std::ceil(kTextWidth / width) * 10};
    }
    void setPreferredMaxLayoutWidth(double width)
    {
        // Needed because WrapContainer calls this from its layout. Without the early return each
        // pass would invalidate the next, even with an unchanged width, and the layout would not
        // settle.
        if (width == _maxWidth)
            return;
        _maxWidth = width;
        invalidateIntrinsicContentSize();
    }

private:
    static constexpr double kTextWidth = 250;
    double _maxWidth = 0;
};

// Sets its label's wrap width from the room it has, as screens do in their layout.
class WrapContainer final : public View {
public:
    using View::View;
    // Created here but not added as a subview; whoever uses the container does that and constrains
    // it.
    std::shared_ptr<WrappingLabel> label = std::make_shared<WrappingLabel>();
    void layout() override
    {
        View::layout();
        // Uses the container's own width, which the label's size does not alter, so the value is
        // the same on the repeated pass and the loop ends there.
        label->setPreferredMaxLayoutWidth(frame().size.width);
    }
};

TEST(AutoLayout, TextReWrapsToItsWidthInTheSamePassAndFrameChangesAreNotified)
{
    auto root = std::make_shared<WrapContainer>(Rect(0, 0, 100, 300));
    auto label = root->label;
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Lets the label become narrower than its 250 of text, so the trailing limit decides the
    // width.
    label->setContentCompressionResistancePriority(LayoutPriority::defaultLow, LayoutOrientation::horizontal);
    root->addSubview(label);
    LayoutConstraint::activate({label->leadingAnchor().constraint(root->leadingAnchor()),
                                label->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor()),
                                label->topAnchor().constraint(root->topAnchor())});
    int changes = 0;
    auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
        View::frameDidChangeNotification, label, [&](const foundation::Notification&) { ++changes; });
    root->layoutSubtreeIfNeeded();
    // The first solve still has the one-line size. The layout hook then sets a limit of 100, and
    // the label is solved again as 3 lines within the same call, so y = 300 - 30 = 270.
    EXPECT_EQ(label->frame(), Rect(0, 270, 100, 30));
    EXPECT_GE(changes, 1);

    int before = changes;
    // The frame still changes, from 100 by 30 to 130 by 20 as ceil(250 / 130) = 2 lines, but the
    // count must stay where it was.
    label->setPostsFrameChangedNotifications(false);
    root->setFrameSize({130, 300});
    root->layoutSubtreeIfNeeded();
    EXPECT_EQ(label->frame(), Rect(0, 280, 130, 20));
    EXPECT_EQ(changes, before);
}

} // namespace

// Subtrees join a tree that is already solved: one with constraints anywhere inside it is laid out by
// them, one without any (a field editor, a plain drawing view) comes and goes leaving the rest in place,
// and what changes next is solved as usual.
TEST(AutoLayout, SubtreesThatJoinASolvedTreeAreLaidOutByTheConstraintsInsideThem)
{
    auto window = Window::make(Rect(0, 0, 400, 300));
    auto content = window->contentView();
    auto header = constrainedView(content);
    auto height = header->heightAnchor().constraint(40);
    LayoutConstraint::activate({header->leadingAnchor().constraint(content->leadingAnchor()),
                                header->trailingAnchor().constraint(content->trailingAnchor()),
                                header->topAnchor().constraint(content->topAnchor()), height});
    window->layoutIfNeeded();
    // The rest of the test builds on this solved state, so it stops here if the state is wrong.
    ASSERT_EQ(header->frame(), Rect(0, 260, 400, 40));

    // The constraints sit two levels down, held by a frame-based view inside a frame-based one.
    auto card = std::make_shared<View>(Rect(10, 10, 200, 100));
    auto body = std::make_shared<View>(Rect(0, 0, 200, 100));
    card->addSubview(body);
    auto first = constrainedView(body);
    auto second = constrainedView(body);
    // Activated while the card is still outside the window, so the window's layout has to find
    // these constraints when the subtree joins.
    LayoutConstraint::activate({first->leadingAnchor().constraint(body->leadingAnchor(), 8),
                                first->topAnchor().constraint(body->topAnchor(), 8),
                                first->widthAnchor().constraint(50), first->heightAnchor().constraint(20),
                                second->leadingAnchor().constraint(first->trailingAnchor(), 4),
                                second->topAnchor().constraint(first->topAnchor()),
                                second->widthAnchor().constraint(first->widthAnchor()),
                                second->heightAnchor().constraint(first->heightAnchor())});
    content->addSubview(card);
    window->layoutIfNeeded();
    // Within the 100 high body: y = 100 - 8 - 20 = 72. The second view starts at 8 + 50 + 4 = 62
    // and copies the size of the first.
    EXPECT_EQ(first->frame(), Rect(8, 72, 50, 20));
    EXPECT_EQ(second->frame(), Rect(62, 72, 50, 20));

    // Its top edge at 20 + 30 = 50 is higher than the 40 high header, so a layout that fitted it
    // to its parent would show.
    auto plain = std::make_shared<View>(Rect(300, 20, 60, 30));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "coming" : "going");
        if (round == 0)
            header->addSubview(plain);
        else
            plain->removeFromSuperview();
        window->layoutIfNeeded();
        EXPECT_EQ(header->frame(), Rect(0, 260, 400, 40));
        EXPECT_EQ(second->frame(), Rect(62, 72, 50, 20));
        EXPECT_EQ(plain->frame(), Rect(300, 20, 60, 30)) << "a view no constraint names keeps its frame";
    }

    // A change together with a plain view's coming is solved in the same pass.
    header->addSubview(plain);
    // Changed after the view is added and before any layout, so a single pass has to handle both:
    // y = 300 - 60 = 240.
    height->setConstant(60);
    window->layoutIfNeeded();
    EXPECT_EQ(header->frame(), Rect(0, 240, 400, 60));
    auto pinned = plain->widthAnchor().constraint(header->widthAnchor(), 0.5);
    // Must come before the constraints are activated; otherwise the frame's width of 60 would
    // stand against the 0.5 × 400 = 200 asked for by pinned.
    plain->setTranslatesAutoresizingMaskIntoConstraints(false);
    LayoutConstraint::activate({pinned, plain->leadingAnchor().constraint(header->leadingAnchor()),
                                plain->topAnchor().constraint(header->topAnchor()),
                                plain->heightAnchor().constraint(10)});
    window->layoutIfNeeded();
    EXPECT_EQ(plain->frame().size, (Size{200, 10})) << "a view named later takes part";
}
