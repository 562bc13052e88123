#include "platform/foundation/TestClock.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/ShapeLayer.h"

#include <gtest/gtest.h>

using namespace kit;

TEST(ShapeLayerTest, StrokeEndAnimatesFromTheModelValueAndPresentationKeepsTheClass)
{
    foundation::TestClock clock;
    clock.advance(1000);
    auto arc = ShapeLayer::make();
    arc->setPath(Path::ellipse({0, 0, 71, 71}));
    arc->setStrokeStart(1);
    arc->setStrokeEnd(1);
    arc->setLineCap(LineCap::round);
    arc->setFillColor(Color::clear());
    auto grow = BasicAnimation::make("strokeEnd");
    grow->toValue = 0.75;
    grow->duration = 1;
    grow->fillMode = FillMode::forwards;
    grow->isRemovedOnCompletion = false;
    arc->add(grow, "grow");
    double t0 = foundation::currentMediaTime();
    auto presented = std::dynamic_pointer_cast<ShapeLayer>(arc->presentation(t0 + 0.5));
    ASSERT_NE(presented, nullptr) << "a presentation copy is of the layer's own class";
    EXPECT_NEAR(presented->strokeEnd(), 0.875, 1e-9);
    EXPECT_EQ(presented->path(), arc->path());
    EXPECT_EQ(presented->lineCap(), LineCap::round);
    EXPECT_NEAR(std::dynamic_pointer_cast<ShapeLayer>(arc->presentation(t0 + 3))->strokeEnd(), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(arc->strokeEnd(), 1);
    EXPECT_EQ(presented->modelLayer(), arc);
}

TEST(ShapeLayerTest, PathsConvertAndMeasure)
{
    Path oval = Path::ellipse({0, 0, 10, 20});
    EXPECT_EQ(oval.elements().size(), 6u);
    EXPECT_EQ(oval.elements().front().type, Path::ElementType::moveTo);
    EXPECT_EQ(oval.elements().front().points[0], (Point{10, 10}));
    EXPECT_EQ(oval.boundingBox(), (Rect{0, 0, 10, 20}));
    EXPECT_TRUE(Path().isEmpty());
    EXPECT_EQ(Path().boundingBox(), Rect::zero());
    Path moved = Path::rect({0, 0, 2, 2}).transformed(AffineTransform::translation(5, 5));
    EXPECT_EQ(moved.boundingBox(), (Rect{5, 5, 2, 2}));
    EXPECT_EQ(Path::roundedRect({0, 0, 10, 10}, 0, 0), Path::rect({0, 0, 10, 10}));
}

TEST(GradientLayerTest, ColoursAtLocationsWithDefaultPointsBottomToTop)
{
    auto gradient = GradientLayer::make();
    gradient->setColors({Color::white(1, 1), Color::white(1, 0)});
    gradient->setLocations({0.2, 1});
    EXPECT_EQ(gradient->startPoint(), (Point{0.5, 0}));
    EXPECT_EQ(gradient->endPoint(), (Point{0.5, 1}));
    EXPECT_EQ(gradient->colorAt(0).alphaComponent(), 1) << "opaque at the bottom";
    EXPECT_EQ(gradient->colorAt(0.2).alphaComponent(), 1);
    EXPECT_NEAR(gradient->colorAt(0.6).alphaComponent(), 0.5, 1e-12);
    EXPECT_EQ(gradient->colorAt(1).alphaComponent(), 0);
    gradient->setLocations({0.5}); // does not fit: even spread
    EXPECT_NEAR(gradient->colorAt(0.25).alphaComponent(), 0.75, 1e-12);
    EXPECT_EQ(GradientLayer::make()->colorAt(0.5), Color::clear());
}

TEST(ShapeLayerTest, ColoursOfALayerInATreeAnimateImplicitly)
{
    foundation::TestClock clock;
    clock.advance(1000);
    auto root = Layer::make();
    auto shape = ShapeLayer::make();
    shape->setStrokeColor(Color::black());
    root->addSublayer(shape);
    shape->setStrokeColor(Color::white());
    shape->setBackgroundColor(Color::white()); // from no colour: from clear
    double t0 = foundation::currentMediaTime();
    auto half = std::static_pointer_cast<ShapeLayer>(shape->presentation(t0 + 0.125));
    double eased = TimingFunction::defaultCurve().value(0.5);
    EXPECT_NEAR(half->strokeColor()->redComponent(), eased, 1e-9);
    EXPECT_NEAR(half->backgroundColor()->alphaComponent(), eased, 1e-9);
    EXPECT_EQ(shape->strokeColor(), Color::white());
}
