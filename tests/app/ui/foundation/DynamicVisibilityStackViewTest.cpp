#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/ui/foundation/VisibilityBindings.h"

#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Coder.h"

#include <gtest/gtest.h>

using namespace app;
using kit::StackViewGravity;

namespace {

using Flag = talvo::StoredProperty<bool>;
using Views = std::vector<std::shared_ptr<kit::View>>;

struct StackFixture : ::testing::Test {
    std::shared_ptr<DynamicVisibilityStackView> stack =
        std::make_shared<DynamicVisibilityStackView>(kit::Coder{});
    std::shared_ptr<kit::View> a = std::make_shared<kit::View>();
    std::shared_ptr<kit::View> b = std::make_shared<kit::View>();
    std::shared_ptr<kit::View> c = std::make_shared<kit::View>();
    std::shared_ptr<Flag> showA = std::make_shared<Flag>(true);
    std::shared_ptr<Flag> showB = std::make_shared<Flag>(true);
    std::shared_ptr<Flag> showC = std::make_shared<Flag>(true);

    // A, B and C placed by an interface file in the top gravity, each bound.
    void loadFromFile()
    {
        stack->kit::StackView::setViews({a, b, c}, StackViewGravity::top);
        stack->trackExistingViews();
        stack->addVisibility(showA, a);
        stack->addVisibility(showB, b);
        stack->addVisibility(showC, c);
    }
    Views top() const { return stack->views(StackViewGravity::top); }
};

} // namespace

TEST_F(StackFixture, TheStackHasTheDefaultShadowSoItsChildrenDrawPastIt)
{
    for (const auto& made : {stack, std::make_shared<DynamicVisibilityStackView>(kit::Rect::zero())}) {
        EXPECT_EQ(made->shadow(), kit::Shadow());
        EXPECT_FALSE(made->shadow()->isVisible());
        EXPECT_FALSE(made->clipsToBounds());
    }
}

TEST_F(StackFixture, HiddenChildrenComeBackInTheirOwnPlace)
{
    loadFromFile();
    showB->setValue(false);
    showC->setValue(false);
    EXPECT_EQ(top(), (Views{a}));
    showC->setValue(true);
    EXPECT_EQ(top(), (Views{a, c}));
    showB->setValue(true);
    EXPECT_EQ(top(), (Views{a, b, c}));

    showA->setValue(false);
    showB->setValue(false);
    showC->setValue(false);
    EXPECT_TRUE(top().empty());
    showC->setValue(true);
    EXPECT_EQ(top(), (Views{c})) << "into an empty gravity at position 0";
    showA->setValue(true);
    EXPECT_EQ(top(), (Views{a, c}));
    showA->notifyUnchanged();
    EXPECT_EQ(top(), (Views{a, c})) << "showing a shown child changes nothing";
}

TEST_F(StackFixture, CodeAddedViewsFollowTheFileViewsAndUntrackedViewsArePassedOver)
{
    loadFromFile();
    auto d = std::make_shared<kit::View>();
    auto showD = std::make_shared<Flag>(false);
    stack->addView(d, StackViewGravity::top);
    EXPECT_FALSE(d->translatesAutoresizingMaskIntoConstraints());
    stack->addVisibility(showD, d, StackViewGravity::top, false);
    EXPECT_EQ(top(), (Views{a, b, c})) << "false at binding: out at once";

    auto stranger = std::make_shared<kit::View>();
    showB->setValue(false);
    stack->kit::StackView::insertView(stranger, 1, StackViewGravity::top); // a, stranger, c
    showB->setValue(true);
    EXPECT_EQ(top(), (Views{a, stranger, b, c})) << "before c, the first tracked view at or after b's index";
    showD->setValue(true);
    EXPECT_EQ(top(), (Views{a, stranger, b, c, d})) << "d's index is the number of file views: 3";
}

TEST_F(StackFixture, UntrackedChildrenAndFreedPartnersAreLeftAlone)
{
    auto loose = std::make_shared<kit::View>();
    auto showLoose = std::make_shared<Flag>(true);
    stack->addVisibility(showLoose, loose); // logs a warning
    stack->addVisibility(showLoose, loose, StackViewGravity::center, false);
    showLoose->setValue(false);
    showLoose->setValue(true);
    EXPECT_TRUE(stack->views().empty());

    loadFromFile();
    std::weak_ptr<kit::View> weakB = b;
    showB->setValue(false);
    b.reset();
    EXPECT_FALSE(weakB.expired()) << "the stack keeps a tracked child alive while it is out";
    auto keepStack = std::weak_ptr<DynamicVisibilityStackView>(stack);
    stack.reset();
    EXPECT_TRUE(keepStack.expired());
    showB->setValue(true); // nothing left to update
    showC->setValue(false);
}

TEST(VisibilityBindings, HiddenExactlyWhileThePropertyIsFalse)
{
    auto view = std::make_shared<kit::View>();
    auto flag = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::optional<talvo::Lifetime> lifetime(std::in_place);
    bindVisibility(*lifetime, view, flag);
    EXPECT_TRUE(view->isHidden());
    flag->setValue(true);
    EXPECT_FALSE(view->isHidden());

    auto other = std::make_shared<kit::View>();
    std::optional<talvo::TalvoUpdater> updater(std::in_place);
    bindVisibility(*updater, other, flag);
    EXPECT_FALSE(other->isHidden());
    flag->setValue(false);
    EXPECT_TRUE(other->isHidden());
    EXPECT_TRUE(view->isHidden());
    updater.reset();
    flag->setValue(true);
    EXPECT_TRUE(other->isHidden()) << "the binding ended with its updater";
    EXPECT_FALSE(view->isHidden());
    lifetime.reset();
    flag->setValue(false);
    EXPECT_FALSE(view->isHidden()) << "the binding ended with its lifetime";
    view.reset();
    flag->setValue(false); // the freed view is not touched
}

TEST(VisibilityBindings, FirstTimeAwareUpdaterIsToldWhichRunIsTheFirst)
{
    auto flag = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::vector<bool> runs;
    talvo::TalvoUpdater updater;
    keepUpToDate(updater, {flag}, [&runs](bool firstTime) { runs.push_back(firstTime); });
    flag->setValue(true);
    flag->setValue(false);
    EXPECT_EQ(runs, (std::vector<bool>{true, false, false}));
}
