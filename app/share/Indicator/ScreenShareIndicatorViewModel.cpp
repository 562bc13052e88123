/*
 * Wires the core's observable sharing and remote-control properties into the ones the bar
 * displays. The constructor does this once: it resolves the managers, derives the text and button
 * flags from their properties, and registers the results by name for reflection. From then on
 * state flows one way, from managers through derived properties to the bar. The three actions flow
 * back by calling a manager, and none of them touches a displayed property itself.
 */
#include "app/share/Indicator/ScreenShareIndicatorViewModel.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/share/SharedContentScreen.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/clientcore/RDCControlleeManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"

namespace app {

namespace {

// Puts the name into the localized sentence: "You are sharing %@" with "Editor" gives "You are
// sharing Editor". Only the first placeholder is replaced, and a translation without one is
// returned unchanged, without the name.
std::string sharingName(const std::string& name)
{
    auto format = foundation::localized("You are sharing %@", "App/window sharing status message");
    if (auto at = format.find("%@"); at != std::string::npos)
        format.replace(at, 2, name);
    return format;
}

} // namespace

ScreenShareIndicatorViewModel::ScreenShareIndicatorViewModel(basecore::Container& container)
    : _contentShareManager(container.resolveRequired<clientcore::ContentShareManagerProtocol>())
    , _rdcControlleeManager(container.resolveRequired<clientcore::RDCControlleeManagerProtocol>())
    , _rdcControlleeUIManager(container.resolveRequired<RDCControlleeUIManagerProtocol>())
    , _analytics(container.resolveRequired<basecore::Analytics>())
{
    auto& share = *_contentShareManager;
    _screen = sharedContentScreen(share);
    // The order of the tests sets the precedence: annotating hides what is shared, an app comes
    // before a window, and the whole-screen text is what remains when neither is set.
    _statusMessage = talvo::derive(
        share.isAnnotating(), share.sharedApp(), share.sharedWindow(),
        [](bool annotating, const std::shared_ptr<clientcore::ShareableApp>& sharedApp,
           const std::shared_ptr<clientcore::ShareableWindow>& window) {
            if (annotating)
                return foundation::localized("You can annotate the screen", "Annotating status message");
            if (sharedApp)
                return sharingName(sharedApp->name);
            if (window)
                return sharingName(window->name);
            return foundation::localized("You are sharing this screen", "Screen sharing status message");
        });
    // Must be assigned before the two button flags below, which take this property as an input.
    _isRDCControllee =
        talvo::derive(_rdcControlleeUIManager->currentController(),
                      [](const std::optional<std::string>& controller) { return bool(controller); });
    // Offered only for a shared screen, so sharing an app or window alone does not show it. It
    // goes away while annotation runs or another participant has control.
    _annotateButtonVisible = talvo::derive(
        share.isSharingScreen(), share.isAnnotating(), _isRDCControllee,
        [](bool screen, bool annotating, bool controlled) { return screen && !annotating && !controlled; });
    // Without a controller the button shows whatever keepStopSharing says. With one it shows only
    // if keepStopSharing is true.
    _stopSharingButtonVisible =
        talvo::derive(_isRDCControllee, _rdcControlleeManager->keepStopSharing(),
                      [](bool controlled, bool keepStopSharing) { return !controlled || keepStopSharing; });
    _ignoreMouseEvents = _rdcControlleeManager->mousePassThrough();
    // The function-local static makes the registration run once per process, at the first
    // construction; later instances skip it. The strings are the names the properties are
    // registered under, so renaming a member leaves them as they are.
    static const bool reflected = foundation::reflectClass(
        "ScreenShareIndicatorViewModel",
        foundation::StoredProperties<ScreenShareIndicatorViewModel>()
            .add("statusMessage", &ScreenShareIndicatorViewModel::_statusMessage)
            .add("isRDCControllee", &ScreenShareIndicatorViewModel::_isRDCControllee)
            .add("annotateButtonVisible", &ScreenShareIndicatorViewModel::_annotateButtonVisible)
            .add("stopSharingButtonVisible", &ScreenShareIndicatorViewModel::_stopSharingButtonVisible)
            .add("ignoreMouseEvents", &ScreenShareIndicatorViewModel::_ignoreMouseEvents));
    (void)reflected;
}

void ScreenShareIndicatorViewModel::annotateClicked()
{
    _contentShareManager->startAnnotating();
    _analytics->track(AppAnalyticsEvent::annotationStarted,
                      {basecore::AnalyticsProperty("annotation_started_source",
                                                   std::string("screen_share_indicator_bar"))});
}

void ScreenShareIndicatorViewModel::stopShareClicked()
{
    // The event is tracked before the share is ended, whereas annotateClicked() starts the
    // annotation first and tracks afterwards.
    _analytics->track(
        AppAnalyticsEvent::screenShareStopped,
        {basecore::AnalyticsProperty("screenshare_stopped_source", std::string("indicator_bar"))});
    _contentShareManager->stopSharing();
}

void ScreenShareIndicatorViewModel::stopRDC()
{
    // Goes to the same manager whose currentController() feeds _isRDCControllee, so the buttons
    // change when that property does and not here.
    _rdcControlleeUIManager->revokeControl();
}

} // namespace app
