/*
 * Builds two stage screens: one for a user who is alone, with the meeting link and their own
 * video, and one that shows only a message. In both, loadView creates the views and
 * containerSetAndViewDidLoad completes them afterwards, so it relies on the labels and buttons
 * already existing. The first screen takes its link text, copied state and copy action from a
 * model made from the container; the second has no model.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/OneParticipantScreens.h"

#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StageScreenParts.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/StackView.h"

namespace app {

using stagescreen::Metrics;

void OneParticipantScreenViewController::registerStoryboard()
{
    stagescreen::registerScreenStoryboard<OneParticipantScreenViewController>(StoryboardName);
}

void OneParticipantScreenViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    _titleTextField = stagescreen::makeTitle(
        foundation::localized("You are the only one here", "Title of the stage while the user is alone"));
    _selfViewContainer = std::make_shared<kit::View>();
    _selfViewContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The container view has no content of its own to size it, so both dimensions are fixed here,
    // at 400 by 225 points. embedSelfView later pins the video to its four edges.
    kit::LayoutConstraint::activate({_selfViewContainer->widthAnchor().constraint(Metrics::selfViewWidth),
                                     _selfViewContainer->heightAnchor().constraint(Metrics::selfViewHeight)});
    _copyContainer = CopyLinkButton::create();
    _copyContainer->heightAnchor().constraint(Metrics::buttonHeight)->setActive(true);
    column->addArrangedSubview(_titleTextField);
    column->addArrangedSubview(stagescreen::makeMessage(foundation::localized(
        "Invite others with the meeting link.", "Message of the stage while the user is alone")));
    column->addArrangedSubview(_selfViewContainer);
    column->addArrangedSubview(_copyContainer);
    setView(stagescreen::makeRoot(column));
}

void OneParticipantScreenViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<OneParticipantScreenViewModel>(*container());
    stagescreen::applyJapaneseTitleFont(*_titleTextField);
    _copyContainer->configureLinkLabel(_model->meetingURL());
    // The button follows the model's copied state, so copyLink only has to tell the model and does
    // not touch the button.
    _copyContainer->copied->connect(_model->meetingURLCopied());
    // The cast requires this controller to be owned by a shared_ptr already, which the factory in
    // registerScreenStoryboard ensures with make_shared.
    auto self = std::static_pointer_cast<OneParticipantScreenViewController>(shared_from_this());
    _copyContainer->setTarget(self, &OneParticipantScreenViewController::copyLink);

    stagescreen::embedSelfView(*this, _selfViewContainer);
}

void OneParticipantScreenViewController::copyLink(kit::Control&)
{
    _model->copyLink();
}

void NoVideoScreenViewController::registerStoryboard()
{
    stagescreen::registerScreenStoryboard<NoVideoScreenViewController>(StoryboardName);
}

void NoVideoScreenViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    _textField = stagescreen::makeTitle(
        foundation::localized("No one is sending video", "Shown on the stage while no video can be shown"));
    column->addArrangedSubview(_textField);
    setView(stagescreen::makeRoot(column));
}

// Reads nothing from the container: the only thing settled here is the title font, which depends
// on the user's preferred languages.
void NoVideoScreenViewController::containerSetAndViewDidLoad()
{
    stagescreen::applyJapaneseTitleFont(*_textField);
}

} // namespace app
