// A small program with real windows: a window whose coloured pad counts clicks (the pad turns from blue
// to orange on the first, and a label beside the button shows the count from then on), a label that
// shows what was typed, a "Clear" button, enabled while there is typed text, that clears it, and a
// pop-up button of two regions. The
// end-to-end tests drive it under a virtual X server, by X input and through the accessibility bus; it also
// shows by hand that the display layer works.
//
//   corvana-display-demo [--status-file PATH]
//
// With --status-file, each change writes "clicks=N typed=TEXT" and "size=WxH" (the content's) to PATH,
// for the test to read.

#include "platform/display/Display.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/PopUpButton.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/events/Event.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class DemoView final : public kit::View {
public:
    DemoView(const kit::Rect& frame, std::string statusFile)
        : View(frame)
        , _statusFile(std::move(statusFile))
    {
    }

    void setup()
    {
        _label = kit::TextField::labelWithString("Type here");
        _label->setFrame({20, 20, bounds().size.width - 40, 30});
        _label->setAccessibilityIdentifier("Typed Text");
        addSubview(_label);
        _clear = kit::Button::withTitle("Clear", [this](kit::Control&) {
            _typed.clear();
            showTyped();
        });
        _clear->setFrame({20, 60, 100, 32});
        _clear->setAccessibilityIdentifier("Clear Button");
        addSubview(_clear);
        _count = kit::TextField::labelWithString("");
        _count->setFrame({140, 66, 90, 20});
        _count->setAccessibilityIdentifier("Click Count");
        _count->setHidden(true);
        addSubview(_count);
        _region = std::make_shared<kit::PopUpButton>(kit::Rect{240, 60, 100, 32});
        _region->addItems({"Europe", "Americas"});
        _region->setAccessibilityIdentifier("Region");
        addSubview(_region);
        showTyped();
    }

    bool acceptsFirstResponder() const override { return true; }

    void setFrame(const kit::Rect& frame) override
    {
        View::setFrame(frame);
        if (_label) {
            _label->setFrame({20, 20, bounds().size.width - 40, 30});
            _clear->setFrame({20, 60, 100, 32});
            writeStatus();
        }
    }

    void draw(const kit::Rect&) override
    {
        kit::Color::windowBackgroundColor().setFill();
        kit::BezierPath::rect(bounds()).fill();
        (_clicks == 0 ? kit::Color(0.15, 0.35, 0.85) : kit::Color(0.95, 0.55, 0.1)).setFill();
        kit::BezierPath::roundedRect(pad(), 12, 12).fill();
    }

    void mouseDown(const kit::Event& event) override
    {
        if (!pad().contains(convertPointFrom(event.locationInWindow(), nullptr)))
            return;
        ++_clicks;
        _count->setStringValue("Clicks: " + std::to_string(_clicks));
        _count->setHidden(false);
        setNeedsDisplay(true);
        writeStatus();
    }

    void keyDown(const kit::Event& event) override
    {
        const std::string& characters = event.characters();
        if (characters == "\x7f") {
            if (!_typed.empty())
                _typed.pop_back();
        } else if (!characters.empty() && static_cast<unsigned char>(characters[0]) >= 0x20 &&
                   static_cast<unsigned char>(characters[0]) != 0xef) { // not a function key
            _typed += characters;
        } else {
            return;
        }
        showTyped();
    }

private:
    kit::Rect pad() const { return {20, 100, bounds().size.width - 40, bounds().size.height - 120}; }

    void showTyped()
    {
        _label->setStringValue(_typed.empty() ? "Type here" : _typed);
        _clear->setEnabled(!_typed.empty());
        writeStatus();
    }

    void writeStatus() const
    {
        if (_statusFile.empty())
            return;
        std::string temporary = _statusFile + ".tmp";
        {
            std::ofstream out(temporary, std::ios::trunc);
            out << "clicks=" << _clicks << " typed=" << _typed << "\n";
            out << "size=" << bounds().size.width << "x" << bounds().size.height << "\n";
        }
        std::rename(temporary.c_str(), _statusFile.c_str());
    }

    std::string _statusFile;
    std::shared_ptr<kit::TextField> _label;
    std::shared_ptr<kit::Button> _clear;
    std::shared_ptr<kit::TextField> _count;
    std::shared_ptr<kit::PopUpButton> _region;
    int _clicks = 0;
    std::string _typed;
};

} // namespace

int main(int argc, char** argv)
{
    display::Display::prepareProcess();
    std::string statusFile;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--status-file" && i + 1 < argc)
            statusFile = argv[++i];
    }
    if (!display::Display::open()) {
        std::fprintf(stderr, "corvana-display-demo: no display\n");
        return 2;
    }
    auto window =
        kit::Window::make({0, 0, 360, 240}, kit::WindowStyleMask::titled | kit::WindowStyleMask::closable |
                                                kit::WindowStyleMask::resizable);
    window->setTitle("Corvana display demo");
    auto view = std::make_shared<DemoView>(kit::Rect{0, 0, 360, 240}, statusFile);
    window->setContentView(view);
    view->setup();
    window->center();
    window->makeKeyAndOrderFront();
    window->makeFirstResponder(view.get());
    kit::Application::shared().finishLaunching();
    foundation::RunLoop::main().run();
    return 0;
}
