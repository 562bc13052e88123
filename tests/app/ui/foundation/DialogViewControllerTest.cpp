#include "app/ui/foundation/DialogViewController.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ClickableView.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace app;

namespace {

// A view that logs the mouse downs and ups reaching it, passing them on.
class LoggingView final : public kit::View {
public:
    LoggingView(std::string name, std::vector<std::string>& log, kit::Rect frame = kit::Rect::zero())
        : kit::View(frame)
        , _name(std::move(name))
        , _log(log)
    {
    }
    void mouseDown(const kit::Event& event) override
    {
        _log.push_back(_name + ".mouseDown");
        kit::View::mouseDown(event);
    }
    void mouseUp(const kit::Event& event) override
    {
        _log.push_back(_name + ".mouseUp");
        kit::View::mouseUp(event);
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// A content of a fixed size, counting underlay clicks.
class SizedDialog final : public kit::ViewController, public DialogContentController {
public:
    explicit SizedDialog(kit::Size size)
        : _size(size)
    {
    }
    void loadView() override
    {
        auto root = std::make_shared<kit::View>();
        kit::LayoutConstraint::activate(
            {root->widthAnchor().constraint(_size.width), root->heightAnchor().constraint(_size.height)});
        setView(root);
    }
    void underlayClicked() override
    {
        ++underlayClicks;
        if (onUnderlayClick)
            onUnderlayClick();
    }
    int underlayClicks = 0;
    std::function<void()> onUnderlayClick;

private:
    kit::Size _size;
};

// The presenter, as the window's content controller; it may accept first responder.
class Presenter final : public kit::ViewController {
public:
    bool acceptsFirstResponder() const override { return accepts; }
    bool accepts = false;
};

struct DialogFixture : ::testing::Test {
    foundation::TestClock clock;
    std::vector<std::string> log;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<kit::Window> window = kit::Window::make({{0, 0}, {800, 600}});
    std::shared_ptr<LoggingView> background;

    DialogFixture()
    {
        kit::Application::shared().resetForTesting();
        background = std::make_shared<LoggingView>("background", log, kit::Rect{{0, 0}, {800, 600}});
        presenter->setView(std::make_shared<LoggingView>("presenter", log, kit::Rect{{0, 0}, {800, 600}}));
        presenter->view()->addSubview(background);
        window->setContentView(presenter->view());
    }
    ~DialogFixture() override { kit::Application::shared().resetForTesting(); }

    // A click in window coordinates (y up); `releaseAt` defaults to the same point.
    void click(kit::Point at, std::optional<kit::Point> releaseAt = {})
    {
        window->layoutIfNeeded();
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
        window->sendEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, releaseAt.value_or(at), 0, window));
    }
    kit::Rect frameInWindow(const std::shared_ptr<kit::View>& view)
    {
        window->layoutIfNeeded();
        return view->convertRectTo(view->bounds(), nullptr);
    }
};

} // namespace

TEST_F(DialogFixture, HostCoversThePresenterAboveEverythingWithTheContentCentred)
{
    auto content = std::make_shared<SizedDialog>(kit::Size{300, 200});
    auto host = presentDialog(*presenter, content);

    ASSERT_EQ(presenter->view()->subviews().back(), host->view()) << "above all of the presenter's subviews";
    EXPECT_EQ(host->parent(), presenter.get());
    EXPECT_EQ(content->parent(), host.get());
    EXPECT_EQ(frameInWindow(host->view()), (kit::Rect{{0, 0}, {800, 600}}));
    EXPECT_EQ(frameInWindow(content->view()), (kit::Rect{{250, 200}, {300, 200}}));

    // Back to front: underlay, dim view (black at half), backstop under exactly the content, content.
    const auto& layers = host->view()->subviews();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ClickableView>(layers[0]));
    auto dim = std::dynamic_pointer_cast<BackgroundFillView>(layers[1]);
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->backgroundColor(), kit::Color(0, 0, 0, 0.5));
    EXPECT_EQ(frameInWindow(layers[1]), (kit::Rect{{0, 0}, {800, 600}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<ClickableView>(layers[2]));
    EXPECT_EQ(frameInWindow(layers[2]), frameInWindow(content->view()));
    EXPECT_EQ(layers[3], content->view());
}

TEST_F(DialogFixture, TallContentKeepsItsTopSeventyFivePointsDown)
{
    struct Case {
        kit::CGFloat height;
        kit::CGFloat expectedTopFromTop;
    };
    // 600 high: centred while the top stays ≥ 75 down; then pinned at 75, reaching past the bottom
    // once taller than 525.
    for (const Case& c : {Case{300, 150}, Case{450, 75}, Case{500, 75}, Case{560, 75}}) {
        auto dialogPresenter = std::make_shared<Presenter>();
        dialogPresenter->setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {800, 600}}));
        window->setContentView(dialogPresenter->view());
        auto content = std::make_shared<SizedDialog>(kit::Size{300, c.height});
        presentDialog(*dialogPresenter, content);
        const auto frame = frameInWindow(content->view());
        EXPECT_DOUBLE_EQ(600 - frame.maxY(), c.expectedTopFromTop) << "height " << c.height;
        EXPECT_DOUBLE_EQ(frame.size.height, c.height);
        EXPECT_DOUBLE_EQ(frame.midX(), 400);
    }
}

TEST_F(DialogFixture, AboveAndCentreInPlaceTheHostAndTheContent)
{
    auto front = std::make_shared<kit::View>(kit::Rect{{0, 0}, {10, 10}});
    presenter->view()->addSubview(front);
    auto area = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 600}});
    presenter->view()->addSubview(area, kit::WindowOrderingMode::below, background.get());

    auto content = std::make_shared<SizedDialog>(kit::Size{200, 100});
    auto host = presentDialog(*presenter, content, background, area);
    const auto& subviews = presenter->view()->subviews();
    ASSERT_EQ(subviews.size(), 4u);
    EXPECT_EQ(subviews[2], host->view()) << "directly above the given view, below the later one";
    EXPECT_EQ(subviews[3], front);
    EXPECT_EQ(frameInWindow(host->view()), (kit::Rect{{0, 0}, {800, 600}}));
    EXPECT_EQ(frameInWindow(content->view()), (kit::Rect{{100, 250}, {200, 100}}));
}

TEST_F(DialogFixture, UnderlayClicksReachTheContentOnceOnMouseUpAndClicksInsideStayThere)
{
    auto content = std::make_shared<SizedDialog>(kit::Size{300, 200});
    auto button = std::make_shared<LoggingView>("button", log, kit::Rect{{0, 0}, {50, 20}});
    content->view()->addSubview(button);
    presentDialog(*presenter, content);
    window->layoutIfNeeded();

    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, {20, 20}, 0, window));
    EXPECT_EQ(content->underlayClicks, 0) << "nothing on mouse down";
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, {20, 20}, 0, window));
    EXPECT_EQ(content->underlayClicks, 1);

    click({20, 20}, kit::Point{400, 300}); // pressed on the dimming, released over the content
    EXPECT_EQ(content->underlayClicks, 2);

    click({400, 300}); // inside the content where no control is
    EXPECT_EQ(content->underlayClicks, 2);
    click({260, 210}); // the content's control
    EXPECT_EQ(content->underlayClicks, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"button.mouseDown", "button.mouseUp"}))
        << "clicks inside the content end in the host; nothing reaches the presenter";
}

TEST_F(DialogFixture, ClickAfterTheContentIsGoneDoesNothing)
{
    auto content = std::make_shared<SizedDialog>(kit::Size{300, 200});
    auto host = presentDialog(*presenter, content);
    std::weak_ptr<SizedDialog> weakContent = content;
    content->removeFromParent();
    content.reset();
    ASSERT_TRUE(weakContent.expired());
    click({20, 20});
    EXPECT_TRUE(log.empty());
}

TEST_F(DialogFixture, ContentMayCloseItsDialogFromAnUnderlayClick)
{
    auto content = std::make_shared<SizedDialog>(kit::Size{300, 200});
    std::weak_ptr<DialogViewController> weakHost = presentDialog(*presenter, content);
    content->onUnderlayClick = [this, weakHost] { dismissDialog(*presenter, weakHost.lock()); };
    click({20, 20});
    EXPECT_EQ(content->underlayClicks, 1);
    EXPECT_TRUE(weakHost.expired()) << "the host went with the click that closed it";
    EXPECT_EQ(presenter->view()->subviews().size(), 1u);
}

TEST_F(DialogFixture, TwoPresentationsLeaveTwoHostsEachDimming)
{
    background->setWantsLayer(true);
    background->layer()->setBackgroundColor(kit::Color::white());
    auto first = presentDialog(*presenter, std::make_shared<SizedDialog>(kit::Size{300, 200}));
    auto secondContent = std::make_shared<SizedDialog>(kit::Size{100, 100});
    auto second = presentDialog(*presenter, secondContent);
    EXPECT_EQ(presenter->children().size(), 2u);
    EXPECT_EQ(presenter->view()->subviews().back(), second->view());

    render::WindowRenderer renderer(window, 1);
    renderer.display();
    EXPECT_NEAR(renderer.bitmap()->colorAt(10, 10).redComponent(), 0.25, 0.02) << "white, halved twice";
    click({20, 20});
    EXPECT_EQ(secondContent->underlayClicks, 1) << "the front host takes the click";

    dismissDialog(*presenter, second);
    dismissDialog(*presenter, first);
    EXPECT_TRUE(presenter->children().empty());
    EXPECT_EQ(presenter->view()->subviews().size(), 1u) << "only the presenter's own view is left";
}

TEST_F(DialogFixture, DismissRemovesTheHostAndHandsTheFirstResponderBackWhenAccepted)
{
    auto content = std::make_shared<SizedDialog>(kit::Size{300, 200});
    auto host = presentDialog(*presenter, content);
    click({20, 20}); // the underlay becomes first responder
    ASSERT_NE(window->firstResponder(), presenter.get());

    std::weak_ptr<DialogViewController> weakHost = host;
    std::weak_ptr<SizedDialog> weakContent = content;
    presenter->accepts = true;
    dismissDialog(*presenter, host);
    host.reset();
    content.reset();
    EXPECT_TRUE(weakHost.expired()) << "nothing keeps the host once dismissed";
    EXPECT_TRUE(weakContent.expired()) << "the content leaves with its host";
    EXPECT_EQ(window->firstResponder(), presenter.get());
    EXPECT_EQ(presenter->view()->subviews().size(), 1u);

    // Neither the window nor the presenter accepts: the first responder stays where it is.
    presenter->accepts = false;
    auto field = std::make_shared<ClickableView>(kit::Rect{{0, 0}, {10, 10}});
    background->addSubview(field);
    auto other = presentDialog(*presenter, std::make_shared<SizedDialog>(kit::Size{300, 200}));
    ASSERT_TRUE(window->makeFirstResponder(field.get()));
    dismissDialog(*presenter, other);
    EXPECT_EQ(window->firstResponder(), field.get());
}

TEST_F(DialogFixture, DismissLeavesTheKeyboardWithAFieldBesideTheDialog)
{
    kit::TextView::installFieldEditorFactory();
    auto makeField = [] {
        auto field = std::make_shared<kit::TextField>(kit::Rect{{0, 0}, {200, 24}});
        field->setEditable(true);
        return field;
    };
    presenter->accepts = true;

    // The user types in a field beside the dialogs while one replaces another, as the meeting's dialog
    // slot does: dismissing the old one takes the field's focus nowhere.
    auto beside = makeField();
    background->addSubview(beside);
    ASSERT_TRUE(window->makeFirstResponder(beside.get()));
    ASSERT_EQ(window->fieldEditorClient(), beside.get()) << "the field edits through the field editor";
    auto* editor = window->firstResponder();
    auto first = presentDialog(*presenter, std::make_shared<SizedDialog>(kit::Size{300, 200}));
    dismissDialog(*presenter, first);
    auto second = presentDialog(*presenter, std::make_shared<SizedDialog>(kit::Size{300, 200}));
    EXPECT_EQ(window->firstResponder(), editor);
    EXPECT_EQ(window->fieldEditorClient(), beside.get());
    dismissDialog(*presenter, second);
    EXPECT_EQ(window->firstResponder(), editor);

    // A field of the dialog's own had the keyboard: it goes back to the presenter with the dialog.
    auto content = std::make_shared<SizedDialog>(kit::Size{300, 200});
    auto host = presentDialog(*presenter, content);
    auto inside = makeField();
    content->view()->addSubview(inside);
    ASSERT_TRUE(window->makeFirstResponder(inside.get()));
    dismissDialog(*presenter, host);
    EXPECT_EQ(window->firstResponder(), presenter.get());
    kit::Window::setFieldEditorFactory(nullptr);
}

TEST_F(DialogFixture, DismissWithoutAWindowOnlyRemovesTheHost)
{
    auto detached = std::make_shared<Presenter>();
    detached->setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 300}}));
    detached->accepts = true;
    auto host = presentDialog(*detached, std::make_shared<SizedDialog>(kit::Size{100, 100}));
    dismissDialog(*detached, host);
    EXPECT_EQ(host->view()->superview(), nullptr);
    EXPECT_EQ(host->parent(), nullptr);
}

TEST_F(DialogFixture, ClickableViewTriggersOnlyOnMouseUpAndBlockingUnderlaySwallowsPresses)
{
    talvo::Lifetime lifetime;
    auto clickable = std::make_shared<ClickableView>(kit::Rect{{0, 0}, {100, 100}});
    int clicks = 0;
    clickable->events().clicked.subscribe(lifetime, [&clicks] { ++clicks; });
    background->addSubview(clickable);
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, {50, 50}, 0, window));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.empty()) << "the press goes no further";
    window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, {50, 50}, 0, window));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(window->firstResponder(), clickable.get());

    auto underlay = std::make_shared<MouseBlockingUnderlay>(kit::Rect{{200, 0}, {100, 100}});
    background->addSubview(underlay);
    ASSERT_TRUE(underlay->layer());
    EXPECT_EQ(underlay->layer()->backgroundColor(), kit::Color(0, 0, 0, 0.5));
    click({250, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"background.mouseUp", "presenter.mouseUp"}))
        << "only the press is swallowed";
}
