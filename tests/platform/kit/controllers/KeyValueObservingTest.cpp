#include "platform/kit/controllers/KeyValueObserving.h"
#include "platform/kit/controllers/Binding.h"
#include "platform/kit/controls/TextField.h"

#include <gtest/gtest.h>

namespace {

// A row model with a writable title that ignores equal writes, as the app's setters do.
class Row final : public kit::KeyValueObservable {
public:
    Row()
    {
        registerKey(
            "title", [this] { return std::any(_title); },
            [this](const std::any& value) {
                const auto* text = std::any_cast<std::string>(&value);
                if (!text)
                    return false;
                _title = *text;
                return true;
            });
        registerKey("count", [this] { return std::any(count); });
    }
    void increment()
    {
        willChangeValue("count");
        ++count;
        didChangeValue("count");
    }
    int count = 0;

private:
    std::string _title = "Standup";
};

int kMyContext;
int kOtherContext;

class Recorder final : public kit::KeyValueObserver {
public:
    void observeValue(const std::string& keyPath, kit::KeyValueObservable&, const kit::KeyValueChange& change,
                      void* context) override
    {
        std::string line = keyPath + (context == &kMyContext ? " mine" : " other");
        if (change.isPrior)
            line += " prior";
        if (auto* old = std::any_cast<int>(&change.oldValue))
            line += " old=" + std::to_string(*old);
        if (auto* now = std::any_cast<int>(&change.newValue))
            line += " new=" + std::to_string(*now);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

} // namespace

TEST(KeyValueObservingTest, ObserversHearChangesWithTheirContextAndOptions)
{
    auto row = std::make_shared<Row>();
    auto recorder = std::make_shared<Recorder>();
    row->addObserver(recorder, "count", kit::observingNew | kit::observingOld | kit::observingInitial,
                     &kMyContext);
    row->addObserver(recorder, "count", kit::observingPrior | kit::observingOld, &kOtherContext);
    row->increment();
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"count mine new=0", "count other prior old=0",
                                                         "count mine old=0 new=1", "count other old=0"}));

    recorder->lines.clear();
    row->removeObserver(*recorder, "count", &kOtherContext);
    row->increment();
    EXPECT_EQ(recorder->lines, (std::vector<std::string>{"count mine old=1 new=2"}));

    // An observer that goes away simply stops hearing.
    recorder.reset();
    row->increment();
    EXPECT_EQ(row->count, 3);
}

TEST(KeyValueObservingTest, SetValueForKeyWritesThroughTheSetterAndBindingsFollow)
{
    auto row = std::make_shared<Row>();
    auto field = std::make_shared<kit::TextField>();
    auto binding = kit::Binding::bind(field, kit::BindingName::value, row, "title");
    EXPECT_EQ(field->stringValue(), "Standup");
    EXPECT_TRUE(row->setValueForKey(std::string("Retro"), "title"));
    EXPECT_EQ(field->stringValue(), "Retro");
    EXPECT_FALSE(row->setValueForKey(3, "title"));
    EXPECT_FALSE(row->setValueForKey(std::string("x"), "count"));
    EXPECT_FALSE(row->setValueForKey(std::string("x"), "missing"));
    EXPECT_EQ(std::any_cast<std::string>(row->valueForKey("title")), "Retro");
    EXPECT_FALSE(row->valueForKey("missing").has_value());
}

namespace {
// A meeting whose host is an object with its own keys.
class Meeting final : public kit::KeyValueObservable {
public:
    Meeting()
    {
        registerKey(
            "host", [this] { return std::any(host); },
            [this](const std::any& value) {
                host = std::any_cast<std::shared_ptr<kit::KeyValueObservable>>(value);
                return true;
            });
    }
    std::shared_ptr<kit::KeyValueObservable> host;
};

class Named final : public kit::KeyValueObservable {
public:
    explicit Named(int count)
        : count(count)
    {
        registerKey("count", [this] { return std::any(this->count); });
    }
    void set(int value)
    {
        willChangeValue("count");
        count = value;
        didChangeValue("count");
    }
    int count;
};
} // namespace

TEST(KeyValueObservingTest, DottedKeyPathsAreObservedThroughTheObjectsAlongThem)
{
    auto meeting = std::make_shared<Meeting>();
    auto ana = std::make_shared<Named>(1);
    meeting->host = ana;
    auto recorder = std::make_shared<Recorder>();
    meeting->addObserver(recorder, "host.count",
                         kit::observingNew | kit::observingOld | kit::observingInitial, &kMyContext);
    ana->set(2);
    auto bo = std::make_shared<Named>(7);
    meeting->setValueForKey(std::shared_ptr<kit::KeyValueObservable>(bo), "host");
    ana->set(3); // no longer on the path
    bo->set(8);
    EXPECT_EQ(recorder->lines,
              (std::vector<std::string>{"host.count mine new=1", "host.count mine old=1 new=2",
                                        "host.count mine old=2 new=7", "host.count mine old=7 new=8"}));

    recorder->lines.clear();
    meeting->removeObserver(*recorder, "host.count", &kMyContext);
    bo->set(9);
    EXPECT_TRUE(recorder->lines.empty());
}
