/*
 * Turns the media layer's device lists into the core's and opens capture sessions for the selected
 * camera and microphone. create() plugs in the simulated devices and hands start() to the
 * scheduler; start() subscribes to the monitor, selections, permissions and microphone interest,
 * then starts the engine. Changes end in synchronize(), updateOwnVideo(), updateMicrophone() or
 * pollLevel(), which compare what is wanted with what is there and act on the difference, so
 * repeated calls do no harm. Lists and session fields are handled on the main queue, while
 * starting and stopping devices is posted to mediaQueue(). The interest count and the level are
 * shared by the whole process, outside any feed.
 */
#include "frameworks/clientcore/MediaDeviceFeed.h"

#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/PermissionManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/DeviceMonitor.h"
#include "platform/media/MediaEngine.h"
#include "platform/media/SimulatedDevices.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace clientcore {

namespace {

std::atomic<bool> enabled{false};
// Atomic because an Interest may be made or dropped on any thread; observers get the main-thread
// copy in interestSlot(), which lags behind by a queue turn.
std::atomic<int> interests{0};

// One property for the process, made at first use, so neither static initialisation order nor the
// life of a feed matters to those who observe it.
std::shared_ptr<talvo::StoredProperty<int>>& levelSlot()
{
    static auto slot = std::make_shared<talvo::StoredProperty<int>>(0);
    return slot;
}

// The interest count as the main thread sees it: the feed measures while it is above zero.
std::shared_ptr<talvo::StoredProperty<int>>& interestSlot()
{
    static auto slot = std::make_shared<talvo::StoredProperty<int>>(0);
    return slot;
}

void announceInterest()
{
    // The count is read when the block runs, not when it is queued. If one interest goes and
    // another comes before the main queue gets there, both blocks set the latest count, and no
    // outdated value is published last.
    foundation::DispatchQueue::main().async([] { interestSlot()->setValue(interests); });
}

// Monitor work waits for providers (a sound server may be slow to answer): never on the main queue.
foundation::DispatchQueue& mediaQueue()
{
    // Allocated once and never destroyed, so blocks still queued while the process exits do not
    // meet a destructed queue.
    static auto* queue = new foundation::DispatchQueue("com.corvananet.Zelk.mediaDevices");
    return *queue;
}

media::SimulatedDeviceDescription descriptionFor(const simservice::SimulatedDevice& device)
{
    using Kind = media::SimulatedDeviceDescription::Kind;
    media::SimulatedDeviceDescription description;
    // Any kind other than "camera" or "microphone" becomes a speaker; an unknown word is not
    // reported.
    description.kind = device.kind == "camera"       ? Kind::camera
                       : device.kind == "microphone" ? Kind::microphone
                                                     : Kind::speaker;
    description.uniqueID = device.id;
    description.name = device.name;
    description.isDefault = device.isDefault;
    description.pairedUniqueID = device.pair;
    description.isHeadset = device.builtInType == "headset" || device.builtInType == "bluetooth";
    // "headset" gets the built-in transport and the headset flag together, while "bluetooth" gets
    // its own transport with the same flag. A type not listed here ends as unknown.
    description.transportType = device.builtInType == "internal" || device.builtInType == "headset"
                                    ? media::DeviceTransport::builtIn
                                : device.builtInType == "usb"       ? media::DeviceTransport::usb
                                : device.builtInType == "bluetooth" ? media::DeviceTransport::bluetooth
                                                                    : media::DeviceTransport::unknown;
    description.pattern = device.pattern;
    // A silent device has no level at all, which is different from a very low one.
    description.levelDBFS = device.silent ? std::nullopt : std::optional<double>(device.level);
    description.levelSwing = device.levelSwing;
    description.channels = device.channels;
    description.playsToDefaultOutput = true;
    return description;
}

// Takes a fresh snapshot of the monitor at each call: cameras, then microphones, then speakers.
// makeCoreDevices() keeps this order in its result.
std::vector<DeviceFacts> monitorFacts()
{
    std::vector<DeviceFacts> facts;
    auto describe = [&](const media::MediaDevice& device, DeviceType type) {
        DeviceFacts f;
        f.identifier = device.uniqueID();
        f.name = device.localizedName();
        f.type = type;
        f.isDefault = device.isDefault();
        f.isBuiltIn = device.isBuiltIn();
        f.isHeadset = device.isHeadset();
        f.isUSB = device.transportType() == media::DeviceTransport::usb;
        f.pairedIdentifier = device.pairedUniqueID();
        f.isSimulated = device.isSimulated();
        facts.push_back(std::move(f));
    };
    auto* monitor = media::DeviceMonitor::shared();
    for (const auto& device : monitor->captureDevices(media::MediaType::video))
        describe(*device, DeviceType::camera);
    for (const auto& device : monitor->captureDevices(media::MediaType::audio))
        describe(*device, DeviceType::microphone);
    for (const auto& device : monitor->outputDevices())
        describe(*device, DeviceType::speaker);
    return facts;
}

// The newest camera picture, handed as it is (mapped, not copied) to the own-video sinks on the main
// queue, where the sinks are kept; a picture that a newer one replaced before then is dropped.
class OwnVideoReceiver final : public media::FrameReceiver,
                               public std::enable_shared_from_this<OwnVideoReceiver> {
public:
    // Held weakly, so a running camera session does not keep the video manager alive; once that is
    // gone, pictures are dropped on the main queue.
    explicit OwnVideoReceiver(std::weak_ptr<VideoViewManagerWrapper> video)
        : _video(std::move(video))
    {
    }
    // A slot for one picture, with at most one main-queue block waiting to empty it. If three
    // pictures arrive before the main queue runs, the first schedules the block, the second and
    // third just replace the slot's content, and the third is delivered.
    void receiveFrame(std::shared_ptr<const media::VideoFrame> frame) override
    {
        // A null picture must not reach the slot, where null means that no block is waiting.
        if (!frame)
            return;
        {
            std::lock_guard lock(_mutex);
            bool scheduled = _pending != nullptr;
            _pending = std::move(frame);
            if (scheduled)
                return;
        }
        // The weak reference lets a receiver go with its session while a block is still queued.
        // weak_from_this() needs the receiver to be owned by a shared_ptr, as updateOwnVideo()
        // makes it.
        foundation::DispatchQueue::main().async([weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self)
                return;
            std::shared_ptr<const media::VideoFrame> frame;
            {
                // Emptying the slot is what allows the next picture to schedule a block again; if
                // it stayed full, later pictures would count as already scheduled and none would
                // be delivered.
                std::lock_guard lock(self->_mutex);
                frame = std::move(self->_pending);
                self->_pending = nullptr;
            }
            auto video = self->_video.lock();
            if (!frame || !video)
                return;
            // Delivered after the lock is released, so slow sinks do not hold up the thread that
            // brings the next picture.
            video->deliver(VideoStreamType::ownVideo, 0, frame);
            // The views' sizes as they stand after this frame, for the camera's next pictures.
            std::lock_guard lock(self->_mutex);
            self->_wanted =
                video->wantedFrameSize(VideoStreamType::ownVideo, 0, self->_asked.width, self->_asked.height);
        });
    }
    // The largest size the own-video views show the camera's picture at, as found when the last frame
    // was delivered; as it comes until then.
    media::PixelSize wantedFrameSize(int width, int height) const override
    {
        // Locked because the pipeline may ask from its own thread while the main queue writes the
        // answer for the next picture.
        std::lock_guard lock(_mutex);
        // The stored wish belongs to one camera size, so a new size resets it. If 1280 x 720 had
        // been cut to 320 x 180 and the pipeline now asks with 640 x 480, the answer is 640 x 480
        // until the next delivery works out a new wish.
        if (_asked != media::PixelSize{width, height}) {
            _asked = {width, height};
            _wanted = _asked;
        }
        return _wanted;
    }

private:
    std::weak_ptr<VideoViewManagerWrapper> _video;
    mutable std::mutex _mutex;
    std::shared_ptr<const media::VideoFrame> _pending;
    mutable media::PixelSize _asked; // the camera's own size, as the pipeline last asked
    mutable media::PixelSize _wanted;
};

} // namespace

// Works in two passes: the first makes a device for each fact and indexes it, the second joins
// headset halves. Pairing cannot happen in the first pass, because a microphone's speaker may come
// later in the facts.
AVDeviceList makeCoreDevices(const std::vector<DeviceFacts>& facts, const std::set<std::string>& problems)
{
    AVDeviceList devices;
    // The type is part of the key, so a microphone and a speaker with the same identifier stay two
    // entries.
    std::map<std::pair<DeviceType, std::string>, std::shared_ptr<AVDevice>> byID;
    for (const auto& f : facts) {
        auto device =
            std::make_shared<AVDevice>(f.identifier, f.name, f.isSimulated ? "Simulated" : "System");
        device->setDeviceType(f.type);
        device->setIsDefault(f.isDefault);
        device->setIsBuiltIn(f.isBuiltIn);
        device->setIsBlacklisted(problems.count(f.identifier) > 0);
        switch (f.type) {
        case DeviceType::camera:
            // Built-in is tested before USB, so a built-in camera attached over USB still counts
            // as built in.
            device->setType(f.isBuiltIn ? AVDeviceKind::camera
                            : f.isUSB   ? AVDeviceKind::usbCamera
                                        : AVDeviceKind::cameraExternal);
            break;
        case DeviceType::microphone:
            // A headset microphone on the built-in transport is not the machine's own: it becomes
            // microphoneExternal, or usbAudio if USB is set, and the input type below still says
            // headset.
            device->setType(f.isBuiltIn && !f.isHeadset ? AVDeviceKind::microphone
                            : f.isUSB                   ? AVDeviceKind::usbAudio
                                                        : AVDeviceKind::microphoneExternal);
            if (f.isBuiltIn)
                device->setBuiltInAudioInputType(f.isHeadset ? BuiltInAudioInputType::headset
                                                             : BuiltInAudioInputType::internal);
            break;
        case DeviceType::speaker:
            // Here the headset test comes first, unlike for microphones: a USB headset gives a
            // headphones speaker but a usbAudio microphone.
            device->setType(f.isHeadset ? AVDeviceKind::headphones
                            : f.isUSB   ? AVDeviceKind::usbAudio
                                        : AVDeviceKind::speaker);
            if (f.isBuiltIn)
                device->setBuiltInAudioOutputType(f.isHeadset ? BuiltInAudioOutputType::headphones
                                                              : BuiltInAudioOutputType::internal);
            break;
        }
        byID[{f.type, f.identifier}] = device;
        devices.push_back(device);
    }
    // A headset's halves: a microphone and a speaker naming each other (one naming the other is enough).
    for (const auto& f : facts) {
        if (!f.pairedIdentifier || f.type == DeviceType::camera)
            continue;
        // The partner is looked up under the opposite audio type, so a device that names its own
        // identifier can still find its other half.
        auto other = f.type == DeviceType::microphone ? DeviceType::speaker : DeviceType::microphone;
        auto self = byID.find({f.type, f.identifier});
        auto partner = byID.find({other, *f.pairedIdentifier});
        if (self == byID.end() || partner == byID.end())
            continue;
        // One side holds the other strongly, the other a copy without a partner: no cycle.
        if (!partner->second->hasPairedDevice())
            self->second->setPairedDevice(partner->second);
        else {
            // Say microphone M and speaker S name each other. M comes first and takes S itself; at
            // S's turn M already has a partner, so S gets a copy of M with the partner cleared.
            // With M itself in its place, the two would keep each other alive.
            auto copy = std::make_shared<AVDevice>(*partner->second);
            copy->setPairedDevice(nullptr);
            self->second->setPairedDevice(std::move(copy));
        }
    }
    return devices;
}

std::shared_ptr<const talvo::Property<int>> LocalMicrophoneLevel::level()
{
    return levelSlot();
}

LocalMicrophoneLevel::Interest::Interest()
{
    // The count rises at once on the calling thread; the feed hears of it through interestSlot()
    // on the main queue and then opens the microphone.
    ++interests;
    announceInterest();
}

LocalMicrophoneLevel::Interest::~Interest()
{
    // When the last interest goes, the announcement or the next poll, whichever runs first, makes
    // the feed close the microphone.
    --interests;
    announceInterest();
}

int LocalMicrophoneLevel::interestCount()
{
    return interests;
}

// Example: -30 dBFS gives (-30 + 50) / 4 = 5. Halves round away from zero, so -48 gives 0.5 and
// becomes 1, while -49 gives 0.25 and stays 0.
int LocalMicrophoneLevel::levelForDecibels(double decibels)
{
    // Minus infinity, the decibel value of no signal at all, and NaN both give 0, since neither is
    // above zero; plus infinity gives 10. They must be caught here because lround has no defined
    // result for them.
    if (!std::isfinite(decibels))
        return decibels > 0 ? 10 : 0;
    // -50 dBFS and below is silence; every 4 dB up is one step; -10 dBFS and above is full.
    return std::clamp(int(std::lround((decibels + 50) / 4)), 0, 10);
}

void LocalMicrophoneLevel::setLevel(int level)
{
    // Cut off at the bottom only: values above 10 pass, as the scale reads them as full too.
    levelSlot()->setValue(std::max(level, 0));
}

void MediaDeviceFeed::enableForProcess()
{
    // Nothing here turns the flag off again, and create() does not look at it: whoever makes a
    // feed has to ask isEnabledForProcess() first.
    enabled = true;
}

bool MediaDeviceFeed::isEnabledForProcess()
{
    return enabled;
}

std::shared_ptr<MediaDeviceFeed> MediaDeviceFeed::create(
    std::shared_ptr<AVDeviceManager> devices, std::shared_ptr<CaptureActivationManagerProtocol> capture,
    std::shared_ptr<VideoViewManagerWrapper> video, std::shared_ptr<PermissionManagerProtocol> permissions,
    simservice::DeviceSetup setup, const std::function<void(std::function<void()>)>& scheduleStart)
{
    // The constructor only makes an empty feed; the rest happens here because the callbacks need
    // weak_from_this(), which works only once a shared_ptr owns the object.
    auto feed = std::shared_ptr<MediaDeviceFeed>(new MediaDeviceFeed);
    feed->_devices = std::move(devices);
    feed->_capture = std::move(capture);
    feed->_video = std::move(video);
    feed->_permissions = std::move(permissions);
    foundation::precondition(feed->_permissions != nullptr, "the device feed needs the permission manager");
    feed->_setup = std::move(setup);
    // Kept by identifier, because the monitor's facts do not carry the problem mark;
    // makeCoreDevices() puts it back on.
    for (const auto& device : feed->_setup.simulated)
        if (device.problem)
            feed->_problems.insert(device.id);
    // Plugged and unplugged at their times after the program started, whether or not the engine has.
    feed->plugSimulatedDevices();
    // Held weakly, so a feed dropped before the scheduler runs the work is never started.
    scheduleStart([weak = feed->weak_from_this()] {
        if (auto self = weak.lock())
            self->start();
    });
    return feed;
}

MediaDeviceFeed::~MediaDeviceFeed()
{
    // Zero means that start() has not registered an observer. The other callbacks hold the feed
    // weakly and find nothing once it is gone.
    if (_observer)
        media::DeviceMonitor::shared()->removeObserver(_observer);
    if (_cameraSession)
        _cameraSession->stopRunning();
    if (_microphoneSession)
        _microphoneSession->stopRunning();
}

void MediaDeviceFeed::start()
{
    // A second run would register the observer and each subscription again.
    if (_started)
        return;
    _started = true;
    std::weak_ptr<MediaDeviceFeed> weak = weak_from_this();
    // Registered before the monitor is started below, so no change between its start and the first
    // synchronize() is missed.
    _observer = media::DeviceMonitor::shared()->addObserver([weak] {
        if (auto self = weak.lock())
            self->synchronize();
    });
    media::MediaEngine::startInBackground();
    media::MediaEngine::whenStarted([weak, real = _setup.realDevices] {
        mediaQueue().async([weak, real] {
            // When the monitor does not start, this path ends here: no first synchronize(), and
            // _monitorStarted stays false.
            if (!media::DeviceMonitor::shared()->start({.realDevices = real}))
                return;
            foundation::DispatchQueue::main().async([weak] {
                if (auto self = weak.lock()) {
                    // The order matters: with the flag still false, the first lists go in as
                    // devicesFound; setting it earlier would report devices that were there from
                    // the start as newly plugged in.
                    self->synchronize();
                    self->_monitorStarted = true;
                }
            });
        });
    });
    _capture->captureActive()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateOwnVideo();
    });
    _devices->selectedCamera()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateOwnVideo();
    });
    _devices->selectedMicrophone()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateMicrophone();
    });
    // Access granted or taken back opens or closes the device.
    _permissions->cameraStatus()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateOwnVideo();
    });
    _permissions->microphoneStatus()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock())
            self->updateMicrophone();
    });
    // A poll that is due will read the new count by itself. Starting another here would leave two
    // chains of timers running side by side.
    interestSlot()->onChange(_lifetime, [weak] {
        if (auto self = weak.lock(); self && !self->_polling)
            self->pollLevel();
    });
    // Picks up an interest that was taken before the feed started.
    pollLevel();
}

void MediaDeviceFeed::plugSimulatedDevices()
{
    std::weak_ptr<MediaDeviceFeed> weak = weak_from_this();
    // Devices plugged in at one time arrive together (both halves of a headset), so the device lists
    // take them in one change.
    std::map<double, std::vector<media::SimulatedDeviceDescription>> later;
    for (const auto& device : _setup.simulated) {
        auto description = descriptionFor(device);
        // No time, zero or a negative one means there from the start: such a device is added
        // before create() returns, ahead of the monitor's start.
        double plugAt = device.plugAt.value_or(0);
        if (plugAt <= 0)
            media::SimulatedDevices::add(description);
        else
            later[plugAt].push_back(std::move(description));
        // The timer keeps just the identifier and a weak feed, so nothing is removed once the feed
        // is gone.
        if (device.unplugAt)
            foundation::DispatchQueue::main().asyncAfter(*device.unplugAt, [weak, id = device.id] {
                if (weak.lock())
                    media::SimulatedDevices::remove(id);
            });
    }
    // One timer for each distinct time: two halves both due at 5 share a block, while a device due
    // at 5.5 gets its own.
    for (auto& [plugAt, descriptions] : later)
        foundation::DispatchQueue::main().asyncAfter(plugAt, [weak, descriptions = std::move(descriptions)] {
            if (weak.lock())
                for (const auto& description : descriptions)
                    media::SimulatedDevices::add(description);
        });
}

// Compares a fresh list with the device manager's and passes on the differences. A listed device
// that equals a fresh one keeps its object; one whose compared properties changed is removed and
// then added anew. Removals go first, so the old entry has left before its successor comes.
void MediaDeviceFeed::synchronize()
{
    auto wanted = makeCoreDevices(monitorFacts(), _problems);
    for (auto type : {DeviceType::camera, DeviceType::microphone, DeviceType::speaker}) {
        for (const auto& present : _devices->devices(type)->value()) {
            bool kept =
                std::any_of(wanted.begin(), wanted.end(), [&](const auto& d) { return *d == *present; });
            if (!kept)
                _devices->deviceRemoved(present);
        }
    }
    AVDeviceList added;
    for (const auto& device : wanted) {
        const auto& list = _devices->devices(*device->deviceType())->value();
        if (std::none_of(list.begin(), list.end(), [&](const auto& d) { return *d == *device; }))
            added.push_back(device);
    }
    // Until the monitor has started, its lists are what was there at the start, not what was plugged in.
    if (!_monitorStarted)
        _devices->devicesFound(added);
    else if (!added.empty())
        _devices->devicesAdded(added);
    // Needed even when the lists did not change: both updates require a started engine, and the
    // synchronize() after the monitor's start is what lets them open a device that was wanted
    // earlier.
    updateOwnVideo();
    updateMicrophone();
}

// Folds all conditions into one wanted identifier, empty for none, and compares it with the open
// one. Losing access, ending capture and clearing the selection thus take the same path: the
// wanted identifier turns empty and the session is closed.
void MediaDeviceFeed::updateOwnVideo()
{
    auto selected = _devices->selectedCamera()->value();
    bool wanted = _capture->captureActive()->value() && selected && media::MediaEngine::isStarted() &&
                  _permissions->cameraStatus()->value() == PermissionsGrantStatus::granted;
    std::string id = wanted ? selected->identifier() : "";
    if (id == _cameraID)
        return;
    if (_cameraSession) {
        auto session = std::move(_cameraSession);
        LOG_INFO("Devices: the camera {} closed", _cameraName);
        // The block owns the session until it has stopped, since the member no longer does;
        // stopping may take a while and must not hold up the main queue.
        mediaQueue().async([session] { session->stopRunning(); });
    }
    // Cleared before the new camera is tried, so after a failed opening the fields say that none
    // is open and the next update tries again.
    _cameraID.clear();
    _cameraName.clear();
    if (!wanted)
        return;
    auto input = media::CaptureDeviceInput::create(media::DeviceMonitor::shared()->captureDevice(id));
    if (!input) {
        LOG_WARNING("Devices: the camera {} cannot be opened; no own video", selected->name());
        return;
    }
    auto session = media::CaptureSession::create();
    session->setSessionPreset(media::SessionPreset::hd1280x720);
    session->addInputWithNoConnections(input);
    session->addConnection(
        media::CaptureConnection::create(input->ports().front(), std::make_shared<OwnVideoReceiver>(_video)));
    // The name is captured by value, since _cameraName may belong to another camera by the time an
    // error arrives.
    session->setRuntimeErrorHandler(
        [name = selected->name()](const std::string&, const std::string& message) {
            LOG_WARNING("Devices: the camera {} stopped: {}", name, message);
        });
    // Recorded before the session has actually started, so an update that comes in between sees
    // this camera as open and does not open it twice.
    _cameraSession = session;
    _cameraID = id;
    _cameraName = selected->name();
    LOG_INFO("Devices: the camera {} opened", _cameraName);
    mediaQueue().async([session] { session->startRunning(); });
}

void MediaDeviceFeed::updateMicrophone()
{
    auto selected = _devices->selectedMicrophone()->value();
    bool wanted = selected && LocalMicrophoneLevel::interestCount() > 0 && media::MediaEngine::isStarted() &&
                  _permissions->microphoneStatus()->value() == PermissionsGrantStatus::granted;
    std::string id = wanted ? selected->identifier() : "";
    // pollLevel() comes through here at each poll; this early return keeps it from reopening the
    // microphone every time.
    if (id == _microphoneID)
        return;
    if (_microphoneSession) {
        auto session = std::move(_microphoneSession);
        mediaQueue().async([session] { session->stopRunning(); });
    }
    // Without a connection pollLevel() sets no level, so a closed microphone cannot overwrite the
    // zero set below.
    _microphoneConnection = nullptr;
    _microphoneID.clear();
    LocalMicrophoneLevel::setLevel(0);
    if (!wanted)
        return;
    auto input = media::CaptureDeviceInput::create(media::DeviceMonitor::shared()->captureDevice(id));
    if (!input) {
        LOG_WARNING("Devices: the microphone {} cannot be opened; its level is not measured",
                    selected->name());
        return;
    }
    auto session = media::CaptureSession::create();
    session->setSessionPreset(media::SessionPreset::low);
    session->addInputWithNoConnections(input);
    // No samples are read from this output; it gives the connection an end, and the level comes
    // from the connection's audio channels.
    auto output = std::make_shared<media::CaptureAudioDataOutput>();
    session->addOutputWithNoConnections(output);
    _microphoneConnection = media::CaptureConnection::create(input->ports(), output);
    session->addConnection(_microphoneConnection);
    _microphoneSession = session;
    _microphoneID = id;
    mediaQueue().async([session] { session->startRunning(); });
}

void MediaDeviceFeed::pollLevel()
{
    // The level follows the interest: measuring starts with the first and stops after the last.
    updateMicrophone();
    if (_microphoneConnection) {
        auto channels = _microphoneConnection->audioChannels();
        // Averages the channels' decibel values, not their power: -20 and -40 make -30, which is
        // level 5. No channels count as silence, which also avoids dividing by zero.
        double sum = 0;
        for (const auto& channel : channels)
            sum += channel.averagePowerLevel;
        LocalMicrophoneLevel::setLevel(
            channels.empty() ? 0 : LocalMicrophoneLevel::levelForDecibels(sum / double(channels.size())));
    }
    // Nobody shows the level: no poll waits until someone asks for it again.
    _polling = LocalMicrophoneLevel::interestCount() > 0;
    // The chain of polls ends here; the subscription to interestSlot() in start() begins a new
    // one.
    if (!_polling)
        return;
    // Each poll schedules the next, about ten a second, and the weak reference ends the chain when
    // the feed goes.
    foundation::DispatchQueue::main().asyncAfter(0.1, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->pollLevel();
    });
}

} // namespace clientcore
