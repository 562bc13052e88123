/*
 * Parses visual format strings against named views and checks the frames, relations, priorities or
 * errors that come out. Parsing only makes constraints: they take effect once activated, and
 * frames can be read after the root has been laid out. Failures come back as an error value with
 * an empty constraint list, while the convenience function logs the error and returns just the
 * empty list.
 */
#include "platform/kit/layout/VisualFormat.h"
#include "KitPrinters.h"
#include "platform/kit/View.h"
#include "tests/support/foundation/LogCapture.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

// A root of 300 by 40 with one subview per name, and the name table that the parser looks views up
// in. The expected numbers in the layout tests rest on that root size.
struct Row {
    std::shared_ptr<View> root = std::make_shared<View>(Rect(0, 0, 300, 40));
    VisualFormatViews views;
    Row(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            auto view = std::make_shared<View>();
            // Otherwise the view's initial frame would be turned into constraints of its own and
            // compete with those from the format.
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            root->addSubview(view);
            views[name] = view;
        }
    }
    // Throws for a name that was not given to the constructor, since at() doesn't insert.
    Rect frame(const std::string& name) { return views.at(name)->frame(); }
    void apply(const std::string& format, const VisualFormatMetrics& metrics = {})
    {
        auto result = VisualFormat::parse(format, metrics, views);
        // A fatal assertion returns from apply() only; the calling test carries on and then fails
        // on its frames.
        ASSERT_FALSE(result.error) << result.error->message;
        LayoutConstraint::activate(result.constraints);
    }
};

TEST(VisualFormat, FormatsOfTheScreensLayOutAsWritten)
{
    struct Case {
        const char* format;
        std::vector<std::pair<const char*, std::pair<double, double>>> xAndWidth;
    };
    VisualFormatMetrics metrics{{"buffer", 12}};
    for (const Case& c : {
             // The label gets what is left: 300 - 16 - 4 = 280.
             Case{"H:|-0-[label]-4-[icon(16)]-0-|", {{"label", {0, 280}}, {"icon", {284, 16}}}},
             Case{"H:|-10-[a(16)]-8-[b]-10-|", {{"a", {10, 16}}, {"b", {34, 256}}}},
             Case{"H:|-buffer-[ring]-buffer-|", {{"ring", {12, 276}}}},
             Case{"H:|[computerOption(100)]-(>=16)-[phoneOption(100)]|",
                  {{"computerOption", {0, 100}}, {"phoneOption", {200, 100}}}},
             Case{"H:|[a][b(7)][c]|", {{"a", {0, 146.5}}, {"b", {146.5, 7}}, {"c", {153.5, 146.5}}}},
             Case{"H:|-[a]-[b(==a)]-|", {{"a", {20, 126}}, {"b", {154, 126}}}},
             Case{"H:[a(40)]-(-2)-[b(30)]|", {{"a", {232, 40}}, {"b", {270, 30}}}},
         }) {
        Row row({"label", "icon", "a", "b", "c", "ring", "computerOption", "phoneOption"});
        row.apply(c.format, metrics);
        // The string alone leaves open how a and c share the remaining 293, so a second format
        // makes them equal, at 146.5 each.
        if (std::string(c.format) == "H:|[a][b(7)][c]|")
            row.apply("H:[a(==c)]");
        row.root->layoutSubtreeIfNeeded();
        for (const auto& [name, expected] : c.xAndWidth) {
            EXPECT_DOUBLE_EQ(row.frame(name).origin.x, expected.first) << c.format << " " << name;
            EXPECT_DOUBLE_EQ(row.frame(name).size.width, expected.second) << c.format << " " << name;
        }
    }
}

TEST(VisualFormat, VerticalFormatsPrioritiesAndRelations)
{
    Row row({"rotatedContainer", "horizontalBar"});
    row.apply("V:|[rotatedContainer]|");
    row.apply("V:[horizontalBar(4)]|");
    // Two conditions in one pair of parentheses yield two constraints in written order, and the
    // priority belongs to the second condition alone.
    auto result = VisualFormat::parse("H:[horizontalBar(>=20,<=50@750)]", {}, row.views);
    ASSERT_FALSE(result.error);
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(result.constraints.size(), 2u);
    EXPECT_EQ(result.constraints[0]->relation(), LayoutRelation::greaterThanOrEqual);
    EXPECT_EQ(result.constraints[1]->priority(), LayoutPriority(750));
    EXPECT_FALSE(result.constraints[0]->isActive()) << "made, not activated";
    LayoutConstraint::activate(result.constraints);
    row.root->layoutSubtreeIfNeeded();
    EXPECT_DOUBLE_EQ(row.frame("rotatedContainer").size.height, 40);
    EXPECT_DOUBLE_EQ(row.frame("horizontalBar").size.height, 4);
    // The root is unflipped, so its bottom edge, where a vertical format ends, is y = 0.
    EXPECT_DOUBLE_EQ(row.frame("horizontalBar").origin.y, 0) << "pinned to the bottom";
}

TEST(VisualFormat, ErrorsNameTheProblemAndGiveNoConstraints)
{
    Row row({"a", "b"});
    struct Case {
        const char* format;
        const char* message;
    };
    for (Case c : {Case{"H:|-[missing]-|", "unknown view 'missing'"},
                   Case{"H:|-gap-[a]", "unknown metric 'gap'"}, Case{"H:|-[a", "expected ']'"},
                   Case{"H:|-8-", "expected a view"}, Case{"H:[a]-8-", "a connection must end"},
                   Case{"H:[a(@750)]", "expected a name"}, Case{"H:[a(10@2000)]", "priority"},
                   Case{"X:[a]", "expected a view"}, Case{"H:[a]junk", "expected a view or '|'"}}) {
        auto result = VisualFormat::parse(c.format, {}, row.views);
        ASSERT_TRUE(result.error) << c.format;
        // Only a fragment has to occur, so the rest of the wording may change without breaking the
        // table.
        EXPECT_NE(result.error->message.find(c.message), std::string::npos)
            << c.format << ": " << result.error->message;
        EXPECT_TRUE(result.constraints.empty());
    }
    // Must exist before the call whose log output it counts.
    testsupport::LogCapture log;
    EXPECT_TRUE(constraintsWithVisualFormat("H:|[nothing]|", {}, row.views).empty());
    EXPECT_EQ(log.count(foundation::LogLevel::error), 1);

    // This view was added to no parent, so the bars in the format have no superview to refer to.
    auto loose = std::make_shared<View>();
    auto result = VisualFormat::parse("H:|[loose]|", {}, {{"loose", loose}});
    ASSERT_TRUE(result.error);
    EXPECT_NE(result.error->message.find("superview"), std::string::npos);
}

} // namespace
