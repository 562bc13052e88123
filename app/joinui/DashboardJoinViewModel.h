#pragma once

#include "app/joinui/JoinViewViewModel.h"

namespace app {

// The join form's model for the dashboard's join panel, with whether the pointer is over the panel.
// The participant's name is the session's display name, as the form's model keeps it.
class DashboardJoinViewModel final : public JoinViewViewModel {
public:
    static std::shared_ptr<DashboardJoinViewModel> create(Services services);
    DashboardJoinViewModel(Token token, Services services);

    const std::shared_ptr<talvo::StoredProperty<bool>>& hover() const { return _hover; }
    void mouseEntered() { _hover->setValue(true); }
    void mouseExited() { _hover->setValue(false); }

    void joinMeeting(ZelkJoinMode joinMode) override;

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _hover =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
