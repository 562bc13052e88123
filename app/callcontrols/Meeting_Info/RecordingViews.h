#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/TextField.h"

#include <functional>
#include <memory>

namespace app {

// The top bar's rounded text button that starts and stops the recording or the smart meeting. While
// `canRecord` is false it gives no hover or press feedback; otherwise its text darkens on hover and
// press and its background on press. Made with `SimpleButton::make<RecordingButton>(frame)`.
class RecordingButton final : public SimpleButton {
public:
    explicit RecordingButton(Construction construction, const kit::Rect& frame = kit::Rect::zero());

    static kit::Color colorNormalBackground();
    static kit::Color colorHighlightActiveBackground();
    static kit::Color colorNormalText();
    static kit::Color colorHighlightActiveText();

    // Connected by the owner; false until then.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> canRecord =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    void customize() override;
};

// The short-lived announcement beside the recording button. `fadeOut` shows it at once and fades it out
// over 2 s after 3 s. A later call restarts the whole 5 s; the completion of a fade that was cut short
// leaves the label as the later call set it.
class RecordingTextField final : public kit::TextField {
public:
    explicit RecordingTextField(const kit::Rect& frame = kit::Rect::zero());

    static constexpr double kShownSeconds = 3;
    static constexpr double kFadeSeconds = 2;

    // `completion` receives whether the fade ran to its end; it runs on a later turn of the main loop.
    void fadeOut(std::function<void(bool finished)> completion);
};

// The dot of the top area: red and pulsing while the meeting is recorded, grey otherwise.
class RecordingDotView final : public kit::View {
public:
    explicit RecordingDotView(const kit::Rect& frame = kit::Rect::zero());

    static kit::Color recordingColor();
    static kit::Color idleColor();

    void recordOn(bool on);
    void startPulse();
    bool wantsUpdateLayer() const override { return true; }
};

// A red dot that pulses for as long as it exists.
class RecordingIndicatorView final : public kit::View {
public:
    explicit RecordingIndicatorView(const kit::Rect& frame = kit::Rect::zero());
};

} // namespace app
