/*
 * Gives UI tests a preference store that logs its writes, a window fixture that can be clicked,
 * and helpers to compare colours and save renders. After the code under test has run, a test reads
 * either the log of written keys or the stored Boolean itself. The fixture resets the shared
 * application before it makes its window and again after closing it, so state held there does not
 * pass from one test to the next.
 */
#pragma once

#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/render/WindowRenderer.h"

#include <gtest/gtest.h>

#include "platform/foundation/PropertyValue.h"
#include "platform/foundation/UserDefaults.h"
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace hinttest {

// A defaults store of its own (in the test's home) that also lists the keys written through it.
class RecordingDefaults final : public basecore::UserDefaultsProtocol {
public:
    RecordingDefaults()
    {
        // The count rises before use, so the first store gets the suffix 1 and the second 2, and
        // two stores in one process do not share a suite.
        static std::atomic<int> counter{0};
        _store =
            basecore::DefaultsStore::forSuite("com.corvananet.Zelk.hinttest" + std::to_string(++counter));
        // The count starts over in each process, so the same suite names come round again;
        // clearing the domain drops values left under that name.
        _store->removePersistentDomain(_store->userDefaults()->suiteName());
    }

    std::vector<std::string> writtenKeys;

    std::optional<foundation::PropertyValue> object(std::string_view key) const override
    {
        return _store->object(key);
    }
    std::optional<std::string> string(std::string_view key) const override { return _store->string(key); }
    std::optional<foundation::Data> data(std::string_view key) const override { return _store->data(key); }
    bool boolForKey(std::string_view key) const override { return _store->boolForKey(key); }
    std::int64_t integer(std::string_view key) const override { return _store->integer(key); }
    double doubleForKey(std::string_view key) const override { return _store->doubleForKey(key); }
    void set(std::optional<foundation::PropertyValue> value, std::string_view key) override
    {
        // Keys are logged in call order with repeats, and a set that passes no value is logged
        // too, while removeObject leaves no entry.
        writtenKeys.emplace_back(key);
        _store->set(std::move(value), key);
    }
    void removeObject(std::string_view key) override { _store->removeObject(key); }
    void removePersistentDomain(std::string_view domainName) override
    {
        _store->removePersistentDomain(domainName);
    }

    // The stored Boolean under `key`, or none when the key is absent.
    std::optional<bool> storedBool(std::string_view key) const
    {
        auto value = _store->object(key);
        // A value that is present but not a Boolean also reads as none; a stored false stays
        // distinct from a missing key.
        if (!value || !value->boolean())
            return std::nullopt;
        return *value->boolean();
    }

private:
    std::shared_ptr<basecore::DefaultsStore> _store;
};

} // namespace hinttest

// A key window on a test clock with a clean application, and clicks made of real mouse events.
class HintWindowTest : public ::testing::Test {
protected:
    HintWindowTest()
    {
        kit::Application::shared().resetForTesting();
        window = kit::Window::make(kit::Rect(0, 0, 400, 300), kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
    }
    ~HintWindowTest() override
    {
        window->close();
        kit::Application::shared().resetForTesting();
        kit::Cursor::reset();
    }

    template <class View> std::shared_ptr<View> add(std::shared_ptr<View> view, kit::Rect frame)
    {
        view->setFrame(frame);
        window->contentView()->addSubview(view);
        // Layout is forced here so that the view's own subviews have their positions before a test
        // clicks or renders.
        window->contentView()->layoutSubtreeIfNeeded();
        return view;
    }
    kit::Event event(kit::EventType type, kit::Point at) const
    {
        return kit::Event::mouseEvent(type, at, 0, window);
    }
    // A press and release at `at`; the release is queued for the tracking loop the press starts.
    void click(kit::Point at)
    {
        // The release must be posted first: the press is handled inside sendEvent, and with the
        // order swapped its tracking loop would find no release to end on.
        kit::Application::shared().postEvent(event(kit::EventType::leftMouseUp, at));
        window->sendEvent(event(kit::EventType::leftMouseDown, at));
    }

    foundation::TestClock clock;
    std::shared_ptr<kit::Window> window;
};

// Alpha counts like the other components, and a single one out of range fails the match: with the
// default tolerance 0.50 matches 0.51 but not 0.53.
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
