#include "app/shell/PlaceholderScreens.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/MeetingJoinManagerProtocol.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app::placeholder {

PlaceholderScreenViewController::PlaceholderScreenViewController(std::string caption)
    : _caption(std::move(caption))
{
}

void PlaceholderScreenViewController::loadView()
{
    auto view = std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}});
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(Colors::darkGrey());
    auto label = QVXLabel::create();
    label->text->connect(_caption);
    label->color->connect(Colors::fiftyPercentTranslucentWhite());
    if (auto font = kit::Font::named("ProximaNova-Semibold", 24))
        label->setFont(*font);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    view->addSubview(label);
    kit::LayoutConstraint::activate({label->centerXAnchor().constraint(view->centerXAnchor()),
                                     label->centerYAnchor().constraint(view->centerYAnchor())});
    setView(view);
}

void InMeetingRootViewController::viewDidLoad()
{
    PlaceholderScreenViewController::viewDidLoad();
    auto leave = SimpleButton::create();
    leave->text->connect(foundation::localized("Leave Meeting", "meeting screen - leave button"));
    leave->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    leave->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::highlightPink(), Colors::highlightPink(), Colors::lightHighlightPink(),
        Colors::lightHighlightPink()});
    if (auto font = kit::Font::named("ProximaNova-Bold", 16))
        leave->setFont(*font);
    leave->updateTextFontAndAlignment();
    leave->setTranslatesAutoresizingMaskIntoConstraints(false);
    view()->addSubview(leave);
    kit::LayoutConstraint::activate({leave->centerXAnchor().constraint(view()->centerXAnchor()),
                                     leave->bottomAnchor().constraint(view()->bottomAnchor(), -48),
                                     leave->widthAnchor().constraint(200),
                                     leave->heightAnchor().constraint(44)});
    std::weak_ptr<InMeetingRootViewController> weakSelf =
        std::static_pointer_cast<InMeetingRootViewController>(shared_from_this());
    leave->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->leaveMeeting();
    });
}

void InMeetingRootViewController::leaveMeeting()
{
    auto meeting = container();
    if (!meeting) {
        LOG_ERROR("The meeting screen has no meeting container; nothing to leave");
        return;
    }
    meeting->resolveRequired<clientcore::MeetingJoinManagerProtocol>()->leave();
}

} // namespace app::placeholder
