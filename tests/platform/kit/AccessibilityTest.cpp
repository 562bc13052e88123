// What the kit's views tell assistive technology: roles, names, states, the window snapshot the
// display layer mirrors, and the default action.

#include "EventTestSupport.h"

#include "platform/kit/Accessibility.h"
#include "platform/kit/WindowTitlebar.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/controls/SecureTextField.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace kit;

namespace {

// The states that describe a control itself (focus and showing depend on its window).
constexpr unsigned kOwnStates = accessibilityEnabled | accessibilityCheckable | accessibilityChecked |
                                accessibilityMixed | accessibilitySelectable | accessibilitySelected |
                                accessibilityEditable;

struct ViewCase {
    const char* what;
    std::function<std::shared_ptr<View>()> make;
    AccessibilityRole role;
    std::string name;
    unsigned states;
    bool hasPress;
};

TEST(Accessibility, controlsAnswerTheirRoleNameAndStates)
{
    const std::vector<ViewCase> cases = {
        {"push button", [] { return Button::withTitle("NEXT"); }, AccessibilityRole::pushButton, "NEXT",
         accessibilityEnabled, true},
        {"disabled button",
         [] {
             auto b = Button::withTitle("SIGN IN");
             b->setEnabled(false);
             return b;
         },
         AccessibilityRole::pushButton, "SIGN IN", 0, true},
        {"the label wins over the title",
         [] {
             auto b = Button::withTitle("?");
             b->setAccessibilityLabel("Help");
             return b;
         },
         AccessibilityRole::pushButton, "Help", accessibilityEnabled, true},
        {"attributed title",
         [] {
             auto b = Button::withTitle("");
             b->setAttributedTitle(AttributedString("JOIN AS GUEST"));
             return b;
         },
         AccessibilityRole::pushButton, "JOIN AS GUEST", accessibilityEnabled, true},
        {"check box on",
         [] {
             auto b = Button::checkbox("Remember me");
             b->setState(ControlStateValue::on);
             return b;
         },
         AccessibilityRole::checkBox, "Remember me",
         accessibilityEnabled | accessibilityCheckable | accessibilityChecked, true},
        {"check box mixed",
         [] {
             auto b = Button::checkbox("All");
             b->setAllowsMixedState(true);
             b->setState(ControlStateValue::mixed);
             return b;
         },
         AccessibilityRole::checkBox, "All",
         accessibilityEnabled | accessibilityCheckable | accessibilityMixed, true},
        {"radio button off", [] { return Button::radioButton("Europe"); }, AccessibilityRole::radioButton,
         "Europe", accessibilityEnabled | accessibilityCheckable, true},
        {"toggle button",
         [] {
             auto b = Button::withTitle("Mute");
             b->setButtonType(ButtonType::pushOnPushOff);
             return b;
         },
         AccessibilityRole::toggleButton, "Mute", accessibilityEnabled | accessibilityCheckable, true},
        {"label", [] { return TextField::labelWithString("Welcome back"); }, AccessibilityRole::label,
         "Welcome back", accessibilityEnabled, false},
        {"editable field: named by its placeholder",
         [] {
             auto f = std::make_shared<TextField>();
             f->setEditable(true);
             f->setPlaceholderString("Enter your username or email");
             f->setStringValue("bob@example.com");
             return f;
         },
         AccessibilityRole::textField, "Enter your username or email",
         accessibilityEnabled | accessibilityEditable, true},
        {"password field: never named by its text",
         [] {
             auto f = std::make_shared<SecureTextField>();
             f->setStringValue("hunter2");
             return f;
         },
         AccessibilityRole::passwordField, "", accessibilityEnabled | accessibilityEditable, true},
        {"pop-up button: the selected item",
         [] {
             auto p = std::make_shared<PopUpButton>();
             p->addItems({"Europe", "Americas"});
             p->selectItemWithTitle("Americas");
             return p;
         },
         AccessibilityRole::popUpButton, "Americas", accessibilityEnabled, true},
        {"image with a label",
         [] {
             auto i = std::make_shared<ImageView>();
             i->setAccessibilityLabel("Logo");
             return i;
         },
         AccessibilityRole::image, "Logo", accessibilityEnabled, false},
        {"scroll view", [] { return std::make_shared<ScrollView>(); }, AccessibilityRole::scrollArea, "",
         accessibilityEnabled, false},
        {"selected row",
         [] {
             auto r = std::make_shared<TableRowView>();
             r->setSelected(true);
             return r;
         },
         AccessibilityRole::row, "", accessibilityEnabled | accessibilitySelectable | accessibilitySelected,
         true},
        {"plain view: layout only", [] { return std::make_shared<View>(); }, AccessibilityRole::none, "",
         accessibilityEnabled, false},
        {"plain view with an identifier: a group",
         [] {
             auto v = std::make_shared<View>();
             v->setAccessibilityIdentifier("Sign In Form");
             return v;
         },
         AccessibilityRole::group, "", accessibilityEnabled, false},
        {"role set by hand",
         [] {
             auto b = Button::withTitle("Forgot password?");
             b->setAccessibilityRole(AccessibilityRole::link);
             return b;
         },
         AccessibilityRole::link, "Forgot password?", accessibilityEnabled, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = c.make();
        EXPECT_STREQ(accessibilityRoleName(view->accessibilityRole()), accessibilityRoleName(c.role));
        EXPECT_EQ(view->accessibilityName(), c.name);
        EXPECT_EQ(view->accessibilityStates() & kOwnStates, c.states);
        EXPECT_EQ(view->hasAccessibilityPress(), c.hasPress);
    }
}

TEST(Accessibility, fieldsShowTheirTextAndPasswordsOnlyBullets)
{
    auto label = TextField::labelWithString("Type here");
    EXPECT_EQ(label->accessibilityText(), "Type here");
    auto secure = std::make_shared<SecureTextField>();
    secure->setStringValue("pässword");
    EXPECT_EQ(secure->accessibilityText(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
    EXPECT_EQ(Button::withTitle("OK")->accessibilityText(), std::nullopt);
}

class AccessibilitySnapshotTest : public EventTest {
protected:
    AccessibilitySnapshotTest()
    {
        window = Window::make(Rect(100, 100, 400, 300), WindowStyleMask::titled | WindowStyleMask::closable);
        window->setTitle("Sign in");
        auto content = std::make_shared<View>(Rect(0, 0, 400, 272));
        window->setContentView(content);
        form = std::make_shared<View>(Rect(50, 50, 300, 200)); // layout only
        content->addSubview(form);
        field = std::make_shared<TextField>(Rect(10, 150, 280, 24));
        field->setEditable(true);
        field->setAccessibilityIdentifier("Username");
        field->setPlaceholderString("Enter your username or email");
        form->addSubview(field);
        next = Button::withTitle("NEXT", [this](Control&) { ++clicks; });
        next->setFrame(Rect(10, 10, 280, 30));
        form->addSubview(next);
        hidden = Button::withTitle("SIGN IN");
        hidden->setHidden(true);
        form->addSubview(hidden);
    }

    static const AccessibilityElement* find(const AccessibilityElement& in, const std::string& name)
    {
        if (in.name == name)
            return &in;
        for (const auto& child : in.children)
            if (const auto* found = find(child, name))
                return found;
        return nullptr;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<View> form;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Button> next, hidden;
    int clicks = 0;
};

TEST_F(AccessibilitySnapshotTest, windowElementsLiftLayoutViewsAndLeaveHiddenOnesOut)
{
    window->makeKeyAndOrderFront();
    AccessibilityElement root = accessibilitySnapshot(*window);
    EXPECT_EQ(root.role, AccessibilityRole::window);
    EXPECT_EQ(root.name, "Sign in");
    EXPECT_TRUE(root.states & accessibilityShowing);

    // The title bar's close button, then the form's controls straight under the window: the form and
    // the content view are layout only.
    std::vector<std::string> names;
    for (const auto& child : root.children)
        names.push_back(child.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Close", "Enter your username or email", "NEXT"}));

    const AccessibilityElement* button = find(root, "NEXT");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->role, AccessibilityRole::pushButton);
    EXPECT_TRUE(button->children.empty()); // its title is part of it
    EXPECT_TRUE(button->hasPress);
    EXPECT_TRUE(button->states & accessibilityShowing);
    // Window coordinates: the content's origin is the window's, below the title bar.
    EXPECT_EQ(button->frame, Rect(60, 60, 280, 30));
    const AccessibilityElement* username = find(root, "Enter your username or email");
    ASSERT_NE(username, nullptr);
    EXPECT_EQ(username->identifier, "Username");
    EXPECT_TRUE(username->hasText);
    EXPECT_FALSE(find(root, "SIGN IN")) << "a hidden button is not an element";

    // The same views answer as the same elements; a replaced one does not.
    AccessibilityElement again = accessibilitySnapshot(*window);
    EXPECT_TRUE(again.children[2].sameElement(root.children[2]));
    EXPECT_TRUE(again.children[2].sameProperties(root.children[2]));
    auto replacement = Button::withTitle("NEXT");
    next->removeFromSuperview();
    next.reset();
    form->addSubview(replacement);
    AccessibilityElement after = accessibilitySnapshot(*window);
    ASSERT_EQ(after.children.size(), 3u);
    EXPECT_FALSE(after.children[2].sameElement(root.children[2]));
}

TEST_F(AccessibilitySnapshotTest, aWindowNotOnScreenShowsNothing)
{
    AccessibilityElement root = accessibilitySnapshot(*window);
    EXPECT_FALSE(root.states & accessibilityShowing);
    const AccessibilityElement* button = find(root, "NEXT");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->states & accessibilityShowing);
}

TEST_F(AccessibilitySnapshotTest, pressDoesWhatAClickDoes)
{
    window->makeKeyAndOrderFront();
    EXPECT_TRUE(next->accessibilityPerformPress());
    EXPECT_EQ(clicks, 1);
    next->setEnabled(false);
    EXPECT_FALSE(next->accessibilityPerformPress());
    EXPECT_EQ(clicks, 1);

    // A press on a field begins its editing: it is focused from then on.
    window->makeFirstResponder(nullptr);
    EXPECT_FALSE(field->accessibilityStates() & accessibilityFocused);
    EXPECT_TRUE(field->accessibilityPerformPress());
    EXPECT_TRUE(field->accessibilityStates() & accessibilityFocused);
    EXPECT_FALSE(TextField::labelWithString("text")->accessibilityPerformPress());

    // The title bar's close button closes the window.
    auto close = window->standardWindowButton(WindowButton::closeButton);
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->accessibilityPerformPress());
    EXPECT_FALSE(window->isVisible());
}

// A segmented control's segments are elements of their own, under the control, where they are drawn.
TEST_F(AccessibilitySnapshotTest, segmentsArePartsOfTheirControl)
{
    auto segments = SegmentedControl::withLabels({"Grid", "Speaker"}, SegmentSwitchTracking::selectOne);
    segments->setFrame(Rect(10, 100, 200, 24));
    segments->setSelected(true, 1);
    segments->setAccessibilityLabel("Layout");
    form->addSubview(segments);
    window->makeKeyAndOrderFront();
    AccessibilityElement root = accessibilitySnapshot(*window);
    const AccessibilityElement* control = find(root, "Layout");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->children.size(), 2u);
    const AccessibilityElement& grid = control->children[0];
    const AccessibilityElement& speaker = control->children[1];
    EXPECT_EQ(grid.role, AccessibilityRole::radioButton);
    EXPECT_EQ(grid.name, "Grid");
    EXPECT_EQ(grid.part, 0);
    EXPECT_EQ(speaker.part, 1);
    EXPECT_FALSE(grid.states & accessibilityChecked);
    EXPECT_TRUE(speaker.states & accessibilityChecked);
    EXPECT_TRUE(speaker.states & accessibilityShowing);
    EXPECT_FALSE(grid.sameElement(speaker));
    // In window coordinates, side by side inside the control's frame.
    EXPECT_EQ(grid.frame.minX(), control->frame.minX());
    EXPECT_LE(speaker.frame.maxX(), control->frame.maxX());
    EXPECT_EQ(speaker.frame.minY(), control->frame.minY());
    EXPECT_EQ(grid.frame.maxX(), speaker.frame.minX());
}

TEST_F(AccessibilitySnapshotTest, alertsArePresentedAsAlertsWithPushButtons)
{
    window->makeKeyAndOrderFront();
    auto alert = std::make_shared<Alert>();
    alert->setMessageText("Sign-in failed");
    alert->addButton("OK");
    std::optional<ModalResponse> answer;
    alert->beginSheetModal(*window, [&](ModalResponse response) { answer = response; });
    ASSERT_TRUE(alert->window());
    AccessibilityElement root = accessibilitySnapshot(*alert->window());
    EXPECT_EQ(root.role, AccessibilityRole::alert);
    EXPECT_EQ(root.name, "Sign-in failed");
    const AccessibilityElement* ok = find(root, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->role, AccessibilityRole::pushButton);
    EXPECT_TRUE(ok->children.empty());
    ASSERT_TRUE(alert->buttons().front()->accessibilityPerformPress());
    EXPECT_EQ(answer, kAlertFirstButtonReturn);
}

} // namespace
