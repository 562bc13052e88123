#include "app/inmeeting/InMeeting_Stage/ContinueWithNoAudioDialog.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/ui/controls/SubmitButtons.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/views/ImageView.h"

namespace app {

ContinueWithNoAudioDialogViewModel::ContinueWithNoAudioDialogViewModel(basecore::Container& container)
    : _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
{
}

void ContinueWithNoAudioDialogViewModel::cancelClicked()
{
    _joinFlowUIManager->goBackFromContinueWithNoAudio();
}

void ContinueWithNoAudioDialogViewModel::continueWithNoAudioClicked()
{
    _joinFlowUIManager->confirmWithNoAudioClicked();
}

void ContinueWithNoAudioDialogViewController::viewDidLoad()
{
    DualButtonDialogViewController::viewDidLoad();
    if (!container())
        foundation::fatalError("The continue-without-audio dialog needs its container before its view loads");
    _model = std::make_shared<ContinueWithNoAudioDialogViewModel>(*container());
    auto image = dialogImageView.lock();
    auto message = actualMessageText.lock();
    auto grey = graySubmitButton.lock();
    auto primary = blueSubmitButton.lock();
    if (!image || !message || !grey || !primary)
        foundation::fatalError("The continue-without-audio dialog's interface file lacks one of its outlets");
    image->setImage(kit::Image::named("roster_rdc_error"));
    message->setStringValue(foundation::localized("Are you sure you want to continue without Audio?"));
    hideDisclaimerMessageText();
    grey->text->connect(
        std::optional<std::string>(foundation::Text::uppercased(foundation::localized("Cancel"))));
    primary->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Continue with no audio"))));
    grey->updateTextFontAndAlignment();
    primary->updateTextFontAndAlignment();
    auto self = std::static_pointer_cast<ContinueWithNoAudioDialogViewController>(shared_from_this());
    grey->setTarget(self, &ContinueWithNoAudioDialogViewController::cancelClicked);
    primary->setTarget(self, &ContinueWithNoAudioDialogViewController::continueWithNoAudioClicked);
}

void ContinueWithNoAudioDialogViewController::cancelClicked(kit::Control&)
{
    _model->cancelClicked();
}

void ContinueWithNoAudioDialogViewController::continueWithNoAudioClicked(kit::Control&)
{
    _model->continueWithNoAudioClicked();
}

} // namespace app
