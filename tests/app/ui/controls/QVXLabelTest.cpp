#include "app/ui/controls/QVXLabel.h"

#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/text/Font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace app;

namespace {

// Records the order of the hooks and what the label held when each ran.
class RecordingLabel final : public QVXLabel {
public:
    RecordingLabel(Construction token, const kit::Rect& frame)
        : QVXLabel(token, frame)
    {
    }
    void customize() override
    {
        calls.push_back("customize:" + font().fontName());
        setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 20));
    }
    void update() override
    {
        calls.push_back("update");
        QVXLabel::update();
    }
    std::vector<std::string> calls;
};

} // namespace

TEST(QVXLabelTest, UnsetLabelIsAnEmptyWhiteElevenPointLabelWithoutChrome)
{
    auto label = QVXLabel::create();
    EXPECT_EQ(label->stringValue(), "");
    EXPECT_EQ(label->textColor(), kit::Color::white());
    EXPECT_EQ(label->font().fontName(), "ProximaNova-Regular");
    EXPECT_EQ(label->font().pointSize(), 11);
    EXPECT_FALSE(label->isBordered());
    EXPECT_FALSE(label->drawsBackground());
    EXPECT_FALSE(label->isEditable());
    EXPECT_TRUE(label->wantsLayer());
    EXPECT_FALSE(label->translatesAutoresizingMaskIntoConstraints());
}

TEST(QVXLabelTest, EitherPropertyReappliesBoth)
{
    auto label = QVXLabel::create();
    label->text->connect(std::string("Ada"));
    label->setTextColor(kit::Color::black()); // drifted from the property
    label->text->connect(std::string("Grace"));
    EXPECT_EQ(label->stringValue(), "Grace");
    EXPECT_EQ(label->textColor(), kit::Color::white()) << "a text change re-applies the colour";

    label->setStringValue("stale");
    label->color->connect(kit::Color(1, 0, 0, 1));
    EXPECT_EQ(label->stringValue(), "Grace") << "a colour change re-applies the text";
    EXPECT_EQ(label->textColor(), kit::Color(1, 0, 0, 1));
}

TEST(QVXLabelTest, FollowsAConnectedSourceWithoutKeepingTheLabelAlive)
{
    auto source = std::make_shared<talvo::StoredProperty<std::string>>("one");
    auto label = QVXLabel::create();
    label->text->connect(source);
    EXPECT_EQ(label->stringValue(), "one");
    source->setValue("two");
    EXPECT_EQ(label->stringValue(), "two");

    std::weak_ptr<QVXLabel> weak = label;
    auto text = label->text; // someone keeps the property beyond the label
    label.reset();
    EXPECT_TRUE(weak.expired()) << "the subscriptions do not keep the label alive";
    source->setValue("three"); // reaches a property whose label is gone: nothing happens
    EXPECT_EQ(text->value(), "three");
}

TEST(QVXLabelTest, CustomizeRunsBetweenTheSetUpAndTheFirstUpdate)
{
    auto label = QVXLabel::make<RecordingLabel>(kit::Rect{{0, 0}, {80, 20}});
    EXPECT_EQ(label->calls, (std::vector<std::string>{"customize:ProximaNova-Regular", "update"}));
    EXPECT_EQ(label->font().pointSize(), 20) << "the set-up does not run again after customize";
    label->color->connect(kit::Color::black());
    EXPECT_EQ(label->calls.back(), "update");
}

TEST(QVXLabelTest, CoderLabelKeepsTheFileAttributesButNotItsAutoresizing)
{
    kit::Coder coder;
    coder.frame = {{5, 6}, {70, 16}};
    coder.identifier = "name";
    auto label = QVXLabel::create(coder);
    EXPECT_EQ(label->frame(), coder.frame);
    EXPECT_EQ(label->identifier(), "name");
    EXPECT_FALSE(label->translatesAutoresizingMaskIntoConstraints());
    EXPECT_EQ(label->font().pointSize(), 11);
}
