#include "tests/e2e/support/RoadChecks.h"

#include "tests/e2e/support/Desktop.h"
#include "tests/e2e/support/ScreenPicture.h"

#include <iostream>
#include <set>
#include <sstream>

namespace e2e {

namespace {

RoadProblemHandler& handler()
{
    static RoadProblemHandler installed;
    return installed;
}

// Below its title bar (the kit draws one 28 points high): a window whose frames fail keeps the title
// bar's last picture and shows black under it.
constexpr int kTitlebarPixels = 32;

// What of the window at the node's middle shows under its title bar, with the window's extents.
struct WindowLook {
    std::optional<ScreenRect> window;
    ScreenRect content;
};

WindowLook windowLook(const std::string& display, const ScreenRect& box)
{
    WindowLook look;
    look.window = windowAt(display, box.centerX(), box.centerY());
    if (!look.window)
        return look;
    look.content = *look.window;
    if (look.content.height > 3 * kTitlebarPixels) {
        look.content.y += kTitlebarPixels;
        look.content.height -= kTitlebarPixels;
    }
    return look;
}

std::string describe(const ScreenRect& r)
{
    std::ostringstream out;
    out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
    return out.str();
}

} // namespace

void setRoadProblemHandler(RoadProblemHandler installed)
{
    handler() = std::move(installed);
}

bool roadChecksOn()
{
    return bool(handler());
}

void reportRoadProblem(const std::string& problem)
{
    if (handler())
        handler()(problem);
    else
        std::cerr << problem << "\n";
}

const std::vector<std::regex>& linesEveryRoadExpects()
{
    static const std::vector<std::regex> lines{
        // The build makes no background daemon (corvana-helperd) for the helper service to start, and the
        // test desktop installs none: every start of Corvana says it cannot start one.
        std::regex(R"(The daemon is not installed; it cannot start)"),
        // Nor a menu-bar helper beside an installed copy (the installer's road installs the app alone).
        std::regex(R"(The menuBarHelper is not installed; it cannot start)"),
        // Faults the program has today, each to be mended where it arises; listed one by one (and no
        // wider than they are) so that every other fault of their kind still fails a road:
        // - the in-meeting dialogs' horizontal selection asks for another size than its frame;
        std::regex(R"(The constraints inside <app::HorizontalDialogSelectionView: 0x[0-9a-f]+> need another )"
                   R"(size than its frame)"),
        // - GTK's accessibility walk meets a window of a share overlay that is already gone.
        std::regex(
            R"(Gtk-CRITICAL \*\*: .*gtk_window_get_type_hint: assertion 'GTK_IS_WINDOW \(window\)' failed)"),
        std::regex(R"(Gtk-CRITICAL \*\*: .*gtk_container_forall: assertion 'GTK_IS_CONTAINER \(container\)' )"
                   R"(failed)"),
    };
    return lines;
}

bool drawsItsBox(const std::string& role)
{
    static const std::set<std::string> roles{
        "push button", "toggle button", "check box",   "radio button",    "entry",           "password text",
        "text",        "label",         "menu item",   "check menu item", "radio menu item", "page tab",
        "combo box",   "link",          "spin button", "slider",          "table cell",      "list item"};
    return roles.count(role) > 0;
}

bool checkShownOnScreen(const std::string& display, const Accessible& node, const std::string& what,
                        const std::filesystem::path& folder, std::chrono::milliseconds limit)
{
    if (!node)
        return true;
    const std::string role = node.role();
    const bool ownBox = drawsItsBox(role);
    ScreenRect box;
    std::string problem;
    ScreenPicture seen;
    const bool shown = waitUntil(
        [&] {
            box = node.extents();
            if (box.width < 4 || box.height < 4)
                return true; // gone, or too small to tell
            const WindowLook look = windowLook(display, box);
            if (!look.window)
                return true; // off the screen: nothing to look at
            seen = ScreenPicture::take(display, *look.window);
            if (seen.empty())
                return true;
            if (auto colour = seen.singleColour(look.content)) {
                problem = "its window (" + describe(*look.window) + ") shows nothing but " +
                          colourName(*colour) + " below its title bar";
                return false;
            }
            if (ownBox) {
                // An empty text field is one colour inside; its frame (or the box it sits in) shows it
                // on screen, so its box is looked at with a rim around it.
                ScreenRect looked = box;
                if (role == "entry" || role == "password text") {
                    constexpr int kRim = 12;
                    looked = {box.x - kRim, box.y - kRim, box.width + 2 * kRim, box.height + 2 * kRim};
                }
                if (auto colour = seen.singleColour(looked)) {
                    problem = "its box (" + describe(box) + ") shows nothing but " + colourName(*colour);
                    return false;
                }
            }
            return true;
        },
        limit);
    if (shown)
        return true;
    std::ostringstream message;
    message << "The screen does not show " << what << " (" << role << " \"" << node.name()
            << "\"), which the "
            << "accessibility bus shows: " << problem << ", after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(limit).count() << " ms.";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const auto picture = folder / "not-shown.ppm";
    if (ScreenPicture::take(display).save(picture.string()))
        message << " The screen: " << picture.string();
    reportRoadProblem(message.str());
    return false;
}

} // namespace e2e
