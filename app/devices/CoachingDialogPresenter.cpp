/*
 * Keeps at most one coaching dialog in step with three flags of the dialog manager. Any change of
 * a flag works out the wanted variant again, and show replaces or closes the dialog only if that
 * variant differs from the current one.
 */
#include "app/devices/CoachingDialogPresenter.h"

#include "app/devices/MediaPermissionDialogVariants.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/basecore/Container.h"

namespace app {

CoachingDialogPresenter::CoachingDialogPresenter(std::weak_ptr<kit::ViewController> presenter,
                                                 std::shared_ptr<basecore::Container> container)
    : _presenter(std::move(presenter))
    , _container(std::move(container))
    , _manager(_container->resolveRequired<MediaPermissionsDialogUIManagerProtocol>())
{
    DialogViewController::registerStoryboardIfNeeded();
    auto audio = _manager->showAudioCoachingDialog();
    auto video = _manager->showVideoCoachingDialog();
    auto both = _manager->showAudioAndVideoCoachingDialog();
    // The order decides when several flags are true: audio and video together give the microphone
    // variant.
    _updater.keepUpToDate({audio, video, both}, [this, audio, video, both] {
        if (audio->value())
            show(Variant::microphone);
        else if (video->value())
            show(Variant::camera);
        else if (both->value())
            show(Variant::microphone);
        else
            show(Variant::none);
    });
}

CoachingDialogPresenter::~CoachingDialogPresenter() = default;

void CoachingDialogPresenter::show(Variant variant)
{
    // Moving from the audio flag to the combined one keeps the same variant, so the open dialog
    // stays untouched.
    if (variant == _shown)
        return;
    auto presenter = _presenter.lock();
    // Leaves _shown as it was, so it keeps naming the last variant that was really handled.
    if (!presenter)
        return;
    // The old dialog goes before the new one is presented, so two are never stacked.
    if (_host) {
        dismissDialog(*presenter, _host);
        _host.reset();
    }
    _shown = variant;
    if (variant == Variant::none)
        return;
    if (variant == Variant::microphone) {
        auto content =
            std::make_shared<AudioPermissionDialogViewController>(MediaPermissionDialogPlace::outOfMeeting);
        content->setContainer(_container);
        _host = presentDialog(*presenter, content);
    } else {
        auto content =
            std::make_shared<VideoPermissionDialogViewController>(MediaPermissionDialogPlace::outOfMeeting);
        content->setContainer(_container);
        _host = presentDialog(*presenter, content);
    }
}

} // namespace app
