#include "app/ui/foundation/CrossfadeMultistateImageView.h"

#include "platform/foundation/TestClock.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

struct CrossfadeFixture : ::testing::Test {
    foundation::TestClock clock;
    std::shared_ptr<CrossfadeMultistateImageView> view =
        CrossfadeMultistateImageView::create(kit::Rect{{0, 0}, {40, 40}});
    std::shared_ptr<kit::Image> first = std::make_shared<kit::Image>(kit::Size{10, 10});
    std::shared_ptr<kit::Image> second = std::make_shared<kit::Image>(kit::Size{10, 10});

    CrossfadeFixture() { clock.advance(1000); }
    std::size_t imageViews() const { return view->imageContainer()->subviews().size(); }
};

} // namespace

TEST_F(CrossfadeFixture, FadesTheNewImageInAboveTheOldOneWhichThenLeaves)
{
    EXPECT_EQ(imageViews(), 1u);
    EXPECT_EQ(view->imageView()->image(), nullptr) << "nothing shown before the first change";
    const auto before = view->imageView();
    view->image->connect(first);
    ASSERT_EQ(imageViews(), 2u);
    const auto front = view->imageView();
    EXPECT_EQ(view->imageContainer()->subviews().back(), front);
    EXPECT_EQ(front->image(), first);
    clock.advance(100);
    EXPECT_GT(front->alphaValue(), 0);
    EXPECT_LT(front->alphaValue(), 1);
    EXPECT_EQ(before->superview(), view->imageContainer().get())
        << "the old view stays beneath during the fade";
    clock.advance(200);
    clock.runUntilIdle();
    EXPECT_EQ(imageViews(), 1u);
    EXPECT_EQ(before->superview(), nullptr);
    EXPECT_DOUBLE_EQ(front->alphaValue(), 1);

    view->image->connect(first);
    view->updateImage();
    EXPECT_EQ(imageViews(), 1u) << "the same image does not cross-fade";
    view->image->connect(std::shared_ptr<kit::Image>());
    EXPECT_EQ(imageViews(), 2u) << "no image fades to an empty image view";
    EXPECT_EQ(view->imageView()->image(), nullptr);
}

TEST_F(CrossfadeFixture, EachCompletionRemovesTheViewThatWasInFrontWhenItsFadeBegan)
{
    const auto initial = view->imageView();
    view->image->connect(first);
    const auto middle = view->imageView();
    clock.advance(100);
    view->image->connect(second);
    const auto last = view->imageView();
    EXPECT_EQ(imageViews(), 3u);
    clock.advance(150);
    clock.runUntilIdle();
    EXPECT_EQ(initial->superview(), nullptr);
    EXPECT_NE(middle->superview(), nullptr) << "still beneath the second fade";
    clock.advance(200);
    clock.runUntilIdle();
    EXPECT_EQ(middle->superview(), nullptr);
    EXPECT_EQ(view->imageContainer()->subviews(), (std::vector<std::shared_ptr<kit::View>>{last}));
}
