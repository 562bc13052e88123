/*
 * Covers each display that can be shared with a borderless window on which the user picks a screen
 * or an application. The meta controller makes one overlay for each display: the application
 * picker on the display holding the app's window, unless only screens may be chosen, and a "share
 * this screen" card on the others. Each overlay's model keeps its own active and highlight state
 * and reports choices through a weak pointer to the shared parent model, which passes them to the
 * content share manager. Closing the overlays is left to the meta controller.
 */
#include "app/share/Picker/ScreenShareOverlays.h"

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/share/Picker/AppSharingViewController.h"
#include "app/share/Picker/AppSharingViewModel.h"
#include "app/share/Picker/ScreenShareButton.h"
#include "app/share/Picker/ShareScreens.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ScreenEnumerator.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

constexpr kit::CGFloat kMessageWidth = 400;

const kit::Color& veryLightBlue()
{
    static const kit::Color color = normalColor(233, 236, 243, 1);
    return color;
}

// The layer has to be requested before `layer()` is used to set the colour. The view is ready for
// constraints but has no size or parent yet.
std::shared_ptr<kit::View> layered(const kit::Color& color)
{
    auto view = std::make_shared<kit::View>();
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(color);
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// Starts empty; whoever owns the label fills in the text later.
std::shared_ptr<kit::TextField> label(kit::CGFloat size)
{
    auto field = kit::TextField::labelWithString("");
    field->setFont(kit::Font::requiredNamed("ProximaNova-Regular", size));
    field->setTextColor(Colors::darkGrey());
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    return field;
}

// Makes `view` fill `to`. Both must already be in the same view tree, so call it after
// `addSubview`.
void pin(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& to)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({
        view->topAnchor().constraint(to->topAnchor()),
        view->bottomAnchor().constraint(to->bottomAnchor()),
        view->leadingAnchor().constraint(to->leadingAnchor()),
        view->trailingAnchor().constraint(to->trailingAnchor()),
    });
}

// The index counts from zero and the title from one, so index 0 reads "Screen 1". A screen without
// an index gets the title without a number.
std::string screenTitle(const kit::Screen& screen)
{
    auto index = screenIndex(screen);
    return index ? foundation::Text::localizedFormat(
                       "",
                       foundation::localized(
                           "Share Screen - Screen %d",
                           "Title text indicating which screen the window is being displayed on"),
                       *index + 1)
                 : foundation::localized("Share Screen");
}

} // namespace

// The window.

ScreenShareCommonWindow::ScreenShareCommonWindow(const std::shared_ptr<kit::Screen>& screen,
                                                 bool acceptsInput)
    // An overlay that takes input must be able to take the keyboard (for Esc), which the desktop gives
    // only to a window that activates; one that lets everything through never needs it.
    : kit::Panel(kit::Rect{{0, 0}, screen->frame().size},
                 kit::WindowStyleMask::borderless | kit::WindowStyleMask::utilityWindow |
                     (acceptsInput ? 0u : kit::WindowStyleMask::nonactivatingPanel),
                 kit::BackingStoreType::buffered, true, screen)
    , _acceptsInput(acceptsInput)
{
    setTitle("Corvana share overlay");
    // Status level keeps the overlay above ordinary windows, including the app's own.
    setLevel(kit::WindowLevel::status);
    // A window that takes no input lets clicks through to whatever lies under it.
    setIgnoresMouseEvents(!acceptsInput);
    // Both this and the clear background are needed for the desktop to show through the parts that
    // are not painted.
    setOpaque(false);
    setBackgroundColor(kit::Color::clear());
    // Where translucency cannot blend, only what the overlay paints solidly (its cards) is shown, so
    // the desktop stays visible beside them rather than under a black dim.
    setShapeAlphaWithoutCompositor(1.0);
    setHasShadow(false);
}

// The background.

void ScreenShareCommonBackgroundView::draw(const kit::Rect&)
{
    // Ignores the dirty rectangle and repaints the whole bounds. The dim is black at 0.6 when dark
    // and at 0.1 when light, and the border goes on top of it. The flags are plain fields, so
    // whoever changes one must also call `setNeedsDisplay`.
    if (hasBackground) {
        kit::Color(0, 0, 0, darkBackground ? 0.6 : 0.1).setFill();
        kit::BezierPath::rect(bounds()).fill();
    }
    if (greenBorder) {
        // Along the bounds, so the outer half is clipped: a 6-point band.
        auto path = kit::BezierPath::rect(bounds());
        path.setLineWidth(12);
        normalColor(34, 204, 116, 0.5).setStroke();
        path.stroke();
    }
}

// The base controller.

ScreenShareCommonBaseController::ScreenShareCommonBaseController(std::shared_ptr<kit::Screen> screen,
                                                                 bool acceptsInput)
    : _screen(std::move(screen))
    , _acceptsInput(acceptsInput)
{
}

// Chooses the picker form of the overlay: it always accepts input, and the container is kept for
// the picker that `viewDidLoad` creates.
ScreenShareCommonBaseController::ScreenShareCommonBaseController(
    std::shared_ptr<kit::Screen> screen, std::shared_ptr<basecore::Container> container)
    : _screen(std::move(screen))
    , _acceptsInput(true)
    , _appShareInitialization(true)
    , _container(std::move(container))
{
}

ScreenShareCommonBaseController::~ScreenShareCommonBaseController() = default;

// Builds both the message card and the empty picker container for either kind of overlay;
// `viewDidLoad` then hides the one that is not used. Subclasses rely on the background, card and
// labels existing from here on.
void ScreenShareCommonBaseController::loadView()
{
    auto root = std::make_shared<ScreenShareCommonBaseView>(kit::Rect{{0, 0}, _screen->frame().size});
    root->setAccessibilityLabel(
        foundation::localized("Screen share selection", "accessibility: a share overlay"));
    _backgroundView = std::make_shared<ScreenShareCommonBackgroundView>();
    root->addSubview(_backgroundView);
    pin(_backgroundView, root);

    _screenShareMessageArea = layered(kit::Color::white());
    _screenShareMessageArea->layer()->setCornerRadius(8);
    _screenShareMessageArea->layer()->setMasksToBounds(true);
    _shareScreenTitleView = layered(veryLightBlue());
    _shareScreenTitleLabel = label(16);
    _shareScreenButtonView = layered(kit::Color::white());
    _pressEscTitleView = layered(veryLightBlue());
    _pressEscTitleLabel = label(14);
    root->addSubview(_screenShareMessageArea);
    for (const auto& part : {_shareScreenTitleView, _shareScreenButtonView, _pressEscTitleView})
        _screenShareMessageArea->addSubview(part);
    _shareScreenTitleView->addSubview(_shareScreenTitleLabel);
    _pressEscTitleView->addSubview(_pressEscTitleLabel);

    // Gets only centre constraints below, because its size comes from the picker pinned inside it.
    _appShareContainerView = std::make_shared<kit::View>();
    _appShareContainerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_appShareContainerView);

    _blurView = layered(kit::Color(0.1, 0.1, 0.12, 0.85));
    _blurViewTextLabel = label(18);
    _blurViewTextLabel->setTextColor(kit::Color::white());
    _blurView->addSubview(_blurViewTextLabel);
    root->addSubview(_blurView);

    // The card has no height of its own; it follows from the chain of parts: 40 for the title, 170
    // for the button area, a gap of 10 and 30 for the Esc line make 250. The button area is 400
    // less 20 on each side, so 360 wide. Breaking one link of the chain leaves the height
    // undefined.
    kit::LayoutConstraint::activate({
        _screenShareMessageArea->centerXAnchor().constraint(root->centerXAnchor()),
        _screenShareMessageArea->centerYAnchor().constraint(root->centerYAnchor()),
        _screenShareMessageArea->widthAnchor().constraint(kMessageWidth),
        _shareScreenTitleView->topAnchor().constraint(_screenShareMessageArea->topAnchor()),
        _shareScreenTitleView->leadingAnchor().constraint(_screenShareMessageArea->leadingAnchor()),
        _shareScreenTitleView->trailingAnchor().constraint(_screenShareMessageArea->trailingAnchor()),
        _shareScreenTitleView->heightAnchor().constraint(40),
        _shareScreenTitleLabel->centerXAnchor().constraint(_shareScreenTitleView->centerXAnchor()),
        _shareScreenTitleLabel->centerYAnchor().constraint(_shareScreenTitleView->centerYAnchor()),
        _shareScreenButtonView->topAnchor().constraint(_shareScreenTitleView->bottomAnchor()),
        _shareScreenButtonView->leadingAnchor().constraint(_screenShareMessageArea->leadingAnchor(), 20),
        _shareScreenButtonView->trailingAnchor().constraint(_screenShareMessageArea->trailingAnchor(), -20),
        _shareScreenButtonView->heightAnchor().constraint(170),
        _pressEscTitleView->topAnchor().constraint(_shareScreenButtonView->bottomAnchor(), 10),
        _pressEscTitleView->leadingAnchor().constraint(_screenShareMessageArea->leadingAnchor()),
        _pressEscTitleView->trailingAnchor().constraint(_screenShareMessageArea->trailingAnchor()),
        _pressEscTitleView->heightAnchor().constraint(30),
        _pressEscTitleView->bottomAnchor().constraint(_screenShareMessageArea->bottomAnchor()),
        _pressEscTitleLabel->centerXAnchor().constraint(_pressEscTitleView->centerXAnchor()),
        _pressEscTitleLabel->centerYAnchor().constraint(_pressEscTitleView->centerYAnchor()),
        _appShareContainerView->centerXAnchor().constraint(root->centerXAnchor()),
        _appShareContainerView->centerYAnchor().constraint(root->centerYAnchor()),
        _blurView->centerXAnchor().constraint(root->centerXAnchor()),
        _blurView->centerYAnchor().constraint(root->centerYAnchor()),
        _blurViewTextLabel->leadingAnchor().constraint(_blurView->leadingAnchor(), 24),
        _blurViewTextLabel->trailingAnchor().constraint(_blurView->trailingAnchor(), -24),
        _blurViewTextLabel->topAnchor().constraint(_blurView->topAnchor(), 16),
        _blurViewTextLabel->bottomAnchor().constraint(_blurView->bottomAnchor(), -16),
    });
    setView(root);
}

void ScreenShareCommonBaseController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setFrameSize(_screen->frame().size);
    _blurView->layer()->setOpacity(0);
    _blurView->layer()->setCornerRadius(8);
    _blurView->layer()->setMasksToBounds(true);
    // The picker controller gets its container before `view()` is first asked for. The picker's
    // view must be inside the container view before `pin` can relate the two, and pinning all four
    // edges gives the container the picker's size.
    if (_appShareInitialization) {
        _appShareVC = std::make_shared<AppSharingViewController>();
        _appShareVC->setContainer(_container);
        auto picker = _appShareVC->view();
        _appShareContainerView->addSubview(picker);
        addChild(_appShareVC);
        pin(picker, _appShareContainerView);
        _screenShareMessageArea->setHidden(true);
    } else {
        _appShareContainerView->setHidden(true);
    }
}

// Creates the window, places it over the display and shows it at once. It uses `shared_from_this`,
// so the controller must already be owned by a shared pointer and this cannot be called from a
// constructor. The caller has to keep the result, which is the handle for closing the overlay.
std::shared_ptr<kit::WindowController> ScreenShareCommonBaseController::createWindowWithController()
{
    auto window = std::make_shared<ScreenShareCommonWindow>(_screen, _acceptsInput);
    auto windowController = std::make_shared<kit::WindowController>(window);
    // Exactly over its display: never cascaded from another window.
    windowController->setShouldCascadeWindows(false);
    windowController->setContentViewController(
        std::static_pointer_cast<ScreenShareCommonBaseController>(shared_from_this()));
    // Set after the content controller, so the window ends up covering the display whatever size
    // the content asked for. The frame also carries the display's origin: a second display at x
    // 1920 gets its window there, not at 0.
    window->setFrame(_screen->frame(), false);
    windowController->showWindow(shared_from_this());
    return windowController;
}

// The parent model.

ScreenShareSelectViewModel::ScreenShareSelectViewModel(basecore::Container& container)
    : _contentShareUIManager(container.resolveRequired<ContentShareUIManagerProtocol>())
    , _screenEnumerator(container.resolveRequired<clientcore::ScreenEnumeratorProtocol>())
{
    // Derived from the manager's state, so it follows later changes; every state other than
    // `selectingScreenOnly` gives false.
    _showSelectScreenOnlyUI =
        talvo::derive(_contentShareUIManager->selectingState(), [](ContentSelectionState state) {
            return state == ContentSelectionState::selectingScreenOnly;
        });
    // A function-local static, so the class is registered on the first construction only. The
    // other classes below do the same.
    static const bool reflected = foundation::reflectClass(
        "ScreenShareSelectViewModel",
        foundation::StoredProperties<ScreenShareSelectViewModel>().add(
            "showSelectScreenOnlyUI", &ScreenShareSelectViewModel::_showSelectScreenOnlyUI));
    (void)reflected;
}

// Keeps the enumerator's order and drops entries that have no matching kit screen, so three
// shareable screens with one unmatched give two overlays. The result can be empty, and callers
// must handle that.
std::vector<std::shared_ptr<kit::Screen>> ScreenShareSelectViewModel::getScreens() const
{
    std::vector<std::shared_ptr<kit::Screen>> screens;
    for (const auto& shareable : _screenEnumerator->screens())
        if (auto screen = kitScreen(shareable))
            screens.push_back(screen);
    return screens;
}

// Translates the kit screen back to its shareable counterpart before telling the manager. A null
// screen, or one that no longer has a counterpart, reports nothing and the selection stays open.
void ScreenShareSelectViewModel::screenSelected(const std::shared_ptr<kit::Screen>& screen)
{
    if (!screen)
        return;
    if (auto shareable = shareableScreen(*screen))
        _contentShareUIManager->screenSelected(*shareable);
}

void ScreenShareSelectViewModel::cancel()
{
    _contentShareUIManager->cancelSelection();
}

// The screen-only overlay.

ScreenShareSelectScreenViewModel::ScreenShareSelectScreenViewModel(
    std::shared_ptr<kit::Screen> screen, std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel)
    : _active(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _highlight(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _screen(std::move(screen))
    , _parentModel(std::move(parentModel))
{
    static const bool reflected =
        foundation::reflectClass("ScreenShareSelectScreenViewModel",
                                 foundation::StoredProperties<ScreenShareSelectScreenViewModel>()
                                     .add("active", &ScreenShareSelectScreenViewModel::_active)
                                     .add("highlight", &ScreenShareSelectScreenViewModel::_highlight));
    (void)reflected;
}

// Only sets the flag; the controller observes it and takes the keyboard focus in
// `focusOnActivate`.
void ScreenShareSelectScreenViewModel::activate()
{
    _active->setValue(true);
}
void ScreenShareSelectScreenViewModel::deactivate()
{
    _active->setValue(false);
}
void ScreenShareSelectScreenViewModel::showHighlight()
{
    _highlight->setValue(true);
}
void ScreenShareSelectScreenViewModel::hideHighlight()
{
    _highlight->setValue(false);
}

// The parent is held weakly, so an overlay does not keep the selection alive. Once the parent is
// gone, sharing and cancelling do nothing.
void ScreenShareSelectScreenViewModel::share()
{
    if (auto parent = _parentModel.lock())
        parent->screenSelected(_screen);
}

void ScreenShareSelectScreenViewModel::cancel()
{
    if (auto parent = _parentModel.lock())
        parent->cancel();
}

ScreenShareSelectScreenController::ScreenShareSelectScreenController(
    std::shared_ptr<kit::Screen> screen, std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel)
    : ScreenShareCommonBaseController(screen, true)
    , _model(std::make_shared<ScreenShareSelectScreenViewModel>(screen, std::move(parentModel)))
{
    // These reactions are registered before the view exists. Without the `isViewLoaded` check they
    // would reach for a background view that `loadView` has not made yet.
    _updater.keepUpToDate({_model->highlight()}, [this] {
        if (isViewLoaded())
            updateHighlight();
    });
    _updater.keepUpToDate({_model->active()}, [this] {
        if (isViewLoaded())
            focusOnActivate();
    });
    static const bool reflected =
        foundation::reflectClass("ScreenShareSelectScreenController",
                                 foundation::StoredProperties<ScreenShareSelectScreenController>().add(
                                     "model", &ScreenShareSelectScreenController::_model));
    (void)reflected;
}

// Fills the base's message card with the share button and the Esc hint. The base must run first,
// since it sizes the view and hides the picker container.
void ScreenShareSelectScreenController::viewDidLoad()
{
    ScreenShareCommonBaseController::viewDidLoad();
    // The area is active even when the window is not key, which matters because entering an
    // overlay is what makes it key. It follows the visible rectangle, so it needs no update on
    // resizing, and the tag lets the handlers recognise it.
    view()->addTrackingArea(
        kit::TrackingArea::make(view()->bounds(),
                                kit::trackingMouseEnteredAndExited | kit::trackingMouseMoved |
                                    kit::trackingActiveAlways | kit::trackingInVisibleRect,
                                shared_from_this(), foundation::UserInfo{{"tag", _trackingAreaTag}}));
    _shareScreenButton = ScreenShareButton::create();
    _shareScreenButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    shareScreenButtonView()->addSubview(_shareScreenButton);
    pin(_shareScreenButton, shareScreenButtonView());
    _shareScreenButton->setTarget(
        std::static_pointer_cast<ScreenShareSelectScreenController>(shared_from_this()),
        &ScreenShareSelectScreenController::startScreenShare);
    pressEscTitleLabel()->setAttributedStringValue(pressEscText(pressEscTitleLabel()->font()));
    // Catches up with the model, as changes made before the view loaded were skipped by the checks
    // in the constructor.
    updateHighlight();
    focusOnActivate();
}

// Sets the title here because it depends on the window's screen, and a freshly loaded view may
// have no window. Without a window, screen or index the label keeps its text.
void ScreenShareSelectScreenController::viewWillAppear()
{
    ScreenShareCommonBaseController::viewWillAppear();
    auto window = view()->window();
    if (auto screen = window ? window->screen() : nullptr; screen && screenIndex(*screen))
        shareScreenTitleLabel()->setStringValue(screenTitle(*screen));
}

// The two flags are opposites: the highlighted display gets the green border and the light dim,
// the others no border and the dark dim.
void ScreenShareSelectScreenController::updateHighlight()
{
    backgroundView()->greenBorder = _model->highlight()->value();
    backgroundView()->darkBackground = !_model->highlight()->value();
    backgroundView()->setNeedsDisplay(true);
}

// Becoming inactive gives nothing up; the next overlay to become active takes the key status.
// Being key with the view as first responder is what lets Esc reach `cancelOperation`.
void ScreenShareSelectScreenController::focusOnActivate()
{
    if (!_model->active()->value())
        return;
    if (auto window = view()->window()) {
        window->makeKeyWindow();
        window->makeFirstResponder(view().get());
    }
}

// True only if the event has a tracking area whose "tag" entry is an `int` equal to this
// controller's. The pointer form of `any_cast` returns null for another type instead of throwing,
// so the tag must be stored as exactly an `int`.
bool ScreenShareSelectScreenController::isOwnTrackingTag(const kit::Event& event) const
{
    const auto& area = event.trackingArea();
    if (!area)
        return false;
    auto found = area->userInfo().find("tag");
    const int* tag = found == area->userInfo().end() ? nullptr : std::any_cast<int>(&found->second);
    return tag && *tag == _trackingAreaTag;
}

// Moves the keyboard focus and the highlight here together. Events from other tracking areas are
// ignored, so they cannot switch the state while the pointer stays on the display.
void ScreenShareSelectScreenController::mouseEntered(const kit::Event& event)
{
    if (!isOwnTrackingTag(event))
        return;
    _model->activate();
    _model->showHighlight();
}

void ScreenShareSelectScreenController::mouseExited(const kit::Event& event)
{
    if (!isOwnTrackingTag(event))
        return;
    _model->deactivate();
    _model->hideHighlight();
}

// Sets the hand on each move, since the whole overlay acts as one click target.
void ScreenShareSelectScreenController::mouseMoved(const kit::Event&)
{
    kit::Cursor::pointingHand()->set();
}

// A click that reaches the overlay shares its display, just as the button does; the user need not
// hit the card.
void ScreenShareSelectScreenController::mouseUp(const kit::Event&)
{
    _model->share();
}

void ScreenShareSelectScreenController::cancelOperation(const std::any&)
{
    _model->cancel();
}

void ScreenShareSelectScreenController::startScreenShare(kit::Control&)
{
    _model->share();
}

// The app-picker overlay.

AppShareSelectAppViewModel::AppShareSelectAppViewModel(
    std::shared_ptr<kit::Screen> screen, std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel)
    : _hightlight(std::make_shared<talvo::ConnectableProperty<bool>>(false))
    , _active(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _screen(std::move(screen))
    , _parentModel(std::move(parentModel))
{
    static const bool reflected = foundation::reflectClass(
        "AppShareSelectAppViewModel", foundation::StoredProperties<AppShareSelectAppViewModel>()
                                          .add("hightlight", &AppShareSelectAppViewModel::_hightlight)
                                          .add("active", &AppShareSelectAppViewModel::_active));
    (void)reflected;
}

void AppShareSelectAppViewModel::activate()
{
    _active->setValue(true);
}
void AppShareSelectAppViewModel::deactivate()
{
    _active->setValue(false);
}
void AppShareSelectAppViewModel::cancel()
{
    if (auto parent = _parentModel.lock())
        parent->cancel();
}

AppShareSelectAppController::AppShareSelectAppController(
    std::shared_ptr<kit::Screen> screen, std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel,
    std::shared_ptr<basecore::Container> container)
    : ScreenShareCommonBaseController(screen, std::move(container))
    , _model(std::make_shared<AppShareSelectAppViewModel>(screen, std::move(parentModel)))
{
    static const bool reflected = foundation::reflectClass(
        "AppShareSelectAppController", foundation::StoredProperties<AppShareSelectAppController>().add(
                                           "model", &AppShareSelectAppController::_model));
    (void)reflected;
}

void AppShareSelectAppController::viewDidLoad()
{
    ScreenShareCommonBaseController::viewDidLoad();
    // Possible only after the base's `viewDidLoad`, which creates the picker. From then on the
    // highlight follows the hover state of the picker's own screen button. Without a picker model
    // it stays false and the overlay stays dark.
    if (appShareVC() && appShareVC()->model())
        _model->hightlight()->connect(appShareVC()->model()->screenShareButtonHovered());
    // Registered once the view exists, so these reactions need no `isViewLoaded` check, unlike
    // those of the screen-only overlay.
    _updater.keepUpToDate({_model->hightlight()}, [this] { updateHighlight(); });
    _updater.keepUpToDate({_model->active()}, [this] { focusOnActivate(); });
    view()->addTrackingArea(kit::TrackingArea::make(
        view()->bounds(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
        shared_from_this()));
}

// Changes only the dim: hovering the picker's screen button lightens it from 0.6 to 0.1, to
// preview sharing this display. The border belongs to `focusOnActivate`.
void AppShareSelectAppController::updateHighlight()
{
    backgroundView()->darkBackground = !_model->hightlight()->value();
    backgroundView()->setNeedsDisplay(true);
}

// Here the green border follows the pointer being on this display, not the highlight. It is
// updated before the early return, so leaving the display also removes it.
void AppShareSelectAppController::focusOnActivate()
{
    backgroundView()->greenBorder = _model->active()->value();
    backgroundView()->setNeedsDisplay(true);
    if (!_model->active()->value())
        return;
    if (auto window = view()->window()) {
        window->makeKeyWindow();
        window->makeFirstResponder(view().get());
    }
}

void AppShareSelectAppController::mouseEntered(const kit::Event&)
{
    _model->activate();
}

void AppShareSelectAppController::mouseExited(const kit::Event&)
{
    _model->deactivate();
}

// The opposite of the screen-only overlay: a click that reaches the background beside the picker
// ends the selection instead of sharing.
void AppShareSelectAppController::mouseUp(const kit::Event&)
{
    _model->cancel();
}

void AppShareSelectAppController::cancelOperation(const std::any&)
{
    _model->cancel();
}

// The overlays of one selection.

ScreenShareSelectMetaController::ScreenShareSelectMetaController(
    std::shared_ptr<basecore::Container> container, std::shared_ptr<kit::Window> appWindow)
    : _model(std::make_shared<ScreenShareSelectViewModel>(*container))
    , _container(std::move(container))
    , _appWindow(std::move(appWindow))
{
    // Runs after the members are set, as it uses the model, container and app window. `_model`
    // reads `*container` before `_container` moves it away, so `_model` must stay declared ahead
    // of `_container`.
    showScreenSelectUI();
    static const bool reflected =
        foundation::reflectClass("ScreenShareSelectMetaController",
                                 foundation::StoredProperties<ScreenShareSelectMetaController>().add(
                                     "model", &ScreenShareSelectMetaController::_model));
    (void)reflected;
}

ScreenShareSelectMetaController::~ScreenShareSelectMetaController()
{
    dismissScreenSelectUI();
}

// Decides the kind of overlay for each display and shows them all. It adds to the controller list
// without clearing it, so dismiss the current overlays before calling it again.
void ScreenShareSelectMetaController::showScreenSelectUI()
{
    auto screens = _model->getScreens();
    if (screens.empty()) {
        // Nothing to choose from: the selection ends at once instead of waiting for a choice no
        // overlay could offer.
        _model->cancel();
        return;
    }
    LOG_INFO("Content share: selection overlays on {} display(s)", screens.size());
    // Null when there is no app window or it is on no screen; every display then gets the
    // screen-only overlay.
    auto appScreen = _appWindow ? _appWindow->screen() : nullptr;
    std::weak_ptr<ScreenShareSelectViewModelProtocol> parent = _model;
    for (const auto& screen : screens) {
        bool screenOnly = _model->showSelectScreenOnlyUI()->value();
        std::shared_ptr<ScreenShareCommonBaseController> overlay;
        // Compares frames as well as pointers, because two screen objects may describe the same
        // display. With two displays and the app on the second, the first gets the screen card and
        // the second the picker.
        if (!screenOnly && appScreen && (appScreen == screen || appScreen->frame() == screen->frame()))
            overlay = std::make_shared<AppShareSelectAppController>(screen, parent, _container);
        else
            overlay = std::make_shared<ScreenShareSelectScreenController>(screen, parent);
        // The window is already showing when it is added; the list keeps its controller so that it
        // can be closed later.
        _screenShareSelectControllers.push_back(overlay->createWindowWithController());
    }
}

void ScreenShareSelectMetaController::dismissScreenSelectUI()
{
    // The list is emptied before anything is closed, so a call that comes back here during `close`
    // finds nothing left to do, and a second dismissal, such as the destructor's, is harmless.
    auto controllers = std::exchange(_screenShareSelectControllers, {});
    for (const auto& controller : controllers)
        controller->close();
}

} // namespace app
