#include "ControllerTestSupport.h"

#include "platform/kit/animation/AnimationContext.h"

using kit::Rect;
using kit::View;
using kit::ViewController;
using Log = std::vector<std::string>;

namespace {

class CodeViewController : public LoggingViewController {
public:
    using LoggingViewController::LoggingViewController;
    void loadView() override
    {
        ++loads;
        setView(std::make_shared<View>(Rect{{0, 0}, {120, 80}}));
    }
    int loads = 0;
};

} // namespace

TEST_F(ControllerTest, ViewLoadsOnceWhenFirstAskedFor)
{
    auto controller = std::make_shared<CodeViewController>("vc", log);
    EXPECT_FALSE(controller->isViewLoaded());
    auto view = controller->view();
    EXPECT_EQ(controller->view(), view);
    EXPECT_EQ(controller->loads, 1);
    EXPECT_EQ(view->frame(), (Rect{{0, 0}, {120, 80}}));
    EXPECT_EQ(log, (Log{"vc.viewDidLoad"}));

    auto plain = std::make_shared<ViewController>();
    EXPECT_NE(plain->view(), nullptr);
}

TEST_F(ControllerTest, AppearanceFollowsTheViewIntoAndOutOfShownWindows)
{
    auto window = shownWindow();
    auto controller = std::make_shared<CodeViewController>("vc", log);
    controller->view();
    log.clear();

    window->contentView()->addSubview(controller->view());
    EXPECT_EQ(log, (Log{"vc.viewWillAppear", "vc.viewDidAppear"}));
    EXPECT_TRUE(controller->isAppeared());
    log.clear();

    // Hiding is not disappearing, and un-hiding is not appearing.
    controller->view()->setHidden(true);
    controller->view()->setHidden(false);
    EXPECT_TRUE(log.empty());

    window->orderOut();
    window->makeKeyAndOrderFront();
    controller->view()->removeFromSuperview();
    EXPECT_EQ(log, (Log{"vc.viewWillDisappear", "vc.viewDidDisappear", "vc.viewWillAppear",
                        "vc.viewDidAppear", "vc.viewWillDisappear", "vc.viewDidDisappear"}));
    EXPECT_FALSE(controller->isAppeared());
}

TEST_F(ControllerTest, ViewInAHiddenWindowAppearsWhenTheWindowIsShown)
{
    auto window = kit::Window::make({{0, 0}, {200, 200}}, kit::WindowStyleMask::titled);
    auto controller = std::make_shared<CodeViewController>("vc", log);
    window->setContentView(controller->view());
    log.clear();
    EXPECT_TRUE(log.empty());
    window->makeKeyAndOrderFront();
    window->close();
    EXPECT_EQ(log,
              (Log{"vc.viewWillAppear", "vc.viewDidAppear", "vc.viewWillDisappear", "vc.viewDidDisappear"}));
}

TEST_F(ControllerTest, LayoutPassesReachTheController)
{
    auto window = shownWindow();
    auto controller = std::make_shared<CodeViewController>("vc", log);
    window->contentView()->addSubview(controller->view());
    log.clear();
    controller->view()->setNeedsLayout(true);
    window->layoutIfNeeded();
    EXPECT_EQ(log, (Log{"vc.viewWillLayout", "vc.viewDidLayout"}));
}

TEST_F(ControllerTest, ControllerSitsBetweenItsViewAndTheViewsSuperview)
{
    auto window = shownWindow();
    auto controller = std::make_shared<CodeViewController>("vc", log);
    EXPECT_EQ(controller->nextResponder(), nullptr);
    window->contentView()->addSubview(controller->view());
    EXPECT_EQ(controller->view()->nextResponder(), controller.get());
    EXPECT_EQ(controller->nextResponder(), window->contentView().get());

    auto content = std::make_shared<CodeViewController>("content", log);
    window->setContentView(content->view());
    EXPECT_EQ(content->nextResponder(), window.get());

    // A controller that goes away leaves its view to the plain chain.
    auto view = controller->view();
    controller.reset();
    EXPECT_EQ(view->nextResponder(), nullptr);
}

TEST_F(ControllerTest, ChildrenAreOrderedAndMoveBetweenParents)
{
    auto a = std::make_shared<ViewController>();
    auto b = std::make_shared<ViewController>();
    auto child = std::make_shared<ViewController>();
    auto other = std::make_shared<ViewController>();
    a->addChild(child);
    a->addChild(child);
    a->insertChild(other, 0);
    EXPECT_EQ(a->children(), (std::vector<std::shared_ptr<ViewController>>{other, child}));
    EXPECT_EQ(child->parentPtr(), a);

    b->addChild(child);
    EXPECT_EQ(a->children().size(), 1u);
    EXPECT_EQ(child->parent(), b.get());
    child->removeFromParent();
    EXPECT_TRUE(b->children().empty());
    EXPECT_EQ(child->parent(), nullptr);

    a.reset();
    EXPECT_EQ(other->parent(), nullptr);
}

TEST_F(ControllerTest, TransitionWithoutOptionsSwapsAtOnce)
{
    auto window = shownWindow();
    auto parent = std::make_shared<ViewController>();
    auto from = std::make_shared<CodeViewController>("from", log);
    auto to = std::make_shared<CodeViewController>("to", log);
    parent->addChild(from);
    parent->addChild(to);
    window->contentView()->addSubview(from->view());
    from->view()->setFrame({{10, 10}, {50, 50}});
    log.clear();
    bool completed = false;
    parent->transition(from, to, kit::transitionNone, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(to->view()->superview(), window->contentView().get());
    EXPECT_EQ(to->view()->frame(), (Rect{{10, 10}, {50, 50}}));
    EXPECT_EQ(from->view()->superview(), nullptr);
    EXPECT_EQ(log, (Log{"to.viewDidLoad", "to.viewWillAppear", "to.viewDidAppear", "from.viewWillDisappear",
                        "from.viewDidDisappear"}));
}

TEST_F(ControllerTest, CrossfadeAndSlideAnimateOnTheClock)
{
    for (unsigned options : {unsigned(kit::transitionCrossfade), unsigned(kit::transitionSlideLeft)}) {
        auto window = shownWindow();
        auto parent = std::make_shared<ViewController>();
        auto from = std::make_shared<CodeViewController>("from", log);
        auto to = std::make_shared<CodeViewController>("to", log);
        parent->addChild(from);
        parent->addChild(to);
        window->contentView()->addSubview(from->view());
        bool completed = false;
        parent->transition(from, to, options, [&] { completed = true; });
        EXPECT_FALSE(completed);
        EXPECT_EQ(from->view()->superview(), window->contentView().get()) << options;
        clock.advance(400);
        EXPECT_TRUE(completed) << options;
        EXPECT_EQ(from->view()->superview(), nullptr) << options;
        EXPECT_EQ(to->view()->frame(), (Rect{{0, 0}, {120, 80}})) << options;
        EXPECT_DOUBLE_EQ(to->view()->alphaValue(), 1) << options;
    }
}

TEST_F(ControllerTest, SheetPresentationAndDismissal)
{
    auto window = shownWindow();
    auto presenter = std::make_shared<CodeViewController>("presenter", log);
    window->setContentView(presenter->view());
    auto sheet = std::make_shared<CodeViewController>("sheet", log);
    log.clear();
    presenter->presentAsSheet(sheet);
    ASSERT_NE(window->attachedSheet(), nullptr);
    EXPECT_EQ(sheet->presentingViewController(), presenter.get());
    EXPECT_TRUE(sheet->isAppeared());
    sheet->dismiss();
    EXPECT_EQ(window->attachedSheet(), nullptr);
    EXPECT_TRUE(presenter->presentedViewControllers().empty());
    EXPECT_FALSE(sheet->isAppeared());
}

TEST_F(ControllerTest, AViewSetDuringConstructionStillHearsItsWindow)
{
    class Early final : public LoggingViewController {
    public:
        explicit Early(Log& log)
            : LoggingViewController("early", log)
        {
            setView(std::make_shared<View>());
        }
    };
    auto controller = std::make_shared<Early>(log);
    auto window = shownWindow();
    window->contentView()->addSubview(controller->view());
    EXPECT_EQ(log, (Log{"early.viewWillAppear", "early.viewDidAppear"}));
    EXPECT_EQ(controller->view()->nextResponder(), controller.get());
}
