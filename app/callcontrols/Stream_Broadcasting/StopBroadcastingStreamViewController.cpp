/*
 * Asks for confirmation before a live stream is stopped, showing a text and a picture that fit the
 * stream's destination. The view model derives both from the broadcasting manager's destination
 * and turns the answers into calls on the broadcasting manager and its UI manager. The controller
 * styles the inherited dialog's two buttons in `viewDidLoad`, and makes the model and binds the
 * text and picture in `containerSetAndViewDidLoad`. The button actions and the underlay click
 * therefore check for a model before they use it.
 */
#include "app/callcontrols/Stream_Broadcasting/StopBroadcastingStreamViewController.h"

#include "app/services/InMeetingUIServices.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

namespace app {

StopBroadcastingStreamViewModel::StopBroadcastingStreamViewModel(
    const std::shared_ptr<basecore::Container>& container)
    : _streamBroadcastingManager(container->resolveRequired<StreamBroadcastingManagerProtocol>())
    , _streamBroadcastingUIManager(container->resolveRequired<StreamBroadcastingUIManagerProtocol>())
{
    // The two derived properties capture this shared pointer and not the model, and the helpers
    // they call are static. They can so be evaluated without touching the model's own state.
    auto destination = _streamBroadcastingManager->broadcastDestination();
    _message = talvo::DerivedProperty<std::string>::create(
        talvo::Dependencies{destination}, [destination] { return messageFor(destination->value()); });
    _iconName = talvo::DerivedProperty<std::string>::create(
        talvo::Dependencies{destination}, [destination] { return iconNameFor(destination->value()); });
    static const bool reflected = foundation::reflectClass(
        "StopBroadcastingStreamViewModel", foundation::StoredProperties<StopBroadcastingStreamViewModel>()
                                               .add("message", &StopBroadcastingStreamViewModel::_message)
                                               .add("iconName", &StopBroadcastingStreamViewModel::_iconName));
    (void)reflected;
}

// No destination gives an empty text. Of the others just `facebookLive` is tested for, so any
// further value added to the enum would get the Workplace text until it has a case here.
std::string StopBroadcastingStreamViewModel::messageFor(std::optional<BroadcastDestination> destination)
{
    if (!destination)
        return {};
    if (*destination == BroadcastDestination::facebookLive)
        return foundation::localized(
            "This will stop the live stream to Facebook Live.\nYour meeting will continue.",
            "Facebook Live name of stream to end");
    return foundation::localized("This will stop the live stream to Workplace.\nYour meeting will continue.",
                                 "Facebook for Workplace name of stream to end");
}

// Makes the same choice as `messageFor`, and the two must change together to keep text and picture
// matched. The empty name tells the controller to show no picture.
std::string StopBroadcastingStreamViewModel::iconNameFor(std::optional<BroadcastDestination> destination)
{
    if (!destination)
        return {};
    return *destination == BroadcastDestination::facebookLive ? "facebook_broadcast_app"
                                                              : "workplace_broadcast_app";
}

void StopBroadcastingStreamViewModel::onClickEndLiveStream()
{
    // Hiding comes first, so if stopping clears the destination, the text and picture turn empty
    // after the dialog was told to go.
    _streamBroadcastingUIManager->setStopBroadcastingStreamDialogVisibility(false);
    _streamBroadcastingManager->stopBroadcasting();
}

void StopBroadcastingStreamViewModel::onClickNotNow()
{
    // Just the dialog's visibility changes, and the broadcast goes on.
    _streamBroadcastingUIManager->setStopBroadcastingStreamDialogVisibility(false);
}

void StopBroadcastingStreamViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("StopBroadcastingStreamViewController",
                                 foundation::StoredProperties<StopBroadcastingStreamViewController>().add(
                                     "model", &StopBroadcastingStreamViewController::_model));
    (void)reflected;
    // The base class runs before the buttons and the disclaimer text it provides are adjusted.
    DualButtonDialogViewController::viewDidLoad();
    hideDisclaimerMessageText();
    // The button actions hold the controller weakly, so a button that outlives it does nothing and
    // none keeps it alive.
    std::weak_ptr<StopBroadcastingStreamViewController> weak =
        std::static_pointer_cast<StopBroadcastingStreamViewController>(shared_from_this());
    const auto white = ButtonStateSet<kit::Color>::all(kit::Color::white());
    // The inherited buttons are weak references, so each is locked first, and one that is absent
    // is skipped without affecting the other.
    if (auto stop = blueSubmitButton.lock()) {
        stop->backgroundColor->connect(
            ButtonStateSet<std::optional<kit::Color>>::all(Colors::highlightPink()));
        stop->text->connect(stockdialog::buttonTitle("End Live Stream"));
        stop->textColor->connect(white);
        stop->setAccessibilityIdentifier("End Live Stream Button");
        stop->setAction([weak](kit::Control&) {
            // `_model` is null until the container is set, so a click before that is ignored.
            if (auto self = weak.lock(); self && self->_model)
                self->_model->onClickEndLiveStream();
        });
    }
    if (auto notNow = graySubmitButton.lock()) {
        notNow->backgroundColor->connect(
            ButtonStateSet<std::optional<kit::Color>>::all(Colors::lightMutedGrey()));
        notNow->text->connect(stockdialog::buttonTitle("Not Now"));
        notNow->textColor->connect(white);
        notNow->setAccessibilityIdentifier("Not Now Button");
        notNow->setAction([weak](kit::Control&) {
            if (auto self = weak.lock(); self && self->_model)
                self->_model->onClickNotNow();
        });
    }
}

void StopBroadcastingStreamViewController::containerSetAndViewDidLoad()
{
    // Assigned before the updater is set up, because its callback reads `_model` without a check
    // of its own.
    _model = std::make_shared<StopBroadcastingStreamViewModel>(container());
    std::weak_ptr<StopBroadcastingStreamViewController> weak =
        std::static_pointer_cast<StopBroadcastingStreamViewController>(shared_from_this());
    // One callback serves both properties: a change of either rewrites text and picture, so the
    // two stay in step.
    _updater.keepUpToDate({_model->message(), _model->iconName()}, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto text = self->actualMessageText.lock())
            text->setStringValue(self->_model->message()->value());
        if (auto image = self->dialogImageView.lock()) {
            // The reference outlasts the temporary pointer that `iconName()` returns, because the
            // model still owns the property.
            const auto& name = self->_model->iconName()->value();
            // An empty name clears the picture and is not looked up as an image.
            image->setImage(name.empty() ? nullptr : kit::Image::named(name));
        }
    });
}

void StopBroadcastingStreamViewController::underlayClicked()
{
    // Goes through the same model call as the button, so both ways of declining behave alike.
    // Without a model the click has no effect.
    if (_model)
        _model->onClickNotNow();
}

} // namespace app
