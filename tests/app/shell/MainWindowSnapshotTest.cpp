#include "MainWindowFakes.h"

#include "app/shell/MainWindowController.h"
#include "app/shell/MainWindowStoryboard.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace mainwintest;

namespace {

using MainWindowSnapshotTest = MainWindowFixture;

void writePNG(const render::WindowRenderer& renderer, const std::string& name)
{
    const auto png = renderer.pngRepresentation();
    std::FILE* file = std::fopen((std::filesystem::path(::testing::TempDir()) / name).c_str(), "wb");
    ASSERT_TRUE(file);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

double brightness(const kit::Color& color)
{
    return color.redComponent() + color.greenComponent() + color.blueComponent();
}

// The window's content painted: the screen, then the blocker dimming it while the dialogs block it,
// with the spinner turning above it while joining. The pictures are left in the test's temporary folder.
TEST_F(MainWindowSnapshotTest, TheBlockerDimsTheScreenWhileTheDialogsBlockIt)
{
    app::registerMainWindowStoryboard();
    auto controller = kit::Storyboard::named("MainWindowController")
                          ->instantiateInitialControllerAs<app::MainWindowController>();
    controller->showWindow();
    auto window = controller->window();
    window->setFrame(kit::Rect{{0, 0}, {960, 540 + kit::Window::kTitlebarHeight}});
    clock.runUntilIdle();

    apptest::checkScreen(window, "main-window@2x");
    render::WindowRenderer renderer(window, 1);
    renderer.display();
    writePNG(renderer, "main-window.png");
    // A point of the screen away from its caption, below the title bar (rows count from the top).
    const kit::Color open = renderer.bitmap()->colorAt(100, 300);

    dialogs->blocking->setValue(true);
    spinnerManager->trackDashBoardState(app::DashboardUIState::joining);
    clock.advance(1300);
    renderer.display();
    writePNG(renderer, "main-window-blocked.png");
    const kit::Color blocked = renderer.bitmap()->colorAt(100, 300);
    EXPECT_LT(brightness(blocked), brightness(open) * 0.75);
}

} // namespace
