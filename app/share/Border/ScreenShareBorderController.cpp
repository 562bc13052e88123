/*
 * Puts the share border on screen and keeps it in step with its view model. Construction picks the
 * first display from the model, `viewDidLoad()` sets the fixed look and starts following the
 * confirming flag, and `createWindowWithController()` starts following the display. The two
 * followed values reach separate update methods, so a display change does not touch the message or
 * its fade.
 */
#include "app/share/Border/ScreenShareBorderController.h"

#include "app/share/Border/ScreenShareBorderViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"

namespace app {

namespace {

std::shared_ptr<kit::Screen> startingScreen(const ScreenShareBorderViewModel& model)
{
    if (auto screen = model.screen()->value())
        return screen;
    return kit::Screen::main();
}

} // namespace

// The model is made before the delegated constructor runs, because the base class needs a starting
// screen from it.
ScreenShareBorderController::ScreenShareBorderController(
    const std::shared_ptr<basecore::Container>& container)
    : ScreenShareBorderController(std::make_shared<ScreenShareBorderViewModel>(*container))
{
}

// The base is initialised before `_model`, so `*model` is read while the parameter still holds the
// pointer; the move comes after.
ScreenShareBorderController::ScreenShareBorderController(std::shared_ptr<ScreenShareBorderViewModel> model)
    : ScreenShareCommonBaseController(startingScreen(*model), false)
    , _model(std::move(model))
{
    static const bool reflected = foundation::reflectClass(
        "ScreenShareBorderController", foundation::StoredProperties<ScreenShareBorderController>().add(
                                           "model", &ScreenShareBorderController::_model));
    (void)reflected;
}

ScreenShareBorderController::~ScreenShareBorderController() = default;

void ScreenShareBorderController::viewDidLoad()
{
    // Runs first, so the settings below have the last word over what the base sets up.
    ScreenShareCommonBaseController::viewDidLoad();
    view()->setAccessibilityLabel(std::string("Share border"));
    screenShareMessageArea()->setHidden(true);
    screenShareMessageArea()->setWantsLayer(true);
    screenShareMessageArea()->layer()->setOpacity(0);
    blurView()->layer()->setOpacity(1);
    blurViewTextLabel()->setStringValue(_model->messageText()->value());
    backgroundView()->greenBorder = true;
    backgroundView()->darkBackground = false;
    auto self = std::static_pointer_cast<ScreenShareBorderController>(shared_from_this());
    _updater.keepUpToDate({_model->confirmingScreen()}, self,
                          &ScreenShareBorderController::updateMessageAndBackground);
}

void ScreenShareBorderController::updateMessageAndBackground()
{
    auto layer = blurView()->layer();
    if (_model->confirmingScreen()->value()) {
        // A fade still running stops: the message is back at full strength.
        layer->removeAllAnimations();
        layer->setOpacity(1);
        backgroundView()->hasBackground = true;
    } else {
        // Read before the animations are removed and the opacity is set to 0, while the value on
        // show is still available. If an update comes when a fade has reached 0.4, the new fade
        // runs from 0.4 to 0 instead of jumping back to 1.
        const double from = layer->presentation()->opacity();
        layer->removeAllAnimations();
        // The message stays faded once the fade ends.
        layer->setOpacity(0);
        auto fade = kit::BasicAnimation::make("opacity");
        fade->fromValue = from;
        fade->toValue = 0.0;
        fade->duration = kFadeOutDuration;
        layer->add(fade, "opacity");
        backgroundView()->hasBackground = false;
    }
    // Both branches change `hasBackground`, so the redraw is requested once here for either
    // outcome.
    backgroundView()->setNeedsDisplay(true);
}

std::shared_ptr<kit::WindowController> ScreenShareBorderController::createWindowWithController()
{
    auto windowController = ScreenShareCommonBaseController::createWindowWithController();
    // Never readable by screen capture, so the meeting never sees the band.
    windowController->window()->setSharingType(kit::WindowSharingType::none);
    // Where translucency cannot blend, the band and the message still show; the faint dim does not.
    windowController->window()->setShapeAlphaWithoutCompositor(0.25);
    // Starts after the base has made the window, since `updateWindowPosition()` does nothing while
    // the view has no window.
    auto self = std::static_pointer_cast<ScreenShareBorderController>(shared_from_this());
    _updater.keepUpToDate({_model->screen()}, self, &ScreenShareBorderController::updateWindowPosition);
    return windowController;
}

void ScreenShareBorderController::updateWindowPosition()
{
    auto* window = view()->window();
    const auto& screen = _model->screen()->value();
    // With no known screen the window keeps its last frame, so the border neither vanishes nor
    // jumps.
    if (!window || !screen)
        return;
    window->setFrame(screen->frame(), true);
}

} // namespace app
