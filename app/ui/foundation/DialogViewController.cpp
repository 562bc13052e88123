#include "app/ui/foundation/DialogViewController.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/Storyboarded.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/Window.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <string>

namespace app {

namespace {

// The dimming: drawn like any fill, but never hit, so clicks fall through to the underlay.
class DimView final : public BackgroundFillView {
public:
    using BackgroundFillView::BackgroundFillView;
    kit::View* hitTest(kit::Point /*point*/) override { return nullptr; }
};

// The host's root view. It draws nothing; mouse events that the content passes up the responder chain
// end here, so a click inside the content that no control takes reaches nothing beneath the host.
class DialogHostView final : public kit::View {
public:
    using kit::View::View;
    void mouseDown(const kit::Event& /*event*/) override {}
    void mouseUp(const kit::Event& /*event*/) override {}
    void mouseDragged(const kit::Event& /*event*/) override {}
};

// Whether the window's keyboard focus is in `host` (its views or controllers), on the presenter, or
// nowhere: only then does dismissing the host move it to the presenter. A field outside the dialog that
// the user is typing in (the chat beside the meeting's dialogs) keeps it.
bool keyboardFocusIsWith(kit::Window& window, const kit::ViewController& presenter, kit::ViewController& host)
{
    kit::Responder* responder = window.firstResponder();
    if (responder == &window || responder == &presenter)
        return true;
    if (auto* view = dynamic_cast<kit::View*>(responder))
        return view->isDescendant(*host.view());
    for (auto* controller = dynamic_cast<kit::ViewController*>(responder); controller;
         controller = controller->parent())
        if (controller == &host)
            return true;
    return false;
}

} // namespace

void DialogViewController::registerStoryboardIfNeeded()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::Definition definition;
    definition.initialScene = "DialogViewController";
    // The root view draws nothing of its own; everything inside it is added in code.
    definition.scenes.emplace_back("DialogViewController", [](kit::Storyboard&) {
        auto host = std::make_shared<DialogViewController>();
        host->setViewLoader(
            [](kit::ViewController& owner) { owner.setView(std::make_shared<DialogHostView>()); });
        return host;
    });
    kit::Storyboard::registerStoryboard(name, std::move(definition));
}

void DialogViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const auto& root = view();

    auto underlay = std::make_shared<ClickableView>();
    underlay->setTranslatesAutoresizingMaskIntoConstraints(false);
    std::weak_ptr<kit::ViewController> weakSelf = weak_from_this();
    underlay->events().clicked.subscribe(_lifetime, [weakSelf] {
        if (auto self = std::static_pointer_cast<DialogViewController>(weakSelf.lock()))
            self->clickedUnderlay();
    });
    root->addSubview(underlay);
    fillTo(underlay, root);

    auto dim = std::make_shared<DimView>();
    dim->setTranslatesAutoresizingMaskIntoConstraints(false);
    dim->setBackgroundColor(kit::Color(0, 0, 0, 0.5));
    dim->setNeedsDisplay(true);
    root->addSubview(dim);
    fillTo(dim, root);
}

void DialogViewController::showContent(const std::shared_ptr<kit::ViewController>& controller,
                                       std::weak_ptr<DialogContentController> content,
                                       const std::shared_ptr<kit::View>& centerIn)
{
    foundation::precondition(controller != nullptr, "a dialog needs a content controller");
    const auto& contentView = controller->view();
    contentView->setTranslatesAutoresizingMaskIntoConstraints(false);

    _dialogViewUnderlayClicked = [content = std::move(content)] {
        if (auto strong = content.lock())
            strong->underlayClicked();
    };

    const auto& root = view();
    root->addSubview(contentView);
    addChild(controller);

    const auto& centre = centerIn ? centerIn : root;
    kit::LayoutConstraint::activate({
        contentView->centerXAnchor().constraint(centre->centerXAnchor()),
        contentView->topAnchor().constraintGreaterThanOrEqual(centre->topAnchor(), topMargin),
    });
    auto centreY = contentView->centerYAnchor().constraint(centre->centerYAnchor());
    centreY->setPriority(kit::LayoutPriority(750));
    kit::LayoutConstraint::activate({centreY});

    auto backstop = std::make_shared<ClickableView>();
    backstop->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(backstop, kit::WindowOrderingMode::below, contentView.get());
    fillTo(backstop, contentView);
}

void DialogViewController::clickedUnderlay()
{
    if (_dialogViewUnderlayClicked)
        _dialogViewUnderlayClicked();
}

std::shared_ptr<DialogViewController> makeDialogHost(kit::ViewController& presenter,
                                                     const std::shared_ptr<kit::View>& above)
{
    DialogViewController::registerStoryboardIfNeeded();
    auto host = instantiateFromStoryboard<DialogViewController>();
    host->view()->setTranslatesAutoresizingMaskIntoConstraints(false);
    presenter.view()->addSubview(host->view(), kit::WindowOrderingMode::above, above.get());
    return host;
}

void finishPresenting(kit::ViewController& presenter, const std::shared_ptr<DialogViewController>& host)
{
    fillTo(host->view(), presenter.view());
    presenter.addChild(host);
}

void dismissDialog(kit::ViewController& presenter, const std::shared_ptr<kit::ViewController>& host)
{
    foundation::precondition(host != nullptr, "dismissing no dialog host");
    kit::Window* window = presenter.view()->window();
    const bool focusLeavesWithHost = window && keyboardFocusIsWith(*window, presenter, *host);
    host->view()->removeFromSuperview();
    host->removeFromParent();
    if (focusLeavesWithHost && (window->acceptsFirstResponder() || presenter.acceptsFirstResponder()))
        window->makeFirstResponder(&presenter);
}

} // namespace app
