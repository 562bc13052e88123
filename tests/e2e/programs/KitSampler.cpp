// A window of the kit's own loops for the end-to-end tests: a button that runs a modal alert, one that
// shows an alert as a sheet, one that shows a transient popover, and an editable text field. A label
// says what happened last ("alert: OK", "sheet: Cancel", "popover: closed"), so a test reads the
// outcome on the accessibility bus.
//
//   corvana-e2e-kit [--notes]
//
// With --notes a second window, "Kit notes", opens beside the first: a program with two windows.

#include "platform/display/Display.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/popovers/Popover.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The answer depends on the order in which makeAlert adds its buttons: the first return code is
// OK, the second Cancel. Any other response, such as one from an alert ended without a button,
// reads "aborted".
std::string responseName(kit::ModalResponse response)
{
    if (response == kit::kAlertFirstButtonReturn)
        return "OK";
    if (response == kit::kAlertSecondButtonReturn)
        return "Cancel";
    return "aborted";
}

// Both the modal alert and the sheet come from here, so their buttons stay in the one order that
// responseName assumes. Swapping the two addButton calls would make the label report the opposite
// choice.
std::shared_ptr<kit::Alert> makeAlert(const std::string& message)
{
    auto alert = std::make_shared<kit::Alert>();
    alert->setMessageText(message);
    alert->setInformativeText("Choose a button.");
    alert->addButton("OK");
    alert->addButton("Cancel");
    return alert;
}

// Turns the popover's show and close callbacks into text on the shared status label. It holds the
// label by shared pointer, so a late callback still has something to write to.
class PopoverOutcome final : public kit::PopoverDelegate {
public:
    explicit PopoverOutcome(std::shared_ptr<kit::TextField> status)
        : _status(std::move(status))
    {
    }
    void popoverDidShow(kit::Popover&) override { _status->setStringValue("popover: shown"); }
    void popoverDidClose(kit::Popover&) override { _status->setStringValue("popover: closed"); }

private:
    std::shared_ptr<kit::TextField> _status;
};

} // namespace

int main(int argc, char** argv)
{
    display::Display::prepareProcess();
    // Without a display the program ends with 2 before it builds any window, so a caller can tell
    // this from the 0 of a normal end.
    if (!display::Display::open()) {
        std::fprintf(stderr, "corvana-e2e-kit: no display\n");
        return 2;
    }
    auto window =
        kit::Window::make({0, 0, 480, 320}, kit::WindowStyleMask::titled | kit::WindowStyleMask::closable |
                                                kit::WindowStyleMask::resizable);
    window->setTitle("Kit sampler");
    auto content = std::make_shared<kit::View>(kit::Rect{0, 0, 480, 320});
    window->setContentView(content);

    auto status = kit::TextField::labelWithString("ready");
    status->setFrame({20, 20, 440, 24});
    status->setAccessibilityIdentifier("status");
    content->addSubview(status);

    auto text = std::make_shared<kit::TextField>(kit::Rect{20, 60, 440, 28});
    text->setEditable(true);
    text->setStringValue("The quick brown fox jumps");
    text->setAccessibilityIdentifier("editable text");
    content->addSubview(text);

    // runModal gives its response as its return value, so the label changes only once the alert
    // has ended: a click on Cancel leaves "alert: Cancel".
    auto modal = kit::Button::withTitle("Run alert", [status](kit::Control&) {
        auto alert = makeAlert("A modal alert");
        status->setStringValue("alert: " + responseName(alert->runModal()));
    });
    modal->setFrame({20, 260, 140, 32});
    content->addSubview(modal);

    // The sheet button lives in this window's content, so a strong pointer in its handler could
    // make the window keep itself alive. The handler locks the weak one at each click and does
    // nothing if the window has gone.
    std::weak_ptr<kit::Window> weakWindow = window;
    auto sheet = kit::Button::withTitle("Show sheet", [status, weakWindow](kit::Control&) {
        auto parent = weakWindow.lock();
        if (!parent)
            return;
        auto alert = makeAlert("A sheet");
        // The response arrives through the callback, after the click handler may have returned.
        // Capturing the alert there keeps it alive past the end of its local variable.
        alert->beginSheetModal(*parent, [alert, status](kit::ModalResponse response) {
            status->setStringValue("sheet: " + responseName(response));
        });
    });
    sheet->setFrame({170, 260, 140, 32});
    content->addSubview(sheet);

    auto popover = std::make_shared<kit::Popover>();
    // This local keeps the delegate alive until main returns, whatever the popover itself holds on
    // to.
    auto outcome = std::make_shared<PopoverOutcome>(status);
    popover->setDelegate(outcome);
    popover->setBehavior(kit::PopoverBehavior::transient);
    auto inside = std::make_shared<kit::ViewController>();
    auto insideView = std::make_shared<kit::View>(kit::Rect{0, 0, 200, 80});
    auto insideLabel = kit::TextField::labelWithString("Inside the popover");
    insideLabel->setFrame({10, 30, 180, 24});
    insideView->addSubview(insideLabel);
    inside->setView(insideView);
    popover->setContentViewController(inside);
    popover->setContentSize({200, 80});
    std::shared_ptr<kit::Button> popoverButton;
    popoverButton = kit::Button::withTitle("Show popover", [popover](kit::Control& sender) {
        popover->show(sender.bounds(), sender, kit::RectEdge::minY);
    });
    popoverButton->setFrame({320, 260, 140, 32});
    content->addSubview(popoverButton);

    window->center();
    window->makeKeyAndOrderFront();
    // Declared outside the branch so that the second window outlives it and stays held while the
    // loop runs.
    std::shared_ptr<kit::Window> notes;
    // Just the first argument is looked at; the flag in a later place has no effect.
    if (argc > 1 && std::string(argv[1]) == "--notes") {
        notes = kit::Window::make({40, 40, 320, 200}, kit::WindowStyleMask::titled);
        notes->setTitle("Kit notes");
        auto page = std::make_shared<kit::View>(kit::Rect{0, 0, 320, 200});
        // Some text, so that the window shows something on screen and in a shared picture of it.
        auto line = kit::TextField::labelWithString("Notes: bring the slides");
        line->setFrame({20, 150, 280, 24});
        page->addSubview(line);
        notes->setContentView(page);
        notes->orderFront();
    }
    // Set before the loop starts, so a request to terminate stops run() and main returns 0 through
    // its normal end.
    kit::Application::setTerminationHandler([] { kit::Application::shared().stop(); });
    kit::Application::shared().finishLaunching();
    kit::Application::shared().run();
    return 0;
}
