/*
 * Shows one banner: it builds the views and constraints in code, ties them to a view model and
 * plays the way out. loadView comes first, then viewDidLoad, which needs the notification set
 * beforehand and starts the updaters that copy model values into the views. Clicks, the close
 * button and the end of the model's alive value meet in fadeOutAndClose, which does nothing while
 * the shared flag _isAnimatingOut is up. An action's success animation raises that flag and lowers
 * it just before the exit, which raises it again for the final fade.
 */
#include "app/notifications/NotificationsViewController.h"

#include "app/notifications/MeetingStatusNotification.h"
#include "app/notifications/NotificationsViewModel.h"
#include "app/ui/controls/ButtonStateSet.h"
#include "app/ui/controls/LoadingButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/TenTenWrappingTextField.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/LoadingAnimation.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {
namespace Metrics {
constexpr kit::CGFloat minimumHeight = 48;
constexpr kit::CGFloat iconLeading = 12;
constexpr kit::CGFloat iconSize = 24;
constexpr kit::CGFloat textLeading = 10;
constexpr kit::CGFloat textVerticalMargin = 8;
constexpr kit::CGFloat actionLeading = 8;
constexpr kit::CGFloat actionTrailing = 12;
constexpr kit::CGFloat actionHeight = 24;
constexpr kit::CGFloat closeWidth = 24;
constexpr kit::CGFloat dividerWidth = 1;
constexpr kit::CGFloat closeTrailing = 8;
constexpr kit::CGFloat dividerHeight = 24;
constexpr kit::CGFloat cornerRadius = 4;
constexpr kit::CGFloat spacerHeight = 4;
constexpr kit::CGFloat checkmarkSize = 20;
} // namespace Metrics

constexpr double kFadeInDuration = 0.25;
constexpr double kFadeOutDuration = 0.5;
// The exit with a checkmark runs in sequence: 0.7 s for the button to fade, the checkmark's
// spring, 1 s of hold, then the 0.5 s fade of the whole banner.
constexpr double kButtonFadeDuration = 0.7;
constexpr double kCheckmarkHold = 1.0;
// Used in place of the checkmark steps when the button has a loading animation: 2 s after that is
// ready to stop, the 0.5 s fade begins.
constexpr double kSuccessHold = 2.0;

std::shared_ptr<kit::View> constrained(std::shared_ptr<kit::View> view)
{
    // Without this the view would also get constraints made from its frame, which would clash with
    // the ones activated in loadView.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// A fade of a view's alpha value; `completion` runs when it ends.
void animateAlpha(const std::shared_ptr<kit::View>& view, double from, double to, double duration,
                  std::string_view key, std::function<void()> completion)
{
    auto animation = kit::MotionBasicAnimation::make(kit::MotionProperty::viewAlpha());
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->duration = duration;
    // The flag passed to the block is ignored, so an animation that is cut short also runs
    // completion if the animator reports it.
    if (completion)
        animation->completionBlock = [completion = std::move(completion)](bool) { completion(); };
    kit::MotionAnimator::shared().add(view, animation, std::string(key));
}
} // namespace

void NotificationsViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    // The storyboard and its one scene share a name, and the factory makes a new controller each
    // time, so each banner has its own.
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<NotificationsViewController>();
                       }}}});
}

NotificationsViewController::NotificationsViewController()
    : _primaryButtonNormalColor(normalColor(48, 202, 119, 1))
    , _primaryButtonHoverColor(normalColor(56, 224, 134, 1))
{
    static const bool reflected = foundation::reflectClass(
        "NotificationsViewController", foundation::StoredProperties<NotificationsViewController>().add(
                                           "model", &NotificationsViewController::_model));
    (void)reflected;
}

NotificationsViewController::~NotificationsViewController() = default;

std::weak_ptr<NotificationsViewController> NotificationsViewController::weakSelf()
{
    // Works only once a shared_ptr owns the controller, so it must not be called from the
    // constructor. The cast is needed because shared_from_this yields a base type.
    return std::static_pointer_cast<NotificationsViewController>(shared_from_this());
}

// Builds the tree without reading the notification or the model; viewDidLoad adds what depends on
// them. The views must be in the tree before the constraints are activated, since a constraint
// needs a common ancestor for its two views.
void NotificationsViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {360, Metrics::minimumHeight}});
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::white());
    root->layer()->setCornerRadius(Metrics::cornerRadius);
    root->setAccessibilityIdentifier("Notification");

    contentView = std::make_shared<ClickableView>();
    icon = std::make_shared<kit::ImageView>();
    textStackView = std::make_shared<DynamicVisibilityStackView>();
    textStackView->setOrientation(kit::LayoutOrientation::vertical);
    textStackView->setAlignment(kit::LayoutAttribute::leading);
    primaryText = std::make_shared<TenTenWrappingTextField>();
    primaryText->setEditable(false);
    primaryText->setBordered(false);
    primaryText->setDrawsBackground(false);
    primaryText->setMaximumNumberOfLines(0);
    primaryText->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    primaryText->setAccessibilityIdentifier("Notification Text");
    secondaryText = kit::TextField::labelWithString(std::string());
    secondaryText->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    secondaryText->setTextColor(Colors::darkGrey());
    secondaryText->setAccessibilityIdentifier("Notification Detail");
    spacerView = constrained(std::make_shared<kit::View>());
    actionButton = LoadingButton::create();
    checkmarkIcon = std::make_shared<kit::ImageView>();
    checkmarkIcon->setImage(kit::Image::named("notification_success_checkmark"));
    // Shown only by showCheckmark, in the place of the faded action button.
    checkmarkIcon->setHidden(true);
    cancelContainer = std::make_shared<kit::View>();
    divider = std::make_shared<kit::View>();
    divider->setWantsLayer(true);
    divider->layer()->setBackgroundColor(normalColor(225, 228, 232, 1));
    cancelButton = SimpleButton::create();
    cancelButton->setAccessibilityIdentifier("Close Notification");
    cancelButton->accessibilityLabel->connect(std::string("Close"));

    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(primaryText), std::shared_ptr<kit::View>(secondaryText)})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The order matters: the spacer sits between the two texts and is shown or hidden along with
    // the second.
    textStackView->addView(primaryText, kit::StackViewGravity::top);
    textStackView->addView(spacerView, kit::StackViewGravity::top);
    textStackView->addView(secondaryText, kit::StackViewGravity::top);

    root->addSubview(constrained(contentView));
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(icon), std::shared_ptr<kit::View>(textStackView),
          std::shared_ptr<kit::View>(actionButton), std::shared_ptr<kit::View>(checkmarkIcon),
          std::shared_ptr<kit::View>(cancelContainer)})
        contentView->addSubview(constrained(view));
    cancelContainer->addSubview(constrained(divider));
    cancelContainer->addSubview(constrained(cancelButton));

    // The constraints kept as members are those the update methods change later; the others stay
    // fixed once activated.
    iconLeadingConstraint =
        icon->leadingAnchor().constraint(contentView->leadingAnchor(), Metrics::iconLeading);
    iconWidthConstraint = icon->widthAnchor().constraint(Metrics::iconSize);
    // Left out of the list activated below, where it would force the button to width 0.
    // updateActionButton turns it on only while the button is hidden.
    actionButtonWidthConstraint = actionButton->widthAnchor().constraint(0);
    // Written from the container back to the button so that the constant is positive: the
    // container starts 12 points after the button ends.
    actionButtonTrailingConstraint =
        cancelContainer->leadingAnchor().constraint(actionButton->trailingAnchor(), Metrics::actionTrailing);
    cancelButtonWidthConstraint = cancelButton->widthAnchor().constraint(Metrics::closeWidth);
    dividerWidthConstraint = divider->widthAnchor().constraint(Metrics::dividerWidth);
    cancelButtonTrailingConstraint =
        contentView->trailingAnchor().constraint(cancelContainer->trailingAnchor(), Metrics::closeTrailing);
    // Together with the centring below, this also leaves at least 8 points under the text: a stack
    // 50 points high needs 50 + 8 + 8 = 66, so the banner grows from 48 to 66.
    auto textTop = textStackView->topAnchor().constraintGreaterThanOrEqual(contentView->topAnchor(),
                                                                           Metrics::textVerticalMargin);
    kit::LayoutConstraint::activate({
        contentView->leadingAnchor().constraint(root->leadingAnchor()),
        contentView->trailingAnchor().constraint(root->trailingAnchor()),
        contentView->topAnchor().constraint(root->topAnchor()),
        contentView->bottomAnchor().constraint(root->bottomAnchor()),
        root->heightAnchor().constraintGreaterThanOrEqual(Metrics::minimumHeight),
        iconLeadingConstraint,
        iconWidthConstraint,
        icon->heightAnchor().constraint(Metrics::iconSize),
        icon->centerYAnchor().constraint(contentView->centerYAnchor()),
        textStackView->leadingAnchor().constraint(icon->trailingAnchor(), Metrics::textLeading),
        textStackView->centerYAnchor().constraint(contentView->centerYAnchor()),
        textTop,
        spacerView->heightAnchor().constraint(Metrics::spacerHeight),
        actionButton->leadingAnchor().constraint(textStackView->trailingAnchor(), Metrics::actionLeading),
        actionButton->centerYAnchor().constraint(contentView->centerYAnchor()),
        actionButton->heightAnchor().constraint(Metrics::actionHeight),
        actionButtonTrailingConstraint,
        checkmarkIcon->centerXAnchor().constraint(actionButton->centerXAnchor()),
        checkmarkIcon->centerYAnchor().constraint(actionButton->centerYAnchor()),
        checkmarkIcon->widthAnchor().constraint(Metrics::checkmarkSize),
        checkmarkIcon->heightAnchor().constraint(Metrics::checkmarkSize),
        cancelContainer->topAnchor().constraint(contentView->topAnchor()),
        cancelContainer->bottomAnchor().constraint(contentView->bottomAnchor()),
        cancelButtonTrailingConstraint,
        divider->leadingAnchor().constraint(cancelContainer->leadingAnchor()),
        dividerWidthConstraint,
        divider->heightAnchor().constraint(Metrics::dividerHeight),
        divider->centerYAnchor().constraint(cancelContainer->centerYAnchor()),
        cancelButton->leadingAnchor().constraint(divider->trailingAnchor()),
        cancelButton->trailingAnchor().constraint(cancelContainer->trailingAnchor()),
        cancelButtonWidthConstraint,
        cancelButton->heightAnchor().constraint(Metrics::closeWidth),
        cancelButton->centerYAnchor().constraint(cancelContainer->centerYAnchor()),
    });
    setView(root);
}

void NotificationsViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    // The model is built from this pointer, so whoever makes the banner must set it before the
    // view is loaded.
    if (!notificationInformation)
        foundation::fatalError("A banner was loaded without its notification");
    _model = NotificationsViewModel::create(container(), notificationInformation);
    auto weak = weakSelf();

    contentView->setWantsLayer(true);
    contentView->layer()->setBackgroundColor(kit::Color::clear());
    icon->setWantsLayer(true);

    // With the spacer of 4 between the texts the gaps add up to -2 + 4 - 2 = 0, so the two lines
    // touch without overlapping.
    textStackView->setSpacing(-2);
    textStackView->addVisibility(_model->secondaryTextVisible(), secondaryText);
    textStackView->addVisibility(_model->secondaryTextVisible(), spacerView);

    actionButton->button()->paddingX = 12;
    // The controller owns the button and the button owns this lambda; a strong pointer in it would
    // keep the controller alive for good.
    actionButton->button()->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->actionButtonClicked();
    });
    cancelButton->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->closeNotification();
    });

    view()->setWantsLayer(true);
    // Always active, so hovering counts even when the app is not in front, and bound to the
    // visible rect, so it follows the banner when its size changes.
    view()->addTrackingArea(kit::TrackingArea::make(
        view()->bounds(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
        shared_from_this()));
    cancelButton->text->connect(std::optional<std::string>());
    cancelButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));

    _updater.keepUpToDate({_model->icon()}, [this] { updateNotificationIcon(); });
    _updater.keepUpToDate({_model->buttonAction(), _model->actionButtonVisible()},
                          [this] { updateActionButton(); });
    _updater.keepUpToDate({_model->cancelButtonVisible()}, [this] { updateCancelButton(); });
    _updater.keepUpToDate({_model->alive()}, [this] { updateExistence(); });
    _updater.keepUpToDate({_model->primaryText(), _model->secondaryText(), _model->primaryTextColor()},
                          [this] { updateNotificationText(); });
    // The button is tied to the model's state only once loading has begun, so a banner that never
    // loads keeps the button's own state.
    _updater.keepUpToDate({_model->actionButtonLoadingState()}, [this] {
        if (_model->actionButtonLoadingState()->value() != LoadingButtonState::notLoading)
            actionButton->loadingState->connect(_model->actionButtonLoadingState());
    });

    _model->events().animateIconCheckmark.subscribe(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->runIconAnimation();
    });
    addWholeNotificationClickHandler();

    const auto& button = _model->buttonAction()->value();
    if (button && button->useLoadingAnimation) {
        actionButton->loadingSpinnerStrokerColor->connect(Colors::highlightGreen());
        _updater.onTransition(
            actionButton->animationState(),
            [this, weak](const std::optional<LoadingAnimationState>&, const LoadingAnimationState& state) {
                if (state != LoadingAnimationState::readyToStop)
                    return;
                _model->stopLoadingAnimation();
                foundation::DispatchQueue::main().asyncAfter(kSuccessHold, [weak] {
                    if (auto self = weak.lock()) {
                        // actionButtonClicked raised the flag when loading began. It has to come
                        // down first, or fadeOutAndClose would return at once and the banner would
                        // stay.
                        self->_isAnimatingOut = false;
                        self->fadeOutAndClose();
                    }
                });
            });
    }
}

void NotificationsViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    // updateNotificationText does nothing while the view has no window, so the text may still be
    // unset; a layout pass fills it in.
    updateNotificationText();
}

void NotificationsViewController::runIconAnimation()
{
    auto layer = icon->layer();
    if (!layer)
        return;
    centerAnchorPoint(*layer);
    // Stops a run still in progress, so a second event starts from the beginning instead of
    // playing on top of the first.
    kit::MotionAnimator::shared().removeAllAnimations(layer.get());
    // The model's animation serves as a template: each run gets its own copy, and without one the
    // icon just stays still.
    if (_model->animation())
        kit::MotionAnimator::shared().add(layer, _model->animation()->copy(), "iconImageViewScale");
}

void NotificationsViewController::updateNotificationText()
{
    if (!view()->window())
        return;
    kit::ParagraphStyle paragraph;
    paragraph.maximumLineHeight = 14;
    paragraph.lineBreakMode = kit::LineBreakMode::byWordWrapping;
    kit::TextAttributes attributes;
    attributes.foregroundColor = _model->primaryTextColor()->value();
    attributes.paragraphStyle = paragraph;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 12);
    primaryText->setAttributedStringValue(kit::AttributedString(_model->primaryText()->value(), attributes));
    if (const auto& second = _model->secondaryText()->value())
        secondaryText->setStringValue(*second);
}

void NotificationsViewController::updateNotificationIcon()
{
    if (auto image = _model->icon()->value()) {
        icon->setImage(image);
    } else {
        // Without an icon its width and margin go to 0, so the text starts 10 points from the edge
        // instead of 12 + 24 + 10 = 46.
        icon->setImage(nullptr);
        iconWidthConstraint->setConstant(0);
        iconLeadingConstraint->setConstant(0);
    }
}

void NotificationsViewController::updateActionButton()
{
    const auto& button = _model->buttonAction()->value();
    if (button && _model->actionButtonVisible()->value()) {
        actionButton->setHidden(false);
        // The zero width has to go before the button can take the width of its own content.
        actionButtonWidthConstraint->setActive(false);
        configureNotificationButton(*actionButton->button(), button->text, button->icon);
    } else {
        // Hiding alone keeps the view in the layout, so its width and trailing gap are set to 0
        // too and only the leading 8 points remain.
        actionButton->setHidden(true);
        actionButtonWidthConstraint->setConstant(0);
        actionButtonWidthConstraint->setActive(true);
        actionButtonTrailingConstraint->setConstant(0);
    }
}

void NotificationsViewController::configureNotificationButton(SimpleButton& button,
                                                              const std::optional<std::string>& text,
                                                              const std::shared_ptr<kit::Image>& image)
{
    button.textLeadingPadding = 0;
    button.setFont(kit::Font::requiredNamed("ProximaNova-Bold", 10));
    button.textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    button.text->connect(std::optional<std::string>(text.value_or(std::string())));
    button.icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(image));
    // An empty string still counts as text here and gives the filled look; only a null text gives
    // the bare icon without padding or background.
    if (text) {
        button.backgroundColor->connect(
            ButtonStateSet<std::optional<kit::Color>>{_primaryButtonNormalColor, _primaryButtonNormalColor,
                                                      _primaryButtonHoverColor, _primaryButtonHoverColor});
        button.paddingX = 12;
        button.cornerRadius = CornerRadius::automatic();
    } else {
        button.backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
        button.paddingX = 0;
        button.cornerRadius = CornerRadius::manual(0);
    }
    button.accessibilityLabel->connect(text);
    button.updateTextFontAndAlignment();
    button.invalidateIntrinsicContentSize();
}

void NotificationsViewController::updateCancelButton()
{
    // When visible, the close area takes 1 + 24 + 8 = 33 points, otherwise 0. Each branch sets all
    // three constants, so the button may come and go.
    if (_model->cancelButtonVisible()->value()) {
        cancelButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{
            kit::Image::named("notification_close_button"), kit::Image::named("notification_close_button"),
            kit::Image::named("notification_close_button_hover"),
            kit::Image::named("notification_close_button")});
        cancelButton->setHidden(false);
        cancelButtonWidthConstraint->setConstant(Metrics::closeWidth);
        dividerWidthConstraint->setConstant(Metrics::dividerWidth);
        cancelButtonTrailingConstraint->setConstant(Metrics::closeTrailing);
    } else {
        cancelButton->setHidden(true);
        cancelButtonWidthConstraint->setConstant(0);
        dividerWidthConstraint->setConstant(0);
        cancelButtonTrailingConstraint->setConstant(0);
    }
}

// Follows the model's alive value. The fade is skipped while a success animation plays, so a
// banner that ends meanwhile still shows its success first.
void NotificationsViewController::updateExistence()
{
    if (_model->alive()->value())
        view()->setHidden(false);
    else
        fadeOutAndClose();
}

void NotificationsViewController::addWholeNotificationClickHandler()
{
    auto weak = weakSelf();
    contentView->events().clicked.subscribe(_lifetime, [weak] {
        auto self = weak.lock();
        // A click on a banner that is already leaving, or showing its success, must not run the
        // action again.
        if (!self || self->_isAnimatingOut)
            return;
        if (auto action = self->_model->wholeAction()->value()) {
            action();
            self->fadeOutAndClose();
        }
    });
}

void NotificationsViewController::closeNotification()
{
    // Returns at once if an exit or a success animation is under way, yet the close is still
    // reported below.
    fadeOutAndClose();
    // The button can be pressed again during the 0.5 s fade; the model hears of the close just
    // once.
    if (_closeActionRan)
        return;
    _closeActionRan = true;
    _model->cancelButtonSelection();
}

void NotificationsViewController::actionButtonClicked()
{
    const auto& button = _model->buttonAction()->value();
    if (!button || !button->action) {
        LOG_INFO("No notification button action was found");
        return;
    }
    if (_isAnimatingOut)
        return;
    button->action();
    if (button->animatedDismiss && !button->useLoadingAnimation) {
        // Raised before the button fades, so further clicks, hover events and calls of
        // fadeOutAndClose have no effect until the checkmark has been held.
        _isAnimatingOut = true;
        actionButton->button()->enabledProperty->connect(false);
        auto weak = weakSelf();
        animateAlpha(actionButton, 1, 0, kButtonFadeDuration, "fadeAnimation", [weak] {
            if (auto self = weak.lock())
                self->showCheckmark();
        });
    } else if (button->animatedDismiss) {
        // No timer starts here. The flag stays up until the transition handler from viewDidLoad
        // has seen readyToStop and 2 s have passed.
        _isAnimatingOut = true;
        _model->startLoadingAnimation();
    } else {
        fadeOutAndClose();
    }
}

void NotificationsViewController::showCheckmark()
{
    // Its constraints centre it on the action button, which has faded to alpha 0 but still holds
    // its place in the layout.
    checkmarkIcon->setHidden(false);
    checkmarkIcon->setWantsLayer(true);
    auto layer = checkmarkIcon->layer();
    centerAnchorPoint(*layer);
    auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
    spring->setFromValue(kit::Size{0, 0});
    spring->setToValue(kit::Size{1, 1});
    spring->springSpeed = 20;
    spring->springBounciness = 22;
    auto weak = weakSelf();
    // The hold is counted from the end of the spring, and both blocks hold the controller weakly,
    // so nothing happens if the banner is gone by then.
    spring->completionBlock = [weak](bool) {
        foundation::DispatchQueue::main().asyncAfter(kCheckmarkHold, [weak] {
            if (auto self = weak.lock()) {
                self->_isAnimatingOut = false;
                self->fadeOutAndClose();
            }
        });
    };
    kit::MotionAnimator::shared().add(layer, spring, "scaleAnimation");
}

void NotificationsViewController::fadeOutAndClose()
{
    if (_isAnimatingOut)
        return;
    _isAnimatingOut = true;
    // The model hears removeNotification at the start of the fade and onDestroyed only at its end,
    // 0.5 s later.
    _model->removeNotification();
    selfDestruct();
}

void NotificationsViewController::selfDestruct()
{
    auto weak = weakSelf();
    animateAlpha(view(), 1, 0, kFadeOutDuration, "fadeOut", [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // The locked pointer keeps the controller alive to the last line, even if onDestroyed
        // makes its owner let go of it.
        self->view()->setHidden(true);
        self->_model->onDestroyed();
        self->view()->removeFromSuperview();
    });
}

void NotificationsViewController::mouseEntered(const kit::Event& event)
{
    ContainerPassingViewController::mouseEntered(event);
    const auto& areas = view()->trackingAreas();
    // An event can belong to another tracking area, so only the view's first one counts, which is
    // expected to be the one viewDidLoad added. If the view has none, an event without an area is
    // taken as its own.
    const bool ours = areas.empty() ? !event.trackingArea() : event.trackingArea() == areas.front();
    if (ours && !_isAnimatingOut)
        _model->mouseEntered();
}

void NotificationsViewController::mouseExited(const kit::Event& event)
{
    ContainerPassingViewController::mouseExited(event);
    const auto& areas = view()->trackingAreas();
    // The same test as on entry, so enter and exit are judged alike; a banner on its way out
    // reports neither.
    const bool ours = areas.empty() ? !event.trackingArea() : event.trackingArea() == areas.front();
    if (ours && !_isAnimatingOut)
        _model->mouseExited();
}

} // namespace app
