/*
 * Builds the dashboard's model in two steps, construction and then `initialize`, and hands joins
 * on to the base model unchanged.
 */
#include "app/joinui/DashboardJoinViewModel.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

// Hides the base class's `create`, which would make a plain JoinViewViewModel without the hover
// property.
std::shared_ptr<DashboardJoinViewModel> DashboardJoinViewModel::create(Services services)
{
    auto model = std::make_shared<DashboardJoinViewModel>(Token{}, std::move(services));
    model->initialize();
    return model;
}

DashboardJoinViewModel::DashboardJoinViewModel(Token token, Services services)
    : JoinViewViewModel(token, std::move(services))
{
    static const bool reflected = foundation::reflectClass(
        "DashboardJoinViewModel",
        foundation::StoredProperties<DashboardJoinViewModel>().add("hover", &DashboardJoinViewModel::_hover));
    (void)reflected;
}

void DashboardJoinViewModel::joinMeeting(ZelkJoinMode joinMode)
{
    JoinViewViewModel::joinMeeting(joinMode);
}

} // namespace app
