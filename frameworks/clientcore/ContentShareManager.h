/*
 * Declares the sharing interface and the manager behind it. State lives in a few stored
 * properties, for the content, the whiteboard, annotation and computer sound; the flags that say
 * what kind of content is shared are derived from them and cannot disagree with them. Callers
 * change state through the methods and observe it through read-only properties. The methods that
 * start something return nothing, so a refusal shows only in properties that do not change. The
 * count of sent pictures stands apart from all this and is atomic.
 */
#pragma once

#include "frameworks/clientcore/ShareableContent.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace clientcore {

// Sharing content into the meeting. The picture capture itself belongs to the display layer and is
// wired in by the app.
using DetectionErrorCallback = std::function<void()>;

// Getters hand out properties of const type, so a holder of this interface can watch the state but
// has to go through the methods to change it.
class ContentShareManagerProtocol {
public:
    virtual ~ContentShareManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> isSharingAnything() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isSharingScreen() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::optional<ShareableScreen>>> sharedScreen() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isSharingWindow() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<ShareableWindow>>> sharedWindow() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isSharingApp() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<ShareableApp>>> sharedApp() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isWhiteboarding() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isAnnotating() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> isCapturingComputerSound() const = 0;

    // Replaces whatever is shared. `detectionError` matters only with `audio` true, and reports a
    // missing audio device, not a refused share.
    virtual void share(const ShareableScreen& screen, bool audio,
                       DetectionErrorCallback detectionError = {}) = 0;
    virtual void share(const std::shared_ptr<ShareableApp>& app, bool audio,
                       DetectionErrorCallback detectionError = {}) = 0;
    virtual void share(const std::shared_ptr<ShareableWindow>& window, bool audio,
                       DetectionErrorCallback detectionError = {}) = 0;
    virtual void startAnnotating() = 0;
    virtual void stopAnnotating() = 0;
    virtual void startWhiteboard() = 0;
    virtual void stopWhiteboard() = 0;
    // Also usable on its own, to add sound to a share started with `audio` false.
    virtual void captureComputerAudio(DetectionErrorCallback detectionError = {}) = 0;
    virtual void stopCapturingComputerAudio() = 0;
    // Before capturing again after a restart of the capture.
    virtual void preparatoryCapture() = 0;
    virtual void stopSharing() = 0;
    // The meeting's count of the pictures sent of what this participant shares. Any thread.
    virtual void frameSent() {}
    // The default of 0, with the empty `frameSent`, lets an implementation that does not count
    // pictures leave both out.
    virtual std::uint64_t framesSent() const { return 0; }
};

// The properties are shared pointers, so one obtained from a getter stays valid after the manager
// is gone.
class ContentShareManager final : public ContentShareManagerProtocol {
public:
    // `sharingAllowed` says whether the meeting allows sharing; `computerAudioAvailable` whether the
    // virtual audio device can be found (its absence is reported through the detection callbacks).
    ContentShareManager(bool sharingAllowed, std::function<bool()> computerAudioAvailable);

    std::shared_ptr<const talvo::Property<bool>> isSharingAnything() const override { return _anything; }
    std::shared_ptr<const talvo::Property<bool>> isSharingScreen() const override { return _isScreen; }
    // No screen is an empty optional, whereas no window or app is a null pointer, because the
    // screen is held by value.
    std::shared_ptr<const talvo::Property<std::optional<ShareableScreen>>> sharedScreen() const override
    {
        return _screen;
    }
    std::shared_ptr<const talvo::Property<bool>> isSharingWindow() const override { return _isWindow; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<ShareableWindow>>> sharedWindow() const override
    {
        return _window;
    }
    std::shared_ptr<const talvo::Property<bool>> isSharingApp() const override { return _isApp; }
    std::shared_ptr<const talvo::Property<std::shared_ptr<ShareableApp>>> sharedApp() const override
    {
        return _app;
    }
    std::shared_ptr<const talvo::Property<bool>> isWhiteboarding() const override { return _whiteboarding; }
    std::shared_ptr<const talvo::Property<bool>> isAnnotating() const override { return _annotating; }
    std::shared_ptr<const talvo::Property<bool>> isCapturingComputerSound() const override
    {
        return _computerSound;
    }

    void share(const ShareableScreen& screen, bool audio,
               DetectionErrorCallback detectionError = {}) override;
    void share(const std::shared_ptr<ShareableApp>& app, bool audio,
               DetectionErrorCallback detectionError = {}) override;
    void share(const std::shared_ptr<ShareableWindow>& window, bool audio,
               DetectionErrorCallback detectionError = {}) override;
    void startAnnotating() override;
    void stopAnnotating() override { _annotating->setValue(false); }
    void startWhiteboard() override;
    // Ends the whiteboard session and, with it, the share of the whiteboard's own window.
    void stopWhiteboard() override;
    void captureComputerAudio(DetectionErrorCallback detectionError = {}) override;
    void stopCapturingComputerAudio() override { _computerSound->setValue(false); }
    // Nothing to prepare here: this class keeps only the state of the share.
    void preparatoryCapture() override {}
    void stopSharing() override;
    // Adds to a running total that `stopSharing` does not reset: three pictures in one share and
    // two in the next read as 5.
    void frameSent() override { ++_framesSent; }
    std::uint64_t framesSent() const override { return _framesSent; }

private:
    // `keepWhiteboard` is true only for the whiteboard's own window; every other start of a share
    // ends the whiteboard session.
    bool begin(bool keepWhiteboard = false);
    void startAudio(bool audio, const DetectionErrorCallback& detectionError);

    // Atomic because pictures may be counted on any thread while another reads the total.
    std::atomic<std::uint64_t> _framesSent{0};
    bool _sharingAllowed;
    // Asked at each attempt to capture, not once at construction, so a device that appears later
    // is found on the next try.
    std::function<bool()> _computerAudioAvailable;
    std::shared_ptr<talvo::StoredProperty<std::optional<ShareableScreen>>> _screen;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<ShareableWindow>>> _window;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<ShareableApp>>> _app;
    // Both a public flag and one of the four inputs of `_anything`; annotation and computer sound
    // are not inputs, so neither alone counts as sharing.
    std::shared_ptr<talvo::StoredProperty<bool>> _whiteboarding;
    std::shared_ptr<talvo::StoredProperty<bool>> _annotating;
    std::shared_ptr<talvo::StoredProperty<bool>> _computerSound;
    // The derived flags are assigned in the constructor's body, once the stored properties they
    // read exist.
    std::shared_ptr<const talvo::Property<bool>> _isScreen;
    std::shared_ptr<const talvo::Property<bool>> _isWindow;
    std::shared_ptr<const talvo::Property<bool>> _isApp;
    std::shared_ptr<const talvo::Property<bool>> _anything;
};

} // namespace clientcore
