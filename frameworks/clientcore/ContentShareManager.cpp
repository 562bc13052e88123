/*
 * Turns requests to share into state held in observable properties. Each share goes through
 * `begin`, which checks permission and clears the current content; the caller then sets its own
 * property and, if asked, turns on computer sound. Screen, window and app exclude one another,
 * while a whiteboard may stand together with a window of this very process.
 */
#include "frameworks/clientcore/ContentShareManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

#include <unistd.h>

namespace clientcore {

ContentShareManager::ContentShareManager(bool sharingAllowed, std::function<bool()> computerAudioAvailable)
    : _sharingAllowed(sharingAllowed)
    , _computerAudioAvailable(std::move(computerAudioAvailable))
    , _screen(std::make_shared<talvo::StoredProperty<std::optional<ShareableScreen>>>(std::nullopt))
    , _window(std::make_shared<talvo::StoredProperty<std::shared_ptr<ShareableWindow>>>(nullptr))
    , _app(std::make_shared<talvo::StoredProperty<std::shared_ptr<ShareableApp>>>(nullptr))
    , _whiteboarding(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _annotating(std::make_shared<talvo::StoredProperty<bool>>(false))
    , _computerSound(std::make_shared<talvo::StoredProperty<bool>>(false))
{
    // The flags are derived from the stored values, so no method sets them. `_anything` reads the
    // three flags made here and must therefore be built last.
    _isScreen = talvo::derive(
        _screen, [](const std::optional<ShareableScreen>& screen) { return screen.has_value(); });
    _isWindow = talvo::derive(
        _window, [](const std::shared_ptr<ShareableWindow>& window) { return window != nullptr; });
    _isApp = talvo::derive(_app, [](const std::shared_ptr<ShareableApp>& app) { return app != nullptr; });
    _anything = talvo::derive(
        _isScreen, _isWindow, _isApp, _whiteboarding,
        [](bool screen, bool window, bool app, bool board) { return screen || window || app || board; });
}

// Returns false with the state untouched when sharing is not allowed, so a caller must stop there.
// On true the old content is already gone and the caller has to set the new one.
bool ContentShareManager::begin(bool keepWhiteboard)
{
    if (!_sharingAllowed) {
        LOG_WARNING("Content share: the meeting does not allow content sharing");
        return false;
    }
    // One share at a time: a new one replaces the current one.
    _screen->setValue(std::nullopt);
    _window->setValue(nullptr);
    _app->setValue(nullptr);
    if (!keepWhiteboard)
        _whiteboarding->setValue(false);
    return true;
}

void ContentShareManager::startAudio(bool audio, const DetectionErrorCallback& detectionError)
{
    if (audio)
        captureComputerAudio(detectionError);
}

void ContentShareManager::share(const ShareableScreen& screen, bool audio,
                                DetectionErrorCallback detectionError)
{
    if (!begin())
        return;
    _screen->setValue(screen);
    startAudio(audio, detectionError);
}

void ContentShareManager::share(const std::shared_ptr<ShareableApp>& app, bool audio,
                                DetectionErrorCallback detectionError)
{
    // The null test comes first: a null app leaves the current share standing, because `begin`
    // would already have cleared it.
    if (!app || !begin())
        return;
    _app->setValue(app);
    startAudio(audio, detectionError);
}

void ContentShareManager::share(const std::shared_ptr<ShareableWindow>& window, bool audio,
                                DetectionErrorCallback detectionError)
{
    // The whiteboard shares its own window as the content: that share is the whiteboard session's
    // picture and keeps the session running.
    const bool whiteboardWindow = _whiteboarding->value() && window && window->ownerPID == ::getpid();
    // With a whiteboard running in process 500, a window owned by 500 keeps the session; one owned
    // by 600 passes false and ends it.
    if (!window || !begin(whiteboardWindow))
        return;
    _window->setValue(window);
    startAudio(audio, detectionError);
}

void ContentShareManager::startAnnotating()
{
    // A whiteboard counts as something shared, so it can be annotated without a screen, window or
    // app.
    if (_anything->value())
        _annotating->setValue(true);
}

void ContentShareManager::startWhiteboard()
{
    if (!begin())
        return;
    _whiteboarding->setValue(true);
}

void ContentShareManager::stopWhiteboard()
{
    if (!_whiteboarding->value())
        return;
    // The whiteboard's window is the session's picture: that share ends with the session (another
    // window or a screen shared since replaced it, and ended the session then).
    if (const auto& window = _window->value(); window && window->ownerPID == ::getpid()) {
        _annotating->setValue(false);
        _computerSound->setValue(false);
        _window->setValue(nullptr);
    }
    // Cleared after the window, so `isSharingAnything` stays true until this last step instead of
    // dropping midway.
    _whiteboarding->setValue(false);
}

void ContentShareManager::captureComputerAudio(DetectionErrorCallback detectionError)
{
    // An empty function counts as the device being available.
    if (_computerAudioAvailable && !_computerAudioAvailable()) {
        LOG_WARNING("Content share: unable to detect the computer-audio capture device");
        // Queued on the main queue instead of called in place, so a caller on the main thread has
        // returned from `share` before it runs. The content stays shared, just without sound.
        if (detectionError)
            foundation::DispatchQueue::main().async(std::move(detectionError));
        return;
    }
    _computerSound->setValue(true);
}

// Needs no check for a running share: with nothing shared it sets the values they already have.
void ContentShareManager::stopSharing()
{
    _annotating->setValue(false);
    _computerSound->setValue(false);
    _screen->setValue(std::nullopt);
    _window->setValue(nullptr);
    _app->setValue(nullptr);
    _whiteboarding->setValue(false);
}

} // namespace clientcore
