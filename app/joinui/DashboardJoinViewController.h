#pragma once

#include "app/joinui/JoinFormActions.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controls/TextFieldDelegate.h"

#include <memory>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class TextField;
class TrackingArea;
class VisualEffectView;
} // namespace kit

namespace app {

class AnalyticsUtilProtocol;
class ComboButton;
class DashboardJoinViewModel;
class QVXFancyTextField;
class SecondaryJoinModeMenu;

// The signed-in dashboard's "JOIN BY MEETING ID" card: meeting ID and passcode (Tab goes round the two),
// the blue combo join button with the menu of the other join modes, on a translucent card that turns
// opaque while the pointer is over it. It joins as the join form does, with the session's display name,
// and like it says why when a join is refused for its passcode.
// Its services come from the app container, or from the one it is made with. Main thread only.
class DashboardJoinViewController final : public kit::ViewController,
                                          public JoinForm,
                                          private kit::TextFieldDelegate {
public:
    static constexpr kit::CGFloat kHoverAlpha = 1.0;
    static constexpr kit::CGFloat kRestingAlpha = 0.9;

    // Null: the application's container.
    explicit DashboardJoinViewController(std::shared_ptr<basecore::Container> container = nullptr);
    ~DashboardJoinViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;

    const std::shared_ptr<DashboardJoinViewModel>& model() const { return _model; }

    // Outlets (with the form's own).
    std::shared_ptr<kit::VisualEffectView> blurView;
    std::shared_ptr<kit::TextField> headerLabel;

private:
    void setUpTextFields();
    void setupJoinButton();
    void updateTextFieldsFromModel();
    kit::ViewController& joinFormController() override { return *this; }
    JoinViewViewModel& joinFormModel() override;
    void createTrackingArea();
    void controlTextDidChange(const foundation::Notification& notification) override;

    std::shared_ptr<DashboardJoinViewModel> _model;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    talvo::Lifetime _lifetime;
};

} // namespace app
