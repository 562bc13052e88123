#pragma once

#include "app/devices/DeviceSelectionDropdown.h"
#include "app/ui/controls/SimpleButton.h"

namespace app {

class SpeakerSelectionDropdownEvents final {
public:
    // The value of the entry whose "Test" button was clicked.
    basecore::EventWithMetadata<std::optional<SimpleDropdownValue>> playTestSound;
};

// A dropdown whose rows ask for the test sound.
class SpeakerSelectionDropdownProtocol {
public:
    virtual ~SpeakerSelectionDropdownProtocol() = default;
    virtual void firePlayTestSoundEvent(const SimpleDropdownEntry& entry) = 0;
};

// What both speaker dropdowns publish: a row's "Test" button asks, through
// `speakerSelectionEvents().playTestSound`, for the test sound on that row's speaker.
class SpeakerTestSoundSource : public SpeakerSelectionDropdownProtocol {
public:
    const SpeakerSelectionDropdownEvents& speakerSelectionEvents() const { return _speakerSelectionEvents; }
    void firePlayTestSoundEvent(const SimpleDropdownEntry& entry) override
    {
        _speakerSelectionEvents.playTestSound.trigger(entry.value);
    }

private:
    SpeakerSelectionDropdownEvents _speakerSelectionEvents;
};

// The speaker dropdown: its highlighted row offers a "Test" button that asks, through
// `speakerSelectionEvents().playTestSound`, for the test sound on that row's speaker.
class SpeakerSelectionDropdown final : public DeviceSelectionDropdown, public SpeakerTestSoundSource {
public:
    using DeviceSelectionDropdown::DeviceSelectionDropdown;

    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;
    kit::CGFloat menuWidthPadding() const override { return 166; }
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
};

class SpeakerSelectionMenuItemView final : public DeviceSelectionMenuItemView {
public:
    using DeviceSelectionMenuItemView::DeviceSelectionMenuItemView;

    std::weak_ptr<SpeakerSelectionDropdownProtocol> parent;
    const std::shared_ptr<SimpleButton>& testButton() const { return _testButton; }

    void customize() override;
    void exclamationIndicatorConstraints() override;
    void updateState(const SimpleDropdownEntry& entry) override;
    // The button's action.
    void playTestSound();

private:
    std::shared_ptr<SimpleButton> _testButton;
};

} // namespace app
