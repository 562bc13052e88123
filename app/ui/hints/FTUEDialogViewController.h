#pragma once

#include "platform/kit/Geometry.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string_view>

namespace kit {
class Popover;
class TextField;
} // namespace kit

namespace app {

class FTUEDialogViewModel;
class SimpleButton;

// The content of a first-time hint's popover: the title, the message and "GOT IT!", which calls the
// model's `gotItClicked()`. The labels show the model's texts as they are when the view loads.
class FTUEDialogViewController final : public kit::ViewController {
public:
    static constexpr std::string_view StoryboardName = "FTUEDialogViewController";
    static constexpr kit::CGFloat kWidth = 260;

    // Makes the storyboard known; calling it again does nothing.
    static void registerStoryboard();
    // A new controller from the storyboard (registered first when nobody has yet).
    static std::shared_ptr<FTUEDialogViewController> instantiate();

    FTUEDialogViewController();
    ~FTUEDialogViewController() override;

    // Set before the view loads.
    std::shared_ptr<FTUEDialogViewModel> model;

    void loadView() override;
    void viewDidLoad() override;
    void gotItButtonClicked();

    const std::shared_ptr<kit::TextField>& titleLabel() const { return _titleLabel; }
    const std::shared_ptr<kit::TextField>& messageLabel() const { return _messageLabel; }
    const std::shared_ptr<SimpleButton>& gotItButton() const { return _gotItButton; }

private:
    std::shared_ptr<kit::TextField> _titleLabel;
    std::shared_ptr<kit::TextField> _messageLabel;
    std::shared_ptr<SimpleButton> _gotItButton;
};

// A new, not yet shown popover (semi-transient) showing `model` in the hint's content. The caller
// shows it beside a view of its own and closes it when its own state says so.
std::shared_ptr<kit::Popover> createStandaloneFTUEPopover(const std::shared_ptr<FTUEDialogViewModel>& model);

} // namespace app
