/*
 * Turns the lists and flags of the sharing services into properties the picker can bind to. The
 * picker's model derives a row per application from the shareable list, and each of those derives
 * rows for its windows; selection, colours and heights follow from the services' properties. Rows
 * point back to the picker's model weakly, since that model holds them. A selection made in a row
 * goes up through the model to the content share UI manager, and its effect comes back through the
 * shared app and window properties. Objects are made through the create functions, which fill in
 * the members in order of dependence.
 */
#include "app/share/Picker/AppSharingViewModel.h"

#include "app/services/ApplicationStateProtocol.h"
#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEButtonViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/ShareableWindowListManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {

// Wraps a value that does not change for the life of a row as a property, so views can bind to it
// just as they do to derived ones.
template <typename T> std::shared_ptr<const talvo::Property<T>> constant(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// Selection wins over hover: a selected row keeps its green tint at 0.2 opacity under the pointer.
// A row with neither is transparent.
kit::Color rowColor(bool selected, bool hovered)
{
    if (selected)
        return normalColor(48, 202, 119, 0.2);
    if (hovered)
        return normalColor(172, 207, 248, 1);
    return kit::Color::clear();
}

// A model that is gone counts as a dialog being up, so a leftover row ignores hover instead of
// reaching for it.
bool dialogUp(const std::weak_ptr<AppSharingViewModel>& parent)
{
    auto model = parent.lock();
    return !model || model->isAnyDialogBeingShown()->value();
}

} // namespace

// Moves the entries of the current process behind the others and keeps the order within both
// groups: pids 5, 9, 7 with a current pid of 9 come out as 5, 7, 9. Null entries land among the
// others, and the caller has to skip them.
std::vector<std::shared_ptr<clientcore::ShareableApp>>
sortedForDisplay(const std::vector<std::shared_ptr<clientcore::ShareableApp>>& apps, int currentPID)
{
    std::vector<std::shared_ptr<clientcore::ShareableApp>> others, own;
    for (const auto& app : apps)
        (app && app->pid == currentPID ? own : others).push_back(app);
    others.insert(others.end(), own.begin(), own.end());
    return others;
}

// Window rows.

std::shared_ptr<AppSharingWindowEntry>
AppSharingWindowEntry::create(std::shared_ptr<clientcore::ShareableWindow> window,
                              const std::shared_ptr<AppSharingViewModel>& parentModel)
{
    std::shared_ptr<AppSharingWindowEntry> entry(new AppSharingWindowEntry);
    // The window is dereferenced below without a check, so callers must not pass null. The
    // application row filters its list for that reason.
    entry->_window = std::move(window);
    entry->_parentModel = parentModel;
    // The owner is held weakly and may be gone. The row then has no icon and, if the window is
    // unnamed too, just the generic title.
    auto owner = entry->_window->owner.lock();
    entry->_image = constant(owner ? owner->icon : std::shared_ptr<kit::Image>());
    std::string name = entry->_window->name;
    // An unnamed window of an application called Editor is listed as "Editor Window".
    if (name.empty())
        name = owner ? foundation::Text::localizedFormat(
                           "",
                           foundation::localized(
                               "%@ Window", "placeholder for window sharing when window doesn't have a name"),
                           owner->name)
                     : foundation::localized(
                           "Window", "placeholder for window sharing when window doesn't have a name");
    entry->_windowName = constant(name);
    entry->_cellIsHovered = std::make_shared<talvo::StoredProperty<bool>>(false);
    // Copying the id keeps the window out of the lambda. Comparing ids instead of pointers also
    // lets a new object for the same window still count as the shared one.
    int id = entry->_window->id;
    entry->_windowIsSelected =
        talvo::derive(parentModel->contentShareManager()->sharedWindow(),
                      [id](const std::shared_ptr<clientcore::ShareableWindow>& shared) {
                          return shared && shared->id == id;
                      });
    // Needs the two properties made above it, so this line has to stay after them.
    entry->_backgroundColor = talvo::derive(entry->_windowIsSelected, entry->_cellIsHovered, rowColor);
    entry->_checkmarkIconHidden =
        talvo::derive(entry->_windowIsSelected, [](bool selected) { return !selected; });
    return entry;
}

// While a dialog is up, both entering and leaving are ignored and the row keeps its present
// colour.
void AppSharingWindowEntry::setIsHovered(bool hovered)
{
    if (dialogUp(_parentModel))
        return;
    _cellIsHovered->setValue(hovered);
}

void AppSharingWindowEntry::selectWindow()
{
    // A click on a row that outlived the picker's model does nothing.
    if (auto model = _parentModel.lock())
        model->select(_window);
}

// Application rows.

std::shared_ptr<AppSharingApplicationEntry>
AppSharingApplicationEntry::create(std::shared_ptr<clientcore::ShareableApp> app,
                                   const std::shared_ptr<AppSharingViewModel>& parentModel)
{
    std::shared_ptr<AppSharingApplicationEntry> entry(new AppSharingApplicationEntry);
    entry->_app = std::move(app);
    entry->_parentModel = parentModel;
    // Read through the entry because the parameter has been moved from. As with windows, the
    // application must not be null.
    const auto& shown = *entry->_app;
    entry->_image = constant(shown.icon);
    entry->_appName = constant(shown.name);
    entry->_screenLabelText =
        constant(shown.onMultipleScreens
                     ? foundation::Text::localizedFormat(
                           "",
                           foundation::localized("— Screen %d",
                                                 "App sharing - screen index for app on multiple screens. "
                                                 "Appended to app name, e.g. 'Firefox — Screen 2'"),
                           shown.screenInfo.index + 1)
                     : std::string());
    entry->_screenLabelHidden = constant(!shown.onMultipleScreens);
    // The lambda below is stored in a row that the model holds, so a strong pointer here would
    // make the two keep each other alive.
    std::weak_ptr<AppSharingViewModel> weakModel = parentModel;
    bool multiple = shown.onMultipleScreens;
    // Window rows are made anew from the window list when they are derived, so they start out
    // without hover. Their selection is not lost, as it comes from the content share manager.
    entry->_sharedWindowEntries = talvo::derive(
        entry->_app->windows,
        [weakModel, multiple](const std::vector<std::shared_ptr<clientcore::ShareableWindow>>& windows) {
            std::vector<std::shared_ptr<AppSharingWindowEntry>> rows;
            auto model = weakModel.lock();
            // A single window is listed only for an application spread over several displays.
            if (!model || windows.empty() || (windows.size() <= 1 && !multiple))
                return rows;
            // Null windows are dropped here, after the size test above: a list of two with one
            // null still gives one row.
            for (const auto& window : windows)
                if (window)
                    rows.push_back(AppSharingWindowEntry::create(window, model));
            return rows;
        });
    // Three window rows give defaultRowHeight + 3 * heightOfWindowCell + scrollViewPadding.
    // Without rows the padding is left out as well. The table's row height and the picker's fade
    // both depend on this value.
    entry->_windowTableHeight = talvo::derive(
        entry->_sharedWindowEntries, [](const std::vector<std::shared_ptr<AppSharingWindowEntry>>& rows) {
            return rows.empty()
                       ? defaultRowHeight
                       : defaultRowHeight + heightOfWindowCell * double(rows.size()) + scrollViewPadding;
        });
    entry->_separatorHidden = talvo::derive(
        entry->_sharedWindowEntries,
        [](const std::vector<std::shared_ptr<AppSharingWindowEntry>>& rows) { return rows.empty(); });
    entry->_cellIsHovered = std::make_shared<talvo::StoredProperty<bool>>(false);
    int pid = shown.pid;
    clientcore::ShareableAppScreen screen = shown.screenInfo;
    // The pid alone is not enough: entries with the same pid can differ in their screen, and just
    // the one whose screen was shared should be marked.
    entry->_applicationIsSelected =
        talvo::derive(parentModel->contentShareManager()->sharedApp(),
                      [pid, screen](const std::shared_ptr<clientcore::ShareableApp>& shared) {
                          return shared && shared->pid == pid && shared->screenInfo == screen;
                      });
    entry->_backgroundColor = talvo::derive(entry->_applicationIsSelected, entry->_cellIsHovered, rowColor);
    entry->_checkmarkIconHidden =
        talvo::derive(entry->_applicationIsSelected, [](bool selected) { return !selected; });
    // The label shows on hover, unless the application is already shared: selected and hovered
    // hides it, hovered alone shows it.
    entry->_shareAppLabelHidden =
        talvo::derive(entry->_applicationIsSelected, entry->_cellIsHovered,
                      [](bool selected, bool hovered) { return selected || !hovered; });
    return entry;
}

// Follows the same rule as the window rows: no change while a dialog is up or after the model has
// gone.
void AppSharingApplicationEntry::setIsHovered(bool hovered)
{
    if (dialogUp(_parentModel))
        return;
    _cellIsHovered->setValue(hovered);
}

void AppSharingApplicationEntry::selectApp()
{
    if (auto model = _parentModel.lock())
        model->select(_app);
}

// The picker's model.

std::shared_ptr<AppSharingViewModel> AppSharingViewModel::create(basecore::Container& container)
{
    // Owned by a shared pointer from the start, because build calls weak_from_this, which would
    // give an empty pointer inside a constructor.
    std::shared_ptr<AppSharingViewModel> model(new AppSharingViewModel);
    model->_appListManager = container.resolveRequired<clientcore::ShareableWindowListManagerProtocol>();
    model->_contentShareManager = container.resolveRequired<clientcore::ContentShareManagerProtocol>();
    model->_contentShareUIManager = container.resolveRequired<ContentShareUIManagerProtocol>();
    model->_applicationState = container.resolveRequired<ApplicationStateProtocol>();
    model->_controlleeUIManager = container.resolveRequired<RDCControlleeUIManagerProtocol>();
    model->_ftueManager = container.resolveRequired<FTUEManagerProtocol>();
    // Takes the first-time hint manager and the application state, so both must have been resolved
    // by now.
    model->_shareComputerAudioFTUEModel = std::make_shared<FTUEButtonViewModel>(
        FTUEButtonViewModel::Services{model->_ftueManager, model->_applicationState},
        FTUELocation::shareComputerAudio, FTUEPersistence::hideOnceShown,
        foundation::localized("Need to share a video clip with sound?", "Share computer sound - title"),
        foundation::localized(
            "Corvana will install an audio driver so that other people in the meeting can hear "
            "audio from your computer and see your shared screen.",
            "Share computer sound FTUE - message"));
    // Comes last, since it derives its properties from the services resolved above.
    model->build();
    return model;
}

AppSharingViewModel::~AppSharingViewModel() = default;

// Sets up the properties once. Later changes arrive through the derived properties, so this is not
// called again.
void AppSharingViewModel::build()
{
    std::weak_ptr<AppSharingViewModel> weakSelf = weak_from_this();
    int currentPID = _applicationState->pid();
    // The lambda holds the model weakly because the model holds this property. A change to the
    // application list makes new rows, so nothing that has to outlast such a change should be kept
    // in a row.
    _sharedAppEntries = talvo::derive(
        _appListManager->shareableApps(),
        [weakSelf, currentPID](const std::vector<std::shared_ptr<clientcore::ShareableApp>>& apps) {
            std::vector<std::shared_ptr<AppSharingApplicationEntry>> rows;
            auto self = weakSelf.lock();
            if (!self)
                return rows;
            for (const auto& app : sortedForDisplay(apps, currentPID))
                if (app)
                    rows.push_back(AppSharingApplicationEntry::create(app, self));
            return rows;
        });
    auto screen = _contentShareManager->isSharingScreen();
    auto anything = _contentShareManager->isSharingAnything();
    // The screen flag is tested first because a shared screen also counts as sharing something:
    // true and true gives the switch text, false and true the choose text, and false twice the
    // start text.
    _shareScreenButtonText = talvo::derive(screen, anything, [](bool screen, bool anything) {
        if (screen)
            return std::optional<std::string>(
                foundation::localized("Switch screen to share", "screen share - already sharing a screen"));
        if (anything)
            return std::optional<std::string>(foundation::localized(
                "Choose screen to share", "screen share - already sharing app or window"));
        return std::optional<std::string>(foundation::localized("Click here to start sharing this screen",
                                                                "Action to start sharing screen"));
    });
    _shareScreenButtonImage = talvo::derive(screen, [](bool screen) {
        return kit::Image::named(screen ? "screen_share_switch" : "screen_share");
    });
    // The Esc hint is there only while nothing is shared.
    _pressEscTextHidden =
        talvo::derive(screen, anything, [](bool screen, bool anything) { return screen || anything; });
    // Someone else controlling this computer: only the screen may be shared.
    _onlyShowScreenSelection =
        _controlleeUIManager
            ? std::shared_ptr<const talvo::Property<bool>>(talvo::derive(
                  _controlleeUIManager->currentController(),
                  [](const std::optional<std::string>& controller) { return controller.has_value(); }))
            : constant(false);
    _screenShareButtonHovered = std::make_shared<talvo::StoredProperty<bool>>(false);
    // The first-time hint explains the option until it has been seen once, in any meeting; then a
    // static question mark does.
    _showShareComputerAudioStaticTooltip = _ftueManager->ftueShownProperty(FTUELocation::shareComputerAudio);
    // One flag for the three installer dialogs. It holds back hover on the share button and on the
    // rows.
    _isAnyDialogBeingShown =
        talvo::derive(_contentShareUIManager->audioCapturerInstallationCanceledDialogIsVisible(),
                      _contentShareUIManager->audioCapturerInstallationErrorDialogIsVisible(),
                      _contentShareUIManager->audioCapturerInstallationSuccessDialogIsVisible(),
                      [](bool a, bool b, bool c) { return a || b || c; });
}

// Handed out as const, so hover can be changed only through the two mouse methods below.
std::shared_ptr<const talvo::Property<bool>> AppSharingViewModel::screenShareButtonHovered() const
{
    return _screenShareButtonHovered;
}
// This and the next five getters pass on the UI manager's own properties. The picker keeps no
// copy, so it cannot drift from that state.
std::shared_ptr<const talvo::Property<bool>> AppSharingViewModel::shareComputerAudioChecked() const
{
    return _contentShareUIManager->shareComputerAudioChecked();
}
std::shared_ptr<const talvo::Property<bool>> AppSharingViewModel::shareComputerAudioVisible() const
{
    return _contentShareUIManager->shareComputerAudioVisible();
}
std::shared_ptr<const talvo::Property<bool>>
AppSharingViewModel::showAudioCapturerInstallationCanceledDialog() const
{
    return _contentShareUIManager->audioCapturerInstallationCanceledDialogIsVisible();
}
std::shared_ptr<const talvo::Property<bool>>
AppSharingViewModel::showAudioCapturerInstallationErrorDialog() const
{
    return _contentShareUIManager->audioCapturerInstallationErrorDialogIsVisible();
}
std::shared_ptr<const talvo::Property<bool>>
AppSharingViewModel::showAudioCapturerInstallationSuccessDialog() const
{
    return _contentShareUIManager->audioCapturerInstallationSuccessDialogIsVisible();
}

// The given screen is used only if a selection is already under way. Otherwise the call starts the
// screen selection flow and the argument is not passed on.
void AppSharingViewModel::select(const clientcore::ShareableScreen& screen)
{
    if (_contentShareUIManager->selecting()->value())
        _contentShareUIManager->screenSelected(screen);
    else
        _contentShareUIManager->startScreenSelectionFlow();
}

// Unlike screens, applications and windows go straight to the manager, whether or not a selection
// is under way.
void AppSharingViewModel::select(const std::shared_ptr<clientcore::ShareableApp>& app)
{
    _contentShareUIManager->appSelected(app);
}

void AppSharingViewModel::select(const std::shared_ptr<clientcore::ShareableWindow>& window)
{
    _contentShareUIManager->windowSelected(window);
}

void AppSharingViewModel::shareComputerAudioClicked(bool checked)
{
    // The option can disappear between the drawing of the checkbox and the click, so a toggle
    // while it is hidden is logged and dropped.
    if (!_contentShareUIManager->shareComputerAudioVisible()->value()) {
        LOG_INFO("Share computer sound toggled, but it shouldn't be visible!");
        return;
    }
    _contentShareUIManager->shareComputerAudioClicked(checked);
}

void AppSharingViewModel::mouseEnteredScreenShareButton()
{
    _screenShareButtonHovered->setValue(true);
}

void AppSharingViewModel::mouseExitedScreenShareButton()
{
    _screenShareButtonHovered->setValue(false);
}

// Called as the picker disappears. It covers the error and canceled dialogs; the flag of the
// success dialog is not touched here.
void AppSharingViewModel::dismissDialogs()
{
    _contentShareUIManager->dismissAudioCapturerInstallationErrorDialog();
    _contentShareUIManager->dismissAudioCapturerInstallationCanceledDialog();
}

} // namespace app
