/*
 * Declares the stage screens for a user who is alone and for a meeting where no video can be
 * shown. A screen is reached through the storyboard that registerStoryboard adds, builds its views
 * in loadView and completes them in containerSetAndViewDidLoad. The pointers behind the accessors
 * stay null until the step that creates them has run.
 */
#pragma once

#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/GenericMainAreaViewModel.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "platform/kit/controls/Control.h"

#include <memory>
#include <string_view>

namespace kit {
class TextField;
}

namespace app {

class CopyLinkButton;

// The user is alone in the meeting: the meeting link to invite others, its copy button and the user's
// own video.
class OneParticipantScreenViewModel final : public GenericMainAreaViewModel {
public:
    using GenericMainAreaViewModel::GenericMainAreaViewModel;
};

class OneParticipantScreenViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "OneParticipantScreenViewController";
    static constexpr double heightOfVideo = 315.0;
    // Can be called again without effect, since a storyboard name that is already registered is
    // left as it is.
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;
    void copyLink(kit::Control&);

    const std::shared_ptr<OneParticipantScreenViewModel>& model() const { return _model; }
    const std::shared_ptr<CopyLinkButton>& copyContainer() const { return _copyContainer; }
    const std::shared_ptr<kit::TextField>& titleTextField() const { return _titleTextField; }

private:
    std::shared_ptr<kit::TextField> _titleTextField;
    std::shared_ptr<CopyLinkButton> _copyContainer;
    // Sized but empty after loadView; the self-view controller's view is placed inside it once the
    // container is set.
    std::shared_ptr<kit::View> _selfViewContainer;
    // Created in containerSetAndViewDidLoad because it needs the container. copyLink uses it
    // without a null check, so it must not run earlier.
    std::shared_ptr<OneParticipantScreenViewModel> _model;
};

// No participant's video can be shown: a static message.
class NoVideoScreenViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "NoVideoScreenViewController";
    static constexpr double heightOfVideo = 315.0;
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<kit::TextField>& textField() const { return _textField; }

private:
    std::shared_ptr<kit::TextField> _textField;
};

} // namespace app
