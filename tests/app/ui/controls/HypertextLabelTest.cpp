/*
 * Follows {{...}} markers from the parsing of a string to styled links that answer clicks, show a
 * hand cursor and appear to assistive technology. The configuration strips the markers and lists
 * the link texts; the label then looks each text up in the shown string and remembers its range.
 * The fixture subscribes once and collects the reported indexes, so a test clicks on a link's
 * rectangles and compares the list.
 */
#include "app/ui/controls/HypertextLabel.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Accessibility.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/text/Font.h"

#include "tests/app/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace app;

TEST(HypertextLabelConfigTest, MarkersBecomeLinksAndStrayBracesStay)
{
    // A marker needs both pairs of braces, so "{{a}" stays as it is. With three braces on each
    // side the inner pairs form the marker: "{{{a}}}" shows "{a}" and links "a". An empty marker
    // shows nothing but is still listed, as an empty link text.
    struct Case {
        const char* markedUp;
        const char* shown;
        std::vector<std::string> links;
    } cases[] = {
        {"Read {{this}} and {{that}}", "Read this and that", {"this", "that"}},
        {"No links here", "No links here", {}},
        {"{{x}} and {{x}}", "x and x", {"x", "x"}},
        {"{{a}", "{{a}", {}},
        {"{{{a}}}", "{a}", {"a"}},
        {"{{a}}}", "a}", {"a"}},
        {"{{}} {{b}}", " b", {"", "b"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        const HypertextLabelConfig config(c.markedUp);
        EXPECT_EQ(config.string, c.shown) << c.markedUp;
        EXPECT_EQ(config.hypertexts, c.links) << c.markedUp;
    }
}

TEST(HypertextLabelConfigTest, AttributedHypertextUnderlinesOnlyWhenGivenAttributes)
{
    // No attributes at all means no link styling, while an empty set, as used next, already brings
    // the underline.
    const auto plain = attributedHypertext("Terms", std::nullopt);
    EXPECT_FALSE(plain.attributes(0).underlineStyle);
    const auto empty = attributedHypertext("Terms", kit::TextAttributes{});
    EXPECT_EQ(empty.attributes(0).underlineStyle, kit::UnderlineStyle::single);
    EXPECT_FALSE(empty.attributes(0).foregroundColor);
    kit::TextAttributes double_;
    double_.underlineStyle = kit::UnderlineStyle::doubleLine;
    // The single underline wins over the one the caller asked for.
    EXPECT_EQ(attributedHypertext("Terms", double_).attributes(0).underlineStyle,
              kit::UnderlineStyle::single);
}

namespace {

struct HypertextLabelTest : ControlTest {
    std::shared_ptr<HypertextLabel> label = HypertextLabel::create(kit::Rect(20, 100, 300, 40));
    std::vector<int> clicked;

    HypertextLabelTest()
    {
        label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
        label->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
        // Zero means no limit on lines. Together with word wrapping it lets a link run over
        // several lines.
        label->setMaximumNumberOfLines(0);
        window->contentView()->addSubview(label);
        label->events().hypertextSelected.subscribe(lifetime,
                                                    [this](int index) { clicked.push_back(index); });
    }

    // The middle of a rectangle of the label, in window coordinates.
    kit::Point inWindow(const kit::Rect& rect) const
    {
        return label->convertPointTo({rect.midX(), rect.midY()}, nullptr);
    }
    void clickAt(kit::Point at)
    {
        // Only the press is sent, with no release after it, so a link has to report on mouse down.
        window->sendEvent(kit::Event::mouseEvent(kit::EventType::leftMouseDown, at, 0, window));
    }
    // Holds the subscription made in the constructor. As the last member it is destroyed first,
    // before the list that the callback writes to.
    talvo::Lifetime lifetime;
};

} // namespace

TEST_F(HypertextLabelTest, LinksAreUnderlinedAndClicksReportTheirIndex)
{
    // An empty set rather than none, so the links get their underline as well as the colour added
    // next. It is filled before the configuration is connected, so the first text is already built
    // with it.
    label->hypertextAttributes = kit::TextAttributes{};
    label->hypertextAttributes->foregroundColor = Colors::paradise();
    label->config->connect(
        HypertextLabelConfig("By continuing, I accept the {{Terms of Service}} and {{Privacy Policy}}"));
    const auto& text = label->attributedStringValue();
    EXPECT_EQ(text.string(), "By continuing, I accept the Terms of Service and Privacy Policy");
    ASSERT_EQ(label->placedHypertexts().size(), 2u);
    const auto link = label->placedHypertexts()[1].range;
    EXPECT_EQ(text.attributes(link.location).underlineStyle, kit::UnderlineStyle::single);
    EXPECT_EQ(text.attributes(link.location).foregroundColor, Colors::paradise());
    EXPECT_FALSE(text.attributes(0).underlineStyle);
    EXPECT_NE(text.attributes(0).foregroundColor, Colors::paradise()) << "only the links take the colour";

    // The second link is clicked first, so the expected order 1, 0 shows that the link's own index
    // is reported and not a running count.
    clickAt(inWindow(label->rectsForHypertext(1).front()));
    clickAt(inWindow(label->rectsForHypertext(0).back()));
    // Plain text at the start of the label: this click must add nothing to the list.
    clickAt(inWindow({0, 0, 10, 10})); // on "By"
    EXPECT_EQ(clicked, (std::vector<int>{1, 0}));
    EXPECT_EQ(window->firstResponder(), window.get()) << "a click starts no editing";
}

// Assistive technology sees each link as a link of its own, under the label, and presses it as a click.
TEST_F(HypertextLabelTest, LinksAreAccessibilityElementsThatPressLikeAClick)
{
    label->config->connect(HypertextLabelConfig("Read the {{Terms of Service}} and {{Privacy Policy}}"));
    window->makeKeyAndOrderFront();
    // Kept in a local variable because the pointer and the reference below point into its
    // children.
    kit::AccessibilityElement root = kit::accessibilitySnapshot(*window);
    const kit::AccessibilityElement* element = nullptr;
    for (const auto& child : root.children)
        if (child.role == kit::AccessibilityRole::label)
            element = &child;
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->children.size(), 2u);
    const kit::AccessibilityElement& privacy = element->children[1];
    EXPECT_EQ(privacy.role, kit::AccessibilityRole::link);
    EXPECT_EQ(privacy.name, "Privacy Policy");
    EXPECT_TRUE(privacy.hasPress);
    // Where its letters are drawn, in window coordinates.
    EXPECT_EQ(privacy.frame, label->convertRectTo(label->rectsForHypertext(1).front(), nullptr));
    EXPECT_TRUE(label->accessibilityPressPart(privacy.part));
    // The parts are 0 and 1, so 2 is one past the end: it is refused and adds no click.
    EXPECT_FALSE(label->accessibilityPressPart(2));
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

TEST_F(HypertextLabelTest, AWrappedLinkIsHitOnlyWhereItsLettersAre)
{
    // Half the fixture's width, which forces the link onto a second line.
    label->setFrameSize({150, 60});
    label->config->connect(
        HypertextLabelConfig("Please read the {{terms of service and the privacy policy}} now"));
    const auto lines = label->rectsForHypertext(0);
    // lines[1] is used below, so the test must stop if the link did not wrap.
    ASSERT_GE(lines.size(), 2u) << "the link wraps";
    // Both rectangles belong to the one link, so each click reports index 0.
    clickAt(inWindow(lines[0]));
    clickAt(inWindow(lines[1]));
    EXPECT_EQ(clicked, (std::vector<int>{0, 0}));
    // "Please read the" on the first line lies inside the rectangle that spans both lines, yet is no link.
    const kit::Rect first = lines[0];
    // 20 points to the left of the link's first letters, on the same line.
    clickAt(label->convertPointTo({first.minX() - 20, first.midY()}, nullptr));
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(HypertextLabelTest, RepeatedAndCaseInsensitiveLinksSitOnTheFirstOccurrence)
{
    // The shown text is "Click here to start. click here". The search ignores case and stops at
    // the first match, so the link covers the 10 characters at the start, and that place takes on
    // the link's own spelling with a small c.
    label->config->connect(HypertextLabelConfig("Click here to start. {{click here}}"));
    ASSERT_EQ(label->placedHypertexts().size(), 1u);
    EXPECT_EQ(label->placedHypertexts()[0].range, (foundation::TextRange{0, 10}));
    EXPECT_EQ(label->attributedStringValue().string(), "click here to start. click here");

    label->config->connect(HypertextLabelConfig("{{x}} and {{x}}"));
    ASSERT_EQ(label->placedHypertexts().size(), 2u);
    clickAt(inWindow(label->rectsForHypertext(0).front()));
    // The second x in the text carries no link, and one click on the first x reports both indexes
    // in order.
    EXPECT_EQ(clicked, (std::vector<int>{0, 1})) << "both links lie on the first x";

    clicked.clear();
    label->config->connect(HypertextLabelConfig("{{}} {{b}}"));
    ASSERT_EQ(label->placedHypertexts().size(), 1u) << "the empty link is skipped";
    clickAt(inWindow(label->rectsForHypertext(0).front()));
    // "b" is the second marker but the first link that was placed, so its index is 0: indexes
    // count placed links, not markers.
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

TEST_F(HypertextLabelTest, AChangedConfigurationReplacesLinksAndHandCursors)
{
    auto banner = std::make_shared<talvo::StoredProperty<HypertextLabelConfig>>(
        HypertextLabelConfig("Connect your calendar. {{Connect}}"));
    label->config->connect(banner);
    window->contentView()->layoutSubtreeIfNeeded();
    // Saved now, because the rectangles of this link are gone once the configuration changes.
    const kit::Point oldLink = inWindow(label->rectsForHypertext(0).front());
    moveMouse(oldLink);
    EXPECT_EQ(kit::Cursor::current(), kit::Cursor::pointingHand());

    banner->setValue(HypertextLabelConfig("No links now"));
    EXPECT_TRUE(label->placedHypertexts().empty());
    clickAt(oldLink);
    EXPECT_TRUE(clicked.empty());
    // One point further, still where the old link was, so that the mouse really moves and the
    // cursor is chosen again.
    moveMouse({oldLink.x + 1, oldLink.y});
    EXPECT_NE(kit::Cursor::current(), kit::Cursor::pointingHand());

    // Set before the next configuration arrives, whose text is then built with this font.
    label->generalAttributes = kit::TextAttributes{};
    label->generalAttributes->font = kit::Font::requiredNamed("ProximaNova-Bold", 16);
    banner->setValue(HypertextLabelConfig("{{Retry}}"));
    // The whole string is the link, so this also shows that the general font reaches link text.
    EXPECT_EQ(label->attributedStringValue().attributes(0).font->fontName(), "ProximaNova-Bold");
    clickAt(inWindow(label->rectsForHypertext(0).front()));
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}
