#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/layers/Path.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;

namespace {

void expectRectNear(const Rect& actual, const Rect& expected, double tolerance = 0.01)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), tolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), tolerance);
    EXPECT_NEAR(actual.width(), expected.width(), tolerance);
    EXPECT_NEAR(actual.height(), expected.height(), tolerance);
}

} // namespace

TEST(BezierPathTest, ElementWalkOfARectAndAnOval)
{
    BezierPath rect = BezierPath::rect({10, 20, 30, 40});
    ASSERT_EQ(rect.elementCount(), 5u);
    EXPECT_EQ(rect.element(0).type, PathElement::Type::moveTo);
    EXPECT_EQ(rect.element(0).points[0], (Point{10, 20}));
    EXPECT_EQ(rect.element(2).points[0], (Point{40, 60}));
    EXPECT_EQ(rect.element(4).type, PathElement::Type::closePath);

    BezierPath oval = BezierPath::oval({0, 0, 20, 10});
    int curves = 0;
    for (const PathElement& e : oval.elements())
        curves += e.type == PathElement::Type::curveTo;
    EXPECT_EQ(curves, 4);
    expectRectNear(oval.bounds(), {0, 0, 20, 10});
    EXPECT_TRUE(oval.contains({10, 5}));
    EXPECT_FALSE(oval.contains({1, 1}));
}

TEST(BezierPathTest, RoundedRectRoundsOnlyTheChosenCorners)
{
    Rect r{0, 0, 40, 20};
    BezierPath all = BezierPath::roundedRect(r, 8, 8);
    EXPECT_FALSE(all.contains({0.5, 0.5}));
    EXPECT_FALSE(all.contains({39.5, 19.5}));
    EXPECT_TRUE(all.contains({20, 10}));

    BezierPath top = BezierPath::roundedRect(r, 8, 8, minXMaxYCorner | maxXMaxYCorner);
    EXPECT_TRUE(top.contains({0.5, 0.5})); // bottom corners stay square (y up)
    EXPECT_TRUE(top.contains({39.5, 0.5}));
    EXPECT_FALSE(top.contains({0.5, 19.5})); // top corners are round
    EXPECT_FALSE(top.contains({39.5, 19.5}));

    // Separate radii: 16 across, 4 up; radii beyond half a side are limited to it.
    BezierPath wide = BezierPath::roundedRect(r, 16, 4);
    EXPECT_FALSE(wide.contains({2, 1}));
    EXPECT_TRUE(wide.contains({2, 6}));
    BezierPath pill = BezierPath::roundedRect(r, 100, 100);
    expectRectNear(pill.bounds(), r);
    EXPECT_FALSE(pill.contains({1, 1}));
}

TEST(BezierPathTest, ArcsGoTheAskedWayRound)
{
    BezierPath ccw;
    ccw.appendArc({0, 0}, 10, 0, 90);
    expectRectNear(ccw.bounds(), {0, 0, 10, 10});
    EXPECT_NEAR(ccw.currentPoint().x, 0, 1e-9);
    EXPECT_NEAR(ccw.currentPoint().y, 10, 1e-9);

    BezierPath cw;
    cw.appendArc({0, 0}, 10, 0, 90, true); // three quarters the other way
    expectRectNear(cw.bounds(), {-10, -10, 20, 20});

    BezierPath circle;
    circle.appendArc({5, 5}, 5, 0, 360);
    expectRectNear(circle.bounds(), {0, 0, 10, 10});
}

TEST(BezierPathTest, TransformMovesEveryPointAndEvenOddLeavesHoles)
{
    BezierPath path = BezierPath::rect({0, 0, 10, 10});
    path.transform(AffineTransform::translation(5, 0).appending(AffineTransform::scale(2, 1)));
    expectRectNear(path.bounds(), {10, 0, 20, 10});

    BezierPath ring = BezierPath::rect({0, 0, 30, 30});
    ring.appendRect({10, 10, 10, 10});
    EXPECT_TRUE(ring.contains({15, 15})); // non-zero: same direction, no hole
    ring.setWindingRule(WindingRule::evenOdd);
    EXPECT_FALSE(ring.contains({15, 15}));
    EXPECT_TRUE(ring.contains({5, 5}));
}

TEST(BezierPathTest, LinesWithoutAMoveStartAtTheOrigin)
{
    BezierPath path;
    path.line({10, 0});
    ASSERT_EQ(path.elementCount(), 2u);
    EXPECT_EQ(path.element(0).type, PathElement::Type::moveTo);
    EXPECT_EQ(path.element(0).points[0], Point::zero());
    path.close();
    path.close();
    EXPECT_EQ(path.elementCount(), 3u); // a second close adds nothing
    EXPECT_EQ(path.currentPoint(), Point::zero());
}

TEST(BezierPathTest, ConvertsToTheLayersPathElementForElement)
{
    BezierPath rounded = BezierPath::roundedRect({0, 0, 30, 20}, 5, 5, minXMinYCorner);
    Path path = rounded.cgPath();
    ASSERT_EQ(path.elements().size(), rounded.elementCount());
    for (std::size_t i = 0; i < rounded.elementCount(); ++i) {
        const PathElement& e = rounded.element(i);
        if (e.type == PathElement::Type::curveTo) {
            EXPECT_EQ(path.elements()[i].type, Path::ElementType::curveTo);
            EXPECT_EQ(path.elements()[i].points[2], e.points[2]); // the end point
            EXPECT_EQ(path.elements()[i].points[0], e.points[0]); // the first control point
        }
    }
    EXPECT_EQ(path.boundingBox(), rounded.controlPointBounds());
    BezierPath back = BezierPath::fromPath(path);
    EXPECT_EQ(back.elements().size(), rounded.elements().size());
    EXPECT_EQ(back.cgPath(), path);
}
