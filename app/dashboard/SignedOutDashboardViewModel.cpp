/*
 * Decides when the guest dashboard's card should play its entrance, and passes sign-in requests on
 * to the sign-in manager. Two flags are combined: an animation is queued when the sign-in screen
 * is not showing, and the dashboard is visible between its appear and disappear calls. While both
 * hold, animateIn is true. Disappearing clears both flags, so one queued entrance serves one
 * appearance.
 */
#include "app/dashboard/SignedOutDashboardViewModel.h"

#include "app/session/SignInUIManager.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

using talvo::derive;

SignedOutDashboardViewModel::Services
SignedOutDashboardViewModel::servicesFrom(basecore::Container& container)
{
    Services services;
    services.signInUIManager = container.resolveRequired<SignInUIManagerProtocol>();
    DashboardMediaModel::Services::resolveInto(services, container);
    return services;
}

// The base class is initialised before the members, so it reads `services` before the move below
// empties it.
SignedOutDashboardViewModel::SignedOutDashboardViewModel(Services services)
    : DashboardMediaModel(DashboardMediaModel::Services::of(services))
    , _services(std::move(services))
    , _transitionInAnimationQueued(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // Follows both inputs, so the order in which they turn true does not matter: closing sign-in
    // over a visible dashboard raises it at once, otherwise the next appearance does.
    _animateIn = derive(_transitionInAnimationQueued, visibleProperty(),
                        [](bool queued, bool visible) { return queued && visible; });
    // The subscription covers later changes and the direct call takes the present value.
    // `_lifetime` is the last member declared, so it is destroyed before the members that the
    // callback touches.
    _services.signInUIManager->isShowingSignInUI()->onChange(_lifetime,
                                                             [this] { updateIsShowingSignInUI(); });
    updateIsShowingSignInUI();
    static const bool reflected = foundation::reflectClass(
        "SignedOutDashboardViewModel",
        foundation::StoredProperties<SignedOutDashboardViewModel>()
            .addReactive("visible", [](const SignedOutDashboardViewModel& m) { return m.visible()->value(); })
            .add("transitionInAnimationQueued", &SignedOutDashboardViewModel::_transitionInAnimationQueued)
            .add("isShowingSignInUI", &SignedOutDashboardViewModel::_isShowingSignInUI)
            .addReactive("state", [](const SignedOutDashboardViewModel& m) { return m.state()->value(); })
            .addReactive("needVideo",
                         [](const SignedOutDashboardViewModel& m) { return m.needVideo()->value(); })
            .addReactive("currentMediaPermissionDialog",
                         [](const SignedOutDashboardViewModel& m) {
                             return m.currentMediaPermissionDialog()->value();
                         })
            .add("animateIn", &SignedOutDashboardViewModel::_animateIn)
            .addReactive(
                "dimmableSelfViewIsVisible",
                [](const SignedOutDashboardViewModel& m) { return m.dimmableSelfViewIsVisible()->value(); })
            .addReactive("avAccessAlertPlacement",
                         [](const SignedOutDashboardViewModel& m) {
                             return m.avAccessAlertContainerPlacementConstraints()->value();
                         })
            .addReactive("avAccessAlertContainerIsVisible", [](const SignedOutDashboardViewModel& m) {
                return m.avAccessAlertContainerIsVisible()->value();
            }));
    (void)reflected;
}

SignedOutDashboardViewModel::~SignedOutDashboardViewModel() = default;

std::shared_ptr<const talvo::Property<bool>> SignedOutDashboardViewModel::visible() const
{
    return visibleProperty();
}

std::shared_ptr<const talvo::Property<bool>> SignedOutDashboardViewModel::transitionInAnimationQueued() const
{
    return _transitionInAnimationQueued;
}

void SignedOutDashboardViewModel::viewDidAppear()
{
    visibleProperty()->setValue(true);
}

// Dropping the queued flag keeps a plain return to the dashboard from replaying the entrance; the
// sign-in screen has to open and close again first.
void SignedOutDashboardViewModel::viewDidDisappear()
{
    visibleProperty()->setValue(false);
    _transitionInAnimationQueued->setValue(false);
}

void SignedOutDashboardViewModel::showSignInUI()
{
    _services.signInUIManager->showSignInUI();
}

// The empty optional differs from both true and false, so the first call always gets past the
// check. Starting with sign-in closed queues the entrance; opening it then clears the queue, and
// closing it queues again. A repeated value returns early, or a second false would queue an
// entrance already played.
void SignedOutDashboardViewModel::updateIsShowingSignInUI()
{
    const bool showing = _services.signInUIManager->isShowingSignInUI()->value();
    if (_isShowingSignInUI == showing)
        return;
    _transitionInAnimationQueued->setValue(!showing);
    _isShowingSignInUI = showing;
}

} // namespace app
