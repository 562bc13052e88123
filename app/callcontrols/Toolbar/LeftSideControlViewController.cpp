/*
 * Hosts one 40-point button and turns model properties into what is seen: one property fades the
 * whole view, another shows or hides the button inside it. Pointer events go the other way, from
 * the tracking area through mouseEntered and mouseExited into the model's hover flag, which can in
 * turn keep the controls shown. loadView builds the views without a model;
 * containerSetAndViewDidLoad then creates the model and makes the bindings, so it has to come
 * second.
 */
#include "app/callcontrols/Toolbar/LeftSideControlViewController.h"

#include "app/callcontrols/Toolbar/LeftSideControlViewModel.h"
#include "app/ui/controls/CallControlButton.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {
constexpr kit::CGFloat kButtonSide = 40;
}

LeftSideControlViewController::LeftSideControlViewController() = default;
LeftSideControlViewController::~LeftSideControlViewController() = default;

void LeftSideControlViewController::loadView()
{
    // A function-local static makes the registration run once, however many controllers load their
    // view.
    static const bool reflected = foundation::reflectClass(
        "LeftSideControlViewController", foundation::StoredProperties<LeftSideControlViewController>().add(
                                             "model", &LeftSideControlViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kButtonSide, kButtonSide}});
    // The fades run on the layer.
    root->setWantsLayer(true);
    _highlightButton = CallControlButton::create(kit::Rect{{0, 0}, {kButtonSide, kButtonSide}});
    _highlightButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_highlightButton);
    // The root is pinned to the button on all four edges and the button has a fixed size, so the
    // constraints also hold the root at 40 by 40.
    kit::LayoutConstraint::activate({
        _highlightButton->leadingAnchor().constraint(root->leadingAnchor()),
        _highlightButton->trailingAnchor().constraint(root->trailingAnchor()),
        _highlightButton->topAnchor().constraint(root->topAnchor()),
        _highlightButton->bottomAnchor().constraint(root->bottomAnchor()),
        _highlightButton->widthAnchor().constraint(kButtonSide),
        _highlightButton->heightAnchor().constraint(kButtonSide),
    });
    setView(root);
}

void LeftSideControlViewController::containerSetAndViewDidLoad()
{
    // Comes before configureButton, which binds the button to a property of this model.
    _model = std::make_shared<LeftSideControlViewModel>(container());
    view()->setShadow(kit::Shadow());
    configureButton();
    // Only the fade in is delayed; the fade out gets a delay of 0. The fade acts on the whole view
    // and is separate from the button's own visibility.
    _updater.onTransition(_model->controlsVisible(), [this](const std::optional<bool>&, bool visible) {
        if (visible)
            animateIn(*view(), kFadeInDelay);
        else
            animateOut(*view(), 0);
    });
    // With trackingInVisibleRect the area follows the visible part of the view, so the zero rect
    // passed here does not limit it. Naming this controller as owner is what brings the events to
    // mouseEntered and mouseExited below.
    view()->addTrackingArea(kit::TrackingArea::make(
        kit::Rect::zero(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
        shared_from_this()));
}

void LeftSideControlViewController::configureButton()
{
    const auto normal = kit::Image::named("highlight");
    const auto hover = kit::Image::named("highlight_hover");
    // The first two states share the plain image and the last two the hover image.
    _highlightButton->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>{normal, normal, hover, hover});
    _highlightButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::white()));
    const std::string title = foundation::localized("Add Highlight", "Button that marks a highlight");
    _highlightButton->tooltipText->connect(std::optional<std::string>(title));
    // The controller owns the button and the button keeps the action, so a strong capture would
    // form a cycle and neither would be freed.
    std::weak_ptr<LeftSideControlViewController> weakSelf =
        std::static_pointer_cast<LeftSideControlViewController>(shared_from_this());
    _highlightButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->highlightClicked();
    });
    _highlightButton->setKeyEquivalent("h");
    _highlightButton->setAccessibilityIdentifier(title);
    _highlightButton->setAccessibilityLabel(title);
    bindVisibility(_updater, _highlightButton, _model->highlightButtonVisible());
}

// Public, so it can be called before the container is set; until then there is no model and the
// click does nothing.
void LeftSideControlViewController::highlightClicked()
{
    if (_model)
        _model->highlightClicked();
}

void LeftSideControlViewController::mouseEntered(const kit::Event& event)
{
    ContainerPassingViewController::mouseEntered(event);
    if (_model)
        _model->mouseEntered();
}

void LeftSideControlViewController::mouseExited(const kit::Event& event)
{
    ContainerPassingViewController::mouseExited(event);
    if (_model)
        _model->mouseExited();
}

} // namespace app
