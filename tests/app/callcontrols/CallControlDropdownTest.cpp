/*
 * Drives a dropdown with simulated mouse events and checks its row width, its entry views and the
 * order of the events it reports. The fixture puts a 22 by 22 dropdown into a key window and
 * appends willOpen, didClose and valueSelected to one log, so a test can compare whole sequences.
 * Opening goes through open(), which queues a step before it clicks, because the menu tracks the
 * mouse inside that click. The step ends the tracking, and only then does the test go on to read
 * the log.
 */
#include "app/callcontrols/Toolbar/CallControlDropdown.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/menus/MenuItem.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/TextAttributes.h"
#include "platform/kit/views/ImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using app::CallControlDropdown;
using app::CallControlDropdownEntry;
using app::SimpleDropdownEntry;
using Entries = std::vector<std::shared_ptr<SimpleDropdownEntry>>;

// Rounds the title's width up to a whole number, so 101.2 would give 102. The tests compare widths
// exactly, so the font, size and rounding here have to agree with the dropdown's own.
kit::CGFloat measured(const std::string& title)
{
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    return std::ceil(kit::AttributedString(title, attributes).boundingRect({0, 32}, 0).width());
}

class CallControlDropdownTest : public ::testing::Test {
protected:
    CallControlDropdownTest()
    {
        // The application object is shared by the tests in the process, so it is reset here and
        // again in the destructor to keep one test's state out of the next.
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 400, 300));
        window->orderFront();
        kit::Application::shared().makeKey(*window);
        dropdown->setFrame(kit::Rect(40, 40, 22, 22));
        window->contentView()->addSubview(dropdown);
        dropdown->events().willOpen.subscribe(lifetime, [this] { log.push_back("willOpen"); });
        dropdown->events().didClose.subscribe(lifetime, [this] { log.push_back("didClose"); });
        dropdown->events().valueSelected.subscribe(
            lifetime, [this](const std::optional<app::SimpleDropdownValue>& v) {
                // An empty value, or one without text, is logged as "selected none". Otherwise the
                // log holds the value's text, not the row's title.
                log.push_back("selected " + (v && v->text() ? *v->text() : std::string("none")));
            });
    }
    ~CallControlDropdownTest() override
    {
        // Released by hand because members are destroyed only after this body, which would leave
        // the fixture holding the window during the reset below.
        window.reset();
        kit::Application::shared().resetForTesting();
    }
    // Opens the menu by a click and runs `whileOpen` inside its tracking; the step must close it.
    void open(std::function<void(kit::Menu&)> whileOpen)
    {
        // Queued before the click, since the press sent below returns only once the menu has
        // closed. A failed assertion leaves just this block, so whileOpen is then skipped.
        foundation::DispatchQueue::main().asyncAfter(0.01, [this, whileOpen] {
            auto menu = dropdown->menu();
            ASSERT_TRUE(menu->isTracking());
            whileOpen(*menu);
        });
        // The centre of the button: its frame starts at 40 and measures 22 each way, so 40 + 11 =
        // 51.
        const kit::Point at{51, 51};
        // The release has to be waiting in the queue before the press is sent, as there is no
        // chance to post it while the press is being handled.
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
    }
    void choose(kit::Menu& menu, int index)
    {
        // Aims at the middle of the row and addresses the menu's own window, so the menu has to be
        // open when this is called.
        const kit::Rect rect = menu.rectOfItem(*menu.item(index));
        for (auto type :
             {kit::EventType::mouseMoved, kit::EventType::leftMouseDown, kit::EventType::leftMouseUp})
            kit::Application::shared().sendEvent(
                kit::Event::mouseEvent(type, {rect.midX(), rect.midY()}, 0, menu.window()));
    }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<CallControlDropdown> dropdown = CallControlDropdown::create();
    std::vector<std::string> log;
    // Declared last and so destroyed first, before the log and the dropdown that the subscribed
    // callbacks use.
    talvo::Lifetime lifetime;
};

TEST_F(CallControlDropdownTest, RowsAreAsWideAsTheFirstLongestTitlePlusPaddingAndAtLeastTheButton)
{
    EXPECT_EQ(dropdown->rowWidth(), 22) << "no entries: the button's width";
    auto icon = kit::Image::named("switch_to_phone_audio");
    // "Add phone audio" and "Add WWWWW audio" are equally long: the first decides.
    dropdown->entries->connect(
        Entries{std::make_shared<CallControlDropdownEntry>(std::string("a"), "Add phone audio", icon),
                std::make_shared<CallControlDropdownEntry>(std::string("b"), "Add WWWWW audio", icon),
                std::make_shared<SimpleDropdownEntry>(std::string("c"), "Short", true)});
    // Both long titles have 15 characters. The W's draw wider, so measuring the second title
    // instead would give a different sum.
    EXPECT_EQ(dropdown->rowWidth(), measured("Add phone audio") + 56);
    ASSERT_EQ(dropdown->menu()->numberOfItems(), 3) << "rebuilt while closed";
    dropdown->setFrame(kit::Rect(40, 40, 400, 22));
    EXPECT_EQ(dropdown->rowWidth(), 400) << "a short title gives rows as wide as the button";
}

TEST_F(CallControlDropdownTest, ChoosingReportsTheValueAndReopeningReportsNone)
{
    auto icon = kit::Image::named("switch_to_phone_audio");
    dropdown->entries->connect(
        Entries{std::make_shared<CallControlDropdownEntry>(std::string("phone"), "Phone", icon),
                std::make_shared<SimpleDropdownEntry>(std::string("plain"), "Plain", true)});
    // Nothing was chosen before this opening, so the log has no leading "selected none", unlike
    // the last opening below.
    open([](kit::Menu& menu) { menu.cancelTracking(); });
    EXPECT_EQ(log, (std::vector<std::string>{"willOpen", "didClose"})) << "nothing chosen";

    log.clear();
    open([&](kit::Menu& menu) {
        auto typed = std::dynamic_pointer_cast<app::CallControlDropdownMenuItemView>(menu.item(0)->view());
        auto plain = std::dynamic_pointer_cast<app::CallControlDropdownMenuItemView>(menu.item(1)->view());
        ASSERT_TRUE(typed && plain);
        EXPECT_EQ(typed->typeIcon()->image(), icon);
        EXPECT_FALSE(plain->typeIcon()->image()) << "a plain entry has no icon";
        EXPECT_EQ(plain->label()->stringValue(), "Plain");
        choose(menu, 0);
    });
    // The selection is reported before the close, and as "phone", the entry's value, rather than
    // its title "Phone".
    EXPECT_EQ(log, (std::vector<std::string>{"willOpen", "selected phone", "didClose"}));

    log.clear();
    open([](kit::Menu& menu) { menu.cancelTracking(); });
    // The earlier choice is cleared at the next opening, ahead of willOpen, even though this time
    // the menu is cancelled.
    EXPECT_EQ(log, (std::vector<std::string>{"selected none", "willOpen", "didClose"}));
}

} // namespace
