#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>

namespace basecore {
class UserDefaultsProtocol;
}
namespace clientcore {
class ContentShareManagerProtocol;
class JoinModeManagerProtocol;
} // namespace clientcore

namespace app {

class InMeetingLayoutUIManagerProtocol;

// Decides when the floating widget is wanted and keeps what its window and its self view share.
//
// The widget shows while the join receives video and either this user shares something other than the
// whiteboard (the widget then shows the meeting while the user works in what they share) or the content
// layout is content only (the meeting's people are then nowhere else on screen). Each time it turns
// shown, the self view starts small and the widths follow the saved window frame (none: width 0, self
// view 80 points).
//
// Meeting scope, one per meeting container. Main thread only.
class WidgetSelfViewUIManager final : public WidgetSelfViewUIManagerProtocol {
public:
    static constexpr double kMinimizedWidthLimit = 1100.0;
    static constexpr double kMinimumPresenterWidth = 80.0;
    static constexpr double kPresenterWidthFraction = 0.14;
    static constexpr double kExpandedAspectRatio = 0.888888888888889;
    static constexpr double kNormalAspectRatio = 1.778;

    WidgetSelfViewUIManager(std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager,
                            std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager,
                            std::shared_ptr<InMeetingLayoutUIManagerProtocol> inMeetingLayoutUIManager,
                            std::shared_ptr<basecore::UserDefaultsProtocol> defaults);
    ~WidgetSelfViewUIManager() override;

    std::shared_ptr<const talvo::Property<double>> presenterVideoContainerWidth() const override
    {
        return _presenterVideoContainerWidth;
    }
    std::shared_ptr<const talvo::Property<bool>> isSelfVideoViewExpanded() const override
    {
        return _isSelfVideoViewExpanded;
    }
    std::shared_ptr<const talvo::Property<bool>> showWidget() const override { return _showWidget; }
    std::shared_ptr<const talvo::Property<double>> aspectRatio() const override { return _aspectRatio; }
    std::shared_ptr<const talvo::Property<bool>> minimizedAtSmallSize() const override
    {
        return _minimizedAtSmallSize;
    }
    std::shared_ptr<const talvo::Property<bool>> isSharingButNotWhiteboarding() const override
    {
        return _isSharingButNotWhiteboarding;
    }
    // The widget width last tracked.
    std::shared_ptr<const talvo::Property<double>> widgetWidth() const { return _widgetWidth; }

    void setIsSelfVideoViewExpanded(bool expanded) override;
    void trackWidgetWidth(double width) override;

    // The small self view's width for a widget `width` wide: 14 % of it, never under 80 points.
    static double presenterVideoContainerWidthFor(double width);

private:
    void showWidgetChanged(bool shown);

    std::shared_ptr<clientcore::JoinModeManagerProtocol> _joinModeManager;
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutUIManager;
    std::shared_ptr<basecore::UserDefaultsProtocol> _defaults;
    std::shared_ptr<talvo::StoredProperty<double>> _presenterVideoContainerWidth;
    std::shared_ptr<talvo::StoredProperty<bool>> _isSelfVideoViewExpanded;
    std::shared_ptr<talvo::StoredProperty<double>> _widgetWidth;
    std::shared_ptr<const talvo::Property<bool>> _isSharingButNotWhiteboarding;
    std::shared_ptr<const talvo::Property<bool>> _showWidget;
    std::shared_ptr<const talvo::Property<bool>> _minimizedAtSmallSize;
    std::shared_ptr<const talvo::Property<double>> _aspectRatio;
    talvo::TalvoUpdater _updater;
};

} // namespace app
