#include "platform/kit/menus/Menu.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/menus/MenuRowView.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

using foundation::DispatchQueue;
using kit::Event;
using kit::EventType;
using kit::Menu;
using kit::MenuItem;
using Log = std::vector<std::string>;

namespace {

class LoggingDelegate final : public kit::MenuDelegate {
public:
    explicit LoggingDelegate(Log& log)
        : _log(log)
    {
    }
    void menuWillOpen(Menu& menu) override { _log.push_back(menu.title() + ".willOpen"); }
    void menuDidClose(Menu& menu) override { _log.push_back(menu.title() + ".didClose"); }
    void willHighlight(Menu& menu, MenuItem* item) override
    {
        _log.push_back(menu.title() + ".highlight(" + (item ? item->title() : "none") + ")");
    }

private:
    Log& _log;
};

class RecordingView final : public kit::View {
public:
    RecordingView(kit::Rect frame, Log& log)
        : View(frame)
        , _log(log)
    {
    }
    void mouseDown(const Event&) override { _log.push_back("view.mouseDown"); }
    void mouseUp(const Event&) override
    {
        _log.push_back("view.mouseUp");
        auto item = kit::enclosingMenuItem(*this);
        _log.push_back("enclosing " + (item ? item->title() : std::string("none")));
        if (item && onMouseUp)
            onMouseUp(*item);
    }
    std::function<void(MenuItem&)> onMouseUp;

private:
    Log& _log;
};

class MenuTest : public ::testing::Test {
protected:
    MenuTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make({{100, 100}, {400, 300}}, kit::WindowStyleMask::titled);
        anchor = std::make_shared<kit::View>(kit::Rect{{10, 10}, {100, 30}});
        window->contentView()->addSubview(anchor);
        window->makeKeyAndOrderFront();
        menu = std::make_shared<Menu>("menu");
        delegate = std::make_shared<LoggingDelegate>(log);
        menu->setDelegate(delegate);
        open = menu->addItem("Open", [this](MenuItem&) { log.push_back("Open.action"); });
        menu->addItem(MenuItem::separatorItem());
        disabled = menu->addItem("Disabled");
        quit = menu->addItem("Quit", [this](MenuItem&) { log.push_back("Quit.action"); });
    }
    ~MenuTest() override { kit::Application::shared().resetForTesting(); }

    // Runs `step` on the main queue `ms` milliseconds into the tracking (common-mode timers fire then).
    void at(double ms, std::function<void()> step)
    {
        DispatchQueue::main().asyncAfter(ms / 1000, std::move(step));
    }
    void sendToRow(EventType type, const std::shared_ptr<Menu>& m, const MenuItem& item)
    {
        const kit::Rect rect = m->rectOfItem(item);
        ASSERT_FALSE(rect.isEmpty()) << item.title();
        kit::Application::shared().sendEvent(
            Event::mouseEvent(type, {rect.midX(), rect.midY()}, 0, m->window()));
    }
    void key(std::uint16_t code)
    {
        kit::Application::shared().sendEvent(Event::keyEvent(EventType::keyDown, code, "", 0, window));
    }

    foundation::TestClock clock;
    Log log;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<kit::View> anchor;
    std::shared_ptr<Menu> menu;
    std::shared_ptr<LoggingDelegate> delegate;
    std::shared_ptr<MenuItem> open, disabled, quit;
};

} // namespace

TEST_F(MenuTest, ClickingARowRunsItsActionBeforeTheMenuCloses)
{
    bool defaultTimerFired = false;
    bool mainBlockRan = false;
    auto timer =
        foundation::Timer::scheduledTimer(0.05, false, [&](foundation::Timer&) { defaultTimerFired = true; });
    at(10, [&] {
        mainBlockRan = true;
        EXPECT_TRUE(menu->isTracking());
        EXPECT_EQ(Menu::trackingMenu(), menu.get());
        sendToRow(EventType::mouseMoved, menu, *quit);
    });
    at(100, [&] {
        EXPECT_FALSE(defaultTimerFired) << "default-mode timers wait while the menu tracks";
        sendToRow(EventType::leftMouseUp, menu, *quit);
    });
    EXPECT_TRUE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_TRUE(mainBlockRan);
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.highlight(Quit)", "Quit.action", "menu.didClose"}));
    EXPECT_EQ(menu->window(), nullptr);
    EXPECT_FALSE(menu->isTracking());
    clock.runUntilIdle();
    EXPECT_TRUE(defaultTimerFired);
}

TEST_F(MenuTest, KeyboardMovesOverSeparatorsAndDisabledRowsAndEscCancels)
{
    at(10, [&] {
        key(kit::KeyCode::downArrow);
        key(kit::KeyCode::downArrow);
        key(kit::KeyCode::upArrow);
        EXPECT_EQ(menu->highlightedItem(), open.get());
        key(kit::KeyCode::escape);
    });
    EXPECT_FALSE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.highlight(Open)", "menu.highlight(Quit)",
                        "menu.highlight(Open)", "menu.didClose"}));
    EXPECT_FALSE(disabled->isEnabled());
}

TEST_F(MenuTest, ReturnChoosesTheHighlightedRowAndClicksOnDisabledRowsDoNothing)
{
    at(10, [&] {
        sendToRow(EventType::leftMouseUp, menu, *disabled);
        EXPECT_TRUE(menu->isTracking());
        key(kit::KeyCode::downArrow);
        key(kit::KeyCode::returnKey);
    });
    EXPECT_TRUE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_EQ(log.at(log.size() - 2), "Open.action");
}

TEST_F(MenuTest, APressOutsideDismissesAndIsSwallowed)
{
    class Clicked final : public kit::View {
    public:
        using View::View;
        void mouseDown(const Event&) override { ++downs; }
        int downs = 0;
    };
    auto target = std::make_shared<Clicked>(kit::Rect{{200, 200}, {50, 50}});
    window->contentView()->addSubview(target);
    at(10, [&] {
        kit::Application::shared().sendEvent(
            Event::mouseEvent(EventType::leftMouseDown, {220, 220}, 0, window));
    });
    EXPECT_FALSE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_EQ(target->downs, 0);
    EXPECT_EQ(log.back(), "menu.didClose");
}

TEST_F(MenuTest, TrackingEndsOnCancelWhenTheAnchorLeavesAndWhenNothingCanEndIt)
{
    at(10, [&] { menu->cancelTracking(); });
    EXPECT_FALSE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.didClose"}));

    log.clear();
    at(10, [&] { anchor->removeFromSuperview(); });
    EXPECT_FALSE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.didClose"}));

    // Nothing scheduled: the loop would never wake, so the menu closes (with a logged error).
    log.clear();
    EXPECT_FALSE(menu->popUp(nullptr, {0, 0}, nullptr));
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.didClose"}));
}

TEST_F(MenuTest, CustomRowViewsGetTheirClicksAndFindTheirItem)
{
    auto custom = std::make_shared<MenuItem>("Custom");
    auto view = std::make_shared<RecordingView>(kit::Rect{{0, 0}, {240, 40}}, log);
    custom->setView(view);
    EXPECT_EQ(kit::enclosingMenuItem(*view), custom);
    view->onMouseUp = [&](MenuItem& item) { item.menu()->cancelTracking(); };
    menu->insertItem(custom, 0);
    EXPECT_EQ(menu->width(), 240);
    at(10, [&] {
        EXPECT_EQ(view->frame().size, (kit::Size{240, 40}));
        sendToRow(EventType::leftMouseDown, menu, *custom);
        sendToRow(EventType::leftMouseUp, menu, *custom);
    });
    menu->popUp(nullptr, {0, 0}, anchor.get());
    EXPECT_EQ(log,
              (Log{"menu.willOpen", "view.mouseDown", "view.mouseUp", "enclosing Custom", "menu.didClose"}));
}

TEST_F(MenuTest, SubmenusOpenOnHighlightAndCloseWithTheRoot)
{
    auto sub = std::make_shared<Menu>("sub");
    sub->setDelegate(delegate);
    auto deep = sub->addItem("Deep", [this](MenuItem&) { log.push_back("Deep.action"); });
    auto holder = menu->addItem("More");
    holder->setSubmenu(sub);
    EXPECT_EQ(sub->supermenu(), menu.get());
    at(10, [&] {
        sendToRow(EventType::mouseMoved, menu, *holder);
        ASSERT_NE(sub->window(), nullptr);
        sendToRow(EventType::mouseMoved, sub, *deep);
        sendToRow(EventType::leftMouseUp, sub, *deep);
    });
    EXPECT_TRUE(menu->popUp(nullptr, {0, 0}, anchor.get()));
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.highlight(More)", "sub.willOpen", "sub.highlight(Deep)",
                        "Deep.action", "sub.didClose", "menu.didClose"}));
}

TEST_F(MenuTest, EditingKeepsIndicesAndFindsItems)
{
    auto inserted = std::make_shared<MenuItem>("Inserted");
    menu->insertItem(inserted, 1);
    EXPECT_EQ(menu->index(*inserted), 1);
    EXPECT_EQ(menu->index(*quit), 4);
    quit->setHidden(true);
    EXPECT_EQ(menu->index(*quit), 4);
    EXPECT_EQ(menu->item("Quit"), quit);
    EXPECT_EQ(menu->item("quit"), nullptr);
    menu->removeItem(inserted);
    EXPECT_EQ(menu->index(*inserted), -1);
    EXPECT_EQ(inserted->menu(), nullptr);

    auto sub = std::make_shared<Menu>("sub");
    sub->addItem("Tagged")->setTag(7);
    menu->addItem("More")->setSubmenu(sub);
    EXPECT_EQ(menu->itemWithTag(7)->title(), "Tagged");
    EXPECT_EQ(menu->indexOfItem(7), -1);

    menu->performActionForItem(0);
    EXPECT_EQ(log, (Log{"Open.action"}));
    menu->removeAllItems();
    EXPECT_EQ(menu->numberOfItems(), 0);
    EXPECT_EQ(open->menu(), nullptr);
}

namespace {
class Validating final : public kit::Responder, public kit::MenuItemValidation {
public:
    bool validateMenuItem(MenuItem& item) override { return item.tag() != 0; }
};
} // namespace

TEST_F(MenuTest, AutoEnablingFollowsActionsTargetsAndValidation)
{
    auto validator = std::make_shared<Validating>();
    auto refused = menu->addItem("Refused", [](MenuItem&) {});
    refused->setTarget(validator);
    auto allowed = menu->addItem("Allowed", [](MenuItem&) {});
    allowed->setTarget(validator);
    allowed->setTag(1);
    auto unknownAction = menu->addItem("Unknown");
    unknownAction->setActionName("noSuchAction:");
    struct Case {
        std::shared_ptr<MenuItem> item;
        bool enabled;
    };
    for (const auto& [item, enabled] : {Case{open, true}, Case{disabled, false}, Case{refused, false},
                                        Case{allowed, true}, Case{unknownAction, false}})
        EXPECT_EQ(item->isEffectivelyEnabled(), enabled) << item->title();

    menu->setAutoenablesItems(false);
    disabled->setEnabled(true);
    EXPECT_TRUE(disabled->isEffectivelyEnabled());
}

TEST_F(MenuTest, MainMenuKeyEquivalentsReachItems)
{
    auto mainMenu = std::make_shared<Menu>("main");
    auto appMenu = std::make_shared<Menu>("Corvana");
    appMenu->addItem(
        "Quit Corvana", [this](MenuItem&) { log.push_back("quit"); }, "q");
    mainMenu->addItem("Corvana")->setSubmenu(appMenu);
    kit::Application::shared().setMainMenu(mainMenu);
    // The item's Command is Ctrl on this desktop; Super, or no modifier, or another beside Ctrl is not it.
    auto press =
        Event::keyEvent(EventType::keyDown, kit::KeyCode::q, "q", kit::modifierControl, nullptr, false, "q");
    EXPECT_TRUE(mainMenu->performKeyEquivalent(press));
    for (const std::uint64_t held : {std::uint64_t{0}, std::uint64_t{kit::modifierCommand},
                                     std::uint64_t{kit::modifierControl | kit::modifierCommand},
                                     std::uint64_t{kit::modifierControl | kit::modifierShift}}) {
        auto other = Event::keyEvent(EventType::keyDown, kit::KeyCode::q, "q", held, nullptr, false, "q");
        EXPECT_FALSE(mainMenu->performKeyEquivalent(other)) << held;
    }
    EXPECT_EQ(log, (Log{"quit"}));
    EXPECT_EQ(mainMenu->item(0)->submenu(), appMenu);

    // From the keyboard, through the key window that nothing in it takes the key.
    kit::Application::shared().sendEvent(
        Event::keyEvent(EventType::keyDown, kit::KeyCode::q, "q", kit::modifierControl, window, false, "q"));
    EXPECT_EQ(log, (Log{"quit", "quit"}));
}

TEST_F(MenuTest, ContextMenusOpenAtTheClickAndMovingOffRowsHighlightsNone)
{
    auto click = Event::mouseEvent(EventType::rightMouseDown, {60, 25}, 0, window);
    at(10, [&] {
        ASSERT_NE(menu->window(), nullptr);
        // The menu's top-left corner is at the click, on screen.
        const kit::Rect frame = menu->window()->frame();
        EXPECT_DOUBLE_EQ(frame.origin.x, window->convertPointToScreen({60, 25}).x);
        EXPECT_DOUBLE_EQ(frame.maxY(), window->convertPointToScreen({60, 25}).y);
        sendToRow(EventType::mouseMoved, menu, *open);
        kit::Application::shared().sendEvent(
            Event::mouseEvent(EventType::mouseMoved, {-5, -5}, 0, menu->window()));
        menu->cancelTracking();
    });
    Menu::popUpContextMenu(menu, click, anchor.get());
    EXPECT_EQ(log, (Log{"menu.willOpen", "menu.highlight(Open)", "menu.highlight(none)", "menu.didClose"}));
}

TEST_F(MenuTest, CustomRowViewsTrackThePointerWhileTheMenuIsOpen)
{
    class Hovering final : public kit::View {
    public:
        Hovering(kit::Rect frame, Log& log)
            : View(frame)
            , _log(log)
        {
        }
        void viewDidMoveToSuperview() override
        {
            if (superview())
                _log.push_back("hover.shown");
        }
        void updateTrackingAreas() override
        {
            if (trackingAreas().empty())
                addTrackingArea(
                    kit::TrackingArea::make({},
                                            kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways |
                                                kit::trackingInVisibleRect,
                                            std::static_pointer_cast<kit::View>(shared_from_this())));
        }
        void mouseEntered(const Event&) override { _log.push_back("hover.entered"); }
        void mouseExited(const Event&) override { _log.push_back("hover.exited"); }

    private:
        Log& _log;
    };
    auto custom = std::make_shared<MenuItem>("Hover");
    custom->setView(std::make_shared<Hovering>(kit::Rect{{0, 0}, {200, 32}}, log));
    menu->insertItem(custom, 0);
    at(10, [&] {
        sendToRow(EventType::mouseMoved, menu, *custom);
        sendToRow(EventType::mouseMoved, menu, *quit);
        menu->cancelTracking();
    });
    menu->popUp(nullptr, {0, 0}, anchor.get());
    // The row has no action, so it is not highlighted; its view tracks the pointer all the same.
    EXPECT_EQ(log, (Log{"menu.willOpen", "hover.shown", "hover.entered", "menu.highlight(Quit)",
                        "hover.exited", "menu.didClose"}));
    EXPECT_EQ(custom->view()->superview(), nullptr);
    EXPECT_EQ(kit::enclosingMenuItem(*custom->view()), custom);
}

// The command key is Ctrl on this desktop: an item's Command shows as Ctrl, in the desktop's order.
TEST(MenuItemTest, KeyEquivalentsShowTheirModifiersByNameInTheDesktopsOrder)
{
    struct Case {
        std::string key;
        std::uint64_t mask;
        std::string shown;
    } cases[] = {
        {"q", kit::modifierCommand, "Ctrl+Q"},
        {",", kit::modifierCommand, "Ctrl+,"},
        {"Q", kit::modifierCommand, "Shift+Ctrl+Q"},
        {",", kit::modifierCommand | kit::modifierOption, "Ctrl+Alt+,"},
        {"m", kit::modifierCommand | kit::modifierShift | kit::modifierControl | kit::modifierOption,
         "Shift+Ctrl+Alt+M"},
        {"m", kit::modifierControl, "Ctrl+M"},
        {"\r", 0, "Enter"},
        {"\x1b", kit::modifierCommand, "Ctrl+Esc"},
        {"\t", 0, "Tab"},
        {"\x7f", kit::modifierOption, "Alt+Backspace"},
        {" ", kit::modifierShift, "Shift+Space"},
        {"", kit::modifierCommand, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuItem::keyEquivalentDisplayString(c.key, c.mask), c.shown) << c.key;
}

TEST_F(MenuTest, RowsShowCheckMarksImagesAttributedTitlesAndKeyEquivalents)
{
    menu->removeAllItems();
    auto checked = menu->addItem(
        "Mute on join", [](MenuItem&) {}, "m");
    checked->setState(kit::ControlStateValue::on);
    auto mixed = menu->addItem("Some", [](MenuItem&) {});
    mixed->setState(kit::ControlStateValue::mixed);
    mixed->setImage(std::make_shared<kit::Image>(kit::Size{16, 16}));
    auto styled = menu->addItem("", [](MenuItem&) {});
    styled->setAttributedTitle(std::make_shared<kit::AttributedString>("Leave meeting"));
    auto sub = std::make_shared<Menu>("sub");
    sub->addItem("Inner", [](MenuItem&) {});
    menu->addItem("More")->setSubmenu(sub);

    std::vector<std::shared_ptr<const kit::detail::MenuRowView>> rows;
    at(10, [&] {
        for (const auto& view : menu->window()->contentView()->subviews())
            rows.push_back(std::dynamic_pointer_cast<const kit::detail::MenuRowView>(view));
        menu->cancelTracking();
    });
    menu->popUp(nullptr, {0, 0}, anchor.get());
    ASSERT_EQ(rows.size(), 4u);
    auto text = [](const kit::TextField* label) {
        return label ? label->stringValue() : std::string("<none>");
    };
    EXPECT_EQ(text(rows[0]->stateLabel()), "\u2713");
    EXPECT_EQ(text(rows[0]->keyEquivalentLabel()), "Ctrl+M");
    EXPECT_EQ(rows[0]->imageView(), nullptr);
    EXPECT_EQ(text(rows[1]->stateLabel()), "\u2013");
    ASSERT_NE(rows[1]->imageView(), nullptr);
    EXPECT_EQ(rows[1]->imageView()->image(), mixed->image());
    EXPECT_GT(rows[1]->titleLabel()->frame().minX(), rows[0]->titleLabel()->frame().minX())
        << "after the image";
    EXPECT_EQ(rows[2]->stateLabel(), nullptr);
    EXPECT_EQ(rows[2]->titleLabel()->stringValue(), "Leave meeting");
    EXPECT_EQ(text(rows[3]->keyEquivalentLabel()), "\u25b8") << "the submenu arrow";
    // The title never runs under the key equivalent.
    EXPECT_LE(rows[0]->titleLabel()->frame().maxX(), rows[0]->keyEquivalentLabel()->frame().minX());
}
