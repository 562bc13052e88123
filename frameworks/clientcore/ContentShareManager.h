#pragma once

#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sharing content into the meeting and receiving it. Screens are named by their index in the
// display layer's list; the picture capture itself belongs to the display layer and is wired in by the
// app.

namespace clientcore {

// A display, as sharing knows it.
struct ShareableScreen {
    int index = 0;
    std::string name;
    bool operator==(const ShareableScreen&) const = default;
};

// Where a shareable application or window is: which display (its index from 0).
struct ShareableAppScreen {
    int index = 0;
    ShareableScreen screen;
    bool operator==(const ShareableAppScreen&) const = default;
};

class ShareableApp;

class ShareableWindow final {
public:
    ShareableWindow(int id, std::string name, std::optional<ShareableAppScreen> screenInfo, int ownerPID)
        : id(id)
        , name(std::move(name))
        , screenInfo(std::move(screenInfo))
        , ownerPID(ownerPID)
    {
    }
    const int id;
    // May be empty.
    const std::string name;
    const std::optional<ShareableAppScreen> screenInfo;
    const int ownerPID;
    std::weak_ptr<ShareableApp> owner;
};

// An application with windows on one display; an application on N displays is N of these, with the
// same pid.
class ShareableApp final {
public:
    ShareableApp(std::string name, int pid, ShareableAppScreen screenInfo, bool onMultipleScreens)
        : name(std::move(name))
        , pid(pid)
        , screenInfo(std::move(screenInfo))
        , onMultipleScreens(onMultipleScreens)
    {
    }
    const std::string name;
    const int pid;
    const ShareableAppScreen screenInfo;
    const bool onMultipleScreens;
    const std::shared_ptr<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableWindow>>>> windows =
        std::make_shared<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableWindow>>>>(
            std::vector<std::shared_ptr<ShareableWindow>>{});
};

using DetectionErrorCallback = std::function<void()>;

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
    virtual void captureComputerAudio(DetectionErrorCallback detectionError = {}) = 0;
    virtual void stopCapturingComputerAudio() = 0;
    // Before capturing again after a restart of the capture.
    virtual void preparatoryCapture() = 0;
    virtual void stopSharing() = 0;
};

class ContentShareManager final : public ContentShareManagerProtocol {
public:
    // `sharingAllowed` says whether the meeting allows sharing; `computerAudioAvailable` whether the
    // virtual audio device can be found (its absence is reported through the detection callbacks).
    ContentShareManager(bool sharingAllowed, std::function<bool()> computerAudioAvailable);

    std::shared_ptr<const talvo::Property<bool>> isSharingAnything() const override { return _anything; }
    std::shared_ptr<const talvo::Property<bool>> isSharingScreen() const override { return _isScreen; }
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
    void stopWhiteboard() override { _whiteboarding->setValue(false); }
    void captureComputerAudio(DetectionErrorCallback detectionError = {}) override;
    void stopCapturingComputerAudio() override { _computerSound->setValue(false); }
    void preparatoryCapture() override {}
    void stopSharing() override;

private:
    bool begin();
    void startAudio(bool audio, const DetectionErrorCallback& detectionError);

    bool _sharingAllowed;
    std::function<bool()> _computerAudioAvailable;
    std::shared_ptr<talvo::StoredProperty<std::optional<ShareableScreen>>> _screen;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<ShareableWindow>>> _window;
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<ShareableApp>>> _app;
    std::shared_ptr<talvo::StoredProperty<bool>> _whiteboarding;
    std::shared_ptr<talvo::StoredProperty<bool>> _annotating;
    std::shared_ptr<talvo::StoredProperty<bool>> _computerSound;
    std::shared_ptr<const talvo::Property<bool>> _isScreen;
    std::shared_ptr<const talvo::Property<bool>> _isWindow;
    std::shared_ptr<const talvo::Property<bool>> _isApp;
    std::shared_ptr<const talvo::Property<bool>> _anything;
};

class ContentReceiveManagerProtocol {
public:
    virtual ~ContentReceiveManagerProtocol() = default;
    // Always present; absent inside only before the first answer of the service.
    virtual std::shared_ptr<const talvo::Property<std::optional<bool>>> isReceivingContent() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> currentPresenter() const = 0;
};

class ContentReceiveManager final : public ContentReceiveManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::optional<bool>>> isReceivingContent() const override
    {
        return _receiving;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> currentPresenter() const override
    {
        return _presenter;
    }
    // Input of the meeting session: who presents now (null: nobody).
    void setPresenter(const std::shared_ptr<Participant>& presenter);

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<bool>>> _receiving =
        std::make_shared<talvo::StoredProperty<std::optional<bool>>>(false);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _presenter =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
};

// The applications and windows that can be shared, in the core's order.
class ShareableWindowListManagerProtocol {
public:
    virtual ~ShareableWindowListManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<ShareableApp>>>>
    shareableApps() const = 0;
    virtual void refresh() = 0;
};

// The list comes from a source the display layer provides (the app wires it); without one it is empty.
class ShareableWindowListManager final : public ShareableWindowListManagerProtocol {
public:
    using Source = std::function<std::vector<std::shared_ptr<ShareableApp>>()>;
    explicit ShareableWindowListManager(Source source = {})
        : _source(std::move(source))
    {
        refresh();
    }
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<ShareableApp>>>>
    shareableApps() const override
    {
        return _apps;
    }
    void refresh() override
    {
        _apps->setValue(_source ? _source() : std::vector<std::shared_ptr<ShareableApp>>{});
    }

private:
    Source _source;
    std::shared_ptr<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableApp>>>> _apps =
        std::make_shared<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableApp>>>>(
            std::vector<std::shared_ptr<ShareableApp>>{});
};

class ScreenEnumeratorProtocol {
public:
    virtual ~ScreenEnumeratorProtocol() = default;
    // The shareable displays.
    virtual std::vector<ShareableScreen> screens() const = 0;
};

class ScreenEnumerator final : public ScreenEnumeratorProtocol {
public:
    explicit ScreenEnumerator(std::function<std::vector<ShareableScreen>()> source = {})
        : _source(std::move(source))
    {
    }
    std::vector<ShareableScreen> screens() const override
    {
        return _source ? _source() : std::vector<ShareableScreen>{{0, "Display 1"}};
    }

private:
    std::function<std::vector<ShareableScreen>()> _source;
};

} // namespace clientcore
