#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/talvo/Property.h"

#include <memory>

namespace clientcore {

// What the mute controls can offer, from the join mode, the call and the camera.
class MuteControlManagerProtocol {
public:
    virtual ~MuteControlManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> computerAudioInUse() const = 0;
    // False while the meeting's audio is not connected.
    virtual std::shared_ptr<const talvo::Property<bool>> audioConnected() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoAvailable() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> cameraInUse() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoConnected() const = 0;
};

class MuteControlManager final : public MuteControlManagerProtocol {
public:
    MuteControlManager(const std::shared_ptr<const talvo::Property<JoinMode>>& joinMode,
                       const std::shared_ptr<const talvo::Property<CallStates>>& callState,
                       const std::shared_ptr<const talvo::Property<bool>>& videoMutedLocally,
                       const std::shared_ptr<const talvo::Property<bool>>& noCameraAvailable);

    std::shared_ptr<const talvo::Property<bool>> computerAudioInUse() const override
    {
        return _computerAudioInUse;
    }
    std::shared_ptr<const talvo::Property<bool>> audioConnected() const override { return _audioConnected; }
    std::shared_ptr<const talvo::Property<bool>> videoAvailable() const override { return _videoAvailable; }
    std::shared_ptr<const talvo::Property<bool>> cameraInUse() const override { return _cameraInUse; }
    std::shared_ptr<const talvo::Property<bool>> videoConnected() const override { return _videoConnected; }

private:
    std::shared_ptr<const talvo::Property<bool>> _computerAudioInUse;
    std::shared_ptr<const talvo::Property<bool>> _audioConnected;
    std::shared_ptr<const talvo::Property<bool>> _videoAvailable;
    std::shared_ptr<const talvo::Property<bool>> _cameraInUse;
    std::shared_ptr<const talvo::Property<bool>> _videoConnected;
};

} // namespace clientcore
