/*
 * Declares the share picker's model and the two kinds of row it presents, as properties that views
 * read and observe. The model's list property holds the application rows, an application row's
 * property holds its window rows, and both kinds of row point back to the model weakly. Views are
 * given read-only properties, while hovering and choosing go in through plain methods on the rows
 * and the model. Objects are made through the static create functions, since the constructors are
 * private and the classes rely on shared ownership.
 */
#pragma once

#include "frameworks/clientcore/ShareableContent.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
// Forward declarations are enough here because these types appear only behind pointers and
// references or as template arguments. Code that calls into them has to include their own headers.
class Container;
}
namespace clientcore {
class ContentShareManagerProtocol;
class ShareableWindowListManagerProtocol;
} // namespace clientcore
namespace kit {
class Image;
}
namespace talvo {
// Getters hand out the const Property form. The StoredProperty members stay private, so a view can
// follow a value but has no way to write it from outside.
template <typename T> class Property;
template <typename T> class StoredProperty;
} // namespace talvo

namespace app {

class ApplicationStateProtocol;
class FTUEButtonViewModel;
class FTUEManagerProtocol;
class AppSharingViewModel;
class ContentShareUIManagerProtocol;
class RDCControlleeUIManagerProtocol;

// One window row of the share picker.
class AppSharingWindowEntry final : public std::enable_shared_from_this<AppSharingWindowEntry> {
public:
    // The constructor is private, so a row cannot be put on the stack or made with a plain
    // make_shared elsewhere. The parent comes in as a shared pointer but is stored weakly, so
    // holding a row does not keep the model alive.
    static std::shared_ptr<AppSharingWindowEntry>
    create(std::shared_ptr<clientcore::ShareableWindow> window,
           const std::shared_ptr<AppSharingViewModel>& parentModel);

    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> image() const { return _image; }
    std::shared_ptr<const talvo::Property<std::string>> windowName() const { return _windowName; }
    std::shared_ptr<const talvo::Property<kit::Color>> backgroundColor() const { return _backgroundColor; }
    std::shared_ptr<const talvo::Property<bool>> checkmarkIconHidden() const { return _checkmarkIconHidden; }
    // Returns a reference to the row's own pointer. Copy it if the window must stay reachable
    // after the row is gone.
    const std::shared_ptr<clientcore::ShareableWindow>& window() const { return _window; }

    // Ignored while a driver dialog is up.
    void setIsHovered(bool hovered);
    void selectWindow();

private:
    AppSharingWindowEntry() = default;
    std::shared_ptr<clientcore::ShareableWindow> _window;
    // Weak because the model's list leads to the application rows and from there to this row; a
    // strong pointer back would close a cycle and none of them would be freed. Lock it at each use
    // and allow for a null result.
    std::weak_ptr<AppSharingViewModel> _parentModel;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _image;
    std::shared_ptr<const talvo::Property<std::string>> _windowName;
    // The one writable property in this row. The others are const, so code here cannot assign to
    // them after they have been set up.
    std::shared_ptr<talvo::StoredProperty<bool>> _cellIsHovered;
    std::shared_ptr<const talvo::Property<bool>> _windowIsSelected;
    std::shared_ptr<const talvo::Property<kit::Color>> _backgroundColor;
    std::shared_ptr<const talvo::Property<bool>> _checkmarkIconHidden;
};

// One application row of the share picker: an application on one display, with its windows.
class AppSharingApplicationEntry final : public std::enable_shared_from_this<AppSharingApplicationEntry> {
public:
    // Static constants, so layout code can use them without having a row at hand.
    static constexpr double defaultRowHeight = 40;
    static constexpr double heightOfWindowCell = 21;
    static constexpr double scrollViewPadding = 7;

    static std::shared_ptr<AppSharingApplicationEntry>
    create(std::shared_ptr<clientcore::ShareableApp> app,
           const std::shared_ptr<AppSharingViewModel>& parentModel);

    const std::shared_ptr<clientcore::ShareableApp>& app() const { return _app; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> image() const { return _image; }
    std::shared_ptr<const talvo::Property<std::string>> appName() const { return _appName; }
    std::shared_ptr<const talvo::Property<std::string>> screenLabelText() const { return _screenLabelText; }
    std::shared_ptr<const talvo::Property<bool>> screenLabelHidden() const { return _screenLabelHidden; }
    // The list itself is read-only for callers, but the rows in it are pointers to non-const
    // objects. A view can therefore take a row from the value and call setIsHovered or
    // selectWindow on it.
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<AppSharingWindowEntry>>>>
    sharedWindowEntries() const
    {
        return _sharedWindowEntries;
    }
    std::shared_ptr<const talvo::Property<double>> windowTableHeight() const { return _windowTableHeight; }
    std::shared_ptr<const talvo::Property<bool>> separatorHidden() const { return _separatorHidden; }
    std::shared_ptr<const talvo::Property<kit::Color>> backgroundColor() const { return _backgroundColor; }
    std::shared_ptr<const talvo::Property<bool>> checkmarkIconHidden() const { return _checkmarkIconHidden; }
    std::shared_ptr<const talvo::Property<bool>> shareAppLabelHidden() const { return _shareAppLabelHidden; }

    void setIsHovered(bool hovered);
    void selectApp();

private:
    AppSharingApplicationEntry() = default;
    std::shared_ptr<clientcore::ShareableApp> _app;
    // Weak for the same reason as in the window row: the model's list property holds this row, so
    // ownership must run in one direction, from model to application row to window row.
    std::weak_ptr<AppSharingViewModel> _parentModel;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _image;
    std::shared_ptr<const talvo::Property<std::string>> _appName;
    std::shared_ptr<const talvo::Property<std::string>> _screenLabelText;
    std::shared_ptr<const talvo::Property<bool>> _screenLabelHidden;
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<AppSharingWindowEntry>>>>
        _sharedWindowEntries;
    std::shared_ptr<const talvo::Property<double>> _windowTableHeight;
    std::shared_ptr<talvo::StoredProperty<bool>> _cellIsHovered;
    std::shared_ptr<const talvo::Property<bool>> _applicationIsSelected;
    std::shared_ptr<const talvo::Property<bool>> _separatorHidden;
    std::shared_ptr<const talvo::Property<kit::Color>> _backgroundColor;
    std::shared_ptr<const talvo::Property<bool>> _checkmarkIconHidden;
    std::shared_ptr<const talvo::Property<bool>> _shareAppLabelHidden;
};

// Moves the elements of the running program (`currentPID`) to the end, keeping every other order.
std::vector<std::shared_ptr<clientcore::ShareableApp>>
sortedForDisplay(const std::vector<std::shared_ptr<clientcore::ShareableApp>>& apps, int currentPID);

// The share picker's model: the core's shareable applications as rows, the screen button's text, the
// computer-sound option and its driver dialogs; every choice goes to the share flow. Main thread only.
class AppSharingViewModel final : public std::enable_shared_from_this<AppSharingViewModel> {
public:
    // Resolves its services from the meeting container; all but the first-time hints are required.
    static std::shared_ptr<AppSharingViewModel> create(basecore::Container& container);
    ~AppSharingViewModel();

    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<AppSharingApplicationEntry>>>>
    sharedAppEntries() const
    {
        return _sharedAppEntries;
    }
    // An empty optional is a separate state from an empty string, so a reader has to test it
    // before using the text.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> shareScreenButtonText() const
    {
        return _shareScreenButtonText;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> shareScreenButtonImage() const
    {
        return _shareScreenButtonImage;
    }
    std::shared_ptr<const talvo::Property<bool>> pressEscTextHidden() const { return _pressEscTextHidden; }
    std::shared_ptr<const talvo::Property<bool>> onlyShowScreenSelection() const
    {
        return _onlyShowScreenSelection;
    }
    // Returned as a const Property although the member behind it is a StoredProperty, which keeps
    // writing inside the model.
    std::shared_ptr<const talvo::Property<bool>> screenShareButtonHovered() const;
    // This getter and the visibility one below have no field of their own in this class, unlike
    // those with a body here. Look for the source of the value in their definitions, not among the
    // members.
    std::shared_ptr<const talvo::Property<bool>> shareComputerAudioChecked() const;
    std::shared_ptr<const talvo::Property<bool>> shareComputerAudioVisible() const;
    std::shared_ptr<const talvo::Property<bool>> showShareComputerAudioStaticTooltip() const
    {
        return _showShareComputerAudioStaticTooltip;
    }
    // The first-time hint beside the computer-sound box.
    const std::shared_ptr<FTUEButtonViewModel>& shareComputerAudioFTUEModel() const
    {
        return _shareComputerAudioFTUEModel;
    }
    // firstAudioShareDialog reads this flag and the two after it, in this order, and the first
    // true one decides which dialog is named. With the error and success flags both true, the
    // error dialog is the one chosen.
    std::shared_ptr<const talvo::Property<bool>> showAudioCapturerInstallationCanceledDialog() const;
    std::shared_ptr<const talvo::Property<bool>> showAudioCapturerInstallationErrorDialog() const;
    std::shared_ptr<const talvo::Property<bool>> showAudioCapturerInstallationSuccessDialog() const;
    std::shared_ptr<const talvo::Property<bool>> isAnyDialogBeingShown() const
    {
        return _isAnyDialogBeingShown;
    }
    const std::shared_ptr<clientcore::ContentShareManagerProtocol>& contentShareManager() const
    {
        return _contentShareManager;
    }
    const std::shared_ptr<ContentShareUIManagerProtocol>& contentShareUIManager() const
    {
        return _contentShareUIManager;
    }

    // The screen button on the picker's display: shares it while choosing, else starts choosing a screen.
    void select(const clientcore::ShareableScreen& screen);
    // The screen overload takes a reference, while this one and the next take shared pointers. A
    // bare nullptr would match both pointer overloads and be ambiguous, so the argument needs a
    // definite type.
    void select(const std::shared_ptr<clientcore::ShareableApp>& app);
    void select(const std::shared_ptr<clientcore::ShareableWindow>& window);
    void shareComputerAudioClicked(bool checked);
    void mouseEnteredScreenShareButton();
    void mouseExitedScreenShareButton();
    // The picker goes away: the driver's error and cancelled dialogs go with it.
    void dismissDialogs();

private:
    // The constructor does no work because shared_from_this throws until a shared pointer owns the
    // object. Setup that needs a pointer to the model therefore belongs in build, after the object
    // has an owner.
    AppSharingViewModel() = default;
    void build();

    std::shared_ptr<clientcore::ShareableWindowListManagerProtocol> _appListManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<RDCControlleeUIManagerProtocol> _controlleeUIManager;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    // The hints service is the one that create does not insist on, so treat this pointer as
    // possibly null.
    std::shared_ptr<FTUEManagerProtocol> _ftueManager;
    std::shared_ptr<FTUEButtonViewModel> _shareComputerAudioFTUEModel;
    // Top of the ownership chain: rows stay alive through this property's value, and through
    // whatever copies of the row pointers a view keeps.
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<AppSharingApplicationEntry>>>>
        _sharedAppEntries;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _shareScreenButtonText;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _shareScreenButtonImage;
    std::shared_ptr<const talvo::Property<bool>> _pressEscTextHidden;
    std::shared_ptr<const talvo::Property<bool>> _onlyShowScreenSelection;
    std::shared_ptr<talvo::StoredProperty<bool>> _screenShareButtonHovered;
    std::shared_ptr<const talvo::Property<bool>> _showShareComputerAudioStaticTooltip;
    std::shared_ptr<const talvo::Property<bool>> _isAnyDialogBeingShown;
};

} // namespace app
