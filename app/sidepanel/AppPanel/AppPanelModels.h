/*
 * Declares the view models behind the apps tab's container, its breakout-session panel and its two
 * confirmation dialogs. Views read the properties and call the methods; the managers behind them
 * stay private, so a view has no direct path to a service from here. The managers are held by
 * shared pointer and live at least as long as the view model using them.
 */
#pragma once

#include "app/services/AppPanelUIManagerProtocol.h"

#include <memory>
#include <string>

namespace basecore {
// Forward declarations are enough here because these types appear just behind shared pointers and
// references; the source file includes the full definitions it needs to call them.
class Container;
}
namespace clientcore {
class BreakoutSessionModerationManagerProtocol;
}

namespace app {

class HighlightUIManagerProtocol;
class SmartMeetingUIManagerProtocol;

// Which screen of the apps tab to show, as the key its container registers it under.
class AppPanelContainerViewModel final {
public:
    // These strings are the keys under which AppPanelContainerViewController registers its
    // children. keyFor() returns the same constants, so both sides change together.
    static constexpr const char* kAppList = "AppPanelViewController";
    static constexpr const char* kHighlights = "HighlightsViewController";
    static constexpr const char* kBreakoutSession = "BreakoutSessionDebugViewController";

    explicit AppPanelContainerViewModel(const std::shared_ptr<basecore::Container>& container);
    const std::shared_ptr<const talvo::Property<std::string>>& viewToShow() const { return _viewToShow; }
    static std::string keyFor(AppPanelSubview subview);

private:
    // Must stay declared before _viewToShow: members are initialised in declaration order, and
    // _viewToShow is derived from this manager's subview().
    std::shared_ptr<AppPanelUIManagerProtocol> _appPanelUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _viewToShow;
};

// The breakout-session debug panel's texts and its five steps, each straight to the core.
class BreakoutSessionDebugViewModel final {
public:
    explicit BreakoutSessionDebugViewModel(const std::shared_ptr<basecore::Container>& container);

    const std::shared_ptr<const talvo::Property<std::string>>& currentState() const { return _currentState; }
    const std::shared_ptr<const talvo::Property<std::string>>& activeBreakoutRoomList() const
    {
        return _rooms;
    }
    std::shared_ptr<const talvo::Property<std::string>> debugInfo() const;

    void authenticate();
    void initialize();
    void refresh();
    void start();
    void end();

private:
    std::shared_ptr<AppPanelUIManagerProtocol> _appPanelUIManager;
    std::shared_ptr<clientcore::BreakoutSessionModerationManagerProtocol> _manager;
    std::shared_ptr<const talvo::Property<std::string>> _currentState;
    std::shared_ptr<const talvo::Property<std::string>> _rooms;
};

// The answers of the smart-meeting stop confirmation.
class StopSmartMeetingDialogViewModel final {
public:
    explicit StopSmartMeetingDialogViewModel(const std::shared_ptr<basecore::Container>& container);
    void cancelClicked();
    void stopClicked();

private:
    std::shared_ptr<SmartMeetingUIManagerProtocol> _smartMeetingUIManager;
};

// The answers of the highlight delete confirmation.
class DeleteHighlightDialogViewModel final {
public:
    explicit DeleteHighlightDialogViewModel(const std::shared_ptr<basecore::Container>& container);
    void cancelClicked();
    // The confirming answer: it calls confirmDeletion() on the highlight manager.
    void stopClicked();

private:
    std::shared_ptr<HighlightUIManagerProtocol> _highlightUIManager;
};

} // namespace app
