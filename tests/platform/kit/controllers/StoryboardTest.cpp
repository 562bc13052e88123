#include "ControllerTestSupport.h"

#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"

using kit::Nib;
using kit::Rect;
using kit::Storyboard;
using kit::View;
using kit::ViewController;
using Log = std::vector<std::string>;

namespace {

// A parent scene whose view has a design-time frame and a container outlet for an embedded sidebar;
// its model is made in viewDidLoad and must exist when the embed segue is prepared.
class ParentController final : public LoggingViewController {
public:
    using LoggingViewController::LoggingViewController;
    void viewDidLoad() override
    {
        LoggingViewController::viewDidLoad();
        frameAtLoad = view()->frame();
        model = std::make_shared<int>(42);
    }
    void prepare(kit::StoryboardSegue& segue, kit::Responder* sender) override
    {
        LoggingViewController::prepare(segue, sender);
        modelAtPrepare = model ? *model : 0;
        auto child = segue.destinationAs<LoggingViewController>();
        ASSERT_NE(child, nullptr);
        viewLoadedAtPrepare = child->isViewLoaded();
    }
    std::shared_ptr<View> sidebarContainer;
    std::shared_ptr<int> model;
    Rect frameAtLoad;
    int modelAtPrepare = 0;
    bool viewLoadedAtPrepare = true;
};

Log* gLog = nullptr;

void registerTestStoryboards()
{
    if (Storyboard::isRegistered("Meeting"))
        return;
    Storyboard::Definition meeting;
    meeting.initialScene = "Parent";
    meeting.scenes.emplace_back("Parent", [](Storyboard&) {
        auto parent = std::make_shared<ParentController>("parent", *gLog);
        parent->setViewLoader([](ViewController& owner) {
            auto& self = static_cast<ParentController&>(owner);
            auto root = std::make_shared<View>(Rect{{0, 0}, {640, 480}});
            self.sidebarContainer = std::make_shared<View>(Rect{{440, 0}, {200, 480}});
            root->addSubview(self.sidebarContainer);
            self.setView(root);
        });
        parent->addEmbedSegue(
            "Sidebar", [] { return std::make_shared<LoggingViewController>("sidebar", *gLog); },
            [](ViewController& owner) { return static_cast<ParentController&>(owner).sidebarContainer; });
        return parent;
    });
    meeting.scenes.emplace_back("Accessory", [](Storyboard&) { return std::make_shared<ViewController>(); });
    meeting.scenes.emplace_back("Window", [](Storyboard&) {
        auto controller = std::make_shared<kit::WindowController>();
        controller->setWindowLoader([](kit::WindowController& owner) {
            owner.setWindow(kit::Window::make({{0, 0}, {300, 200}}, kit::WindowStyleMask::titled));
        });
        return controller;
    });
    Storyboard::registerStoryboard("Meeting", std::move(meeting));
    Storyboard::registerStoryboard("Empty", {});
}

class StoryboardTest : public ControllerTest {
protected:
    StoryboardTest()
    {
        gLog = &log;
        registerTestStoryboards();
    }
};

} // namespace

TEST_F(StoryboardTest, EmbedSeguesRunAfterViewDidLoadAndBeforeTheChildLoads)
{
    auto parent = Storyboard::named("Meeting")->instantiateInitialControllerAs<ParentController>();
    EXPECT_EQ(parent->storyboard()->name(), "Meeting");
    EXPECT_TRUE(log.empty());
    parent->view();
    EXPECT_EQ(log, (Log{"parent.viewDidLoad", "parent.prepare(Sidebar)", "sidebar.viewDidLoad"}));
    EXPECT_EQ(parent->frameAtLoad, (Rect{{0, 0}, {640, 480}}));
    EXPECT_EQ(parent->modelAtPrepare, 42);
    EXPECT_FALSE(parent->viewLoadedAtPrepare);

    ASSERT_EQ(parent->children().size(), 1u);
    auto sidebar = parent->children()[0];
    EXPECT_EQ(parent->prepared[0], sidebar);
    EXPECT_EQ(sidebar->view()->superview(), parent->sidebarContainer.get());
    EXPECT_EQ(sidebar->view()->frame(), (Rect{{0, 0}, {200, 480}}));
    EXPECT_EQ(sidebar->storyboard()->name(), "Meeting");
}

TEST_F(StoryboardTest, ControllersByIdentifierAreNewEachTime)
{
    auto storyboard = Storyboard::named("Meeting");
    auto a = storyboard->instantiateControllerAs<ViewController>("Accessory");
    auto b = storyboard->instantiateControllerAs<ViewController>("Accessory");
    EXPECT_NE(a, b);
    auto windowController = storyboard->instantiateControllerAs<kit::WindowController>("Window");
    EXPECT_EQ(windowController->storyboard(), storyboard);
    EXPECT_EQ(windowController->window()->windowController(), windowController.get());
}

// A substitution is seen by storyboards made before it and after it, nests, and when it ends the
// registered definition is back in place for everyone, the storyboards made meanwhile among them.
TEST_F(StoryboardTest, ASubstitutionLastsAsLongAsItsGuard)
{
    const auto made = [](const std::string& what) {
        return Storyboard::Definition{"Accessory", {{"Accessory", [what](Storyboard&) {
                                                         auto controller = std::make_shared<ViewController>();
                                                         controller->setTitle(what);
                                                         return controller;
                                                     }}}};
    };
    const auto title = [](const std::shared_ptr<Storyboard>& storyboard) {
        return storyboard->instantiateInitialControllerAs<ViewController>()->title();
    };
    if (!Storyboard::isRegistered("Substituted"))
        Storyboard::registerStoryboard("Substituted", made("registered"));
    auto before = Storyboard::named("Substituted");
    std::shared_ptr<Storyboard> during;
    {
        Storyboard::Substitution outer("Substituted", made("outer"));
        during = Storyboard::named("Substituted");
        EXPECT_EQ(title(before), "outer");
        EXPECT_EQ(title(during), "outer");
        {
            Storyboard::Substitution inner("Substituted", made("inner"));
            EXPECT_EQ(title(during), "inner");
        }
        EXPECT_EQ(title(during), "outer");
    }
    EXPECT_EQ(title(before), "registered");
    EXPECT_EQ(title(during), "registered");
    EXPECT_EQ(title(Storyboard::named("Substituted")), "registered");
}

using StoryboardDeathTest = StoryboardTest;

TEST_F(StoryboardDeathTest, PackagingFaultsStopWithAMessage)
{
    EXPECT_DEATH(Storyboard::named("Nowhere"), "Storyboard named \"Nowhere\"");
    EXPECT_DEATH(Storyboard::named("Empty")->instantiateInitialController(),
                 "\"Empty\" has no initial controller");
    EXPECT_DEATH(Storyboard::named("Meeting")->instantiateController("Missing"), "identifier \"Missing\"");
    EXPECT_DEATH(Storyboard::named("Meeting")->instantiateControllerAs<ParentController>("Accessory"),
                 "\"Accessory\" is not of class .*ParentController");
    EXPECT_DEATH(Nib::named("NoSuchNib"), "Nib named \"NoSuchNib\"");
    EXPECT_DEATH(Storyboard::Substitution("Nowhere", {}), "\"Nowhere\" is substituted but not registered");
}

namespace {

// One nib for a dialog base class and its subclasses: outlets connect on whichever owner loads it.
class DialogController : public ViewController {
public:
    DialogController()
        : ViewController("DialogController")
    {
    }
    std::shared_ptr<View> titleOutlet;
};
class SingleButtonDialogController final : public DialogController {};

class Other final : public kit::Responder {};

void registerDialogNib()
{
    if (Nib::isRegistered("DialogController"))
        return;
    Nib::registerNib("DialogController", [](kit::Responder* owner) {
        auto root = std::make_shared<View>(Rect{{0, 0}, {360, 160}});
        auto title = std::make_shared<View>(Rect{{20, 120}, {320, 20}});
        root->addSubview(title);
        std::vector<std::shared_ptr<kit::Responder>> objects{std::make_shared<Other>(), root};
        if (owner) {
            auto& dialog = Nib::ownerAs<DialogController>(owner, "DialogController");
            dialog.titleOutlet = title;
            dialog.setView(root);
        }
        return objects;
    });
}

} // namespace

TEST_F(StoryboardTest, ANibServesItsClassAndSubclassOwners)
{
    registerDialogNib();
    auto base = std::make_shared<DialogController>();
    auto single = std::make_shared<SingleButtonDialogController>();
    EXPECT_EQ(base->view()->frame().size, (kit::Size{360, 160}));
    EXPECT_EQ(single->titleOutlet, nullptr);
    single->view();
    ASSERT_NE(single->titleOutlet, nullptr);
    EXPECT_EQ(single->titleOutlet->superview(), single->view().get());

    auto top = Nib::named("DialogController")->instantiateFirst<View>(nullptr);
    EXPECT_EQ(top->frame().size, (kit::Size{360, 160}));
}

TEST_F(StoryboardDeathTest, NibFaultsStopWithAMessage)
{
    registerDialogNib();
    auto wrongOwner = std::make_shared<ViewController>();
    EXPECT_DEATH(Nib::named("DialogController")->instantiate(wrongOwner.get()),
                 "owner of nib \"DialogController\" is not of class .*DialogController");
    EXPECT_DEATH(Nib::named("DialogController")->instantiateFirst<kit::Window>(nullptr),
                 "is not of class kit::Window");
}
