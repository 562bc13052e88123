#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {
class Button;
class ImageView;
class ProgressIndicator;
class ScrollView;
class TextField;
class TextView;
} // namespace kit

namespace app {

class LogUploadViewModel;
class QVXTextField;
class QVXTextView;

// The issue report window's content: the title and status text, the e-mail field and the bordered
// comment box with its placeholder (shown until the upload starts, and again after a failure), the upload's
// progress and the success mark. It closes its window when the model says so. Main thread only.
class LogUploadDialogViewController final : public kit::ViewController {
public:
    static constexpr const char* WindowStoryboard = "LogUploadDialogWindowController";
    // Registers the window storyboard; again does nothing.
    static void registerStoryboard();

    LogUploadDialogViewController();
    explicit LogUploadDialogViewController(std::shared_ptr<LogUploadViewModel> model);

    const std::shared_ptr<LogUploadViewModel>& model() const { return _model; }

    void loadView() override;
    void viewDidLoad() override;
    bool acceptsFirstResponder() const override { return true; }
    void submit();

    std::shared_ptr<kit::TextField> logUploadTitle;
    std::shared_ptr<kit::TextField> logUploadSecondaryMessage;
    std::shared_ptr<kit::Button> submitButton;
    std::shared_ptr<QVXTextField> emailAddress;
    std::shared_ptr<QVXTextView> comments;
    std::shared_ptr<kit::ScrollView> commentsScrollView;
    std::shared_ptr<kit::ProgressIndicator> logUploadProgressBar;
    std::shared_ptr<kit::ImageView> logUploadSuccessImage;

private:
    std::shared_ptr<LogUploadViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
