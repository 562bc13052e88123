/*
 * Connects a host controller to a banner stack in two halves. The embedding function builds the
 * stack and a segue by hand and passes the segue to the host's own preparation, from which the
 * host can call the other function to turn the segue identifier into a location. Only after that
 * is the stack's view requested and pinned into the container view.
 */
#include "app/services/NotificationStackEmbedding.h"

#include "platform/foundation/Fatal.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/StoryboardSegue.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {
constexpr std::pair<std::string_view, NotificationLocation> kSegueLocations[] = {
    {"MeetingInfo", NotificationLocation::meetingInfo},
    {"CallControl", NotificationLocation::callControl},
    {"Sidebar", NotificationLocation::sidebar},
    {"OutOfMeeting", NotificationLocation::outOfMeeting},
};
} // namespace

bool prepareNotificationStack(const kit::StoryboardSegue& segue, const std::vector<std::string_view>& allowed)
{
    // Tested before the identifier, so a host can pass every segue through here: one leading to
    // another kind of controller returns false and is never checked against the list.
    auto stack = segue.destinationAs<NotificationLocationReceiver>();
    if (!stack)
        return false;
    const auto& identifier = segue.identifier();
    const bool isAllowed = std::find(allowed.begin(), allowed.end(), identifier) != allowed.end();
    auto found = std::find_if(std::begin(kSegueLocations), std::end(kSegueLocations),
                              [&](const auto& entry) { return entry.first == identifier; });
    // Both tests must pass. With "Sidebar" and an allowed list of only "CallControl", the table
    // has a match but the program still stops.
    if (!isAllowed || found == std::end(kSegueLocations))
        foundation::fatalError("Unexpected NotificationStackViewController");
    stack->setNotificationLocation(found->second);
    return true;
}

std::shared_ptr<kit::ViewController> embedNotificationStack(kit::ViewController& host,
                                                            const std::string& identifier,
                                                            const std::shared_ptr<kit::View>& into)
{
    const std::string name(kNotificationStackStoryboard);
    auto stack = kit::Storyboard::named(name)->instantiateInitialControllerAs<kit::ViewController>();
    // The host must already be owned by a shared pointer, or `shared_from_this` fails.
    kit::StoryboardSegue segue(identifier, host.shared_from_this(), stack);
    host.prepare(segue, nullptr);
    host.addChild(stack);
    auto stackView = stack->view();
    // Otherwise constraints made from the view's autoresizing mask could conflict with the four
    // below.
    stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    into->addSubview(stackView);
    kit::LayoutConstraint::activate({
        stackView->leadingAnchor().constraint(into->leadingAnchor()),
        stackView->trailingAnchor().constraint(into->trailingAnchor()),
        stackView->topAnchor().constraint(into->topAnchor()),
        stackView->bottomAnchor().constraint(into->bottomAnchor()),
    });
    return stack;
}

} // namespace app
