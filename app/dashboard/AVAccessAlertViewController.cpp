/*
 * Builds the tooltip's views in code, binds them to the model and hangs the result in a container
 * on a dashboard. `below` places that container, still hidden; `embed` then creates the
 * controller, puts its view inside and ties visibility and position to two properties. Loading
 * runs `loadView` for the layout, then `viewDidLoad` for the model, the button actions and the
 * message. Clicks go to the model; the tooltip doesn't hide itself, but disappears when `visible`
 * turns false.
 */
#include "app/dashboard/AVAccessAlertViewController.h"

#include "app/dashboard/AVAccessAlertViewModel.h"
#include "app/dashboard/DashboardDerivations.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <numbers>

namespace app {

// Moves the centre to the origin, turns there and moves it back. For a 12 by 12 square turned by
// 45 degrees, the centre (6, 6) goes to (0, 0) and returns, while the corner (12, 12) goes to (6,
// 6), then about (0, 8.49), then (6, 14.49). Turning first would swing the square about its corner
// instead.
kit::AffineTransform AVAccessAlertViewController::rotationAboutCentre(kit::Size size, kit::CGFloat radians)
{
    return kit::AffineTransform::translation(-size.width / 2, -size.height / 2)
        .appending(kit::AffineTransform::rotation(radians))
        .appending(kit::AffineTransform::translation(size.width / 2, size.height / 2));
}

void AVAccessAlertViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, kHeight}});
    root->setAccessibilityIdentifier("Access Tooltip");
    const auto panelColour = kit::Color::white();

    // The arrow is a square of the panel's colour behind the panel's top edge; turned, its upper half
    // is the point.
    _arrowView = std::make_shared<kit::View>();
    _arrowView->setWantsLayer(true);
    _arrowView->layer()->setBackgroundColor(panelColour);
    auto panel = std::make_shared<kit::View>();
    panel->setWantsLayer(true);
    panel->layer()->setBackgroundColor(panelColour);
    panel->layer()->setCornerRadius(4);

    _alertMessageLabel = kit::TextField::labelWithString(std::string());
    _alertMessageLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    _alertMessageLabel->setTextColor(kit::Color::darkGray());
    _alertMessageLabel->setAccessibilityIdentifier("Access Tooltip Message");

    _allowAccessButton = GreenSubmitButton::create();
    _allowAccessButton->setAccessibilityIdentifier("Allow Access");

    _closeButton = SimpleButton::create();
    _closeButton->text->connect(std::string("\u00d7"));
    _closeButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    _closeButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::gray()));
    _closeButton->accessibilityLabel->connect(foundation::localized("Close"));
    _closeButton->setAccessibilityIdentifier("Close Access Tooltip");

    // Insertion order is drawing order: the arrow goes in first so that the panel covers its lower
    // half, and the label and buttons come after the panel so that they show on top of it.
    for (const std::shared_ptr<kit::View>& view :
         {_arrowView, panel, std::shared_ptr<kit::View>(_alertMessageLabel),
          std::shared_ptr<kit::View>(_allowAccessButton), std::shared_ptr<kit::View>(_closeButton)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The panel starts half an arrow down, so the arrow's centre lies on the panel's top edge:
    // with a side of 12 the panel begins at 6 and is 46 - 6 = 40 high. Turning keeps that centre,
    // and the point then rises about 8.5 above the panel.
    const kit::CGFloat arrowHalf = kArrowSide / 2;
    // The message has no width of its own; the fixed parts of the row leave it 400 - (12 + 10 +
    // 100 + 6 + 18 + 6) = 248 points. Widening a button or a gap takes space from the text.
    kit::LayoutConstraint::activate({
        _arrowView->widthAnchor().constraint(kArrowSide),
        _arrowView->heightAnchor().constraint(kArrowSide),
        _arrowView->centerXAnchor().constraint(root->centerXAnchor()),
        _arrowView->topAnchor().constraint(root->topAnchor()),
        panel->leadingAnchor().constraint(root->leadingAnchor()),
        panel->trailingAnchor().constraint(root->trailingAnchor()),
        panel->topAnchor().constraint(root->topAnchor(), arrowHalf),
        panel->bottomAnchor().constraint(root->bottomAnchor()),
        root->widthAnchor().constraint(kWidth),
        root->heightAnchor().constraint(kHeight),
        // One row: the message, the allow button, the close control.
        _alertMessageLabel->leadingAnchor().constraint(panel->leadingAnchor(), 12),
        _alertMessageLabel->centerYAnchor().constraint(panel->centerYAnchor()),
        _allowAccessButton->leadingAnchor().constraint(_alertMessageLabel->trailingAnchor(), 10),
        _allowAccessButton->centerYAnchor().constraint(panel->centerYAnchor()),
        _allowAccessButton->heightAnchor().constraint(22),
        _allowAccessButton->widthAnchor().constraint(100),
        _closeButton->leadingAnchor().constraint(_allowAccessButton->trailingAnchor(), 6),
        _closeButton->trailingAnchor().constraint(panel->trailingAnchor(), -6),
        _closeButton->centerYAnchor().constraint(panel->centerYAnchor()),
        _closeButton->widthAnchor().constraint(18),
        _closeButton->heightAnchor().constraint(18),
    });
    setView(root);
}

void AVAccessAlertViewController::viewDidLoad()
{
    static const bool reflected = foundation::reflectClass(
        "AVAccessAlertViewController", foundation::StoredProperties<AVAccessAlertViewController>().add(
                                           "model", &AVAccessAlertViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    auto container = this->container() ? this->container() : appContainer();
    _model = AVAccessAlertViewModel::fromContainer(*container);

    _allowAccessButton->paddingX = 10;
    _allowAccessButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 10));
    _allowAccessButton->text->connect(foundation::Text::uppercased(foundation::localized("Allow Access")));
    _allowAccessButton->updateTextFontAndAlignment();

    // The controller owns both buttons, so actions that held it strongly would form a cycle and
    // keep it alive. `shared_from_this` also requires that a `shared_ptr` owns the controller
    // before its view loads, as in `embed`.
    std::weak_ptr<AVAccessAlertViewController> weakSelf =
        std::static_pointer_cast<AVAccessAlertViewController>(shared_from_this());
    _allowAccessButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->allowAccessClicked();
    });
    _closeButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->dismissAVAccessAlertClicked();
    });
    auto text = _model->alertMessageText();
    std::weak_ptr<kit::TextField> weakLabel = _alertMessageLabel;
    _updater.keepUpToDate({text}, [weakLabel, text] {
        if (auto label = weakLabel.lock())
            label->setStringValue(text->value());
    });
}

void AVAccessAlertViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    std::weak_ptr<AVAccessAlertViewController> weakSelf =
        std::static_pointer_cast<AVAccessAlertViewController>(shared_from_this());
    // The transform replaces the previous one rather than adding to it, so a second appearance
    // leaves the arrow at 45 degrees, not 90. The weak pointer covers a controller released during
    // the delay.
    foundation::DispatchQueue::main().asyncAfter(kArrowTurnDelay, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        self->_arrowView->setWantsLayer(true);
        self->_arrowView->layer()->setTransform(
            rotationAboutCentre({kArrowSide, kArrowSide}, std::numbers::pi / 4));
    });
}

void AVAccessAlertViewController::allowAccessClicked()
{
    _model->allowAccess();
}

void AVAccessAlertViewController::dismissAVAccessAlertClicked()
{
    _model->dismissAVAccessAlert();
}

// `muteControls` must already be in `root`'s hierarchy, because the constraints tie the new
// container to it. The size repeats the constants that the tooltip's own root demands; different
// numbers here would conflict with them once `embed` makes the tooltip fill the container.
AVAccessAlertContainer AVAccessAlertContainer::below(const std::shared_ptr<kit::View>& root,
                                                     const std::shared_ptr<kit::View>& muteControls)
{
    AVAccessAlertContainer result;
    result.view = std::make_shared<kit::View>();
    result.view->setTranslatesAutoresizingMaskIntoConstraints(false);
    result.view->setHidden(true);
    root->addSubview(result.view);
    result.leadingConstraint = result.view->centerXAnchor().constraint(muteControls->centerXAnchor());
    result.topConstraint = result.view->topAnchor().constraint(muteControls->bottomAnchor());
    kit::LayoutConstraint::activate({
        result.leadingConstraint,
        result.topConstraint,
        result.view->widthAnchor().constraint(AVAccessAlertViewController::kWidth),
        result.view->heightAnchor().constraint(AVAccessAlertViewController::kHeight),
    });
    return result;
}

std::shared_ptr<AVAccessAlertViewController>
AVAccessAlertContainer::embed(kit::ViewController& parent, std::shared_ptr<basecore::Container> container,
                              std::shared_ptr<const talvo::Property<bool>> visible,
                              std::shared_ptr<const talvo::Property<AVAccessAlertPlacement>> placement,
                              talvo::TalvoUpdater& updater) const
{
    auto tooltip = std::make_shared<AVAccessAlertViewController>();
    // Set before the view is asked for, because `viewDidLoad` reads the container to build the
    // model and would otherwise fall back on the application-wide one.
    tooltip->setContainer(std::move(container));
    const auto& content = tooltip->view();
    content->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(content);
    fillTo(content, view);
    parent.addChild(tooltip);

    // The updater is the caller's and may outlive the container, so the closures hold the view and
    // constraints weakly and do nothing once those are gone.
    std::weak_ptr<kit::View> weakView = view;
    updater.keepUpToDate({visible}, [weakView, visible] {
        if (auto shown = weakView.lock())
            shown->setHidden(!visible->value());
    });
    std::weak_ptr<kit::LayoutConstraint> weakLeading = leadingConstraint;
    std::weak_ptr<kit::LayoutConstraint> weakTop = topConstraint;
    updater.keepUpToDate({placement}, [weakLeading, weakTop, placement] {
        auto leading = weakLeading.lock();
        auto top = weakTop.lock();
        if (!leading || !top)
            return;
        // A placement of leading -30 and top 4 puts the tooltip's centre 30 points left of the
        // controls' centre and its top edge 4 points below their bottom edge.
        leading->setConstant(placement->value().leading);
        top->setConstant(placement->value().top);
    });
    return tooltip;
}

} // namespace app
