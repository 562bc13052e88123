#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controls/TextField.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace app {

class CheckboxButton;
class DynamicVisibilityStackView;
class InMeetingAdvancedSettingsViewModel;
class SimpleButton;

// The header of a section of the advanced settings.
class AdvancedSettingsHeader final : public kit::TextField {
public:
    explicit AdvancedSettingsHeader(const kit::Rect& frame = kit::Rect::zero());
};

// The settings tab's lower section, one row a setting, built once when the view loads. Each checkbox
// shows its owner's state; a click asks the owner for the negation. A participant's list has only the
// two settings for everyone; the moderator's rows are left out of the stack, not disabled. The meeting
// container must be set.
class InMeetingAdvancedSettingsViewController final : public ContainerPassingViewController {
public:
    static constexpr double kLayoutButtonWidth = 220;
    static constexpr double kLayoutButtonHeight = 32;

    InMeetingAdvancedSettingsViewController();
    ~InMeetingAdvancedSettingsViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<InMeetingAdvancedSettingsViewModel>& model() const { return _model; }
    const std::shared_ptr<DynamicVisibilityStackView>& stackView() const { return _stackView; }

    void addHeader(const std::string& text, const std::shared_ptr<const talvo::Property<bool>>& visible);
    void addDescriptionLabel(const std::string& text,
                             const std::shared_ptr<const talvo::Property<bool>>& visible);
    // No row at all when the title has no value.
    void addCheckboxOption(const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& title,
                           const std::shared_ptr<const talvo::Property<bool>>& checked,
                           const std::shared_ptr<const talvo::Property<bool>>& visible,
                           const std::optional<std::string>& tooltip, std::function<void()> onClick);
    void addModeratorLayoutControlButton(const std::string& icon, const std::string& title,
                                         const std::shared_ptr<const talvo::Property<bool>>& visible,
                                         std::function<void()> onClick);
    // A sender without a handler is ignored.
    void onCheckboxClick(const CheckboxButton& sender);
    void onButtonClick(const SimpleButton& sender);

private:
    void addRow(const std::shared_ptr<kit::View>& row,
                const std::shared_ptr<const talvo::Property<bool>>& visible);

    std::shared_ptr<InMeetingAdvancedSettingsViewModel> _model;
    std::shared_ptr<DynamicVisibilityStackView> _stackView;
    std::map<const CheckboxButton*, std::function<void()>> _checkboxClickHandlers;
    std::map<const SimpleButton*, std::function<void()>> _buttonClickHandlers;
    talvo::TalvoUpdater _updater;
};

} // namespace app
