/*
 * Lays out labels of constant intrinsic size in a stack view and compares the resulting frames
 * with positions worked out by hand. Apart from the vertical removal test, the tests share a host
 * that pins the stack to the top leading corner of a root view and leaves its size open, so a
 * stack hugs its content unless the test adds a width constraint. Changes to spacing, visibility
 * or distribution are followed by a layout pass on the root before frames are read. Coordinates
 * grow upward, so a distance from the top is the stack's height minus the view's maxY.
 */
#include "platform/kit/views/StackView.h"
#include "KitPrinters.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// The intrinsic size is the sole input a label gives to layout, which lets the expected frames
// below be added up from the widths and heights passed to label().
class Label final : public View {
public:
    explicit Label(Size size)
        : _size(size)
    {
    }
    Size intrinsicContentSize() const override { return _size; }

private:
    Size _size;
};

// Returns the base pointer type on purpose: braced lists such as {a, b, c} then deduce one element
// type and convert to the vectors that xs() and views() are compared with.
std::shared_ptr<View> label(double width, double height = 20)
{
    return std::make_shared<Label>(Size{width, height});
}

// Results follow the order of the argument, not the order on screen, so a swapped pair shows up as
// a mismatch. Comparing the vectors uses plain == on doubles with no tolerance, which is why the
// cases are chosen to give whole numbers.
std::vector<double> xs(const std::vector<std::shared_ptr<View>>& views)
{
    std::vector<double> result;
    for (const auto& view : views)
        result.push_back(view->frame().origin.x);
    return result;
}

// Keeps root and stack alive for the length of a test. The root is 400 by 100, wider than the
// stacks laid out in it, so its own size does not limit them.
struct Host {
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 400, 100));
    std::shared_ptr<StackView> stack = std::make_shared<StackView>();
    Host()
    {
        // Position has to come from the two anchors below and size from the content or a test's
        // width constraint, not from the stack's initial frame. The stack joins the root before
        // activation, so both ends of each constraint are in one tree.
        stack->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(stack);
        LayoutConstraint::activate({stack->leadingAnchor().constraint(root->leadingAnchor()),
                                    stack->topAnchor().constraint(root->topAnchor())});
    }
    void layout() { root->layoutSubtreeIfNeeded(); }
};

// The tallest label is 40, and insets of 2 above and below make the stack 44 high in each case.
// Width is the left inset of 5 plus the labels and two gaps: at spacing 8 that is 5 + 50 + 8 + 30
// + 8 + 30 = 131.
TEST(StackView, RowHugsItsViewsWithSpacingInsetsAndAlignment)
{
    struct Case {
        CGFloat spacing;
        LayoutAttribute alignment;
        std::vector<double> x;
        std::vector<double> yFromTop;
        Size stack;
    };
    // For the label of height 20, centring gives a top of 2 + (40 - 20) / 2 = 12 and bottom
    // alignment gives 44 - 2 - 20 = 22. A spacing of -2 overlaps neighbours: the second label
    // starts at 5 + 50 - 2 = 53. Height alignment puts the tops at 2, as top alignment does.
    for (const Case& c : {Case{8, LayoutAttribute::centerY, {5, 63, 101}, {12, 2, 7}, {131, 44}},
                          Case{-2, LayoutAttribute::top, {5, 53, 81}, {2, 2, 2}, {111, 44}},
                          Case{0, LayoutAttribute::bottom, {5, 55, 85}, {22, 2, 12}, {115, 44}},
                          Case{0, LayoutAttribute::height, {5, 55, 85}, {2, 2, 2}, {115, 44}}}) {
        Host host;
        host.stack->setEdgeInsets({2, 5, 2, 0});
        host.stack->setSpacing(c.spacing);
        host.stack->setAlignment(c.alignment);
        auto a = label(50), b = label(30, 40), c3 = label(30, 30);
        for (const auto& view : {a, b, c3})
            host.stack->addView(view, StackViewGravity::leading);
        host.layout();
        EXPECT_EQ(xs({a, b, c3}), c.x);
        EXPECT_EQ(host.stack->frame().size, c.stack);
        std::vector<double> tops;
        for (const auto& view : {a, b, c3})
            tops.push_back(host.stack->frame().size.height - view->frame().maxY());
        EXPECT_EQ(tops, c.yFromTop) << static_cast<int>(c.alignment);
    }
}

// Views are added in reverse to show that gravity, not insertion order, decides both the position
// and the order of views(). In a width of 300 the centre view starts at (300 - 20) / 2 = 140 and
// the trailing one at 300 - 60 = 240.
TEST(StackView, GravityAreasKeepTheirEdgesAndCentre)
{
    Host host;
    host.stack->widthAnchor().constraint(300)->setActive(true);
    auto leading = label(40), centre = label(20), trailing = label(60);
    host.stack->addView(trailing, StackViewGravity::trailing);
    host.stack->addView(centre, StackViewGravity::center);
    host.stack->addView(leading, StackViewGravity::leading);
    host.layout();
    EXPECT_EQ(xs({leading, centre, trailing}), (std::vector<double>{0, 140, 240}));
    EXPECT_EQ(host.stack->views(), (std::vector<std::shared_ptr<View>>{leading, centre, trailing}));
    EXPECT_EQ(host.stack->views(StackViewGravity::center), (std::vector<std::shared_ptr<View>>{centre}));
}

// With spacing 10 the labels of 10, 20 and 30 start at 0, 20 and 50. Hiding the middle one removes
// its width and one gap as well, so the last moves to 20 and the stack shrinks to 10 + 10 + 30 =
// 50.
TEST(StackView, HiddenViewsDetachAndComeBackInPlace)
{
    Host host;
    host.stack->setSpacing(10);
    auto a = label(10), b = label(20), c = label(30);
    for (const auto& view : {a, b, c})
        host.stack->addArrangedSubview(view);
    host.layout();
    EXPECT_EQ(xs({a, b, c}), (std::vector<double>{0, 20, 50}));
    b->setHidden(true);
    host.layout();
    EXPECT_EQ(xs({a, c}), (std::vector<double>{0, 20}));
    EXPECT_EQ(host.stack->detachedViews(), (std::vector<std::shared_ptr<View>>{b}));
    EXPECT_DOUBLE_EQ(host.stack->frame().size.width, 50);
    // Showing the view again needs no new insertion: it returns between its old neighbours, which
    // means the stack remembers its place while it is detached.
    b->setHidden(false);
    host.layout();
    EXPECT_EQ(xs({a, b, c}), (std::vector<double>{0, 20, 50}));

    // Kept in the arrangement when detaching is off: hidden views keep their space.
    host.stack->setDetachesHiddenViews(false);
    b->setHidden(true);
    host.layout();
    EXPECT_EQ(xs({a, b, c}), (std::vector<double>{0, 20, 50}));
}

TEST(StackView, RemovalClosesTheGapAndReInsertionGoesBackAtItsIndex)
{
    // A subclass sees every insertion, also the ones made through the arranged-subview operations.
    struct Watching final : StackView {
        std::vector<std::size_t> inserted;
        void insertView(const std::shared_ptr<View>& view, std::size_t index,
                        StackViewGravity gravity) override
        {
            // The index is recorded first and the base class then does the real insertion, so the
            // override observes without changing the result.
            inserted.push_back(index);
            StackView::insertView(view, index, gravity);
        }
    };
    auto root = std::make_shared<View>(Rect(0, 0, 100, 400));
    auto stack = std::make_shared<Watching>();
    stack->setOrientation(LayoutOrientation::vertical);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(stack);
    LayoutConstraint::activate({stack->leadingAnchor().constraint(root->leadingAnchor()),
                                stack->topAnchor().constraint(root->topAnchor())});
    auto a = label(50, 10), b = label(50, 20), c = label(50, 30);
    for (const auto& view : {a, b, c})
        stack->addView(view, StackViewGravity::top);
    stack->setSpacing(5);
    root->layoutSubtreeIfNeeded();
    auto topOf = [&](const std::shared_ptr<View>& view) {
        return stack->frame().size.height - view->frame().maxY();
    };
    // Heights 10 and 20 plus two gaps of 5 put the third view 40 below the top. Spacing was set
    // after the views were added and still applies, as layout had not run yet.
    EXPECT_EQ(topOf(c), 40);

    // Removal also takes the view out of the subview tree. The local pointer keeps it alive for
    // the insertion further down. The last view moves up to 10 + 5 = 15 and the height becomes 10
    // + 5 + 30 = 45.
    stack->removeView(b);
    EXPECT_EQ(b->superview(), nullptr);
    root->layoutSubtreeIfNeeded();
    EXPECT_EQ(topOf(c), 15);
    EXPECT_DOUBLE_EQ(stack->frame().size.height, 45);

    stack->insertView(b, 1, StackViewGravity::top);
    root->layoutSubtreeIfNeeded();
    EXPECT_EQ(stack->views(StackViewGravity::top), (std::vector<std::shared_ptr<View>>{a, b, c}));
    EXPECT_EQ(topOf(b), 15);
    EXPECT_EQ(topOf(c), 40);
    stack->addArrangedSubview(label(10, 10));
    // Three addView calls give 0, 1 and 2, the explicit insertion gives 1, and addArrangedSubview
    // appends at 3.
    EXPECT_EQ(stack->inserted, (std::vector<std::size_t>{0, 1, 2, 1, 3}));

    // A view taken out of the tree directly leaves the stack too.
    a->removeFromSuperview();
    EXPECT_EQ(stack->views().size(), 3u);
    root->layoutSubtreeIfNeeded();
    EXPECT_EQ(topOf(b), 0);
}

// Three equal shares of 300 are 100 each, whatever the intrinsic widths of 40 and 10 say. The
// outer stack takes its height from the nested one, 20 + 8 + 20 = 48, since the labels beside it
// need just 20.
TEST(StackView, FillDistributionsAndNestedStacks)
{
    Host host;
    host.stack->widthAnchor().constraint(300)->setActive(true);
    host.stack->setDistribution(StackViewDistribution::fillEqually);
    host.stack->setSpacing(0);
    auto inner = StackView::stackView({label(10), label(10)});
    inner->setOrientation(LayoutOrientation::vertical);
    auto a = label(40), c = label(10);
    // The element type is spelled out because inner is a StackView pointer and a, c are View
    // pointers, so a bare braced list could not deduce one type.
    for (const auto& view : std::vector<std::shared_ptr<View>>{a, inner, c})
        host.stack->addArrangedSubview(view);
    host.layout();
    EXPECT_EQ(xs({a, inner, c}), (std::vector<double>{0, 100, 200}));
    EXPECT_DOUBLE_EQ(inner->frame().size.height, 48) << "two rows of 20 and the default spacing";
    EXPECT_DOUBLE_EQ(host.stack->frame().size.height, 48);
}

TEST(StackView, EqualAndProportionalDistributions)
{
    // Views of 40, 20 and 60 at a spacing of 10, in a stack 260 wide or hugging its content (0).
    struct Case {
        const char* name;
        StackViewDistribution distribution;
        double width;
        CGFloat spacingAfterFirst;
        std::vector<double> x;
        std::vector<double> widths;
    };
    using D = StackViewDistribution;
    // Equal gaps at 260: (260 - 120) / 2 = 70, so x is 0, 110, 200. Equal centring at 260: the
    // outer centres lie at 20 and 230, the middle one at 125, so its x is 115. Hugging, the
    // centres need 20 + 10 + 10 = 40 and 10 + 10 + 30 = 50; the larger wins and x becomes 0, 60,
    // 90. Proportional: 260 - 20 = 240 is twice the intrinsic 120, so widths double.
    for (const Case& c : {
             Case{"equal gaps share the free space", D::equalSpacing, 260, 10, {0, 110, 200}, {40, 20, 60}},
             Case{"equal gaps at their minimum when hugging",
                  D::equalSpacing,
                  0,
                  10,
                  {0, 50, 80},
                  {40, 20, 60}},
             Case{"the largest minimum sets every gap", D::equalSpacing, 0, 30, {0, 70, 120}, {40, 20, 60}},
             Case{"centres equally far apart", D::equalCentering, 260, 10, {0, 115, 200}, {40, 20, 60}},
             Case{"the narrowest equal centring with every gap at least 10",
                  D::equalCentering,
                  0,
                  10,
                  {0, 60, 90},
                  {40, 20, 60}},
             Case{"lengths in the ratio of intrinsic lengths",
                  D::fillProportionally,
                  260,
                  10,
                  {0, 90, 140},
                  {80, 40, 120}},
             Case{"proportional at intrinsic size when hugging",
                  D::fillProportionally,
                  0,
                  10,
                  {0, 50, 80},
                  {40, 20, 60}},
         }) {
        SCOPED_TRACE(c.name);
        Host host;
        // Zero means no width constraint at all, which leaves the stack to hug its content.
        if (c.width > 0)
            host.stack->widthAnchor().constraint(c.width)->setActive(true);
        host.stack->setDistribution(c.distribution);
        host.stack->setSpacing(10);
        auto a = label(40), b = label(20), d = label(60);
        for (const auto& view : {a, b, d})
            host.stack->addArrangedSubview(view);
        // Custom spacing applies after the first view alone. In the cases that pass 10 it equals
        // the general spacing and changes nothing; with 30 it raises both gaps under equal
        // spacing.
        host.stack->setCustomSpacing(c.spacingAfterFirst, *a);
        host.layout();
        EXPECT_EQ(xs({a, b, d}), c.x);
        EXPECT_EQ((std::vector<double>{a->frame().size.width, b->frame().size.width, d->frame().size.width}),
                  c.widths);
        EXPECT_EQ(host.stack->arrangedSubviews().size(), 3u) << "spacers are never arranged";
    }
}

// Four views of 30 in 300 leave 180 for three gaps of 60, so they start 90 apart. With one hidden,
// 210 is shared by two gaps of 105, and the second view starts at 30 + 105 = 135.
TEST(StackView, SpacersFollowTheArrangementAndGoWithTheDistribution)
{
    Host host;
    host.stack->widthAnchor().constraint(300)->setActive(true);
    host.stack->setDistribution(StackViewDistribution::equalSpacing);
    host.stack->setSpacing(0);
    auto a = label(30), b = label(30), c = label(30), d = label(30);
    for (const auto& view : {a, b, c, d})
        host.stack->addArrangedSubview(view);
    host.layout();
    EXPECT_EQ(xs({a, b, c, d}), (std::vector<double>{0, 90, 180, 270}));
    // A hidden view leaves the arrangement: three views, two equal gaps.
    c->setHidden(true);
    host.layout();
    EXPECT_EQ(xs({a, b, d}), (std::vector<double>{0, 135, 270}));
    // Another distribution drops the spacers: only the four views stay subviews.
    host.stack->setDistribution(StackViewDistribution::fill);
    host.layout();
    // The count includes the hidden view: detaching takes it out of the arrangement but leaves it
    // a subview.
    EXPECT_EQ(host.stack->subviews().size(), 4u);
}

} // namespace
