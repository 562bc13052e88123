#pragma once

#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A clean application and cursor on a test clock for each event test.
class EventTest : public ::testing::Test {
protected:
    EventTest() { kit::Application::shared().resetForTesting(); }
    ~EventTest() override
    {
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    foundation::TestClock clock;
    std::vector<std::string> log;
};

// A view that writes what reaches it into a shared log as "<name>.<event>" and, unless it passes
// events on, swallows them.
class RecordingView : public kit::View {
public:
    RecordingView(std::string name, kit::Rect frame, std::vector<std::string>& log, bool passes = false)
        : kit::View(frame)
        , name(std::move(name))
        , passes(passes)
        , _log(log)
    {
    }

    void mouseDown(const kit::Event& e) override
    {
        if (note("mouseDown"))
            kit::View::mouseDown(e);
    }
    void mouseUp(const kit::Event& e) override
    {
        if (note("mouseUp"))
            kit::View::mouseUp(e);
    }
    void mouseDragged(const kit::Event& e) override
    {
        if (note("mouseDragged"))
            kit::View::mouseDragged(e);
    }
    void mouseMoved(const kit::Event& e) override
    {
        if (note("mouseMoved"))
            kit::View::mouseMoved(e);
    }
    void mouseEntered(const kit::Event& e) override
    {
        if (note("mouseEntered"))
            kit::View::mouseEntered(e);
    }
    void mouseExited(const kit::Event& e) override
    {
        if (note("mouseExited"))
            kit::View::mouseExited(e);
    }
    void rightMouseDown(const kit::Event& e) override
    {
        if (note("rightMouseDown"))
            kit::View::rightMouseDown(e);
    }
    void scrollWheel(const kit::Event& e) override
    {
        if (note("scrollWheel"))
            kit::View::scrollWheel(e);
    }
    void keyDown(const kit::Event& e) override
    {
        if (note("keyDown"))
            kit::View::keyDown(e);
    }
    bool acceptsFirstResponder() const override { return accepts; }
    bool acceptsFirstMouse(const kit::Event*) override { return firstMouse; }
    kit::View* hitTest(kit::Point point) override
    {
        return passThrough ? nullptr : kit::View::hitTest(point);
    }
    void updateTrackingAreas() override
    {
        ++trackingUpdates;
        kit::View::updateTrackingAreas();
    }

    std::string name;
    bool passes;
    bool accepts = false;
    bool firstMouse = false;
    bool passThrough = false;
    int trackingUpdates = 0;

private:
    // Logs; true when the event is to be passed on.
    bool note(const char* what)
    {
        _log.push_back(name + "." + what);
        return passes;
    }
    std::vector<std::string>& _log;
};

// A window that records the events that reach it through the chain.
class RecordingWindow : public kit::Window {
public:
    RecordingWindow(kit::Rect content, std::vector<std::string>& log,
                    unsigned style = kit::WindowStyleMask::titled)
        : kit::Window(content, style)
        , _log(log)
    {
    }
    void mouseDown(const kit::Event& e) override
    {
        _log.push_back("window.mouseDown");
        kit::Window::mouseDown(e);
    }
    void mouseUp(const kit::Event& e) override
    {
        _log.push_back("window.mouseUp");
        kit::Window::mouseUp(e);
    }

private:
    std::vector<std::string>& _log;
};

inline kit::Event mouse(kit::EventType type, kit::Point at,
                        const std::shared_ptr<kit::Window>& window = nullptr)
{
    return kit::Event::mouseEvent(type, at, 0, window);
}
