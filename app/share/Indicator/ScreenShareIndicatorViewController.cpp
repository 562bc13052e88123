/*
 * Builds the floating sharing bar from code and keeps its buttons, corners, width and place in
 * step with its view model. The storyboard factory makes the window and controller, `loadView`
 * lays out the views, and once the container is set the model is created, the buttons are
 * configured and the observers are registered, in that order. Model changes switch width
 * constraints and then call `reposition`, which resizes the window to fit. Clicks travel the other
 * way, to the model, and the bar changes when the model's properties do.
 */
#include "app/share/Indicator/ScreenShareIndicatorViewController.h"

#include "app/share/Indicator/ScreenShareIndicatorViewModel.h"
#include "app/share/Indicator/ScreenShareIndicatorWindow.h"
#include "app/ui/controls/RoundedCornerButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <algorithm>

namespace app {

namespace {

constexpr kit::CGFloat kCornerRadius = 10;
constexpr kit::CGFloat kGrabHandleWidth = 18;
// The grab image starts 6 points in, so this leaves 13 points for it before the text begins.
constexpr kit::CGFloat kLabelLeadingWithGrab = 19;
// With the grab image hidden, this equals the label's 16-point trailing margin, so the text sits
// evenly in the descriptor.
constexpr kit::CGFloat kLabelLeadingWithoutGrab = 16;

// The bar is never active, so its buttons take the click that would otherwise only activate it.
class IndicatorButton final : public SimpleButton {
public:
    using SimpleButton::SimpleButton;
    bool acceptsFirstMouse(const kit::Event*) override { return true; }
};

// The same first-click rule for the end buttons, which need the rounded base class and so cannot
// share the class above.
class IndicatorRoundedButton final : public RoundedCornerButton {
public:
    using RoundedCornerButton::RoundedCornerButton;
    bool acceptsFirstMouse(const kit::Event*) override { return true; }
};

// Makes a new view on each call, since a view can have only one parent and the bar shows the
// handle in two places.
std::shared_ptr<kit::ImageView> grabImage()
{
    auto image = std::make_shared<kit::ImageView>();
    image->setImage(kit::Image::named("share_indicator_grab"));
    image->setTranslatesAutoresizingMaskIntoConstraints(false);
    return image;
}

// The look common to all three buttons. Corners, padding and icon position differ and are set by
// the caller afterwards.
void setUpButton(SimpleButton& button, const std::string& title, const std::string& image,
                 const kit::Color& normal, const kit::Color& hover, const kit::Color& pressed)
{
    button.setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    button.textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    button.text->connect(std::optional(title));
    button.icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named(image)));
    // The normal colour fills the first two states, so only hovering and pressing change the
    // background.
    button.backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>{normal, normal, hover, pressed});
    // Over the button's bounds as they are now and after every layout, whether or not the bar is key
    // (it never is), so that hovering shows.
    button.trackingArea->connect(kit::TrackingArea::make(
        kit::Rect::zero(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
        button.shared_from_this()));
}

} // namespace

// Safe to call repeatedly: once the name is registered, later calls return without replacing the
// factory. The same name serves as the storyboard's, as its one scene's and as its initial one.
void ScreenShareIndicatorViewController::registerStoryboard()
{
    const std::string name(ScreenShareIndicatorWindow::StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // Runs for each instantiation, so every bar gets its own window and
                           // controller. No nib is loaded here, so the window's `awakeFromNib` has
                           // to be called by hand, before a controller takes the window over.
                           auto window = std::make_shared<ScreenShareIndicatorWindow>();
                           window->awakeFromNib();
                           auto controller = std::make_shared<kit::WindowController>(window);
                           // Cascading would shift the window away from the place that
                           // `reposition` computes.
                           controller->setShouldCascadeWindows(false);
                           controller->setContentViewController(
                               std::make_shared<ScreenShareIndicatorViewController>());
                           return controller;
                       }}}});
}

ScreenShareIndicatorViewController::ScreenShareIndicatorViewController() = default;

ScreenShareIndicatorViewController::~ScreenShareIndicatorViewController() = default;

// Creates and constrains the views without touching the model, which does not exist yet. Texts,
// colours of the buttons and the width constraints that show or hide them follow in
// `setUpButtons`.
void ScreenShareIndicatorViewController::loadView()
{
    // A function-local static, so the class is reflected once however many bars are opened.
    static const bool reflected =
        foundation::reflectClass("ScreenShareIndicatorViewController",
                                 foundation::StoredProperties<ScreenShareIndicatorViewController>().add(
                                     "model", &ScreenShareIndicatorViewController::_model));
    (void)reflected;
    // The 400-point width is a starting value; `reposition` later sizes the window from the
    // fitting size. The height is held by a constraint below.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, kBarHeight}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(
        foundation::localized("Sharing bar", "accessibility: the bar shown while sharing"));

    _rdcStopButton = SimpleButton::make<IndicatorRoundedButton>(kit::Rect::zero());
    _descriptorContainer = std::make_shared<RoundedBackgroundFillView>();
    _annotateButton = SimpleButton::make<IndicatorButton>(kit::Rect::zero());
    _stopSharingButton = SimpleButton::make<IndicatorRoundedButton>(kit::Rect::zero());
    _grabContainerLeft = std::make_shared<GrabIndicatorOnTopOfButtonView>();
    _descriptorGrabArea = std::make_shared<GrabIndicatorOnTopOfButtonView>();
    _descriptorGrabLeftImageView = grabImage();
    _descriptorLabel = kit::TextField::labelWithString(std::string());
    _descriptorLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _descriptorLabel->setTextColor(kit::Color::white());
    _descriptorLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _descriptorContainer->setBackgroundColor(Colors::darkKnight());
    _descriptorContainer->setCornerRadius(kCornerRadius);
    // The upper corners stay square because the bar hangs from the screen's top edge. The lower
    // ones are rounded only where the descriptor forms an end of the bar.
    _descriptorContainer->setRoundedTopLeft(false);
    _descriptorContainer->setRoundedTopRight(false);

    // The order is also the stacking order: the left grab container comes last, so it lies over
    // the left end of the desktop control button.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _rdcStopButton, _descriptorContainer, _annotateButton, _stopSharingButton, _grabContainerLeft}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    _descriptorContainer->addSubview(_descriptorGrabLeftImageView);
    _descriptorContainer->addSubview(_descriptorLabel);
    _descriptorGrabArea->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added after the image and the label so that it lies in front of both and receives the press.
    _descriptorContainer->addSubview(_descriptorGrabArea);
    auto handleImage = grabImage();
    _grabContainerLeft->addSubview(handleImage);

    // Kept in a member because `updateRDCStopButton` changes its constant when the grab image
    // comes or goes.
    _descriptorLabelLeadingConstraint = _descriptorLabel->leadingAnchor().constraint(
        _descriptorContainer->leadingAnchor(), kLabelLeadingWithGrab);
    // The four parts form an unbroken chain from the root's leading to its trailing edge, each
    // starting where the previous one ends. Shrinking one to zero width therefore closes the gap
    // and narrows the whole bar. The left grab container stands outside the chain: it is pinned to
    // the first button's leading edge and gets its width in `setUpButtons`.
    kit::LayoutConstraint::activate({
        root->heightAnchor().constraint(kBarHeight),
        _rdcStopButton->leadingAnchor().constraint(root->leadingAnchor()),
        _rdcStopButton->topAnchor().constraint(root->topAnchor()),
        _rdcStopButton->bottomAnchor().constraint(root->bottomAnchor()),
        _grabContainerLeft->leadingAnchor().constraint(_rdcStopButton->leadingAnchor()),
        _grabContainerLeft->topAnchor().constraint(root->topAnchor()),
        _grabContainerLeft->bottomAnchor().constraint(root->bottomAnchor()),
        handleImage->centerXAnchor().constraint(_grabContainerLeft->centerXAnchor()),
        handleImage->centerYAnchor().constraint(_grabContainerLeft->centerYAnchor()),
        _descriptorContainer->leadingAnchor().constraint(_rdcStopButton->trailingAnchor()),
        _descriptorContainer->topAnchor().constraint(root->topAnchor()),
        _descriptorContainer->bottomAnchor().constraint(root->bottomAnchor()),
        _descriptorGrabLeftImageView->leadingAnchor().constraint(_descriptorContainer->leadingAnchor(), 6),
        _descriptorGrabLeftImageView->centerYAnchor().constraint(_descriptorContainer->centerYAnchor()),
        _descriptorLabelLeadingConstraint,
        _descriptorLabel->trailingAnchor().constraint(_descriptorContainer->trailingAnchor(), -16),
        _descriptorLabel->centerYAnchor().constraint(_descriptorContainer->centerYAnchor()),
        _descriptorGrabArea->leadingAnchor().constraint(_descriptorContainer->leadingAnchor()),
        _descriptorGrabArea->trailingAnchor().constraint(_descriptorContainer->trailingAnchor()),
        _descriptorGrabArea->topAnchor().constraint(_descriptorContainer->topAnchor()),
        _descriptorGrabArea->bottomAnchor().constraint(_descriptorContainer->bottomAnchor()),
        _annotateButton->leadingAnchor().constraint(_descriptorContainer->trailingAnchor()),
        _annotateButton->topAnchor().constraint(root->topAnchor()),
        _annotateButton->bottomAnchor().constraint(root->bottomAnchor()),
        _stopSharingButton->leadingAnchor().constraint(_annotateButton->trailingAnchor()),
        _stopSharingButton->trailingAnchor().constraint(root->trailingAnchor()),
        _stopSharingButton->topAnchor().constraint(root->topAnchor()),
        _stopSharingButton->bottomAnchor().constraint(root->bottomAnchor()),
    });
    setView(root);
}

// The order matters: the observers below read the model and switch constraints that `setUpButtons`
// creates, so both must exist before the first observer is registered.
void ScreenShareIndicatorViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<ScreenShareIndicatorViewModel>(*container());
    setUpButtons();
    reposition(false);
    _updater.keepUpToDate({_model->screen()}, [this] { reposition(false); });
    _updater.keepUpToDate({_model->ignoreMouseEvents()}, [this] {
        // The view may not be in a window yet, in which case there is nothing to apply the value
        // to.
        if (auto* window = view()->window())
            window->setIgnoresMouseEvents(_model->ignoreMouseEvents()->value());
    });
    // A new message changes the label's width, so the window must be fitted again, but a place
    // chosen by the user is kept.
    _updater.keepUpToDate({_model->statusMessage()}, [this] {
        _descriptorLabel->setStringValue(_model->statusMessage()->value());
        reposition(true);
    });
    _updater.keepUpToDate({_model->annotateButtonVisible()}, [this] {
        const bool visible = _model->annotateButtonVisible()->value();
        // Hiding a view does not take it out of the constraint layout, so the zero width is what
        // removes its space. Both are set before `reposition` measures the bar.
        _annotateButtonHiddenConstraint->setActive(!visible);
        _annotateButton->setHidden(!visible);
        reposition(true);
    });
    _updater.keepUpToDate({_model->stopRDCButtonVisible()}, [this] { updateRDCStopButton(); });
    _updater.keepUpToDate({_model->stopSharingButtonVisible()}, [this] { updateStopSharingButton(); });
}

// Switches the bar's left end between two forms. With the button shown, it carries the rounded
// corner and the grab handle, so the descriptor gives up both; with it hidden, the descriptor
// takes them back.
void ScreenShareIndicatorViewController::updateRDCStopButton()
{
    const bool visible = _model->stopRDCButtonVisible()->value();
    // Deactivate before activating, so the two widths never hold at once.
    if (visible) {
        _rdcStopButtonHiddenConstraint->setActive(false);
        _rdcStopButtonVisibleConstraint->setActive(true);
    } else {
        _rdcStopButtonVisibleConstraint->setActive(false);
        _rdcStopButtonHiddenConstraint->setActive(true);
    }
    _rdcStopButton->setHidden(!visible);
    _descriptorContainer->setRoundedBottomLeft(!visible);
    _descriptorContainer->setNeedsDisplay(true);
    // The label moves from 19 to 16 points when the button appears, because the grab image beside
    // it is hidden at the same time.
    _descriptorLabelLeadingConstraint->setConstant(visible ? kLabelLeadingWithoutGrab
                                                           : kLabelLeadingWithGrab);
    _descriptorGrabLeftImageView->setHidden(visible);
    // The handle over the button follows the same rule as the button's own width: the old
    // constraint goes before the new one comes, as zero and 18 points cannot both hold.
    if (visible) {
        _grabContainerLeftHiddenConstraint->setActive(false);
        _grabContainerLeftVisibleConstraint->setActive(true);
    } else {
        _grabContainerLeftVisibleConstraint->setActive(false);
        _grabContainerLeftHiddenConstraint->setActive(true);
    }
    _grabContainerLeft->setHidden(!visible);
    // Last, because the fitting size depends on every constraint switched above.
    reposition(false);
}

// Mirrors the left end for the right one: without the button, the descriptor takes over the
// rounded lower corner. One constraint is enough here, since a visible button has no fixed width
// and takes it from its content.
void ScreenShareIndicatorViewController::updateStopSharingButton()
{
    const bool visible = _model->stopSharingButtonVisible()->value();
    _stopSharingButtonHiddenConstraint->setActive(!visible);
    _stopSharingButton->setHidden(!visible);
    _descriptorContainer->setRoundedBottomRight(!visible);
    _descriptorContainer->setNeedsDisplay(true);
    reposition(false);
}

// Needs the views from `loadView` and is meant to run once per bar: another call would replace the
// stored constraints, and earlier ones that are still active could then no longer be switched off
// through these members.
void ScreenShareIndicatorViewController::setUpButtons()
{
    setUpButton(*_annotateButton, foundation::localized("Annotate", "Annotate your screen"), "annotate",
                Colors::paradise(), Colors::paradiseHover(), Colors::paradisePressed());
    // Square corners, because this button sits between the descriptor and the stop button or, when
    // that one is hidden, at the end of the bar.
    _annotateButton->cornerRadius = CornerRadius::manual(0);
    _annotateButton->paddingX = 10;

    setUpButton(*_stopSharingButton, foundation::localized("Stop sharing", "Stop sharing your screen"),
                "stop_share", Colors::watermelon(), Colors::watermelonHover(), Colors::watermelonPressed());
    _stopSharingButton->cornerRadius = CornerRadius::manual(kCornerRadius);
    // Only the lower right corner is asked for, as this button forms the bar's right end.
    _stopSharingButton->roundedBottomRight->connect(true);
    _stopSharingButton->paddingX = 16;

    setUpButton(*_rdcStopButton, foundation::localized("Stop desktop control", "Stop RDC control"),
                "rdc_stop_desktop_control", Colors::watermelon(), Colors::watermelonHover(),
                Colors::watermelonPressed());
    _rdcStopButton->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    _rdcStopButton->cornerRadius = CornerRadius::manual(kCornerRadius);
    // The counterpart on the left: this button is the first in the chain, so its lower left corner
    // is the bar's.
    _rdcStopButton->roundedBottomLeft->connect(true);
    _rdcStopButton->textLeadingPadding = 6;

    // Runs after titles, icons and paddings are set, and before the desktop control button is
    // measured below.
    for (const auto& button : {_annotateButton, std::static_pointer_cast<SimpleButton>(_stopSharingButton),
                               std::static_pointer_cast<SimpleButton>(_rdcStopButton)})
        button->updateTextFontAndAlignment();

    // These collapse a part of the bar when active. The update methods and the annotate observer
    // switch them as the model's visibility flags change.
    _annotateButtonHiddenConstraint = zeroWidthConstraint(_annotateButton);
    _stopSharingButtonHiddenConstraint = zeroWidthConstraint(_stopSharingButton);
    _rdcStopButtonHiddenConstraint = zeroWidthConstraint(_rdcStopButton);
    _grabContainerLeftHiddenConstraint = zeroWidthConstraint(_grabContainerLeft);
    _grabContainerLeftVisibleConstraint = _grabContainerLeft->widthAnchor().constraint(kGrabHandleWidth);
    // Measured once, with its title and icon in place.
    const kit::CGFloat intrinsicWidth = _rdcStopButton->intrinsicContentSize().width;
    // Adds 32 points to the content's width but never goes below 144: a content width of 100 gives
    // 144, since 132 is too small, while 130 gives 162. A longer translated title thus widens the
    // button.
    _rdcStopButtonVisibleConstraint =
        _rdcStopButton->widthAnchor().constraint(std::max(intrinsicWidth + 32, 144.0));

    // Requires the controller to be owned by a shared pointer already, which is why this cannot be
    // done in the constructor.
    auto self = std::static_pointer_cast<ScreenShareIndicatorViewController>(shared_from_this());
    std::weak_ptr<ScreenShareIndicatorViewController> weakSelf = self;
    // Turns a member function into a button action. The controller owns the buttons and they keep
    // their actions, so a strong pointer here would form a cycle and keep the bar alive; with the
    // weak one, a click after the controller is gone does nothing.
    auto on = [weakSelf](void (ScreenShareIndicatorViewController::*action)()) {
        return [weakSelf, action](kit::Control&) {
            if (auto strong = weakSelf.lock())
                ((*strong).*action)();
        };
    };
    _annotateButton->setAction(on(&ScreenShareIndicatorViewController::annotateClicked));
    _stopSharingButton->setAction(on(&ScreenShareIndicatorViewController::stopShareClicked));
    _rdcStopButton->setAction(on(&ScreenShareIndicatorViewController::rdcStopButtonClicked));
}

// Sizes the window to the content and places it. Callers pass true for changes that should respect
// a dragged bar and false for those that put it back at the top centre.
void ScreenShareIndicatorViewController::reposition(bool maintainUserPosition)
{
    // The model is missing until the container has been set.
    if (!_model)
        return;
    // The cast also yields null for a window of another type, which is then left alone.
    auto* window = dynamic_cast<ScreenShareIndicatorWindow*>(view()->window());
    if (!window)
        return;
    if (maintainUserPosition && window->hasBeenMovedByUser()) {
        // Kept where the user put it; only its width follows the buttons.
        const auto size = view()->fittingSize();
        // Keeping the origin keeps the left edge, so the bar grows and shrinks at its right end.
        window->setFrame({window->frame().origin, size});
        return;
    }
    // Checked after the branch above, so a bar the user has moved is still resized when no display
    // is known.
    const auto& screen = _model->screen()->value();
    if (!screen)
        return;
    const auto size = view()->fittingSize();
    const auto frame = screen->frame();
    // Uses the display's own frame, so displays beside the main one work too. For a 400 by 32 bar
    // on a display at x 1440, y 0, sized 1920 by 1080, the middle is 2400, giving an origin of
    // 2200 and 1048. The y axis points up, so `maxY` is the top edge.
    window->setFrame({{frame.midX() - size.width * 0.5, frame.maxY() - size.height}, size});
}

// Like the two handlers below, it only forwards the click and changes no view itself; the button
// goes when the model's visibility property says so. A click before the model exists is ignored.
void ScreenShareIndicatorViewController::annotateClicked()
{
    if (_model)
        _model->annotateClicked();
}

void ScreenShareIndicatorViewController::stopShareClicked()
{
    if (_model)
        _model->stopShareClicked();
}

void ScreenShareIndicatorViewController::rdcStopButtonClicked()
{
    if (_model)
        _model->stopRDC();
}

} // namespace app
