/*
 * Checks the model behind the list of programs and windows in the picker. The tests feed it from
 * three sides: list() sets the programs, the core says what is shared, and the flow and controllee
 * fakes give the state of the selection, the dialogs and the remote control. The results are read
 * from the published rows. In the other direction, choices made on the model or on a row have to
 * arrive as calls on the flow, which records them in order.
 */
#include "app/share/Picker/AppSharingViewModel.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/Property.h"
#include "tests/app/share/Picker/PickerFixture.h"

namespace sharepickertest {
namespace {

using Model = PickerFixture;

// Joins each name with its screen label, so one comparison covers order and label. A row without a
// label gives just the name.
std::vector<std::string> names(const app::AppSharingViewModel& model)
{
    std::vector<std::string> out;
    for (const auto& entry : model.sharedAppEntries()->value())
        out.push_back(entry->appName()->value() + entry->screenLabelText()->value());
    return out;
}

TEST_F(Model, OwnProgramsGoLastInTheirOrderAndTheOthersKeepTheCoresOrder)
{
    // The two programs with process id 4242 have different names, so they are moved to the end by
    // process and not by name.
    list({program("Mail", 1, 0, {"a"}), program("Corvana", 4242, 0, {"x"}), program("Editor", 2, 0, {"b"}),
          program("Corvana helper", 4242, 1, {"y"}), program("Terminal", 3, 0, {"c"})});
    auto model = app::AppSharingViewModel::create(*container);
    EXPECT_EQ(names(*model),
              (std::vector<std::string>{"Mail", "Editor", "Terminal", "Corvana", "Corvana helper"}));
    // The model already exists, so it has to follow a later change of the list, even down to
    // nothing.
    list({});
    EXPECT_TRUE(model->sharedAppEntries()->value().empty());
}

TEST_F(Model, WindowSubListsAndRowHeights)
{
    struct Case {
        std::shared_ptr<clientcore::ShareableApp> app;
        std::vector<std::string> windows;
        double height;
        bool separatorHidden;
    };
    // A single window is not listed unless its program is spread over several displays. A row
    // without a list is 40 high; with n windows listed the height is 47 + 21n, so 68 for one, 89
    // for two and 110 for three. The separator shows together with the list.
    const std::vector<Case> cases = {
        {program("One window", 1, 0, {"Only"}), {}, 40, true},
        {program("No window", 2, 0, {}), {}, 40, true},
        {program("Spread", 3, 1, {"Left"}, true), {"Left"}, 68, false},
        {program("Three", 4, 0, {"A", "B", "C"}), {"A", "B", "C"}, 110, false},
        {program("Untitled", 5, 0, {"", "Named"}), {"Untitled Window", "Named"}, 89, false},
    };
    for (const auto& c : cases) {
        list({c.app});
        auto model = app::AppSharingViewModel::create(*container);
        // at() throws when there is no row, so a missing entry ends the test instead of reading
        // past the list.
        const auto& entry = model->sharedAppEntries()->value().at(0);
        std::vector<std::string> shown;
        for (const auto& window : entry->sharedWindowEntries()->value())
            shown.push_back(window->windowName()->value());
        EXPECT_EQ(shown, c.windows) << c.app->name;
        EXPECT_EQ(entry->windowTableHeight()->value(), c.height) << c.app->name;
        EXPECT_EQ(entry->separatorHidden()->value(), c.separatorHidden) << c.app->name;
    }
    list({program("Spread", 3, 1, {"Left"}, true)});
    auto model = app::AppSharingViewModel::create(*container);
    // Screens count from 0 in the core and from 1 in the label, so index 1 reads "Screen 2".
    EXPECT_EQ(names(*model), std::vector<std::string>{"Spread— Screen 2"});
    // A window without a title and without a program is called "Window", while one inside a
    // program is called "Untitled Window".
    auto orphan = std::make_shared<clientcore::ShareableWindow>(1, "", std::nullopt, 0);
    EXPECT_EQ(app::AppSharingWindowEntry::create(orphan, model)->windowName()->value(), "Window");
}

TEST_F(Model, OnlyTheSharedDisplaysRowOfAProgramIsMarked)
{
    // Two rows with the same name and process, one for each display, so the mark cannot be decided
    // by the process alone.
    auto left = program("Editor", 7, 0, {"a"}, true, 70);
    auto right = program("Editor", 7, 1, {"b"}, true, 80);
    list({left, right});
    auto model = app::AppSharingViewModel::create(*container);
    core->share(right, false);
    const auto& rows = model->sharedAppEntries()->value();
    EXPECT_TRUE(rows[0]->checkmarkIconHidden()->value());
    EXPECT_FALSE(rows[1]->checkmarkIconHidden()->value());
    EXPECT_EQ(rows[1]->backgroundColor()->value(), app::normalColor(48, 202, 119, 0.2));
    EXPECT_EQ(rows[0]->backgroundColor()->value(), kit::Color::clear());

    // Shares a window of the first row after the second row's program, so the mark has to move to
    // another row and one level down.
    core->share(left->windows->value()[0], false);
    const auto& windowRow = rows[0]->sharedWindowEntries()->value()[0];
    EXPECT_FALSE(windowRow->checkmarkIconHidden()->value());
    EXPECT_TRUE(rows[0]->checkmarkIconHidden()->value())
        << "a window share marks the window, not its program";
}

TEST_F(Model, HoverShowsTheWholeProgramHintUnlessADriverDialogIsUp)
{
    list({program("Editor", 7, 0, {"a"})});
    auto model = app::AppSharingViewModel::create(*container);
    const auto& row = model->sharedAppEntries()->value()[0];
    row->setIsHovered(true);
    EXPECT_FALSE(row->shareAppLabelHidden()->value());
    EXPECT_EQ(row->backgroundColor()->value(), app::normalColor(172, 207, 248, 1));
    row->setIsHovered(false);
    // With the dialog up, the same hover shows neither the hint nor the coloured background.
    flow->errorDialog->setValue(true);
    row->setIsHovered(true);
    EXPECT_TRUE(row->shareAppLabelHidden()->value());
    EXPECT_EQ(row->backgroundColor()->value(), kit::Color::clear());
    // The dialog is still up here, and the screen button reports the hover all the same.
    model->mouseEnteredScreenShareButton();
    EXPECT_TRUE(model->screenShareButtonHovered()->value());
}

TEST_F(Model, TheScreenButtonWordsWhatIsShared)
{
    // One model serves all cases, so the text has to change with the core and not just be right at
    // the start.
    auto model = app::AppSharingViewModel::create(*container);
    struct Case {
        std::function<void()> share;
        const char* text;
        bool escHidden;
    };
    // Copies the shared pointer, which keeps the window alive after the temporary program is gone.
    auto window = program("Editor", 7, 0, {"a"})->windows->value()[0];
    // "Switch" is used only when a screen is already shared; with a window shared the user still
    // chooses one. The hint about the Esc key is shown only while nothing is shared.
    const std::vector<Case> cases = {
        {[&] { core->stopSharing(); }, "Click here to start sharing this screen", false},
        {[&] { core->share(window, false); }, "Choose screen to share", true},
        {[&] {
             core->share(clientcore::ShareableScreen{0, "One"}, false);
         },
         "Switch screen to share", true},
    };
    for (const auto& c : cases) {
        c.share();
        EXPECT_EQ(model->shareScreenButtonText()->value(), c.text);
        EXPECT_EQ(model->pressEscTextHidden()->value(), c.escHidden) << c.text;
    }
}

TEST_F(Model, ChoicesGoToTheFlow)
{
    list({program("Editor", 7, 0, {"a", "b"})});
    auto model = app::AppSharingViewModel::create(*container);
    // No selection is running yet, so choosing a screen first starts the screen flow and the
    // choice itself is not passed on.
    model->select(clientcore::ShareableScreen{1, "Two"});
    // With a selection running, the same call hands the screen over.
    flow->selectingFlag->setValue(true);
    model->select(clientcore::ShareableScreen{1, "Two"});
    const auto& row = model->sharedAppEntries()->value()[0];
    row->selectApp();
    // The second window of the program, which the flow records by its id, 71.
    row->sharedWindowEntries()->value()[1]->selectWindow();
    model->shareComputerAudioClicked(true);
    // With the sound box not visible, the second click is dropped, so the expected list holds just
    // one.
    flow->audioVisible->setValue(false);
    model->shareComputerAudioClicked(true);
    model->dismissDialogs();
    EXPECT_EQ(flow->calls,
              (std::vector<std::string>{"startScreenSelectionFlow", "screenSelected 1", "appSelected Editor",
                                        "windowSelected 71", "shareComputerAudioClicked true",
                                        "dismissAudioCapturerInstallationErrorDialog",
                                        "dismissAudioCapturerInstallationCanceledDialog"}));
}

TEST_F(Model, WhileAnotherParticipantControlsOnlyTheScreenIsOffered)
{
    auto model = app::AppSharingViewModel::create(*container);
    EXPECT_FALSE(model->onlyShowScreenSelection()->value());
    // Set after the model was made, so the restriction has to take effect while the picker is
    // open.
    controllee->controller->setValue("guid-1");
    EXPECT_TRUE(model->onlyShowScreenSelection()->value());
}

} // namespace
} // namespace sharepickertest
