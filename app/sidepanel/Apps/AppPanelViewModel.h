#pragma once

#include "app/ui/controls/ButtonStateSet.h"
#include "frameworks/talvo/Property.h"
#include "platform/kit/drawing/Color.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
}
namespace clientcore {
class ContentShareManagerProtocol;
class MeetingSessionProtocol;
} // namespace clientcore

namespace app {

class AppPanelUIManagerProtocol;
class AppPanelViewModel;
class ContentShareUIManagerProtocol;
class BreakoutSessionModerationUIManagerProtocol;
class StreamBroadcastingManagerProtocol;
class StreamBroadcastingUIManagerProtocol;

// The in-meeting apps, in the order of their tiles.
enum class AppPanelOption {
    whiteboard,
    annotation,
    facebookBroadcast,
    workplaceBroadcast,
    breakoutSession,
    smartMeeting
};

struct AppPanelOptionDescription {
    // The picture's image name.
    const char* picture;
    // The English title, localised when shown.
    const char* title;
    const char* translatorComment;
    // The accessibility identifier of the tile's button.
    const char* buttonAccessibilityIdentifier;
};

const std::array<AppPanelOption, 6>& allAppPanelOptions();
const AppPanelOptionDescription& describe(AppPanelOption option);

// One tile's live state: its picture and title, whether its button is enabled, and START on green or
// END on pink while its app runs.
class AppPanelEntry final {
public:
    AppPanelEntry(AppPanelOption app, const std::shared_ptr<AppPanelViewModel>& parentModel,
                  std::shared_ptr<const talvo::Property<bool>> isAppActive,
                  std::shared_ptr<const talvo::Property<bool>> isEnabled);

    AppPanelOption app() const { return _app; }
    const std::string& imageName() const { return _imageName; }
    const std::string& title() const { return _title; }
    const std::shared_ptr<const talvo::Property<bool>>& isEnabled() const { return _isEnabled; }
    const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& buttonText() const
    {
        return _buttonText;
    }
    const std::shared_ptr<const talvo::Property<ButtonStateSet<std::optional<kit::Color>>>>&
    buttonBackgroundColor() const
    {
        return _buttonBackgroundColor;
    }
    const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& buttonAccessibilityLabel() const
    {
        return _buttonAccessibilityLabel;
    }
    const std::string& buttonAccessibilityIdentifier() const { return _buttonAccessibilityIdentifier; }

    // A click on the tile or its button; ignored while disabled or once the model is gone.
    void select();

private:
    AppPanelOption _app;
    std::weak_ptr<AppPanelViewModel> _parentModel;
    std::shared_ptr<const talvo::Property<bool>> _isAppActive;
    std::string _imageName;
    std::string _title;
    std::shared_ptr<const talvo::Property<bool>> _isEnabled;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _buttonText;
    std::shared_ptr<const talvo::Property<ButtonStateSet<std::optional<kit::Color>>>> _buttonBackgroundColor;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _buttonAccessibilityLabel;
    std::string _buttonAccessibilityIdentifier;
};

using AppPanelEntries = std::vector<std::shared_ptr<AppPanelEntry>>;

// The apps the meeting offers (fixed when the model is made) and what a click on each does: the
// whiteboard and annotation start and end through the share flow, a live-stream tile starts its
// stream or asks before ending it, breakout sessions and the smart meeting open their views.
class AppPanelViewModel final : public std::enable_shared_from_this<AppPanelViewModel> {
public:
    static std::shared_ptr<AppPanelViewModel> create(const std::shared_ptr<basecore::Container>& container);
    explicit AppPanelViewModel(const std::shared_ptr<basecore::Container>& container);

    const std::shared_ptr<const talvo::Property<AppPanelEntries>>& appEntries() const { return _appEntries; }
    void select(AppPanelOption app);

private:
    void buildEntries();

    std::shared_ptr<AppPanelUIManagerProtocol> _appPanelUIManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<clientcore::MeetingSessionProtocol> _meetingSession;
    std::shared_ptr<const talvo::Property<bool>> _noModerator;
    std::shared_ptr<StreamBroadcastingManagerProtocol> _streamBroadcastingManager;
    std::shared_ptr<StreamBroadcastingUIManagerProtocol> _streamBroadcastingUIManager;
    // Who controls this computer; absent while nobody does.
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _currentController;
    bool _smartMeetingAvailable = false;
    std::shared_ptr<BreakoutSessionModerationUIManagerProtocol> _breakoutSessionModerationUIManager;
    std::shared_ptr<const talvo::Property<AppPanelEntries>> _appEntries;
};

} // namespace app
