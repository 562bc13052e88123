#include "platform/kit/Geometry.h"
#include "platform/kit/AffineTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kit;

TEST(Geometry, ContainmentIsHalfOpen)
{
    Rect r(10, 20, 100, 50);
    struct Case {
        Point p;
        bool inside;
    };
    for (Case c : {Case{{10, 20}, true}, Case{{109.999, 69.999}, true}, Case{{110, 30}, false},
                   Case{{50, 70}, false}, Case{{9.999, 30}, false}, Case{{50, 19.999}, false}}) {
        EXPECT_EQ(r.contains(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_FALSE(Rect(0, 0, 0, 10).contains(Point{0, 0})) << "an empty rectangle holds no point";
    EXPECT_TRUE(r.contains(Rect(10, 20, 100, 50)));
    EXPECT_FALSE(r.contains(Rect(10, 20, 0, 0)));
}

TEST(Geometry, IntersectionUnionAndInsets)
{
    Rect a(0, 0, 100, 100), b(50, 60, 100, 100);
    EXPECT_EQ(a.intersection(b), Rect(50, 60, 50, 40));
    EXPECT_EQ(a.intersection(Rect(100, 0, 10, 10)), Rect::zero()) << "touching edges do not overlap";
    EXPECT_FALSE(a.intersects(Rect(100, 0, 10, 10)));
    EXPECT_EQ(a.unionWith(b), Rect(0, 0, 150, 160));
    EXPECT_EQ(a.unionWith(Rect(500, 500, 0, 0)), a);
    EXPECT_EQ(a.insetBy(5, 10), Rect(5, 10, 90, 80));
    EXPECT_EQ(a.insetBy(EdgeInsets{1, 2, 3, 4}), Rect(2, 3, 94, 96));
    EXPECT_EQ(Rect(10, 10, -5, -5).standardized(), Rect(5, 5, 5, 5));
    EXPECT_EQ(Rect(0.5, 0.2, 1, 1).integral(), Rect(0, 0, 2, 2));
    EXPECT_EQ(toString(Rect(1, 2, 3, 4)), "{{1, 2}, {3, 4}}");
}

TEST(AffineTransform, ComposeInvertAndMapRects)
{
    AffineTransform t = AffineTransform::identity().translatedBy(10, 5).scaledBy(2, 3);
    Point p = t.transform(Point{1, 1});
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 8);
    Point back = t.inverted().transform(p);
    EXPECT_NEAR(back.x, 1, 1e-12);
    EXPECT_NEAR(back.y, 1, 1e-12);

    // The horizontal mirror of an image of width 40: (−1, 0, 0, 1, 40, 0).
    AffineTransform mirror{-1, 0, 0, 1, 40, 0};
    EXPECT_EQ(mirror.transform(Rect(0, 0, 10, 20)), Rect(30, 0, 10, 20));
    EXPECT_TRUE(mirror.appending(mirror).isIdentity());

    Rect rotated = AffineTransform::rotation(M_PI / 2).transform(Rect(0, 0, 10, 20));
    EXPECT_NEAR(rotated.minX(), -20, 1e-9);
    EXPECT_NEAR(rotated.width(), 20, 1e-9);
    EXPECT_NEAR(rotated.height(), 10, 1e-9);
}
