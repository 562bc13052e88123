/*
 * Creates the self view controller from its storyboard, sets it up, and makes it a child of the
 * given controller with its view filling `into`.
 */
#include "app/dashboard/DashboardSelfView.h"

#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Storyboard.h"

#include <string>

namespace app {

std::shared_ptr<UniversalSelfViewController> embedSelfView(kit::ViewController& parent,
                                                           const std::shared_ptr<kit::View>& into,
                                                           std::shared_ptr<basecore::Container> container,
                                                           MeetingType meetingType)
{
    auto selfView = kit::Storyboard::named(std::string(UniversalSelfViewController::StoryboardName))
                        ->instantiateInitialControllerAs<UniversalSelfViewController>();
    // The meeting type and container are set before view() is called, since asking for the view
    // can load it and loading may already use them.
    selfView->setMeetingType(meetingType);
    selfView->setContainer(std::move(container));
    const auto& view = selfView->view();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Must come before fillTo, because constraints between two views need a common ancestor.
    into->addSubview(view);
    fillTo(view, into);
    parent.addChild(selfView);
    return selfView;
}

} // namespace app
