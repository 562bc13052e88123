#pragma once

#include "app/notifications/NotificationsRegistrations.h"
#include "app/notifications/Notifier.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/URL.h"

#include <functional>
#include <memory>

namespace apptest {

// The e-mail marketing preference, counting what the banners ask of it.
class FakeEmailPreferenceManager final : public app::EmailPreferenceManagerProtocol {
public:
    const app::EmailPreferenceManagerEvents& events() const override { return _events; }
    void emailMarketingPreferencesURL(std::function<void(foundation::URL)> completion) const override
    {
        completion(
            *foundation::URL::fromString("https://corvana.example/usertoken/login?next=%2Fsettings%23email"));
    }
    void authorizeEmailMarketingAcknowledgement() override { ++acknowledgements; }
    void shouldRequireEmailMarketingAcknowledgement() override
    {
        ++asked;
        if (due)
            _events.requireEmailMarketingAcknowledgement.trigger();
    }
    bool due = false;
    int asked = 0;
    int acknowledgements = 0;

private:
    app::EmailPreferenceManagerEvents _events;
};

// What the banner stacks of the meeting's and the dashboards' screens take, for tests that show those
// screens: the program's stack storyboard, a notifier with nothing queued and an invitation that is never
// due. Registered where the screen's container is made; the notifier is returned for tests that post.
inline std::shared_ptr<app::Notifier> registerNotificationStacks(basecore::Container& container)
{
    app::registerNotificationsInterfaceFiles();
    auto notifier = std::make_shared<app::Notifier>();
    container.registerService<app::NotifierProtocol>([notifier](basecore::Resolver&) { return notifier; });
    container.registerService<app::EmailPreferenceManagerProtocol>(
        [](basecore::Resolver&) { return std::make_shared<FakeEmailPreferenceManager>(); });
    return notifier;
}

} // namespace apptest
