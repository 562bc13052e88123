/*
 * Decides whether the floating widget is shown and derives its size-dependent state. Sharing, join
 * mode and content layout feed the visibility property, whose transitions reset the expansion and
 * reload the saved width. Width reports and expansion changes then drive the minimised flag, the
 * aspect ratio and the presenter video width.
 */
#include "app/touchbar/WidgetSelfViewUIManager.h"

#include "app/touchbar/WidgetFrame.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Log.h"

#include <algorithm>

namespace app {

WidgetSelfViewUIManager::WidgetSelfViewUIManager(
    std::shared_ptr<clientcore::JoinModeManagerProtocol> joinModeManager,
    std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager,
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> inMeetingLayoutUIManager,
    std::shared_ptr<basecore::UserDefaultsProtocol> defaults)
    : _joinModeManager(std::move(joinModeManager))
    , _contentShareManager(std::move(contentShareManager))
    , _inMeetingLayoutUIManager(std::move(inMeetingLayoutUIManager))
    , _defaults(std::move(defaults))
    , _presenterVideoContainerWidth(std::make_shared<talvo::StoredProperty<double>>(0.0))
    , _isSelfVideoViewExpanded(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _widgetWidth(std::make_shared<talvo::StoredProperty<double>>(0.0))
{
    _isSharingButNotWhiteboarding =
        talvo::derive(_contentShareManager->isSharingAnything(), _contentShareManager->isWhiteboarding(),
                      [](bool sharing, bool whiteboarding) { return sharing && !whiteboarding; });
    _showWidget = talvo::derive(_isSharingButNotWhiteboarding, _joinModeManager->joinMode(),
                                _inMeetingLayoutUIManager->currentContentLayout(),
                                [](bool sharing, const clientcore::JoinMode& mode,
                                   const std::optional<InMeetingContentLayout>& layout) {
                                    // Video reception is required in every case; then either a
                                    // non-whiteboard share or the contentOnly layout suffices. An
                                    // absent layout compares unequal to contentOnly, so it counts
                                    // as no match.
                                    return mode.allowVideoReceive() &&
                                           (sharing || layout == InMeetingContentLayout::contentOnly);
                                });
    // Registered after _showWidget is assigned, since that is the property it observes.
    _updater.onTransition(_showWidget,
                          [this](const std::optional<bool>&, bool shown) { showWidgetChanged(shown); });
    // The limit is inclusive: a width equal to kMinimizedWidthLimit counts as small, but an
    // expanded self view never does.
    _minimizedAtSmallSize =
        talvo::derive(_widgetWidth, _isSelfVideoViewExpanded,
                      [](double width, bool expanded) { return !expanded && width <= kMinimizedWidthLimit; });
    _aspectRatio = talvo::derive(_isSelfVideoViewExpanded, [](bool expanded) {
        return expanded ? kExpandedAspectRatio : kNormalAspectRatio;
    });
}

WidgetSelfViewUIManager::~WidgetSelfViewUIManager() = default;

void WidgetSelfViewUIManager::setIsSelfVideoViewExpanded(bool expanded)
{
    _isSelfVideoViewExpanded->setValue(expanded);
}

void WidgetSelfViewUIManager::trackWidgetWidth(double width)
{
    _widgetWidth->setValue(width);
    // The two widths are set together so that the container width keeps matching the widget's;
    // changing _widgetWidth alone would leave it stale.
    _presenterVideoContainerWidth->setValue(presenterVideoContainerWidthFor(width));
}

double WidgetSelfViewUIManager::presenterVideoContainerWidthFor(double width)
{
    // Scales with the widget but never drops below the minimum, which takes over once the scaled
    // value is smaller.
    return std::max(width * kPresenterWidthFraction, kMinimumPresenterWidth);
}

void WidgetSelfViewUIManager::showWidgetChanged(bool shown)
{
    LOG_INFO("Widget visiblity changed to {}", shown);
    // Hiding leaves the widths and expansion untouched; they are reset on the next showing.
    if (!shown)
        return;
    // Every newly shown widget starts with the small self view.
    _isSelfVideoViewExpanded->setValue(false);
    if (auto frame = savedWidgetFrame(*_defaults)) {
        trackWidgetWidth(frame->size.width);
        return;
    }
    // With no readable saved frame, the width from an earlier showing is cleared, and the
    // container starts at its minimum until a width is tracked.
    _widgetWidth->setValue(0);
    _presenterVideoContainerWidth->setValue(kMinimumPresenterWidth);
}

} // namespace app
