#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class ImageView;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class BlueSubmitButton;
class CalendarAuthUIManagerProtocol;

// The offer of the browser's calendar extension after Google connected: shown while the flow asks for it;
// its button opens the extension's store page through the flow.
class GoogleCalendarExtensionPromptViewModel final {
public:
    explicit GoogleCalendarExtensionPromptViewModel(std::shared_ptr<CalendarAuthUIManagerProtocol> manager);
    std::shared_ptr<const talvo::Property<bool>> dialogIsVisible() const { return _dialogIsVisible; }
    void goToChromeWebStore();

private:
    std::shared_ptr<CalendarAuthUIManagerProtocol> _manager;
    std::shared_ptr<const talvo::Property<bool>> _dialogIsVisible;
};

class GoogleCalendarExtensionPromptViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "GoogleCalendarExtensionPromptViewController";
    static void registerStoryboard();

    void loadView() override;
    void viewDidLoad() override;

    std::shared_ptr<BlueSubmitButton> storeButton;
    // A check mark on a green disc: the calendar itself is connected.
    std::shared_ptr<kit::ImageView> checkmark;
    static constexpr double kCheckmarkSize = 40;

private:
    std::shared_ptr<GoogleCalendarExtensionPromptViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
