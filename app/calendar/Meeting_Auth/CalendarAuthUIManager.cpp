#include "app/calendar/Meeting_Auth/CalendarAuthUIManager.h"

#include "app/services/AppAnalyticsEvent.h"
#include "app/services/ApplicationStateProtocol.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/AnalyticsProperty.h"
#include "frameworks/basecore/AppOwnerFeatureManager.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/basecore/Debouncer.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "frameworks/clientcore/Network.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/common/OutlookClientV2.h"
#include "frameworks/common/OutlookMeetingManagerV2.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "frameworks/common/WorkspaceProtocol.h"
#include "frameworks/common/ZelkGoogleAuthManager.h"
#include "frameworks/common/ZelkO365AuthManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

namespace app {

using common::CalendarService;
using common::O365EligibilityState;
using common::OutlookMeetingManagerV2Error;
using State = CalendarAuthState;

std::shared_ptr<CalendarAuthUIManager> CalendarAuthUIManager::create(Services services)
{
    std::shared_ptr<CalendarAuthUIManager> manager(new CalendarAuthUIManager(std::move(services)));
    manager->subscribeToFeatures();
    // A calendar still connected from the last run is what counts, before any remembered choice: a
    // remembered flag beside a connected calendar would otherwise leave a state that shows nothing.
    const auto& auth = *manager->_s.calendarAuthManager;
    if (manager->connectedService() != CalendarService::none)
        manager->_calendarAuthState->setValue(State::doneSignedIn);
    else if (auth.remindMeLater())
        manager->_calendarAuthState->setValue(State::remindMeLater);
    else if (auth.noCalendar())
        manager->_calendarAuthState->setValue(State::doneNoCalendar);
    else
        manager->_calendarAuthState->setValue(State::notStarted);
    manager->listenForChanges();
    return manager;
}

CalendarAuthUIManager::CalendarAuthUIManager(Services services)
    : _s(std::move(services))
    , _calendarAuthState(std::make_shared<talvo::StoredProperty<CalendarAuthState>>(State::notStarted))
    , _isCalendarImportEnabled(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _isO365AddInPitchEnabled(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _isO365CalendarIntegrationFeatureEnabled(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    foundation::precondition(_s.googleAuthManager && _s.o365AuthManager && _s.workspace && _s.userSession &&
                                 _s.calendarAuthManager && _s.readyToShowCalendarSelection &&
                                 _s.upcomingMeetingManager && _s.outlookMeetingManager && _s.outlookClient &&
                                 _s.permissionManager && _s.applicationState && _s.analytics &&
                                 _s.appOwnerFeatureManager && _s.network,
                             "CalendarAuthUIManager: every service is required");
    for (std::size_t index = 0; index < kCalendarAuthStates.size(); ++index) {
        const auto state = kCalendarAuthStates.entries[index].first;
        _flags.push_back(talvo::DerivedProperty<bool>::create(
            _calendarAuthState, [state](CalendarAuthState current) { return current == state; }));
    }
    static const bool reflected = foundation::reflectClass(
        "CalendarAuthUIManager",
        foundation::StoredProperties<CalendarAuthUIManager>()
            .add("calendarAuthState", &CalendarAuthUIManager::_calendarAuthState)
            .add("isCalendarImportEnabled", &CalendarAuthUIManager::_isCalendarImportEnabled)
            .add("isO365AddInPitchEnabled", &CalendarAuthUIManager::_isO365AddInPitchEnabled)
            .add("isO365CalendarIntegrationFeatureEnabled",
                 &CalendarAuthUIManager::_isO365CalendarIntegrationFeatureEnabled)
            .add("shouldChooseService", &CalendarAuthUIManager::_shouldChooseService));
    (void)reflected;
}

CalendarAuthUIManager::~CalendarAuthUIManager()
{
    if (_googleExtensionStatusTimer)
        _googleExtensionStatusTimer->cancel();
}

CalendarAuthUIManagerProtocol::Flag CalendarAuthUIManager::flag(CalendarAuthState state) const
{
    return _flags[static_cast<std::size_t>(state)];
}

CalendarService CalendarAuthUIManager::connectedService() const
{
    return _s.calendarAuthManager->connectedService()->value();
}

void CalendarAuthUIManager::connect(CalendarService service)
{
    _s.calendarAuthManager->setConnectedService(service);
}

void CalendarAuthUIManager::setCalendarAuthState(CalendarAuthState state)
{
    _calendarAuthState->setValue(state);
}

void CalendarAuthUIManager::after(int milliseconds, std::function<void(CalendarAuthUIManager&)> step)
{
    std::weak_ptr<CalendarAuthUIManager> weak = weak_from_this();
    foundation::DispatchQueue::main().asyncAfter(milliseconds / 1000.0, [weak, step = std::move(step)] {
        if (auto self = weak.lock())
            step(*self);
    });
}

void CalendarAuthUIManager::subscribeToFeatures()
{
    std::weak_ptr<CalendarAuthUIManager> weak = weak_from_this();
    const auto& features = *_s.appOwnerFeatureManager;
    features.featureEnabled(basecore::AppOwnerFeature::office365AddInPitch)
        .subscribe(_lifetime, [weak](const bool& enabled) {
            if (auto self = weak.lock())
                self->_isO365AddInPitchEnabled->setValue(enabled);
        });
    features.featureEnabled(basecore::AppOwnerFeature::office365CalendarIntegration)
        .subscribe(_lifetime, [weak](const bool& enabled) {
            if (auto self = weak.lock())
                self->_isO365CalendarIntegrationFeatureEnabled->setValue(enabled);
        });
    features.featureEnabled(basecore::AppOwnerFeature::calendarImport)
        .subscribe(_lifetime, [weak](const bool& enabled) {
            auto self = weak.lock();
            if (!self || !self->_s.userSession->signedIn()->value())
                return;
            // Only the owner turning import off ends a connection. While the owner's features load (at
            // start and at sign-in) the flag first reads off; that must neither disconnect a calendar
            // that came back from the last run nor end a flow in which nothing is connected.
            if (!enabled && self->_isCalendarImportEnabled->value() &&
                self->connectedService() != CalendarService::none)
                self->disconnectCalendarIfRequired();
            self->_isCalendarImportEnabled->setValue(enabled);
        });
}

void CalendarAuthUIManager::listenForChanges()
{
    auto weak = weak_from_this();
    const auto& google = *_s.googleAuthManager;
    const auto& o365 = *_s.o365AuthManager;
    auto googleFailed = google.signInFailed();
    _updater.keepUpToDate({googleFailed}, [this, googleFailed] {
        if (googleFailed->value())
            onGoogleCalendarAuthFailure();
    });
    _updater.onTransition(o365.signInFailed(), [this](const std::optional<bool>&, bool failed) {
        if (failed)
            onO365AuthFailure();
    });
    _updater.onTransition(_isO365CalendarIntegrationFeatureEnabled,
                          [this](const std::optional<bool>&, bool on) {
                              if (on && connectedService() == CalendarService::MicrosoftOutlook) {
                                  setCalendarAuthState(State::determiningO365Migration);
                                  _s.o365AuthManager->determineEligibility();
                              }
                          });
    auto eligibility = o365.eligibility();
    _updater.keepUpToDate({eligibility}, [this, eligibility] {
        if (state() != State::determiningO365Migration)
            return;
        switch (eligibility->value()) {
        case O365EligibilityState::eligible:
            onClickDisconnect(CalendarService::MicrosoftOutlook);
            setCalendarAuthState(State::o365MigrationFromOutlookNeeded);
            break;
        case O365EligibilityState::notEligible:
            setCalendarAuthState(State::doneSignedIn);
            break;
        case O365EligibilityState::notDetermined:
            break;
        }
    });
    _updater.onTransition(eligibility,
                          [this](const std::optional<O365EligibilityState>&, O365EligibilityState now) {
                              if (state() != State::determiningO365Eligibility)
                                  return;
                              if (now == O365EligibilityState::eligible) {
                                  connect(CalendarService::MicrosoftOffice365);
                                  setCalendarAuthState(State::waitingForO365AuthCallback);
                              } else if (now == O365EligibilityState::notEligible) {
                                  connect(CalendarService::MicrosoftOutlook);
                                  setCalendarAuthState(State::fetchingMeetings);
                              }
                          });

    auto signedIn = _s.userSession->signedIn();
    _shouldChooseService = talvo::derive(
        _s.readyToShowCalendarSelection, signedIn, _s.calendarAuthManager->connectedService(),
        _isCalendarImportEnabled, [](bool ready, bool signedIn, CalendarService service, bool importEnabled) {
            return ready && signedIn && importEnabled && service == CalendarService::none;
        });
    keepUpToDate(_updater, {_shouldChooseService}, [this](bool firstTime) {
        if (!firstTime)
            startChoosingServiceIfNecessary();
    });
    startChoosingServiceIfNecessary();

    // The two remembered choices are what the next start reads.
    keepUpToDate(_updater, {_calendarAuthState}, [this](bool firstTime) {
        if (firstTime)
            return;
        _s.calendarAuthManager->setRemindMeLater(state() == State::remindMeLater);
        _s.calendarAuthManager->setNoCalendar(state() == State::doneNoCalendar);
    });
    keepUpToDate(_updater, {signedIn}, [this, signedIn](bool firstTime) {
        if (!firstTime && !signedIn->value())
            setCalendarAuthState(State::notStarted);
    });
    auto loading = _s.upcomingMeetingManager->isUpdating();
    keepUpToDate(_updater, {loading}, [this, loading](bool firstTime) {
        if (firstTime || loading->value())
            return;
        // An Outlook error speaks only of a load from Outlook; another calendar's load is never one.
        auto error = connectedService() == CalendarService::MicrosoftOutlook
                         ? _s.outlookMeetingManager->error()->value()
                         : std::nullopt;
        if (error == OutlookMeetingManagerV2Error::outlookNotRunning ||
            error == OutlookMeetingManagerV2Error::outlookNotResponding)
            onOutlookErrorDueToNotRunning();
        else if (error == OutlookMeetingManagerV2Error::notAllowedToControlOutlook)
            onOutlookErrorDueToNotAuthorized();
        else
            onMeetingsLoaded();
    });
    auto service = _s.calendarAuthManager->connectedService();
    _updater.keepUpToDate({service}, [this, service] {
        if (state() == State::doneSignedIn)
            return;
        if (service->value() == CalendarService::MicrosoftOffice365)
            setCalendarAuthState(State::o365AuthSucceeded);
        else if (service->value() == CalendarService::GoogleCalendar)
            setCalendarAuthState(State::waitingForGoogleExtensionInstallationStatusCallback);
    });
    keepUpToDate(_updater, {_calendarAuthState}, [this](bool firstTime) {
        if (firstTime)
            return;
        if (state() == State::o365AuthSucceeded)
            onO365CalendarAuthSuccess();
        else if (state() == State::waitingForGoogleExtensionInstallationStatusCallback)
            startGoogleExtensionStatusTimer();
    });

    _debouncedCheckOutlookOnApplicationActive =
        basecore::Debouncer::debounce<>(outlookCheckDebounce, foundation::DispatchQueue::main(), [weak] {
            if (auto self = weak.lock())
                self->checkOutlookAuthorizationOnApplicationActive();
        });
    _updater.keepUpToDate({_s.applicationState->applicationActive()},
                          [this] { _debouncedCheckOutlookOnApplicationActive(); });
    auto coaching = isOutlookPermissionCoachingVisible();
    _updater.keepUpToDate({coaching}, [this, coaching] {
        if (coaching->value())
            updateAnalytics(AppAnalyticsEvent::outlookCoachingShown);
    });
    _updater.onTransition(o365.connectionLost(), [this](const std::optional<bool>&, bool lost) {
        if (lost)
            setCalendarAuthState(State::o365Disconnected);
    });
}

void CalendarAuthUIManager::startGoogleExtensionStatusTimer()
{
    if (_googleExtensionStatusTimer)
        _googleExtensionStatusTimer->cancel();
    if (state() != State::waitingForGoogleExtensionInstallationStatusCallback)
        return;
    std::weak_ptr<CalendarAuthUIManager> weak = weak_from_this();
    _googleExtensionStatusTimer = basecore::CancellableTimer::runAfterMS(
        googleExtensionStatusTimeout, foundation::DispatchQueue::main(), [weak] {
            auto self = weak.lock();
            // A browser that does not answer is taken for one that cannot have the extension.
            if (self && self->state() == State::waitingForGoogleExtensionInstallationStatusCallback)
                self->onGoogleCalendarExtensionInstallationStatus(false, false, std::string());
        });
}

// ---- Operations ----

void CalendarAuthUIManager::onClickServiceSelectionContinue(std::optional<CalendarService> calendarService)
{
    if (!calendarService || state() != State::choosingService)
        return;
    switch (*calendarService) {
    case CalendarService::GoogleCalendar:
        connect(CalendarService::GoogleCalendar);
        if (connectedService() != CalendarService::GoogleCalendar)
            setCalendarAuthState(State::waitingForGoogleAuthCallback);
        LOG_INFO("continue service selection of GoogleCalendar");
        break;
    case CalendarService::MicrosoftOutlook:
    case CalendarService::MicrosoftOffice365:
        continueOutlookFlowBasedOnO365Eligibility();
        LOG_INFO("continue service selection of MicrosoftOutlook");
        break;
    case CalendarService::none:
        setCalendarAuthState(State::advisingHowToReenableCalendar);
        LOG_INFO("no service selected");
        break;
    }
}

void CalendarAuthUIManager::onClickInstallGoogleCalendarExtension()
{
    if (state() != State::authSucceededAndGoogleCalendarExtensionNeeded)
        return;
    if (auto url = foundation::URL::fromString(std::string(ChromeGoogleCalendarExtensionInstallationUrl)))
        _s.workspace->open(*url);
    setCalendarAuthState(State::doneSignedIn);
}

void CalendarAuthUIManager::onClickTryAgainGoogleCalendar()
{
    if (state() != State::googleAuthFailed)
        return;
    connect(CalendarService::GoogleCalendar);
    setCalendarAuthState(State::waitingForGoogleAuthCallback);
}

void CalendarAuthUIManager::onClickTryAgainO365Calendar()
{
    if (state() != State::o365AuthFailed)
        return;
    connect(CalendarService::MicrosoftOffice365);
    setCalendarAuthState(State::waitingForO365AuthCallback);
}

void CalendarAuthUIManager::onClickFailureDialogCancel()
{
    if (state() == State::googleAuthFailed || state() == State::o365AuthFailed)
        setCalendarAuthState(State::advisingHowToReenableCalendar);
}

void CalendarAuthUIManager::onClickReenableAdviceGoBack()
{
    if (state() == State::advisingHowToReenableCalendar)
        setCalendarAuthState(State::choosingService);
}

void CalendarAuthUIManager::onClickReenableAdviceGotIt()
{
    if (state() == State::advisingHowToReenableCalendar)
        setCalendarAuthState(State::doneNoCalendar);
}

void CalendarAuthUIManager::onClickRemindMeLater()
{
    if (state() == State::choosingService)
        setCalendarAuthState(State::remindMeLater);
}

void CalendarAuthUIManager::onClickConnect(CalendarService calendarService)
{
    switch (calendarService) {
    case CalendarService::none:
        return;
    case CalendarService::GoogleCalendar:
        connect(CalendarService::GoogleCalendar);
        setCalendarAuthState(State::waitingForGoogleAuthCallback);
        LOG_INFO("connect GoogleCalendar");
        return;
    case CalendarService::MicrosoftOutlook:
    case CalendarService::MicrosoftOffice365:
        continueOutlookFlowBasedOnO365Eligibility();
        LOG_INFO("connect MicrosoftOutlook");
        return;
    }
}

void CalendarAuthUIManager::onClickDisconnect(CalendarService calendarService)
{
    if (calendarService == CalendarService::none)
        return;
    connect(CalendarService::none);
    setCalendarAuthState(State::doneNoCalendar);
    LOG_INFO("disconnect {}", common::kCalendarServices.rawValue(calendarService));
}

void CalendarAuthUIManager::onClickReminderConnect()
{
    if (state() == State::remindMeLater)
        setCalendarAuthState(State::choosingService);
}

void CalendarAuthUIManager::onGoogleCalendarExtensionInstallationStatus(bool browserHasExtension,
                                                                        bool browserSupportsExtension,
                                                                        const std::optional<std::string>&)
{
    if (state() != State::waitingForGoogleExtensionInstallationStatusCallback)
        return;
    if (!browserHasExtension && browserSupportsExtension)
        setCalendarAuthState(State::authSucceededAndGoogleCalendarExtensionNeeded);
    else
        onCalendarAuthSuccess();
}

void CalendarAuthUIManager::onClickLaunchOutlook()
{
    if (state() != State::outlookLaunchNeeded)
        return;
    setCalendarAuthState(State::fetchingMeetings);
    std::weak_ptr<CalendarAuthUIManager> weak = weak_from_this();
    auto client = _s.outlookClient;
    foundation::DispatchQueue::global(foundation::DispatchQueue::QualityOfService::utility)
        .async([weak, client] {
            auto launched = [weak] {
                foundation::DispatchQueue::main().async([weak] {
                    if (auto self = weak.lock())
                        self->connect(CalendarService::MicrosoftOutlook);
                });
            };
            if (client->launchOutlook(launched)) {
                foundation::DispatchQueue::main().async([weak] {
                    if (auto self = weak.lock())
                        self->onOutlookErrorDueToNotRunning();
                });
            }
        });
}

void CalendarAuthUIManager::onClickLaunchOutlookPromptCancel()
{
    if (state() == State::outlookLaunchNeeded)
        setCalendarAuthState(State::advisingHowToReenableCalendar);
}

void CalendarAuthUIManager::onClickOutlookPermissionOpenPreferences()
{
    _s.permissionManager->openPrivacyPane(clientcore::PermissionsDevice::automation);
    updateAnalytics(AppAnalyticsEvent::outlookSystemPreferences);
}

void CalendarAuthUIManager::onClickOutlookPermissionCancel()
{
    setCalendarAuthState(State::doneSignedIn);
    updateAnalytics(AppAnalyticsEvent::outlookCoachingX);
}

void CalendarAuthUIManager::showOutlookPermissionCoaching()
{
    setCalendarAuthState(State::outlookAuthFailed);
}

// ---- Internal steps ----

void CalendarAuthUIManager::startChoosingServiceIfNecessary()
{
    const bool should = _shouldChooseService->value();
    if (should && state() == State::notStarted)
        setCalendarAuthState(State::choosingService);
    else if (!should && state() == State::choosingService)
        setCalendarAuthState(State::notStarted);
}

void CalendarAuthUIManager::disconnectCalendarIfRequired()
{
    setCalendarAuthState(State::doneNoCalendar);
    onClickDisconnect(connectedService());
}

void CalendarAuthUIManager::continueOutlookFlowBasedOnO365Eligibility()
{
    if (!_isO365CalendarIntegrationFeatureEnabled->value()) {
        LOG_INFO("O365 calendar integration is not feature enabled.");
        connect(CalendarService::MicrosoftOutlook);
        setCalendarAuthState(State::fetchingMeetings);
        return;
    }
    switch (_s.o365AuthManager->eligibility()->value()) {
    case O365EligibilityState::notDetermined:
        if (!_s.network->isNetworkAvailable()) {
            showNetworkErrorDialog();
            return;
        }
        setCalendarAuthState(State::determiningO365Eligibility);
        _s.o365AuthManager->determineEligibility();
        return;
    case O365EligibilityState::eligible:
        if (!_s.network->isNetworkAvailable()) {
            showNetworkErrorDialog();
            return;
        }
        connect(CalendarService::MicrosoftOffice365);
        setCalendarAuthState(State::waitingForO365AuthCallback);
        return;
    case O365EligibilityState::notEligible:
        connect(CalendarService::MicrosoftOutlook);
        setCalendarAuthState(State::fetchingMeetings);
        return;
    }
}

void CalendarAuthUIManager::showNetworkErrorDialog()
{
    setCalendarAuthState(State::networkError);
    after(networkErrorDialogDelay, [](CalendarAuthUIManager& self) {
        if (self.state() == State::networkError)
            self.setCalendarAuthState(State::doneNoCalendar);
    });
}

void CalendarAuthUIManager::onCalendarAuthSuccess()
{
    if (connectedService() == CalendarService::MicrosoftOffice365)
        return;
    setCalendarAuthState(State::authSucceededAndNoExtensionsNeeded);
    // Only the success dialog ends this way; whatever replaced it in the meantime stands.
    after(dialogDelay, [](CalendarAuthUIManager& self) {
        if (self.state() == State::authSucceededAndNoExtensionsNeeded)
            self.setCalendarAuthState(State::doneSignedIn);
    });
}

void CalendarAuthUIManager::onO365CalendarAuthSuccess()
{
    if (state() != State::o365AuthSucceeded)
        return;
    after(0, [](CalendarAuthUIManager& self) {
        if (self.state() == State::o365AuthSucceeded)
            self.setCalendarAuthState(State::fetchingMeetings);
    });
    after(loadingMeetingDialogDelay, [](CalendarAuthUIManager& self) {
        if (self.state() != State::fetchingMeetings)
            return;
        self.setCalendarAuthState(self.isO365AddInPitchEnabled() &&
                                          self._isO365CalendarIntegrationFeatureEnabled->value()
                                      ? State::o365AddPitchIn
                                      : State::authSucceededAndNoExtensionsNeeded);
    });
    after(authSucceededDialogDelay, [](CalendarAuthUIManager& self) {
        if (self.state() == State::authSucceededAndNoExtensionsNeeded)
            self.setCalendarAuthState(State::doneSignedIn);
    });
}

void CalendarAuthUIManager::onGoogleCalendarAuthFailure()
{
    if (state() == State::waitingForGoogleAuthCallback)
        setCalendarAuthState(State::googleAuthFailed);
}

void CalendarAuthUIManager::onO365AuthFailure()
{
    if (state() == State::waitingForO365AuthCallback)
        setCalendarAuthState(State::o365AuthFailed);
}

void CalendarAuthUIManager::onOutlookErrorDueToNotRunning()
{
    if (state() != State::fetchingMeetings)
        return;
    connect(CalendarService::none);
    setCalendarAuthState(State::outlookLaunchNeeded);
}

void CalendarAuthUIManager::onOutlookErrorDueToNotAuthorized()
{
    if (state() == State::fetchingMeetings)
        setCalendarAuthState(State::outlookAuthFailed);
}

void CalendarAuthUIManager::onMeetingsLoaded()
{
    if (state() == State::fetchingMeetings)
        onCalendarAuthSuccess();
}

void CalendarAuthUIManager::checkOutlookAuthorizationOnApplicationActive()
{
    if (!_s.applicationState->applicationActive()->value() ||
        connectedService() != CalendarService::MicrosoftOutlook || state() != State::outlookAuthFailed)
        return;
    bool allowed = false;
    auto error = _s.outlookClient->checkAutomationPermission(false, allowed);
    if (error == common::OutlookErrorV2::notDetermined) {
        // The coaching closes; the meeting list's banner offers it again.
        setCalendarAuthState(State::doneSignedIn);
    } else if (!error && allowed && state() == State::outlookAuthFailed) {
        onCalendarAuthSuccess();
    }
}

void CalendarAuthUIManager::updateAnalytics(const AppAnalyticsEvent& event)
{
    _s.analytics->track(event);
}

} // namespace app
