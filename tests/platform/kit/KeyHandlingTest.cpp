#include "EventTestSupport.h"
#include "platform/foundation/ActionRegistry.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/kit/events/KeyCodes.h"

using namespace kit;

namespace {

Event key(std::uint16_t code, std::string characters, std::uint64_t modifiers = 0)
{
    return Event::keyEvent(EventType::keyDown, code, std::move(characters), modifiers);
}

// A text field as the keyboard sees it: it types what it gets; Return ends the editing and passes
// the key on, as the field editor does.
class Field : public View {
public:
    using View::View;
    bool acceptsFirstResponder() const override { return true; }
    void keyDown(const Event& event) override
    {
        if (event.keyCode() == KeyCode::returnKey) {
            ended = true;
            View::keyDown(event);
            return;
        }
        if (event.keyCode() == KeyCode::tab || event.keyCode() == KeyCode::escape) {
            View::keyDown(event);
            return;
        }
        text += event.characters();
    }
    std::string text;
    bool ended = false;
};

// A button with a key equivalent.
class KeyButton : public View {
public:
    KeyButton(Rect frame, std::string equivalent)
        : View(frame)
        , equivalent(std::move(equivalent))
    {
    }
    bool performKeyEquivalent(const Event& event) override
    {
        if (!enabled || event.charactersIgnoringModifiers() != equivalent ||
            (event.modifierFlags() & modifierDeviceIndependentMask) != 0)
            return false;
        ++clicks;
        return true;
    }
    std::string equivalent;
    bool enabled = true;
    int clicks = 0;
};

class CancellingView : public View {
public:
    using View::View;
    void cancelOperation(const std::any&) override { ++cancels; }
    int cancels = 0;
};

} // namespace

TEST_F(EventTest, KeyEquivalentsComeAfterTheFirstResponderDeclinesTheKey)
{
    auto window = Window::make(Rect(0, 0, 400, 300), WindowStyleMask::titled);
    auto content = window->contentView();
    auto cancelling = std::make_shared<CancellingView>(Rect(0, 0, 400, 300));
    content->addSubview(cancelling);
    auto field = std::make_shared<Field>(Rect(10, 250, 200, 20));
    auto returnButton = std::make_shared<KeyButton>(Rect(300, 10, 80, 30), "\r");
    auto mButton = std::make_shared<KeyButton>(Rect(10, 10, 80, 30), "m");
    auto disabled = std::make_shared<KeyButton>(Rect(100, 10, 80, 30), "v");
    auto hidden = std::make_shared<KeyButton>(Rect(200, 10, 80, 30), "h");
    disabled->enabled = false;
    hidden->setHidden(true);
    for (const auto& view :
         {std::shared_ptr<View>(field), std::shared_ptr<View>(returnButton), std::shared_ptr<View>(mButton),
          std::shared_ptr<View>(disabled), std::shared_ptr<View>(hidden)})
        cancelling->addSubview(view);
    window->makeKeyAndOrderFront();
    ASSERT_EQ(window->firstResponder(), field.get())
        << "the only accepting view is the initial first responder";

    struct Case {
        bool inField;
        Event event;
        std::string text;
        bool ended;
        int returnClicks, mClicks, otherClicks, cancels, beeps;
    } cases[] = {
        {true, key(KeyCode::m, "m"), "m", false, 0, 0, 0, 0, 0},
        {true, key(KeyCode::returnKey, "\r"), "", true, 1, 0, 0, 0, 0},
        {false, key(KeyCode::m, "m"), "", false, 0, 1, 0, 0, 0},
        {false, key(KeyCode::m, "m", modifierCommand), "", false, 0, 0, 0, 0, 1},
        {false, key(KeyCode::v, "v"), "", false, 0, 0, 0, 0, 1},
        {false, key(KeyCode::h, "h"), "", false, 0, 0, 0, 0, 1},
        {true, key(KeyCode::escape, "\x1b"), "", false, 0, 0, 0, 1, 0},
        {false, key(KeyCode::z, "z"), "", false, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        field->text.clear();
        field->ended = false;
        returnButton->clicks = mButton->clicks = disabled->clicks = hidden->clicks = cancelling->cancels = 0;
        window->makeFirstResponder(c.inField ? static_cast<Responder*>(field.get()) : nullptr);
        int beeps = beepCount();
        window->sendEvent(c.event);
        SCOPED_TRACE(c.event.characters() + (c.inField ? " in the field" : " outside"));
        EXPECT_EQ(field->text, c.text);
        EXPECT_EQ(field->ended, c.ended);
        EXPECT_EQ(returnButton->clicks, c.returnClicks);
        EXPECT_EQ(mButton->clicks, c.mClicks);
        EXPECT_EQ(disabled->clicks + hidden->clicks, c.otherClicks);
        EXPECT_EQ(cancelling->cancels, c.cancels);
        EXPECT_EQ(beepCount() - beeps, c.beeps);
    }
}

TEST_F(EventTest, LocalMonitorsSeeKeysFirstAndMaySwallowOrChangeThem)
{
    auto window = Window::make(Rect(0, 0, 200, 100), WindowStyleMask::titled);
    auto field = std::make_shared<Field>(Rect(0, 0, 100, 20));
    window->contentView()->addSubview(field);
    window->makeKeyAndOrderFront();
    auto& app = Application::shared();
    std::vector<std::string> seen;
    auto swallowSpace = Event::addLocalMonitorForEvents(0x1C00, [&](const Event& e) -> std::optional<Event> {
        seen.push_back(e.characters());
        if (e.keyCode() == KeyCode::space)
            return std::nullopt;
        return e;
    });
    auto upperCase = Event::addLocalMonitorForEvents(
        eventMask(EventType::keyDown), [&](const Event& e) -> std::optional<Event> {
            return Event::keyEvent(e.type(), e.keyCode(), e.characters() == "a" ? "A" : e.characters());
        });
    app.sendEvent(key(KeyCode::a, "a"));
    app.sendEvent(key(KeyCode::space, " "));
    app.sendEvent(Event::keyEvent(EventType::flagsChanged, KeyCode::shift, "", modifierShift));
    EXPECT_EQ(field->text, "A");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", " ", ""}));
    EXPECT_EQ(Event::currentModifierFlags(), static_cast<std::uint64_t>(modifierShift));

    Event::removeMonitor(swallowSpace);
    Event::removeMonitor(upperCase);
    app.sendEvent(key(KeyCode::space, " "));
    EXPECT_EQ(field->text, "A ");
}

TEST_F(EventTest, TabFollowsTheKeyViewLoop)
{
    auto window = Window::make(Rect(0, 0, 300, 300), WindowStyleMask::titled);
    auto content = window->contentView();
    // Placed out of order in the tree: the automatic loop goes top to bottom, then left to right.
    auto bottom = std::make_shared<Field>(Rect(10, 10, 100, 20));
    auto topRight = std::make_shared<Field>(Rect(150, 250, 100, 20));
    auto topLeft = std::make_shared<Field>(Rect(10, 250, 100, 20));
    auto middle = std::make_shared<Field>(Rect(10, 130, 100, 20));
    for (const auto& view : {bottom, topRight, topLeft, middle})
        content->addSubview(view);
    window->makeKeyAndOrderFront();
    EXPECT_EQ(window->firstResponder(), topLeft.get());

    auto tabs = [&](int count, std::uint64_t modifiers) {
        std::vector<View*> visited;
        for (int i = 0; i < count; ++i) {
            window->sendEvent(key(KeyCode::tab, "\t", modifiers));
            visited.push_back(dynamic_cast<View*>(window->firstResponder()));
        }
        return visited;
    };
    EXPECT_EQ(tabs(4, 0), (std::vector<View*>{topRight.get(), middle.get(), bottom.get(), topLeft.get()}));
    EXPECT_EQ(tabs(2, modifierShift), (std::vector<View*>{bottom.get(), middle.get()}));

    // Links set by hand win; a hidden view is skipped.
    topLeft->setNextKeyView(bottom.get());
    bottom->setNextKeyView(middle.get());
    middle->setNextKeyView(topLeft.get());
    middle->setHidden(true);
    window->makeFirstResponder(topLeft.get());
    EXPECT_EQ(tabs(2, 0), (std::vector<View*>{bottom.get(), topLeft.get()}));
    EXPECT_EQ(topLeft->previousKeyView(), middle.get());
}

TEST_F(EventTest, MakeFirstResponderAsksBothSides)
{
    struct Picky : View {
        using View::View;
        bool acceptsFirstResponder() const override { return true; }
        bool becomeFirstResponder() override
        {
            ++becomeCalls;
            if (handOver)
                return window()->makeFirstResponder(handOver);
            return accepts;
        }
        bool resignFirstResponder() override { return resigns; }
        bool accepts = true, resigns = true;
        View* handOver = nullptr;
        int becomeCalls = 0;
    };
    auto window = Window::make(Rect(0, 0, 300, 300), WindowStyleMask::titled);
    auto a = std::make_shared<Picky>(Rect(0, 0, 10, 10));
    auto b = std::make_shared<Picky>(Rect(20, 0, 10, 10));
    auto editor = std::make_shared<Picky>(Rect(40, 0, 10, 10));
    auto plain = std::make_shared<View>(Rect(60, 0, 10, 10));
    for (const auto& view :
         {std::shared_ptr<View>(a), std::shared_ptr<View>(b), std::shared_ptr<View>(editor), plain})
        window->contentView()->addSubview(view);

    EXPECT_TRUE(window->makeFirstResponder(a.get()));
    a->resigns = false;
    EXPECT_FALSE(window->makeFirstResponder(b.get()));
    EXPECT_EQ(window->firstResponder(), a.get()) << "the current one refused to resign";
    a->resigns = true;
    b->accepts = false;
    EXPECT_FALSE(window->makeFirstResponder(b.get()));
    EXPECT_EQ(window->firstResponder(), window.get()) << "the new one refused; the window takes it";
    EXPECT_FALSE(window->makeFirstResponder(plain.get())) << "a view that does not accept";
    // A field hands over to its editor while it accepts; the editor stays first responder.
    b->accepts = true;
    b->handOver = editor.get();
    EXPECT_TRUE(window->makeFirstResponder(b.get()));
    EXPECT_EQ(window->firstResponder(), editor.get());
    // A view that leaves the window stops being first responder.
    editor->removeFromSuperview();
    EXPECT_EQ(window->firstResponder(), window.get());
}

TEST_F(EventTest, ActionsTravelTheChainToTheApplicationDelegate)
{
    struct Delegate : ApplicationDelegate {
        void reportAnIssue() { ++reports; }
        int reports = 0;
    };
    static const bool registered = [] {
        foundation::ClassRegistry::shared().registerClass<Delegate>("KitTests.ActionDelegate");
        foundation::ActionRegistry::shared().registerAction<Delegate>("reportAnIssue:",
                                                                      &Delegate::reportAnIssue);
        return true;
    }();
    (void)registered;
    auto delegate = std::make_shared<Delegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    auto window = Window::make(Rect(0, 0, 100, 100), WindowStyleMask::titled);
    auto cancelling = std::make_shared<CancellingView>(Rect(0, 0, 50, 50));
    struct Accepting : View {
        using View::View;
        bool acceptsFirstResponder() const override { return true; }
    };
    auto inner = std::make_shared<Accepting>(Rect(0, 0, 10, 10));
    window->contentView()->addSubview(cancelling);
    cancelling->addSubview(inner);
    window->makeKeyAndOrderFront();
    window->makeFirstResponder(inner.get());

    EXPECT_TRUE(app.sendAction(actions::cancelOperation, nullptr));
    EXPECT_EQ(cancelling->cancels, 1);
    EXPECT_TRUE(app.sendAction("reportAnIssue:", nullptr));
    EXPECT_EQ(delegate->reports, 1);
    EXPECT_EQ(app.targetForAction("reportAnIssue:"), delegate.get());
    EXPECT_FALSE(app.sendAction("noSuchAction:", nullptr));
    EXPECT_FALSE(app.sendAction(actions::insertTab, nullptr));
}

TEST(KeyCodes, PhysicalKeysMapToThePlatformsCodesByPosition)
{
    struct Case {
        unsigned evdev;
        std::uint16_t code;
    } cases[] = {{48, 11}, {57, 49}, {14, 51}, {105, 123}, {106, 124}, {1, 53}, {28, 36}, {30, 0}, {44, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(keyCodeForEvdevCode(c.evdev), c.code) << c.evdev;
        EXPECT_EQ(evdevCodeForKeyCode(c.code), c.evdev) << c.code;
    }
    EXPECT_EQ(keyCodeForEvdevCode(0), std::nullopt);
    EXPECT_EQ(keyCodeForEvdevCode(999), std::nullopt);
    // Every mapped key comes back to itself.
    for (unsigned evdev = 0; evdev < 256; ++evdev) {
        if (auto code = keyCodeForEvdevCode(evdev)) {
            EXPECT_EQ(evdevCodeForKeyCode(*code), evdev) << evdev;
        }
    }
    EXPECT_EQ(modifierFlagForKeyCode(KeyCode::rightShift), static_cast<std::uint64_t>(modifierShift));
    EXPECT_EQ(modifierFlagForKeyCode(KeyCode::b), 0u);
    EXPECT_EQ(modifierFlagsForX11State(1 | 4 | 8 | 64),
              static_cast<std::uint64_t>(modifierShift | modifierControl | modifierOption | modifierCommand));
    Event repeat = Event::keyEvent(EventType::keyDown, KeyCode::b, "b", 0, nullptr, true);
    EXPECT_TRUE(repeat.isARepeat());
    EXPECT_EQ(static_cast<unsigned>(repeat.type()), 10u);
}

TEST_F(EventTest, AFieldEditsThroughTheWindowsFieldEditorUntilEditingEnds)
{
    struct Editor : View {
        using View::View;
        bool acceptsFirstResponder() const override { return true; }
        bool resignFirstResponder() override
        {
            ++commits;
            return false; // refuses; ending the editing goes ahead anyway
        }
        int commits = 0;
    };
    struct EditableField : View {
        using View::View;
        bool acceptsFirstResponder() const override { return true; }
        bool becomeFirstResponder() override
        {
            auto editor = window()->fieldEditor(true, this);
            addSubview(editor);
            window()->setFieldEditorClient(this);
            return window()->makeFirstResponder(editor.get());
        }
    };
    Window::setFieldEditorFactory([] { return std::make_shared<Editor>(Rect(0, 0, 10, 10)); });
    auto window = Window::make(Rect(0, 0, 200, 200), WindowStyleMask::titled);
    auto field = std::make_shared<EditableField>(Rect(0, 0, 100, 20));
    auto other = std::make_shared<Field>(Rect(0, 100, 100, 20));
    window->contentView()->addSubview(field);
    window->contentView()->addSubview(other);
    window->makeFirstResponder(field.get());
    auto editor = std::dynamic_pointer_cast<Editor>(window->fieldEditor(false, nullptr));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(window->firstResponder(), editor.get());
    EXPECT_EQ(window->fieldEditorClient(), field.get());
    window->endEditingFor(other.get());
    EXPECT_EQ(window->firstResponder(), editor.get()) << "another object's editing is not ended";
    window->endEditingFor(nullptr);
    EXPECT_EQ(editor->commits, 1);
    EXPECT_EQ(window->firstResponder(), window.get());
    EXPECT_EQ(window->fieldEditorClient(), nullptr);
    Window::setFieldEditorFactory(nullptr);
}
