#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
}

namespace app {

class MeetingInfoViewModel;
class RecordingButton;
class RecordingTextField;

// The top bar's recording control: the recording or smart-meeting button and, beside it, the
// announcement of each later change of the recording state. The meeting container must be set.
class MeetingInfoViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "MeetingInfoViewController";
    // The vertical band at the window's top and bottom edges where the pointer does not count as over
    // the control.
    static constexpr double kEdgeInset = 15;
    static constexpr double kButtonMargin = 16;

    MeetingInfoViewController();
    ~MeetingInfoViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void viewWillAppear() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void onRecordingButtonClick();

    const std::shared_ptr<MeetingInfoViewModel>& model() const { return _model; }
    const std::shared_ptr<RecordingButton>& recordingButton() const { return _recordingButton; }
    const std::shared_ptr<RecordingTextField>& recordingLabel() const { return _recordingLabel; }
    const std::shared_ptr<kit::LayoutConstraint>& recordingButtonLeftMarginConstraint() const
    {
        return _recordingButtonLeftMarginConstraint;
    }

private:
    std::shared_ptr<MeetingInfoViewModel> _model;
    std::shared_ptr<RecordingButton> _recordingButton;
    std::shared_ptr<RecordingTextField> _recordingLabel;
    std::shared_ptr<kit::LayoutConstraint> _recordingButtonLeftMarginConstraint;
    talvo::TalvoUpdater _updater;
};

} // namespace app
