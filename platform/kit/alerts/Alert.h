#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/WindowTypes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Alert;
class TextField;

// Raw values are the platform's.
enum class AlertStyle : unsigned { warning = 0, informational = 1, critical = 2 };

// `runModal` answers `kAlertFirstButtonReturn` (WindowTypes.h) and up for the buttons.

// A standard alert: message, informative text, buttons (right to left in the order added; "OK" when
// none was added), shown in its own window, modally (`runModal`) or as a sheet on a window.
//
// Return presses the first button, Esc a button titled "Cancel". While `runModal` runs, presses in
// other windows are swallowed. `runModal` drives the main run loop itself (in `modalPanel` mode), so
// it works in a program that never runs the application's loop.
//
// Tests answer alerts with `setAnswerProviderForTesting`: every alert shown asks the provider, and an
// answer ends the alert on the run loop's next turn, as a press would.
//
// Main thread only.
class Alert final : public std::enable_shared_from_this<Alert> {
public:
    using AnswerProvider = std::function<std::optional<ModalResponse>(Alert& alert)>;

    Alert();
    ~Alert();
    Alert(const Alert&) = delete;
    Alert& operator=(const Alert&) = delete;

    const std::string& messageText() const { return _messageText; }
    void setMessageText(std::string text) { _messageText = std::move(text); }
    const std::string& informativeText() const { return _informativeText; }
    void setInformativeText(std::string text) { _informativeText = std::move(text); }
    AlertStyle alertStyle() const { return _style; }
    void setAlertStyle(AlertStyle style) { _style = style; }
    const std::shared_ptr<Image>& icon() const { return _icon; }
    void setIcon(std::shared_ptr<Image> icon) { _icon = std::move(icon); }
    bool showsSuppressionButton() const { return _showsSuppression; }
    void setShowsSuppressionButton(bool shows) { _showsSuppression = shows; }
    // The suppression check box's state after the alert ended.
    bool isSuppressed() const { return _suppressed; }
    void setSuppressed(bool suppressed) { _suppressed = suppressed; }

    // Adds a button; the n-th answers `kAlertFirstButtonReturn + n`. Returns its view.
    std::shared_ptr<View> addButton(std::string title);
    const std::vector<std::string>& buttonTitles() const { return _buttonTitles; }
    const std::vector<std::shared_ptr<View>>& buttons() const { return _buttons; }

    // Shows the alert and returns the answer once a button ends it. If nothing could ever answer (a
    // test that injected nothing), it logs an error and answers `kModalResponseAbort`.
    ModalResponse runModal();
    // Shows the alert as a sheet on `window`; `completion` runs once with the answer, or with
    // `kModalResponseAbort` when the window closes first.
    void beginSheetModal(Window& window, std::function<void(ModalResponse)> completion = {});
    // Ends the alert with `response`, as pressing a button does. Ignored when the alert is not shown.
    void respond(ModalResponse response);
    bool isShown() const { return _window != nullptr; }
    // The alert's window while shown.
    const std::shared_ptr<Window>& window() const { return _window; }

    static void setAnswerProviderForTesting(AnswerProvider provider);

private:
    void build();
    void askProvider();
    std::optional<Event> handle(const Event& event);
    void tearDown();

    std::string _messageText;
    std::string _informativeText;
    std::vector<std::string> _buttonTitles;
    std::vector<std::shared_ptr<View>> _buttons;
    std::shared_ptr<Image> _icon;
    std::shared_ptr<Window> _window;
    std::weak_ptr<Window> _sheetParent;
    std::shared_ptr<void> _monitor;
    std::optional<ModalResponse> _response;
    std::function<void(ModalResponse)> _completion;
    AlertStyle _style = AlertStyle::warning;
    bool _showsSuppression = false;
    bool _suppressed = false;
    bool _modal = false;
};

} // namespace kit
