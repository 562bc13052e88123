/*
 * Fills the remote-control and screen take-over dialogs with pictures, texts and button actions,
 * and registers how each is created. Every controller first runs its base class's viewDidLoad,
 * then resolves a manager or builds a model from the container, and finally fills the views
 * through the small helpers at the top. Texts that depend on a participant are tied to properties
 * through an updater, so they can change while the dialog is open. Button handlers hold their
 * targets weakly and pass the user's choice on to a manager or model.
 */
#include "app/share/RemoteControl/RDCDialogs.h"

#include "app/inmeeting/InMeeting_Root/InMeetingDialogPresenters.h"
#include "app/services/InMeetingUIServices.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/share/RemoteControl/RDCDialogTexts.h"
#include "app/share/RemoteControl/SharingHijackDialogModel.h"
#include "app/ui/controls/ImageEmbeddedString.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "frameworks/talvo/TentativeProperty.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// Like the two helpers after it, this reaches a view of the stock dialog through a weak pointer
// and leaves things as they are when that view is gone.
void setImage(StockDialogViewController& dialog, const char* name)
{
    if (auto image = dialog.dialogImageView.lock())
        image->setImage(kit::Image::named(name));
}

void setMessage(StockDialogViewController& dialog, const std::string& text)
{
    if (auto field = dialog.actualMessageText.lock())
        field->setStringValue(text);
}

void setDetail(StockDialogViewController& dialog, const std::string& text)
{
    if (auto field = dialog.disclaimerMessageText.lock())
        field->setStringValue(text);
}

// A template because the callers pass weak pointers to different button types. It takes the title
// as a key for stockdialog::buttonTitle, while the identifier is set as given.
template <typename Button>
void setButton(const std::weak_ptr<Button>& weakButton, std::string_view title, const std::string& identifier,
               std::function<void()> action)
{
    auto button = weakButton.lock();
    if (!button)
        return;
    button->text->connect(stockdialog::buttonTitle(title));
    button->setAccessibilityIdentifier(identifier);
    // The button hands its control to the handler, but the actions here take no argument, so the
    // call is wrapped.
    button->setAction([action = std::move(action)](kit::Control&) { action(); });
    // Comes after the title is connected, so that font and alignment are worked out for the new
    // text.
    button->updateTextFontAndAlignment();
}

// Runs `operation` on the manager while it lives; an absent manager makes the button do nothing.
template <typename Manager>
std::function<void()> calling(std::weak_ptr<Manager> manager, void (Manager::*operation)())
{
    // The weak pointer is locked at the time of the click, not when the dialog is set up, and the
    // strong one keeps the manager alive for the length of the call.
    return [manager, operation] {
        if (auto strong = manager.lock())
            ((*strong).*operation)();
    };
}

} // namespace

// Asks the user to accept or deny a request for control. The message depends on two things that
// change separately, the requester and the requester's name, hence the two updaters.
void RDCRequestControlDialogViewController::viewDidLoad()
{
    DualButtonDialogViewController::viewDidLoad();
    _manager = container()->resolveRequired<RDCControlleeUIManagerProtocol>();
    auto requester = _manager->currentControlRequester();
    _updater.keepUpToDate({requester}, [this, requester] {
        // The name follows the current requester, and a name that arrives later.
        _nameUpdater = talvo::TalvoUpdater();
        auto participant = requester->value();
        // Without a requester there is no name to watch, so the message is set once with the
        // placeholder: "Someone is requesting control of your desktop".
        if (participant)
            _nameUpdater.keepUpToDate({participant->name()}, [this, participant] {
                setMessage(*this, rdctexts::requestingControl(participant));
            });
        else
            setMessage(*this, rdctexts::requestingControl(nullptr));
    });
    setImage(*this, "roster_rdc_request");
    setDetail(
        *this,
        foundation::localized(
            "Once accepted, you will be sharing your entire desktop with everyone in the meeting.", ""));
    // The controller owns the manager pointer through _manager; the buttons get a weak one, so
    // their handlers do not extend its life.
    std::weak_ptr<RDCControlleeUIManagerProtocol> manager = _manager;
    setButton(blueSubmitButton, "Accept", "Accept RDC",
              calling(manager, &RDCControlleeUIManagerProtocol::grantControl));
    setButton(graySubmitButton, "Deny", "Deny RDC",
              calling(manager, &RDCControlleeUIManagerProtocol::denyControl));
    if (auto deny = graySubmitButton.lock())
        deny->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
}

// Tells the controlling side about a refusal. Both texts are fixed, so no updater is needed; the
// blue button only dismisses, while the gray one asks for control again.
void RDCDeniedControlDialogViewController::viewDidLoad()
{
    DualButtonDialogViewController::viewDidLoad();
    _manager = container()->resolveRequired<RDCControllerUIManagerProtocol>();
    setImage(*this, "roster_rdc_error");
    setMessage(*this, foundation::localized("Desktop control denied", "RDC request denied"));
    setDetail(*this, foundation::localized("Sorry, your request was denied.", ""));
    std::weak_ptr<RDCControllerUIManagerProtocol> manager = _manager;
    setButton(blueSubmitButton, "Okay", "Okay RDC Denied",
              calling(manager, &RDCControllerUIManagerProtocol::dismissControlDeniedDialog));
    setButton(graySubmitButton, "Request Again", "Request Again RDC",
              calling(manager, &RDCControllerUIManagerProtocol::rerequestDeniedControl));
}

void SharingHijackDialogViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("SharingHijackDialogViewController",
                                 foundation::StoredProperties<SharingHijackDialogViewController>().add(
                                     "model", &SharingHijackDialogViewController::_model));
    (void)reflected;
    DualButtonDialogViewController::viewDidLoad();
    _model = std::make_shared<SharingHijackDialogModel>(*container());
    setImage(*this, "hijack");
    // This dialog shows its text in the detail field alone, which is why the message is hidden and
    // the detail gets its own font size.
    hideActualMessageText();
    if (auto detail = disclaimerMessageText.lock())
        detail->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    auto details = _model->sharingDisclaimerDetails();
    // The closure holds the property itself, so it reads the current wording each time it runs.
    // The model supplies the text.
    _updater.keepUpToDate({details}, [this, details] { setDetail(*this, details->value()); });
    // The handlers go through the controller's own click methods, so they capture the controller
    // weakly; a strong pointer held by its own button could keep it alive in a cycle.
    // shared_from_this requires that the controller is already owned by a shared_ptr.
    std::weak_ptr<SharingHijackDialogViewController> weakSelf =
        std::static_pointer_cast<SharingHijackDialogViewController>(shared_from_this());
    if (auto cancel = graySubmitButton.lock())
        cancel->setAction([weakSelf](kit::Control&) {
            if (auto self = weakSelf.lock())
                self->cancelButtonClicked();
        });
    if (auto proceed = blueSubmitButton.lock())
        proceed->setAction([weakSelf](kit::Control&) {
            if (auto self = weakSelf.lock())
                self->continueButtonClicked();
        });
}

// As in continueButtonClicked, _model is used without a check, so viewDidLoad must have run.
void SharingHijackDialogViewController::cancelButtonClicked()
{
    _model->cancelHijack();
}

void SharingHijackDialogViewController::continueButtonClicked()
{
    _model->continueHijack();
}

RDCSingleButtonDialogViewController::RDCSingleButtonDialogViewController(Kind kind)
    : _kind(kind)
{
}

// One class serves four dialogs, and the kind decides both the texts and the side it talks to.
// requestCancelled and ended resolve the controllee's manager, revoked and inProgress the
// controller's; the other pointer stays null. dismiss relies on the same pairing, so a new kind
// needs a case in both switches and a row in registerRDCDialogs.
void RDCSingleButtonDialogViewController::viewDidLoad()
{
    SingleButtonDialogViewController::viewDidLoad();
    auto& c = *container();
    switch (_kind) {
    // The braces give `who` a scope of its own; without them the later case labels would jump past
    // its initialisation, which does not compile.
    case Kind::requestCancelled: {
        _controllee = c.resolveRequired<RDCControlleeUIManagerProtocol>();
        setImage(*this, "rdc_ended");
        setMessage(*this, foundation::localized("Request cancelled", ""));
        auto who = _controllee->requestCancelledParticipant();
        // With no participant set, the detail reads "Someone cancelled the request to control your
        // screen."
        _updater.keepUpToDate({who},
                              [this, who] { setDetail(*this, rdctexts::requestCancelled(who->value())); });
        break;
    }
    case Kind::revoked:
        _controller = c.resolveRequired<RDCControllerUIManagerProtocol>();
        setImage(*this, "rdc_ended");
        setMessage(*this, foundation::localized("Desktop control ended", ""));
        hideDisclaimerMessageText();
        break;
    case Kind::inProgress:
        _controller = c.resolveRequired<RDCControllerUIManagerProtocol>();
        setImage(*this, "roster_rdc_error");
        setMessage(*this, foundation::localized("Desktop control in progress", ""));
        setDetail(*this,
                  foundation::localized("There is already a desktop control session in progress.", ""));
        break;
    // Shows the same picture and message as revoked, but belongs to the other side, so it needs
    // the other manager and another dismiss call.
    case Kind::ended:
        _controllee = c.resolveRequired<RDCControlleeUIManagerProtocol>();
        setImage(*this, "rdc_ended");
        setMessage(*this, foundation::localized("Desktop control ended", ""));
        hideDisclaimerMessageText();
        break;
    }
    std::weak_ptr<RDCSingleButtonDialogViewController> weakSelf =
        std::static_pointer_cast<RDCSingleButtonDialogViewController>(shared_from_this());
    if (auto okay = okayButton.lock())
        okay->setAction([weakSelf](kit::Control&) {
            if (auto self = weakSelf.lock())
                self->dismiss();
        });
}

// Tells the manager that the dialog was dismissed, through the operation for its kind. The pointer
// checks cover a call before viewDidLoad, when neither manager has been resolved; nothing happens
// then.
void RDCSingleButtonDialogViewController::dismiss()
{
    switch (_kind) {
    case Kind::requestCancelled:
        if (_controllee)
            _controllee->dismissRequestCancelledDialog();
        break;
    case Kind::revoked:
        if (_controller)
            _controller->dismissControlRevokedDialog();
        break;
    case Kind::inProgress:
        if (_controller)
            _controller->dismissControlInProgressDialog();
        break;
    case Kind::ended:
        if (_controllee)
            _controllee->dismissControlEndedDialog();
        break;
    }
}

// A click beside the dialog acts as its button, except on the ended dialog.
void RDCSingleButtonDialogViewController::underlayClicked()
{
    if (_kind != Kind::ended)
        dismiss();
}

// Prepares the two numbered steps once, at construction. The first is plain text; the second is an
// attributed string in which the one image in the list belongs to the "{{checkbox image}}" marker,
// so the number of markers and images has to stay equal.
RDCPermissionDialogViewModel::RDCPermissionDialogViewModel(basecore::Container& container)
    : _permissionsUnlockTitle(foundation::localized("1. Click the lock 🔒 and log in", ""))
    , _permissionsAccessibilityTitle(makeImageEmbeddedString(
          ImageEmbeddedStringConfig(
              foundation::localized("2. Check the box {{checkbox image}} next to Corvana",
                                    "First step to enable permissions"),
              {kit::Image::named("permission_checkmark")}),
          kit::Font::requiredNamed("ProximaNova-Regular", 12)))
    , _rdcControlleeUIManager(container.resolveRequired<RDCControlleeUIManagerProtocol>())
{
    static const bool reflected = foundation::reflectClass(
        "RDCPermissionDialogViewModel",
        foundation::StoredProperties<RDCPermissionDialogViewModel>()
            .add("permissionsUnlockTitle", &RDCPermissionDialogViewModel::_permissionsUnlockTitle)
            .add("permissionsAccessibilityTitle",
                 &RDCPermissionDialogViewModel::_permissionsAccessibilityTitle));
    (void)reflected;
}

// Refusing the permission is the same operation as denying the request in the request dialog.
void RDCPermissionDialogViewModel::deny()
{
    _rdcControlleeUIManager->denyControl();
}

void RDCPermissionDialogViewModel::openSystemPreference()
{
    _rdcControlleeUIManager->openSystemPreferenceForRDC();
}

void RDCPermissionDialogViewController::viewDidLoad()
{
    static const bool reflected =
        foundation::reflectClass("RDCPermissionDialogViewController",
                                 foundation::StoredProperties<RDCPermissionDialogViewController>().add(
                                     "model", &RDCPermissionDialogViewController::_model));
    (void)reflected;
    DualButtonDialogViewController::viewDidLoad();
    // The model has to exist before the steps are read from it below and before the buttons take
    // their weak pointer to it.
    _model = std::make_shared<RDCPermissionDialogViewModel>(*container());
    setImage(*this, "permission_checkmark");
    setMessage(*this, foundation::localized("Allow Corvana to control this computer", ""));
    if (auto field = disclaimerMessageText.lock()) {
        // The first step as plain text, the second with the checkbox's picture in its line.
        kit::MutableAttributedString steps(_model->permissionsUnlockTitle() + "\n");
        steps.append(_model->permissionsAccessibilityTitle());
        field->setAttributedStringValue(steps);
    }
    std::weak_ptr<RDCPermissionDialogViewModel> model = _model;
    // Does for the view model what `calling` does for a manager: it binds a method to a weak
    // pointer and yields an action without arguments for setButton.
    auto run = [model](void (RDCPermissionDialogViewModel::*operation)()) {
        return [model, operation] {
            if (auto strong = model.lock())
                ((*strong).*operation)();
        };
    };
    setButton(blueSubmitButton, "Open System Preferences", "Open System Preferences",
              run(&RDCPermissionDialogViewModel::openSystemPreference));
    setButton(graySubmitButton, "Deny", "Deny RDC Permission", run(&RDCPermissionDialogViewModel::deny));
    // Both buttons are brought to the common type SimpleButton so that one loop can restyle them.
    // A button that is gone locks to null and is skipped.
    for (const std::shared_ptr<SimpleButton>& button :
         {std::shared_ptr<SimpleButton>(blueSubmitButton.lock()),
          std::shared_ptr<SimpleButton>(graySubmitButton.lock())}) {
        if (!button)
            continue;
        button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
        // setButton already did this under the earlier font, so it is repeated after the font has
        // changed.
        button->updateTextFontAndAlignment();
    }
    if (auto open = blueSubmitButton.lock())
        open->text->connect(std::optional(foundation::Text::uppercased(
            foundation::localized("Open System Preferences", "Triggers to open system preferences"),
            foundation::Locale::current().identifier())));
}

// Registers a factory for each of eight dialogs: four have a controller class of their own, four
// share the single-button one. No controller is created here; each run of a factory makes a new
// one, so no state passes from one showing to the next through the controller.
void registerRDCDialogs()
{
    using Kind = RDCSingleButtonDialogViewController::Kind;
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::rdcRequestControl,
        InMeetingDialogPresenters::presenting<RDCRequestControlDialogViewController>(
            [] { return std::make_shared<RDCRequestControlDialogViewController>(); }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::rdcControlDenied,
        InMeetingDialogPresenters::presenting<RDCDeniedControlDialogViewController>(
            [] { return std::make_shared<RDCDeniedControlDialogViewController>(); }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::contentHijack,
        InMeetingDialogPresenters::presenting<SharingHijackDialogViewController>(
            [] { return std::make_shared<SharingHijackDialogViewController>(); }));
    InMeetingDialogPresenters::registerDialog(
        InMeetingDialog::rdcPermissionCoaching,
        InMeetingDialogPresenters::presenting<RDCPermissionDialogViewController>(
            [] { return std::make_shared<RDCPermissionDialogViewController>(); }));
    // Pairs each dialog with the kind that selects its texts and its manager. A wrong pairing
    // would still compile, but would show one dialog's content under another's name.
    const std::pair<InMeetingDialog, Kind> singles[] = {
        {InMeetingDialog::rdcRequestCancelled, Kind::requestCancelled},
        {InMeetingDialog::rdcControlRevoked, Kind::revoked},
        {InMeetingDialog::rdcInProgress, Kind::inProgress},
        {InMeetingDialog::rdcEnded, Kind::ended},
    };
    // The factory copies `kind`, because it can run long after this function has returned and the
    // local table is gone.
    for (const auto& [dialog, kind] : singles)
        InMeetingDialogPresenters::registerDialog(
            dialog, InMeetingDialogPresenters::presenting<RDCSingleButtonDialogViewController>(
                        [kind] { return std::make_shared<RDCSingleButtonDialogViewController>(kind); }));
}

} // namespace app
