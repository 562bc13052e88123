/*
 * Shows the active notifications of one screen location as a vertical stack of banners that fade
 * in. Loading the view builds the stack, then a model for the location, and then watches the
 * model's active queue. Each change compares the queue with the one seen last: new notifications
 * get a banner controller, and controllers whose notification has left are dropped. The location
 * must be set before the view loads.
 */
#include "app/notifications/NotificationStackViewController.h"

#include "app/notifications/NotificationStackViewModel.h"
#include "app/notifications/NotificationsViewController.h"
#include "app/notifications/Notifier.h"
#include "app/services/ContainerProvider.h"
#include "app/services/EmailPreferenceManagerProtocol.h"
#include "app/ui/controls/TenTenWrappingTextField.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardSegue.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>
#include <set>

namespace app {

namespace {
constexpr double kFadeInDuration = 0.25;
constexpr kit::CGFloat kSpacing = 8;
} // namespace

// The same name serves as the registry key, the storyboard's name and the scene's key. The early
// return makes repeated calls harmless, and the factory makes a new controller each time it runs.
void NotificationStackViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<NotificationStackViewController>();
                       }}}});
}

NotificationStackViewController::NotificationStackViewController() = default;
NotificationStackViewController::~NotificationStackViewController() = default;

void NotificationStackViewController::loadView()
{
    _stackView = std::make_shared<DynamicVisibilityStackView>();
    _stackView->setOrientation(kit::LayoutOrientation::vertical);
    _stackView->setAlignment(kit::LayoutAttribute::leading);
    _stackView->setSpacing(kSpacing);
    _stackView->setAccessibilityIdentifier("Notifications");
    setView(_stackView);
}

void NotificationStackViewController::viewDidLoad()
{
    // A function-local static, so the reflection data is registered once per process however many
    // stacks load. The cast to void only quiets the unused-variable warning.
    static const bool reflected =
        foundation::reflectClass("NotificationStackViewController",
                                 foundation::StoredProperties<NotificationStackViewController>().add(
                                     "model", &NotificationStackViewController::_model));
    (void)reflected;
    kit::ViewController::viewDidLoad();
    if (!location)
        foundation::fatalError("A notification stack was loaded without its location");
    auto container = _container ? _container : appContainer();
    _model = NotificationStackViewModel::create(*location, kMaxActiveNotifications,
                                                container->resolveRequired<NotifierProtocol>(),
                                                container->resolveRequired<EmailPreferenceManagerProtocol>());
    // Comes after _model is set, because both the watched queue and the callback read it.
    _updater.keepUpToDate({_model->activeQueue()}, [this] { addUnshownNotifications(); });
}

void NotificationStackViewController::viewDidLayout()
{
    kit::ViewController::viewDidLayout();
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Puts the width recalculation off until after the current layout pass, since changing
    // intrinsic sizes inside it would disturb the layout under way. The weak pointer lets the
    // controller go away before the block runs.
    foundation::DispatchQueue::main().async([weak] {
        auto self = std::static_pointer_cast<NotificationStackViewController>(weak.lock());
        if (!self)
            return;
        for (const auto& banner : self->_notificationViewControllers)
            if (banner->primaryText)
                banner->primaryText->recalculateWidthForIntrinsicContentSize();
    });
}

// For example, if the last queue was A, B and the new one is B, C, then C gets a banner, A's
// controller is dropped and B is left alone.
void NotificationStackViewController::addUnshownNotifications()
{
    const auto& active = _model->activeQueue()->value();
    // These sets compare pointers, so a new object with the same content counts as a new
    // notification. They don't keep queue order, which is why the loop below walks active.
    const std::set<std::shared_ptr<MeetingStatusNotification>> current(active.begin(), active.end());
    const std::set<std::shared_ptr<MeetingStatusNotification>> previous(_previousNotifications.begin(),
                                                                        _previousNotifications.end());
    // In queue order, so banners that arrive together keep their posting order on screen.
    for (const auto& notification : active)
        if (!previous.contains(notification))
            generate(notification);
    std::erase_if(_notificationViewControllers, [&](const auto& banner) {
        return previous.contains(banner->notificationInformation) &&
               !current.contains(banner->notificationInformation);
    });
    // The baseline for the next change. Without it, notifications still queued would get a second
    // banner.
    _previousNotifications = active;
}

void NotificationStackViewController::generate(const std::shared_ptr<MeetingStatusNotification>& notification)
{
    auto banner = kit::Storyboard::named(std::string(NotificationsViewController::StoryboardName))
                      ->instantiateInitialControllerAs<NotificationsViewController>();
    // The notification and container are set before view() is called, so they are in place if
    // loading the view reads them.
    banner->notificationInformation = notification;
    banner->setContainer(_container ? _container : appContainer());
    // Keeps the controller alive once the local pointer is gone.
    _notificationViewControllers.push_back(banner);
    auto bannerView = banner->view();
    bannerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _stackView->addView(bannerView, kit::StackViewGravity::top);
    // Must follow addView, as a constraint between two views needs them in one hierarchy. It
    // stretches the banner to the stack's width, which leading alignment alone would not do.
    bannerView->widthAnchor().constraint(_stackView->widthAnchor())->setActive(true);
    bannerView->setAlphaValue(0);
    auto fadeIn = kit::MotionBasicAnimation::make(kit::MotionProperty::viewAlpha());
    fadeIn->setFromValue(0.0);
    fadeIn->setToValue(1.0);
    fadeIn->duration = kFadeInDuration;
    fadeIn->timingFunction = kit::TimingFunction::linear();
    std::weak_ptr<kit::View> weakView = bannerView;
    // Ignores the finished flag, so an interrupted fade still ends with a fully visible banner.
    fadeIn->completionBlock = [weakView](bool) {
        if (auto view = weakView.lock()) {
            kit::MotionAnimator::shared().removeAllAnimations(view.get());
            view->setAlphaValue(1);
        }
    };
    // Despite its key, this animation raises alpha from 0 to 1.
    kit::MotionAnimator::shared().add(bannerView, fadeIn, "fadeOut");
    // Set as soon as the fade is queued, not when it ends.
    notification->shown = true;
}

} // namespace app
