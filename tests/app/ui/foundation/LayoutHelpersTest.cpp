#include "app/ui/foundation/LayoutHelpers.h"

#include "platform/kit/View.h"

#include <gtest/gtest.h>

using namespace app;
using kit::LayoutAttribute;
using kit::LayoutRelation;

namespace {

struct Views {
    std::shared_ptr<kit::View> parent = std::make_shared<kit::View>(kit::Rect{{0, 0}, {200, 100}});
    std::shared_ptr<kit::View> child = std::make_shared<kit::View>();
    Views() { parent->addSubview(child); }
};

} // namespace

TEST(LayoutHelpers, ConstrainToIsInactiveAndFillToCoversTheOtherView)
{
    Views views;
    const auto constraints = constrainTo(views.child, views.parent);
    ASSERT_EQ(constraints.size(), 4u);
    const LayoutAttribute order[] = {LayoutAttribute::top, LayoutAttribute::bottom, LayoutAttribute::leading,
                                     LayoutAttribute::trailing};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(constraints[i]->firstAttribute(), order[i]);
        EXPECT_EQ(constraints[i]->secondAttribute(), order[i]);
        EXPECT_EQ(constraints[i]->secondItem(), views.parent);
        EXPECT_EQ(constraints[i]->relation(), LayoutRelation::equal);
        EXPECT_FALSE(constraints[i]->isActive());
    }

    views.child->setTranslatesAutoresizingMaskIntoConstraints(false);
    fillTo(views.child, views.parent);
    views.parent->layoutSubtreeIfNeeded();
    EXPECT_EQ(views.child->frame(), (kit::Rect{{0, 0}, {200, 100}}));
    EXPECT_FALSE(views.child->translatesAutoresizingMaskIntoConstraints());
}

TEST(LayoutHelpers, MaxConstrainToFollowsItsFixedOrder)
{
    Views views;
    EXPECT_TRUE(maxConstrainTo(views.child, views.parent, {}).empty());
    EXPECT_TRUE(
        maxConstrainTo(views.child, views.parent, {LayoutAttribute::centerX, LayoutAttribute::lastBaseline})
            .empty());

    const auto all = maxConstrainTo(views.child, views.parent,
                                    {LayoutAttribute::height, LayoutAttribute::top, LayoutAttribute::width,
                                     LayoutAttribute::trailing, LayoutAttribute::bottom,
                                     LayoutAttribute::leading, LayoutAttribute::top});
    const std::pair<LayoutAttribute, LayoutRelation> expected[] = {
        {LayoutAttribute::leading, LayoutRelation::greaterThanOrEqual},
        {LayoutAttribute::trailing, LayoutRelation::lessThanOrEqual},
        {LayoutAttribute::top, LayoutRelation::greaterThanOrEqual},
        {LayoutAttribute::bottom, LayoutRelation::lessThanOrEqual},
        {LayoutAttribute::width, LayoutRelation::lessThanOrEqual},
        {LayoutAttribute::height, LayoutRelation::lessThanOrEqual},
    };
    ASSERT_EQ(all.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(all[i]->firstAttribute(), expected[i].first);
        EXPECT_EQ(all[i]->relation(), expected[i].second);
        EXPECT_FALSE(all[i]->isActive());
    }
}

TEST(LayoutHelpers, ZeroSizeConstraintsAndActivateOnly)
{
    Views views;
    views.child->setTranslatesAutoresizingMaskIntoConstraints(false);
    const auto zeroHeight = zeroHeightConstraint(views.child);
    EXPECT_EQ(zeroHeight->firstAttribute(), LayoutAttribute::height);
    EXPECT_EQ(zeroHeight->secondItem(), nullptr);
    EXPECT_EQ(zeroHeight->secondAttribute(), LayoutAttribute::notAnAttribute);
    EXPECT_FALSE(zeroHeight->isActive());
    EXPECT_EQ(zeroWidthConstraint(views.child)->firstAttribute(), LayoutAttribute::width);

    const auto narrow = views.child->widthAnchor().constraint(40);
    const auto wide = views.child->widthAnchor().constraint(120);
    const kit::LayoutConstraints group{narrow, wide};
    activateOnly(group, {wide});
    EXPECT_FALSE(narrow->isActive());
    EXPECT_TRUE(wide->isActive());
    activateOnly(group, {narrow, zeroHeight});
    EXPECT_TRUE(narrow->isActive());
    EXPECT_FALSE(wide->isActive());
    EXPECT_TRUE(zeroHeight->isActive()) << "an argument outside the group is activated too";
    views.parent->layoutSubtreeIfNeeded();
    EXPECT_EQ(views.child->frame().size, (kit::Size{40, 0}));
}
