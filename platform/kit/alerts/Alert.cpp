#include "platform/kit/alerts/Alert.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace kit {

namespace {

constexpr CGFloat kWidth = 420;
constexpr CGFloat kMargin = 20;
constexpr CGFloat kButtonWidth = 90;
constexpr CGFloat kButtonHeight = 24;
constexpr CGFloat kButtonSpacing = 12;
constexpr CGFloat kMessageHeight = 20;
constexpr CGFloat kInformativeHeight = 48;

Alert::AnswerProvider& answerProvider()
{
    static Alert::AnswerProvider provider;
    return provider;
}

// A push button of the alert: a release inside it answers the alert with the button's response.
class AlertButton final : public View {
public:
    AlertButton(std::weak_ptr<Alert> alert, ModalResponse response, const std::string& title)
        : View(Rect{{0, 0}, {kButtonWidth, kButtonHeight}})
        , _alert(std::move(alert))
        , _response(response)
    {
        auto label = std::make_shared<TextField>();
        label->setStringValue(title);
        label->setFrame({{8, 4}, {kButtonWidth - 16, 16}});
        addSubview(label);
        setAccessibilityLabel(title);
    }
    void mouseDown(const Event&) override {}
    // A push button named by its title (its label is part of it); a press answers the alert.
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::pushButton; }
    bool accessibilityExposesSubviews() const override { return false; }
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override
    {
        if (auto alert = _alert.lock())
            alert->respond(_response);
        return true;
    }
    void mouseUp(const Event& event) override
    {
        const Point local = convertPointFrom(event.locationInWindow(), nullptr);
        if (bounds().contains(local))
            if (auto alert = _alert.lock())
                alert->respond(_response);
    }

private:
    std::weak_ptr<Alert> _alert;
    ModalResponse _response;
};

} // namespace

Alert::Alert() = default;

Alert::~Alert()
{
    if (_monitor)
        Event::removeMonitor(_monitor);
}

void Alert::setAnswerProviderForTesting(AnswerProvider provider)
{
    answerProvider() = std::move(provider);
}

std::shared_ptr<View> Alert::addButton(std::string title)
{
    const auto response = kAlertFirstButtonReturn + static_cast<ModalResponse>(_buttonTitles.size());
    auto button = std::make_shared<AlertButton>(weak_from_this(), response, title);
    _buttonTitles.push_back(std::move(title));
    _buttons.push_back(button);
    return button;
}

void Alert::build()
{
    if (_buttonTitles.empty())
        addButton(foundation::localized("OK", "The default button of an alert"));
    // The texts wrap at the alert's width, and the alert grows to hold them.
    const CGFloat textWidth = kWidth - 2 * kMargin;
    auto wrapped = [textWidth](const std::string& text, CGFloat minimumHeight) {
        auto label = TextField::wrappingLabelWithString(text);
        label->setPreferredMaxLayoutWidth(textWidth);
        return std::pair{label, std::max(minimumHeight, std::ceil(label->intrinsicContentSize().height))};
    };
    auto [message, messageHeight] = wrapped(_messageText, kMessageHeight);
    std::shared_ptr<TextField> informative;
    CGFloat informativeHeight = 0;
    if (!_informativeText.empty())
        std::tie(informative, informativeHeight) = wrapped(_informativeText, kInformativeHeight);
    const CGFloat height = kMargin * 3 + messageHeight + informativeHeight + kButtonHeight;
    auto content = std::make_shared<View>(Rect{{0, 0}, {kWidth, height}});
    message->setFrame({{kMargin, height - kMargin - messageHeight}, {textWidth, messageHeight}});
    content->addSubview(message);
    if (informative) {
        informative->setFrame({{kMargin, height - kMargin - messageHeight - informativeHeight},
                               {textWidth, informativeHeight}});
        content->addSubview(informative);
    }
    // The first button sits at the right; the others follow leftwards.
    CGFloat x = kWidth - kMargin - kButtonWidth;
    for (const auto& button : _buttons) {
        button->setFrameOrigin({x, kMargin});
        content->addSubview(button);
        x -= kButtonWidth + kButtonSpacing;
    }
    _window = std::make_shared<Window>(Rect{{0, 0}, {kWidth, height}}, WindowStyleMask::titled);
    _window->setReleasedWhenClosed(false);
    _window->setLevel(WindowLevel::modalPanel);
    _window->setAccessibilityRole(AccessibilityRole::alert);
    _window->setAccessibilityLabel(_messageText);
    _window->setContentView(content);
    _response.reset();

    std::weak_ptr<Alert> weak = weak_from_this();
    _monitor =
        Event::addLocalMonitorForEvents(kAnyEventMask, [weak](const Event& event) -> std::optional<Event> {
            auto self = weak.lock();
            return self ? self->handle(event) : std::optional<Event>(event);
        });
}

std::optional<Event> Alert::handle(const Event& event)
{
    if (!_window || _response)
        return event;
    auto target = event.window();
    const bool ours = target == _window;
    if (event.type() == EventType::keyDown && (ours || _modal)) {
        if (event.keyCode() == KeyCode::returnKey || event.keyCode() == KeyCode::keypadEnter) {
            respond(kAlertFirstButtonReturn);
            return std::nullopt;
        }
        if (event.keyCode() == KeyCode::escape) {
            auto it = std::find(_buttonTitles.begin(), _buttonTitles.end(), "Cancel");
            if (it != _buttonTitles.end())
                respond(kAlertFirstButtonReturn + (it - _buttonTitles.begin()));
            return std::nullopt;
        }
    }
    // A modal alert keeps the rest of the application's presses and keys from their windows.
    if (_modal && !ours && (event.isMouseDown() || event.isMouseUp() || event.isKey()))
        return std::nullopt;
    return event;
}

void Alert::askProvider()
{
    auto& provider = answerProvider();
    if (!provider)
        return;
    if (auto answer = provider(*this)) {
        std::weak_ptr<Alert> weak = weak_from_this();
        foundation::RunLoop::main().perform([weak, response = *answer] {
            if (auto self = weak.lock())
                self->respond(response);
        });
    }
}

ModalResponse Alert::runModal()
{
    foundation::precondition(!_window, "an alert runs once at a time");
    auto keepAlive = shared_from_this();
    build();
    _modal = true;
    _window->center();
    _window->makeKeyAndOrderFront();
    askProvider();
    auto& loop = foundation::RunLoop::main();
    while (!_response) {
        if (!loop.runMode(foundation::RunLoopMode::modalPanel, std::nullopt) && !_response) {
            LOG_ERROR("alert \"{}\" runs modally with nothing that could answer it", _messageText);
            _response = kModalResponseAbort;
        } else if (!_response && loop.isStoppingAll()) {
            LOG_INFO("alert \"{}\" is aborted: the application is quitting", _messageText);
            _response = kModalResponseAbort;
        }
    }
    const ModalResponse response = *_response;
    tearDown();
    return response;
}

void Alert::beginSheetModal(Window& window, std::function<void(ModalResponse)> completion)
{
    foundation::precondition(!_window, "an alert runs once at a time");
    build();
    _modal = false;
    _completion = std::move(completion);
    _sheetParent = window.weak_from_this();
    std::weak_ptr<Alert> weak = weak_from_this();
    window.beginSheet(_window, [weak](ModalResponse response) {
        auto self = weak.lock();
        if (!self)
            return;
        auto completion = std::move(self->_completion);
        self->_completion = nullptr;
        self->tearDown();
        if (completion)
            completion(response);
    });
    askProvider();
}

void Alert::respond(ModalResponse response)
{
    if (!_window || _response)
        return;
    _response = response;
    if (auto parent = _sheetParent.lock(); parent && _window->sheetParent() == parent.get()) {
        parent->endSheet(_window, response); // runs the completion, which tears the alert down
        return;
    }
    if (_modal)
        foundation::RunLoop::main().stop();
}

void Alert::tearDown()
{
    if (_monitor) {
        Event::removeMonitor(_monitor);
        _monitor = nullptr;
    }
    if (auto window = std::move(_window)) {
        window->close();
        window->setContentView(nullptr);
    }
    _sheetParent.reset();
    _modal = false;
}

} // namespace kit
