// The checks every road makes beside its own (RoadChecks.h): a node it finds or clicks on the
// accessibility bus must show on the screen, and the program's output must tell of no fault the road
// did not expect. Here they are made failures of the running test for every road of this program; and
// the reading of a program's output is tried on lines of each kind.

#include "tests/e2e/support/RoadChecks.h"
#include "tests/e2e/support/OutputCheck.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

class RoadChecks : public ::testing::Environment {
public:
    void SetUp() override
    {
        setRoadProblemHandler([](const std::string& problem) { ADD_FAILURE() << problem; });
    }
    void TearDown() override { setRoadProblemHandler(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const installed =
    ::testing::AddGlobalTestEnvironment(new RoadChecks);

TEST(ProgramOutput, tellsGtkAndGlibCriticalsDrawingFailuresAndKitErrorsFromOtherLines)
{
    const std::string output =
        "2024-05-01 10:00:00.000 [main] -[Application run](12) [info] Application: active\n"
        "2024-05-01 10:00:00.001 [main] -[Network fetch](40) [warning] Network: slow answer\n"
        "(corvana:4242): Gtk-WARNING **: 10:00:01.000: drawing failure for widget 'CorvanaCanvas': out of "
        "memory\n"
        "(corvana:4242): Gtk-CRITICAL **: 10:00:01.002: gtk_widget_get_window: assertion 'GTK_IS_WIDGET "
        "(widget)' failed\n"
        "(corvana:4242): GLib-GObject-CRITICAL **: 10:00:01.003: g_object_unref: assertion failed\n"
        "(corvana:4242): Gtk-WARNING **: 10:00:01.004: Theme parsing error: gtk.css:1:1: unknown\n"
        "2024-05-01 10:00:02.000 [main] -[Renderer paint](99) [error] Renderer: the window's bitmap failed\n"
        "an [error] in a program's own words, not the kit's form\n";
    const auto faults = unexpectedFaultLines(output, {});
    ASSERT_EQ(faults.size(), 4u) << describeFaultLines(faults);
    EXPECT_NE(faults[0].find("drawing failure"), std::string::npos);
    EXPECT_NE(faults[1].find("Gtk-CRITICAL"), std::string::npos);
    EXPECT_NE(faults[2].find("GLib-GObject-CRITICAL"), std::string::npos);
    EXPECT_NE(faults[3].find("Renderer: the window's bitmap failed"), std::string::npos);

    const auto expected =
        unexpectedFaultLines(output, {std::regex("Renderer: "), std::regex("g_object_unref")});
    EXPECT_EQ(expected.size(), 2u) << describeFaultLines(expected);
}

TEST(ProgramOutput, aRepeatedLineIsToldOnceWithHowOftenItCame)
{
    std::string output;
    for (int frame = 0; frame < 90; ++frame)
        output += "(corvana:7): Gtk-WARNING **: 10:00:0" + std::to_string(frame % 10) +
                  ".000: drawing failure for widget 'CorvanaCanvas': out of memory\n";
    const std::string report = describeFaultLines(unexpectedFaultLines(output, {}));
    EXPECT_NE(report.find("drawing failure for widget 'CorvanaCanvas'"), std::string::npos) << report;
    EXPECT_NE(report.find("(90 times)"), std::string::npos) << report;
    EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line\n" << report;
}

} // namespace
} // namespace e2e
