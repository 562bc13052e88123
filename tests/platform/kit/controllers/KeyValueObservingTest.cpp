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
