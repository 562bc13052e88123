/*
 * Turns a plain set of initial values into a banner whose properties can be observed and changed
 * after posting. Values are moved out of the by-value `Fields` into separately allocated
 * properties, so an observer can hold one property without holding the banner.
 */
#include "app/notifications/UserNotification.h"

#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/MotionAnimation.h"

namespace app {

namespace {
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> stored(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}
// For values containing a `std::function`, which has no comparison between two callables; the
// property therefore cannot tell whether a new action equals the old one.
template <typename T> std::shared_ptr<talvo::StoredProperty<T>> storedWithoutEquality(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value), talvo::withoutEquality);
}
} // namespace

// Each initializer takes a different field, so none reads a value that another has already moved
// from.
UserNotification::UserNotification(Fields fields)
    : location(fields.location)
    , timeout(stored(fields.timeout))
    , primaryText(stored(std::move(fields.primaryText)))
    , primaryTextColor(stored(fields.primaryTextColor))
    , secondaryText(stored(std::move(fields.secondaryText)))
    , confirmationText(stored(std::move(fields.confirmationText)))
    , participantIsEntering(stored(fields.participantIsEntering))
    , animation(std::move(fields.animation))
    , icon(stored(std::move(fields.icon)))
    , wholeNotificationAction(storedWithoutEquality(std::move(fields.wholeNotificationAction)))
    , buttonAction(storedWithoutEquality(std::move(fields.buttonAction)))
    , needLoadingSpinner(stored(fields.needLoadingSpinner))
    , showActionButtonOnHover(stored(fields.showActionButtonOnHover))
    , closeAction(storedWithoutEquality(std::move(fields.closeAction)))
    , contextualLocation(stored(fields.contextualLocation))
{
}

UserNotification::~UserNotification() = default;

} // namespace app
