#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/Nibbed.h"
#include "app/ui/foundation/Storyboarded.h"

#include "frameworks/basecore/Container.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardSegue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace app;

namespace {

// Records the order of the life-cycle steps and what the hook saw.
class RecordingController : public ContainerPassingViewController {
public:
    using ContainerPassingViewController::ContainerPassingViewController;

    void viewDidLoad() override
    {
        steps.push_back("viewDidLoad:before");
        ContainerPassingViewController::viewDidLoad();
        steps.push_back("viewDidLoad:after");
    }
    void containerSetAndViewDidLoad() override
    {
        steps.push_back("hook");
        containerAtHook = container();
    }

    std::vector<std::string> steps;
    std::shared_ptr<basecore::Container> containerAtHook;
};

int hookRuns(const RecordingController& controller)
{
    return static_cast<int>(std::count(controller.steps.begin(), controller.steps.end(), "hook"));
}

// A plain controller that takes no container.
class PlainController final : public kit::ViewController {};

} // namespace

TEST(ContainerPassingViewController, ContainerFirstRunsTheHookInsideViewDidLoadOnce)
{
    auto controller = std::make_shared<RecordingController>();
    auto container = basecore::Container::create();
    controller->setContainer(container);
    controller->setContainer(container);
    EXPECT_TRUE(controller->steps.empty());

    controller->loadViewIfNeeded();
    EXPECT_EQ(controller->steps,
              (std::vector<std::string>{"viewDidLoad:before", "hook", "viewDidLoad:after"}));
    EXPECT_EQ(controller->containerAtHook, container);

    controller->setContainer(basecore::Container::create());
    EXPECT_EQ(hookRuns(*controller), 1) << "a later container replaces the reference only";
    EXPECT_NE(controller->container(), container);
}

TEST(ContainerPassingViewController, ViewFirstRunsTheHookInsideTheAssignmentOnce)
{
    auto controller = std::make_shared<RecordingController>();
    controller->loadViewIfNeeded();
    EXPECT_EQ(hookRuns(*controller), 0) << "no container yet";

    auto container = basecore::Container::create();
    controller->setContainer(container);
    EXPECT_EQ(controller->steps.back(), "hook");
    EXPECT_EQ(controller->containerAtHook, container);
    controller->setContainer(container);
    EXPECT_EQ(hookRuns(*controller), 1);
}

TEST(ContainerPassingViewController, NullContainerCountsAsSetAndNeitherEventAloneRunsTheHook)
{
    auto withNull = std::make_shared<RecordingController>();
    withNull->setContainer(nullptr);
    withNull->loadViewIfNeeded();
    EXPECT_EQ(hookRuns(*withNull), 1);
    EXPECT_EQ(withNull->containerAtHook, nullptr);

    auto onlyContainer = std::make_shared<RecordingController>();
    onlyContainer->setContainer(basecore::Container::create());
    EXPECT_EQ(hookRuns(*onlyContainer), 0);
    EXPECT_TRUE(onlyContainer->didContainerSet()->value());
    EXPECT_FALSE(onlyContainer->didViewLoad()->value());
}

TEST(ContainerPassingViewController, SeguesHandTheCurrentContainerOnlyToContainerAwareDestinations)
{
    auto parent = std::make_shared<RecordingController>();
    auto child = std::make_shared<RecordingController>();
    auto plain = std::make_shared<PlainController>();

    kit::StoryboardSegue early("Early", parent, child);
    parent->prepare(early, parent.get());
    EXPECT_TRUE(child->didContainerSet()->value()) << "an absent container is handed on as absent";
    EXPECT_EQ(child->container(), nullptr);

    auto container = basecore::Container::create();
    parent->setContainer(container);
    kit::StoryboardSegue toChild("Child", parent, child);
    parent->prepare(toChild, parent.get());
    EXPECT_EQ(child->container(), container);

    kit::StoryboardSegue toPlain("Plain", parent, plain);
    parent->prepare(toPlain, parent.get()); // nothing to hand over; must not fail
    EXPECT_FALSE(plain->isViewLoaded());
}

TEST(ContainerPassingViewController, EmbeddedChildGetsTheParentsContainerBeforeItsViewLoads)
{
    if (!kit::Storyboard::isRegistered("ContainerPassingTestParent")) {
        kit::Storyboard::Definition definition;
        definition.initialScene = "Parent";
        definition.scenes.emplace_back("Parent", [](kit::Storyboard&) {
            auto parent = std::make_shared<RecordingController>();
            parent->setViewLoader([](kit::ViewController& owner) {
                auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {200, 100}});
                root->addSubview(std::make_shared<kit::View>(kit::Rect{{0, 0}, {100, 100}}));
                owner.setView(root);
            });
            parent->addEmbedSegue(
                "Embed", [] { return std::make_shared<RecordingController>(); },
                [](kit::ViewController& owner) { return owner.view()->subviews().front(); });
            return parent;
        });
        kit::Storyboard::registerStoryboard("ContainerPassingTestParent", std::move(definition));
    }
    auto parent = kit::Storyboard::named("ContainerPassingTestParent")
                      ->instantiateInitialControllerAs<RecordingController>();
    auto container = basecore::Container::create();
    parent->setContainer(container);
    parent->loadViewIfNeeded();
    ASSERT_EQ(parent->children().size(), 1u);
    auto child = std::dynamic_pointer_cast<RecordingController>(parent->children().front());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->steps, (std::vector<std::string>{"viewDidLoad:before", "hook", "viewDidLoad:after"}))
        << "the container arrived before the child's view loaded";
    EXPECT_EQ(child->containerAtHook, container);
}

// ---- Nibs and storyboards ----

namespace {

class NibbedView : public kit::View {
public:
    static constexpr std::string_view NibName = "NibbedTestView";
    using kit::View::View;
    int order = 0;
};
class NibbedViewSubclass final : public NibbedView {
public:
    using NibbedView::NibbedView;
};

class NibbedController : public ContainerPassingViewController {
public:
    static constexpr std::string_view NibName = "NibbedTestController";
    using ContainerPassingViewController::ContainerPassingViewController;
    std::shared_ptr<kit::View> label;
};
// Inherits its parent's nib.
class DerivedNibbedController final : public NibbedController {
public:
    using NibbedController::NibbedController;
};

class StoryboardedController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "StoryboardedTestController";
};

void registerTestInterfaceFiles()
{
    if (kit::Nib::isRegistered("NibbedTestView"))
        return;
    // Other objects before and after the views, and a subclass instance ahead of the base's.
    kit::Nib::registerNib("NibbedTestView", [](kit::Responder*) {
        auto first = std::make_shared<NibbedViewSubclass>();
        first->order = 1;
        auto second = std::make_shared<NibbedView>();
        second->order = 2;
        return std::vector<std::shared_ptr<kit::Responder>>{std::make_shared<kit::View>(),
                                                            std::make_shared<PlainController>(), first,
                                                            second, std::make_shared<kit::View>()};
    });
    kit::Nib::registerNib("NibbedTestController", [](kit::Responder* owner) {
        auto& controller = kit::Nib::ownerAs<NibbedController>(owner, "NibbedTestController");
        auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {300, 200}});
        controller.label = std::make_shared<kit::View>();
        root->addSubview(controller.label);
        controller.setView(root);
        return std::vector<std::shared_ptr<kit::Responder>>{root};
    });
    kit::Storyboard::Definition definition;
    definition.initialScene = "Initial";
    definition.scenes.emplace_back(
        "Initial", [](kit::Storyboard&) { return std::make_shared<StoryboardedController>(); });
    kit::Storyboard::registerStoryboard("StoryboardedTestController", std::move(definition));
}

} // namespace

TEST(InterfaceFiles, ViewFromNibIsTheFirstTopLevelObjectOfItsClass)
{
    registerTestInterfaceFiles();
    auto view = instantiateFromNib<NibbedView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->order, 1) << "a subclass instance counts, and order is the nib's";
    EXPECT_TRUE(dynamic_cast<NibbedViewSubclass*>(view.get()));
}

TEST(InterfaceFiles, ControllerSubclassLoadsItsParentsNib)
{
    registerTestInterfaceFiles();
    auto controller = instantiateFromNib<DerivedNibbedController>();
    EXPECT_EQ(controller->nibName(), "NibbedTestController");
    EXPECT_FALSE(controller->isViewLoaded()) << "the view loads when first asked for";
    EXPECT_EQ(controller->view()->frame().size, (kit::Size{300, 200}));
    EXPECT_TRUE(controller->label);
}

TEST(InterfaceFiles, StoryboardGivesItsInitialControllerAsTheClass)
{
    registerTestInterfaceFiles();
    auto first = instantiateFromStoryboard<StoryboardedController>();
    auto second = instantiateFromStoryboard<StoryboardedController>();
    ASSERT_TRUE(first);
    EXPECT_NE(first, second) << "a new instance each time";
    EXPECT_EQ(first->storyboard()->name(), "StoryboardedTestController");
}
