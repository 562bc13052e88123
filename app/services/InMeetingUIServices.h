#pragma once

#include "app/services/ContentShareUIManagerProtocol.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/HighlightManager.h"
#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>
#include <string>

namespace clientcore {
class Participant;
}
namespace talvo {
template <typename T> class Property;
}

// What the in-meeting screens use of the meeting-scope managers of the call controls, the phone audio,
// the live stream, content sharing, the floating widget, chat, smart meetings and highlights. Their
// subsystems implement these and add the rest of their surface here. A manager that a build does not have is
// not registered; the in-meeting screens then read its flags as false.
namespace app {

// The call controls' visibility: the idle auto-hide and the contributors that force them shown.
class PrimaryControlUIManagerProtocol {
public:
    virtual ~PrimaryControlUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> controlsShown() const = 0;
    // Shows the controls and starts the idle timer again with the normal delay.
    virtual void showControls() = 0;
    // Starts the idle timer again with the shorter delay used once the pointer has left.
    virtual void resetIdleTimerAfterMouseExit() = 0;
    // The controls stay shown while any contributor is true; contributors are removed by identity.
    virtual void
    addForceControlsShownContributor(std::shared_ptr<const talvo::Property<bool>> contributor) = 0;
    virtual void
    removeForceControlsShownContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
    // The "Always show video and layout controls" setting, remembered across meetings.
    virtual std::shared_ptr<const talvo::Property<bool>> alwaysShowVideoAndLayoutControls() const = 0;
    // While any of these is true the controls stay hidden, unless a force-shown contributor is true.
    virtual void
    addForceControlsHiddenContributor(std::shared_ptr<const talvo::Property<bool>> contributor) = 0;
    virtual void
    removeForceControlsHiddenContributor(const std::shared_ptr<const talvo::Property<bool>>& contributor) = 0;
    virtual void setAlwaysShowVideoAndLayoutControls(bool alwaysShow) = 0;
};

// A call-me dial-out's progress.
enum class ZelkDialOutStatus { calling, connecting, connected, disconnected, done };

class PSTNDialOutUIManagerProtocol {
public:
    virtual ~PSTNDialOutUIManagerProtocol() = default;
    // Absent while no dial-out runs.
    virtual std::shared_ptr<const talvo::Property<std::optional<ZelkDialOutStatus>>> dialOutState() const = 0;
    // Stops the time-out that clears a disconnected call; the state stays as it is.
    virtual void cancelDisconnectedTimeoutTimer() = 0;
};

// The stop-live-stream confirmation's visibility, and the width the top bar's live-stream button takes
// (its fitting width plus its right margin, in points; 0 while it is not shown) for its neighbours.
class StreamBroadcastingUIManagerProtocol {
public:
    virtual ~StreamBroadcastingUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> isStopBroadcastingStreamDialogVisible() const = 0;
    virtual std::shared_ptr<const talvo::Property<double>> liveStreamButtonWidthAndRightMargin() const = 0;
    virtual void setStopBroadcastingStreamDialogVisibility(bool isVisible) = 0;
    virtual void setLiveStreamButtonWidthAndRightMargin(double value) = 0;
};

class AudioThreadDeadlockDialogUIManagerProtocol {
public:
    virtual ~AudioThreadDeadlockDialogUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioThreadDeadlockDialog() const = 0;
    virtual void dismissDialog() = 0;
};

// When the floating in-meeting widget is wanted, and the state its window and the self view inside it
// share. Meeting scope; main thread only.
class WidgetSelfViewUIManagerProtocol {
public:
    virtual ~WidgetSelfViewUIManagerProtocol() = default;
    // Width in points of the small self-view area (while the self view is not expanded).
    virtual std::shared_ptr<const talvo::Property<double>> presenterVideoContainerWidth() const = 0;
    // True while the self view fills the widget's video area.
    virtual std::shared_ptr<const talvo::Property<bool>> isSelfVideoViewExpanded() const = 0;
    // True while the widget window is wanted.
    virtual std::shared_ptr<const talvo::Property<bool>> showWidget() const = 0;
    // Width divided by height of the widget's video area.
    virtual std::shared_ptr<const talvo::Property<double>> aspectRatio() const = 0;
    // True while the self view in the widget uses its minimised look.
    virtual std::shared_ptr<const talvo::Property<bool>> minimizedAtSmallSize() const = 0;
    // True while this user shares content other than the whiteboard.
    virtual std::shared_ptr<const talvo::Property<bool>> isSharingButNotWhiteboarding() const = 0;
    virtual void setIsSelfVideoViewExpanded(bool expanded) = 0;
    // The widget window's width, as the user drags it.
    virtual void trackWidgetWidth(double width) = 0;
};

enum class ChatPanelTab { everyone, directMessages };

// The chat tab's state per meeting: the sub-tab, the open direct-message partner and the unread counts.
// A partner is set only while the sub-tab is `directMessages`: every switch to the everyone sub-tab or to
// the list clears it, and opening a conversation sets the sub-tab. In each switch the sub-tab changes
// before the partner.
class ChatUIManagerProtocol {
public:
    virtual ~ChatUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<ChatPanelTab>> currentTab() const = 0;
    // The participant whose direct-message conversation is open; null while the list shows or the
    // everyone sub-tab is current.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentDMPartner() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isPrivateChatAvailable() const = 0;
    // Unread messages, group and direct, for the chat tab's badge (no cap).
    virtual std::shared_ptr<const talvo::Property<int>> totalUnreadCount() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> hasUnreadEveryoneChats() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> hasUnreadDirectMessages() const = 0;
    // While connected to true, the unread count of what the chat tab shows stays at 0: the group count
    // on the everyone sub-tab, the partner's count in a conversation, nothing on the list.
    virtual void connectAutomaticallyClearUnreadCountForCurrentTab(
        std::shared_ptr<const talvo::Property<bool>> source) = 0;
    // Shows that sub-tab, leaving any open direct conversation.
    virtual void switchToTab(ChatPanelTab tab) = 0;
    // Shows the direct-message list.
    virtual void switchToDMList() = 0;
    // Opens the conversation with `participant`.
    virtual void switchToDM(std::shared_ptr<clientcore::Participant> participant) = 0;
};

class SmartMeetingUIManagerProtocol {
public:
    virtual ~SmartMeetingUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> showStopSmartMeetingDialog() const = 0;
    // Asks first when the smart meeting runs; starts it otherwise.
    virtual void startOrStopSmartMeeting() = 0;
    virtual void confirmStopSmartMeeting() = 0;
    virtual void cancelStopSmartMeeting() = 0;
};

class HighlightUIManagerEvents final {
public:
    // The first highlight added in the meeting after the manager was made, by anyone; once.
    basecore::EventWithMetadata<clientcore::Highlight> firstHighlightAdded;
};

class HighlightUIManagerProtocol {
public:
    virtual ~HighlightUIManagerProtocol() = default;
    virtual const HighlightUIManagerEvents& highlightEvents() const = 0;
    // A deletion awaits confirmation.
    virtual std::shared_ptr<const talvo::Property<bool>> showDeleteHighlightDialog() const = 0;
    // Records the highlight as pending; nothing is deleted yet.
    virtual void requestDeletion(const std::string& id) = 0;
    // Deletes the pending highlight, if any, and forgets it.
    virtual void confirmDeletion() = 0;
    virtual void cancelDeletion() = 0;
};

// The dialogs the audio-device and permission managers ask for. They implement these beside their
// own interfaces.
class NoAvailableDevicesDialogFlagProtocol {
public:
    virtual ~NoAvailableDevicesDialogFlagProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> showNoAvailableDevicesDialog() const = 0;
};

class MediaPermissionDialogFlagsProtocol {
public:
    virtual ~MediaPermissionDialogFlagsProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showVideoCoachingDialog() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> showAudioAndVideoDialog() const = 0;
};

} // namespace app
