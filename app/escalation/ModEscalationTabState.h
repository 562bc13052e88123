#pragma once

#include "app/ui/controls/SpinnerButton.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/Property.h"

#include <memory>
#include <optional>
#include <string>

namespace app {

// What both tabs of the moderator dialog show alike: the start button (spinning, untitled and disabled
// while its tab is loading, "START AS MODERATOR" otherwise) and the tab's error message with whether it
// shows, both also key-value observable for the dialog's bindings. A tab hands in when it is loading and
// its message, once, from its constructor. Main thread only.
class ModEscalationTabState {
public:
    std::shared_ptr<const talvo::Property<SpinnerButtonState>> startButtonLoadingState() const
    {
        return _startButtonLoadingState;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> startButtonText() const
    {
        return _startButtonText;
    }
    std::shared_ptr<const talvo::Property<bool>> startButtonEnabled() const { return _startButtonEnabled; }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> errorMessage() const
    {
        return _errorMessage;
    }
    std::shared_ptr<const talvo::Property<bool>> errorMessageVisible() const { return _errorMessageVisible; }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& errorMessageKVO() const { return _errorMessageKVO; }
    const std::shared_ptr<talvo::KvoCompatibleProperty>& errorMessageVisibleKVO() const
    {
        return _errorMessageVisibleKVO;
    }

protected:
    ~ModEscalationTabState() = default;
    void showStartButtonAndError(std::shared_ptr<const talvo::Property<SpinnerButtonState>> loading,
                                 std::shared_ptr<const talvo::Property<std::optional<std::string>>> message);

private:
    std::shared_ptr<const talvo::Property<SpinnerButtonState>> _startButtonLoadingState;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _startButtonText;
    std::shared_ptr<const talvo::Property<bool>> _startButtonEnabled;
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> _errorMessage;
    std::shared_ptr<const talvo::Property<bool>> _errorMessageVisible;
    std::shared_ptr<talvo::KvoCompatibleProperty> _errorMessageKVO;
    std::shared_ptr<talvo::KvoCompatibleProperty> _errorMessageVisibleKVO;
};

// The start button's title shared by both tabs: "START AS MODERATOR", absent while loading.
std::optional<std::string> startAsModeratorTitle(SpinnerButtonState state);

} // namespace app
