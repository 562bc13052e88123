#pragma once

#include "platform/foundation/TestClock.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A key window on a test clock, and helpers that drive it with real events.
class ControlTest : public ::testing::Test {
protected:
    ControlTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 400, 300));
        window->orderFront();
        kit::Application::shared().makeKey(*window);
    }
    ~ControlTest() override
    {
        window.reset();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    void type(const std::string& text)
    {
        for (char c : text)
            window->sendEvent(
                kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::a, std::string(1, c), 0));
    }
    void press(std::uint16_t code, std::string characters = {}, std::uint64_t modifiers = 0)
    {
        window->sendEvent(
            kit::Event::keyEvent(kit::EventType::keyDown, code, std::move(characters), modifiers));
    }
    // A click at a point of the window's content, for views that take the press and the release as
    // separate events (text fields).
    void click(kit::Point at, int clickCount = 1)
    {
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, nullptr, clickCount));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, nullptr, clickCount));
    }
    // A click on a control: the release is queued for the tracking loop that the press starts.
    void clickControl(kit::Point at)
    {
        kit::Application::shared().postEvent(
            kit::Event::mouseEvent(kit::EventType::leftMouseUp, at, 0, window));
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
    }
    void moveMouse(kit::Point at)
    {
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::mouseMoved, at, 0, nullptr));
    }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
};
