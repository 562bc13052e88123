#include "menulet/AppDelegate.h"

#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/StandardLogConfiguration.h"
#include "frameworks/common/AppAuthInfoSetup.h"
#include "frameworks/common/UpcomingMeetingManager.h"
#include "menulet/ContainerFactory.h"
#include "menulet/Menulet.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SessionBusNames.h"
#include "platform/foundation/Timer.h"

namespace menulet {

namespace {

// Corvana's single-instance name on the session bus.
constexpr const char* kZelkBusName = "app.corvana.Corvana";

} // namespace

AppDelegate::AppDelegate(std::function<bool()> zelkApplicationRunning, bool configureLogging)
    : _zelkApplicationRunning(std::move(zelkApplicationRunning))
    , _configureLogging(configureLogging)
{
}

AppDelegate::~AppDelegate()
{
    if (_updateTimer)
        _updateTimer->invalidate();
}

bool AppDelegate::isZelkApplicationRunning()
{
    return foundation::SessionBusNames::hasOwner(kZelkBusName);
}

void AppDelegate::applicationDidFinishLaunching()
{
    if (_configureLogging)
        basecore::StandardLogConfiguration::configure(false);
    if (!common::AppAuthInfoSetup::configure())
        LOG_WARNING("The service credentials are not configured; the service will refuse the helper");
    _container = ContainerFactory::createContainer();
    foundation::precondition(_container != nullptr, "The helper's container was not made");

    _upcomingMeetingManager = std::dynamic_pointer_cast<common::UpcomingMeetingManager>(
        _container->resolveRequired<common::UpcomingMeetingManagerProtocol>());
    foundation::precondition(_upcomingMeetingManager != nullptr,
                             "The helper's container holds no upcoming-meeting manager of its own");
    _upcomingMeetingManager->setApplicationRunningCheck(_zelkApplicationRunning);
    _upcomingMeetingManager->setUpdatesPeriodically(false);
    _upcomingMeetingManager->startUpdating();

    std::weak_ptr<AppDelegate> weak = weak_from_this();
    _updateTimer = foundation::Timer::scheduledTimer(kUpdateInterval, true, [weak](foundation::Timer&) {
        if (auto self = weak.lock())
            self->doScheduleMeetingUpdate();
    });

    // The helper's session follows Corvana's through the sign-in state monitor, which the container
    // made: it reads the session again whenever Corvana signs in or out or renews the token.
    _menulet = Menulet::create(*this);

    const auto version = foundation::Bundle::main()->objectForInfoDictionaryKey("CFBundleVersion");
    if (!version)
        foundation::fatalError("The helper's bundle has no CFBundleVersion entry");
    LOG_INFO("---Menulet version: {}---", *version);
}

void AppDelegate::doScheduleMeetingUpdate()
{
    foundation::precondition(_upcomingMeetingManager != nullptr, "A meeting update before launch");
    _upcomingMeetingManager->updateMeetings();
}

} // namespace menulet
