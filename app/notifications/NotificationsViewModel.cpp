/*
 * Turns a notification's live properties into the state a banner displays, and decides how long
 * that banner stays up. Construction only sets placeholder values; `start()` then connects them to
 * the notification, derives the visibility flags and `_alive`, and sets the timer going. Timer
 * expiry, explicit removal and hover feed two flags, `_timeLeft` and `_beingHoveredOver`, and
 * `_alive` is recomputed from these together with `participantIsEntering`. The model doesn't
 * remove a view itself: observers react to `_alive`, and `onDestroyed()` reports back to the
 * notification's delegate afterwards.
 */
#include "app/notifications/NotificationsViewModel.h"

#include "app/notifications/MeetingStatusNotification.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/MotionAnimation.h"

namespace app {

NotificationsViewModelButton::NotificationsViewModelButton(std::optional<std::string> text,
                                                           std::shared_ptr<kit::Image> icon,
                                                           bool animatedDismiss, NotificationCallback action,
                                                           bool useLoadingAnimation)
    : text(std::move(text))
    , icon(std::move(icon))
    , animatedDismiss(animatedDismiss)
    , action(std::move(action))
    , useLoadingAnimation(useLoadingAnimation)
{
}

std::shared_ptr<NotificationsViewModel>
NotificationsViewModel::create(const std::shared_ptr<basecore::Container>& /*container*/,
                               std::shared_ptr<MeetingStatusNotification> notification)
{
    // Built in two steps because `start()` calls `weak_from_this()`, which yields an empty pointer
    // until a `shared_ptr` owns the object. Called from the constructor, its callbacks would never
    // lock.
    auto model = std::make_shared<NotificationsViewModel>(Token{}, std::move(notification));
    model->start();
    return model;
}

// `notification` and its `data` must be non-null, as both are dereferenced here. Members
// initialise in declaration order, so `location` is read before `notification` is moved from, and
// `_notification` goes through the already filled `_notificationInformation`. Keep that order in
// the class when adding members.
NotificationsViewModel::NotificationsViewModel(Token, std::shared_ptr<MeetingStatusNotification> notification)
    : location(notification->data->location)
    , _notificationInformation(std::move(notification))
    , _notification(_notificationInformation->data)
    , _primaryText(std::make_shared<talvo::ConnectableProperty<std::string>>(std::string()))
    , _primaryTextColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(Colors::darkGrey()))
    , _secondaryText(std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt))
    , _confirmationText(
          std::make_shared<talvo::ConnectableProperty<std::optional<std::string>>>(std::nullopt))
    , _icon(std::make_shared<talvo::ConnectableProperty<std::shared_ptr<kit::Image>>>(nullptr))
    , _wholeAction(std::make_shared<talvo::ConnectableProperty<NotificationCallback>>(NotificationCallback{},
                                                                                      talvo::withoutEquality))
{
    // A function-local static, so the class is registered once, by the first model constructed,
    // and not per instance.
    static const bool reflected = foundation::reflectClass(
        "NotificationsViewModel",
        foundation::StoredProperties<NotificationsViewModel>()
            .add("timeScale", &NotificationsViewModel::timeScale)
            .add("timeLeft", &NotificationsViewModel::_timeLeft)
            .add("beingHoveredOver", &NotificationsViewModel::_beingHoveredOver)
            .add("alive", &NotificationsViewModel::_alive)
            .add("primaryText", &NotificationsViewModel::_primaryText)
            .add("secondaryText", &NotificationsViewModel::_secondaryText)
            .add("confirmationText", &NotificationsViewModel::_confirmationText)
            .add("secondaryTextVisible", &NotificationsViewModel::_secondaryTextVisible)
            .add("buttonAction", &NotificationsViewModel::_buttonAction)
            .add("cancelButtonVisible", &NotificationsViewModel::_cancelButtonVisible)
            .add("actionButtonVisible", &NotificationsViewModel::_actionButtonVisible)
            .add("timerMilliseconds", &NotificationsViewModel::_timerMilliseconds)
            .add("actionButtonLoadingState", &NotificationsViewModel::_actionButtonLoadingState));
    (void)reflected;
}

NotificationsViewModel::~NotificationsViewModel()
{
    cancelTimer();
}

std::shared_ptr<const talvo::Property<bool>> NotificationsViewModel::participantIsEntering() const
{
    return _notification->participantIsEntering;
}

void NotificationsViewModel::start()
{
    // Callbacks hold the model weakly: they are registered under its own `_lifetime`, and a strong
    // capture could keep the model, and so that lifetime, from ever ending.
    std::weak_ptr<NotificationsViewModel> weak = weak_from_this();
    _notification->timeout->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->startTimer();
    });
    _primaryText->connect(_notification->primaryText);
    _primaryTextColor->connect(_notification->primaryTextColor);
    _secondaryText->connect(_notification->secondaryText);
    _confirmationText->connect(_notification->confirmationText);
    _icon->connect(_notification->icon);
    _wholeAction->connect(_notification->wholeNotificationAction);

    _cancelButtonVisible =
        talvo::derive(_notification->closeAction,
                      [](const std::optional<CloseNotificationAction>& close) { return close.has_value(); });
    _actionButtonVisible =
        talvo::derive(_notification->buttonAction, _notification->showActionButtonOnHover, _beingHoveredOver,
                      [](const std::optional<NotificationAction>& action, bool onHover, bool hovered) {
                          // With `onHover` true the button shows only under the pointer; with it
                          // false, hover makes no difference. Without an action it stays hidden in
                          // both cases.
                          return action.has_value() && (!onHover || hovered);
                      });
    // An empty string counts as no second line, just like a missing one.
    _secondaryTextVisible = talvo::derive(_secondaryText, [](const std::optional<std::string>& text) {
        return text.has_value() && !text->empty();
    });
    _buttonAction =
        talvo::derive(_notification->buttonAction, [](const std::optional<NotificationAction>& action) {
            if (!action)
                return std::shared_ptr<NotificationsViewModelButton>();
            // Each evaluation builds a new object, so under identity comparison two buttons with
            // equal contents still differ.
            return std::make_shared<NotificationsViewModelButton>(action->text, action->icon,
                                                                  action->animatedDismiss, action->action,
                                                                  action->useLoadingAnimation);
        });
    _notification->participantIsEntering->onChange(_lifetime, [weak] {
        auto self = weak.lock();
        if (!self || !self->_notification->participantIsEntering->value())
            return;
        // Stored before the event fires, so that a handler reading `animation()` gets the one
        // meant for this run.
        self->_animation = self->_notification->animation;
        self->_events.animateIconCheckmark.trigger();
    });
    _alive = talvo::derive(
        _timeLeft, _beingHoveredOver, _notification->participantIsEntering,
        [](bool timeLeft, bool hovered, bool entering) { return timeLeft || hovered || entering; });
    startTimer();
    // `_timeLeft` begins false, so up to here `_alive` could hold only through
    // `participantIsEntering`. Setting it before `create()` returns means callers receive a model
    // that already has its time.
    _timeLeft->setValue(true);
}

int NotificationsViewModel::milliseconds(int timeoutSeconds, float timeScale)
{
    // The fraction is cut off, not rounded: 5 s at scale 0.5 gives 2500, while a product of 1.5 ms
    // gives 1. The product must fit in an `int`, which at scale 1 allows roughly 2.1 million
    // seconds.
    return static_cast<int>(static_cast<float>(timeoutSeconds) * timeScale * 1000.0F);
}

void NotificationsViewModel::startTimer()
{
    const auto timeout = _notification->timeout->value();
    if (!timeout)
        return;
    cancelTimer();
    // `timeScale` is read at each start, so changing it affects the next timer and not one already
    // running.
    _timerMilliseconds = milliseconds(*timeout, timeScale);
    std::weak_ptr<NotificationsViewModel> weak = weak_from_this();
    _destructionTimeout = basecore::CancellableTimer::runAfterMS(*_timerMilliseconds,
                                                                 foundation::DispatchQueue::main(), [weak] {
                                                                     if (auto self = weak.lock())
                                                                         self->removeNotification();
                                                                 });
}

// Does nothing harmful without a timer, so callers needn't check first. Clearing
// `_timerMilliseconds` as well keeps `timerMilliseconds()` from reporting a delay that no longer
// applies.
void NotificationsViewModel::cancelTimer()
{
    if (_destructionTimeout)
        _destructionTimeout->cancel();
    _destructionTimeout.reset();
    _timerMilliseconds.reset();
}

// Also the timer's expiry path. The banner doesn't necessarily end here: while it is hovered or a
// participant is entering, `_alive` stays true.
void NotificationsViewModel::removeNotification()
{
    cancelTimer();
    _timeLeft->setValue(false);
}

void NotificationsViewModel::onDestroyed()
{
    cancelTimer();
    // The delegate is held weakly; if it has gone, nobody is told.
    if (auto delegate = _notificationInformation->delegate.lock())
        delegate->onDestroy(_notificationInformation);
}

void NotificationsViewModel::mouseEntered()
{
    _beingHoveredOver->setValue(true);
}

void NotificationsViewModel::mouseExited()
{
    // Restored before hover is cleared. If the timer expired during the hover, `_timeLeft` is
    // false, and clearing hover first would make `_alive` false for a moment and dismiss the
    // banner. In this order it stays true throughout and a full new timeout begins.
    _timeLeft->setValue(true);
    _beingHoveredOver->setValue(false);
    startTimer();
}

void NotificationsViewModel::cancelButtonSelection()
{
    const auto& close = _notification->closeAction->value();
    // A close entry may carry an empty action: the button is then visible, yet nothing runs here.
    // Neither the timer nor `_timeLeft` is touched, so dismissal is left to the caller.
    if (close && close->action)
        close->action();
}

void NotificationsViewModel::startLoadingAnimation()
{
    _actionButtonLoadingState->setValue(LoadingButtonState::loading);
}

void NotificationsViewModel::stopLoadingAnimation()
{
    // Ends in `loadedSuccess`, not `notLoading`; no method here returns the button to its initial
    // state.
    _actionButtonLoadingState->setValue(LoadingButtonState::loadedSuccess);
}

} // namespace app
