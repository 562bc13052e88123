#pragma once

#include "app/services/FTUELocation.h"
#include "app/ui/controls/ButtonStateSet.h"
#include "frameworks/basecore/Event.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <string>

namespace basecore {
class Resolver;
}
namespace kit {
class Image;
}

namespace app {

class ApplicationStateProtocol;
class FTUEManagerProtocol;

// Whether a hint button stays once its hint has been shown.
enum class FTUEPersistence { hideOnceShown, persistent };

class FTUEButtonViewModelEvents {
public:
    // "Got it!" was pressed in the button's popover.
    basecore::Event dialogButtonClicked;
};

// The model of one first-time hint ("?") button. Until the location's hint has been shown the button
// shows the unclicked image, and pulses while the application is active and its popover has not been
// opened in this model's life. The hint counts as shown when the popover closes after having been
// open, however it closed: then the image changes, and the button hides unless it is persistent. Every
// model of one location follows the same flag. Main thread only.
class FTUEButtonViewModel final {
public:
    struct Services {
        std::shared_ptr<FTUEManagerProtocol> ftueManager;
        std::shared_ptr<ApplicationStateProtocol> applicationState;
    };
    // Both services must be registered.
    static Services servicesFrom(basecore::Resolver& resolver);

    // Takes its services from the application's container.
    FTUEButtonViewModel(FTUELocation location, FTUEPersistence persistence, std::string dialogTitle,
                        std::string dialogMessage);
    FTUEButtonViewModel(Services services, FTUELocation location, FTUEPersistence persistence,
                        std::string dialogTitle, std::string dialogMessage);

    // The image of every button state before and after the hint has been shown.
    static ButtonStateSet<std::shared_ptr<kit::Image>> dialogNeverShownImages();
    static ButtonStateSet<std::shared_ptr<kit::Image>> dialogHasEverBeenShownImages();

    FTUEButtonViewModelEvents events;
    FTUELocation location() const { return _location; }
    bool persistent() const { return _persistent; }

    // Fixed at creation.
    std::shared_ptr<const talvo::Property<std::string>> dialogTitle() const { return _dialogTitle; }
    std::shared_ptr<const talvo::Property<std::string>> dialogMessage() const { return _dialogMessage; }
    std::shared_ptr<const talvo::Property<ButtonStateSet<std::shared_ptr<kit::Image>>>> buttonImages() const
    {
        return _buttonImages;
    }
    std::shared_ptr<const talvo::Property<bool>> buttonVisible() const { return _buttonVisible; }
    std::shared_ptr<const talvo::Property<bool>> animate() const { return _animate; }

    // Called by the button around its popover's life.
    void popoverWillShow();
    void popoverDidClose();
    // Called by the popover's content when "Got it!" is pressed.
    void dialogButtonClicked();

private:
    Services _services;
    FTUELocation _location;
    bool _persistent;
    std::shared_ptr<const talvo::Property<std::string>> _dialogTitle;
    std::shared_ptr<const talvo::Property<std::string>> _dialogMessage;
    std::shared_ptr<const talvo::Property<bool>> _dialogHasEverBeenShown;
    std::shared_ptr<const talvo::Property<ButtonStateSet<std::shared_ptr<kit::Image>>>> _buttonImages;
    std::shared_ptr<const talvo::Property<bool>> _buttonVisible;
    std::shared_ptr<const talvo::Property<bool>> _animate;
    const std::shared_ptr<talvo::StoredProperty<bool>> _popoverOpenedAtLeastOnce =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    bool _previousPopoverOpenValue = false;
};

} // namespace app
