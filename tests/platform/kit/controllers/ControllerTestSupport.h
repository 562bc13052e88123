#pragma once

#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controllers/KeyValueSource.h"
#include "platform/kit/controllers/StoryboardSegue.h"
#include "platform/kit/controllers/ViewController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A clean application on a test clock for each controller test.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() { kit::Application::shared().resetForTesting(); }
    ~ControllerTest() override { kit::Application::shared().resetForTesting(); }

    std::shared_ptr<kit::Window> shownWindow(kit::Rect content = {{100, 100}, {400, 300}})
    {
        auto window = kit::Window::make(content, kit::WindowStyleMask::titled);
        window->makeKeyAndOrderFront();
        return window;
    }

    foundation::TestClock clock;
    std::vector<std::string> log;
};

// A view controller that logs its life as "<name>.<callback>".
class LoggingViewController : public kit::ViewController {
public:
    LoggingViewController(std::string name, std::vector<std::string>& log)
        : name(std::move(name))
        , _log(log)
    {
    }

    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear() override { note("viewWillAppear"); }
    void viewDidAppear() override { note("viewDidAppear"); }
    void viewWillDisappear() override { note("viewWillDisappear"); }
    void viewDidDisappear() override { note("viewDidDisappear"); }
    void viewWillLayout() override { note("viewWillLayout"); }
    void viewDidLayout() override { note("viewDidLayout"); }
    void prepare(kit::StoryboardSegue& segue, kit::Responder*) override
    {
        note("prepare(" + segue.identifier() + ")");
        prepared.push_back(segue.destinationController());
    }

    void note(const std::string& what) { _log.push_back(name + "." + what); }

    std::string name;
    std::vector<std::shared_ptr<kit::Responder>> prepared;

private:
    std::vector<std::string>& _log;
};

// A model of plain values, observable and writable by key, as the app's property wrappers are.
class TestModel final : public kit::KeyValueSource {
public:
    std::any valueForKey(std::string_view key) const override
    {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::any() : it->second;
    }
    Observation addObserver(std::string_view key, std::function<void()> callback) override
    {
        if (!values.count(std::string(key)))
            return nullptr;
        auto entry = std::make_shared<std::pair<std::string, std::function<void()>>>(std::string(key),
                                                                                     std::move(callback));
        _observers.push_back(entry);
        return entry;
    }
    bool setValueForKey(const std::any& value, std::string_view key) override
    {
        if (readOnly.count(std::string(key)))
            return false;
        values[std::string(key)] = value;
        ++writes;
        notify(key);
        return true;
    }
    void set(const std::string& key, std::any value)
    {
        values[key] = std::move(value);
        notify(key);
    }
    int observerCount() const
    {
        int count = 0;
        for (const auto& weak : _observers)
            count += weak.expired() ? 0 : 1;
        return count;
    }

    std::map<std::string, std::any> values;
    std::set<std::string> readOnly;
    int writes = 0;

private:
    void notify(std::string_view key)
    {
        auto observers = _observers;
        for (const auto& weak : observers)
            if (auto entry = weak.lock(); entry && entry->first == key)
                entry->second();
    }
    std::vector<std::weak_ptr<std::pair<std::string, std::function<void()>>>> _observers;
};
