#pragma once

#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// A key window on a test clock with a clean application and cursor, and helpers that drive buttons
// through real mouse events.
class ButtonWindowTest : public ::testing::Test {
protected:
    ButtonWindowTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 400, 300), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~ButtonWindowTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    template <class View> std::shared_ptr<View> add(std::shared_ptr<View> view, kit::Rect frame)
    {
        view->setFrame(frame);
        window->contentView()->addSubview(view);
        window->contentView()->layoutSubtreeIfNeeded();
        return view;
    }

    void moveTo(kit::Point at) { window->sendEvent(event(kit::EventType::mouseMoved, at)); }

    // A press at `down`, drags through `path`, and a release at `up`: the later events are queued for
    // the tracking loop that the press starts.
    void press(kit::Point down, std::vector<kit::Point> path, kit::Point up)
    {
        for (kit::Point at : path)
            kit::Application::shared().postEvent(event(kit::EventType::leftMouseDragged, at));
        kit::Application::shared().postEvent(event(kit::EventType::leftMouseUp, up));
        window->sendEvent(event(kit::EventType::leftMouseDown, down));
    }
    void click(kit::Point at) { press(at, {}, at); }

    kit::Event event(kit::EventType type, kit::Point at) const
    {
        return kit::Event::mouseEvent(type, at, 0, window);
    }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
};

// A solid image of `size`, for icons.
inline std::shared_ptr<kit::Image> solidImage(kit::Size size, kit::Color color)
{
    auto image = std::make_shared<kit::Image>(size);
    image->lockFocus();
    if (auto* context = kit::GraphicsContext::current()) {
        context->setFillColor(color);
        context->fillRect({{0, 0}, size});
    }
    image->unlockFocus();
    return image;
}

inline bool near(const kit::Color& a, const kit::Color& b, double tolerance = 0.02)
{
    return std::abs(a.redComponent() - b.redComponent()) <= tolerance &&
           std::abs(a.greenComponent() - b.greenComponent()) <= tolerance &&
           std::abs(a.blueComponent() - b.blueComponent()) <= tolerance &&
           std::abs(a.alphaComponent() - b.alphaComponent()) <= tolerance;
}

// Writes a rendered PNG into the test output folder and returns its path.
inline std::filesystem::path writePng(const render::WindowRenderer& renderer, const std::string& name)
{
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    const auto png = renderer.pngRepresentation();
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    return path;
}
