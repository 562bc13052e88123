#pragma once

#include "frameworks/basecore/Event.h"
#include "frameworks/basecore/EventWithMetadata.h"
#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/clientcore/JoinMode.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace clientcore {

class RecordingManagerProtocol {
public:
    virtual ~RecordingManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> recording() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> canRecord() const = 0;
    // Starts (true) or stops (false) the recording; only a moderator of a meeting that allows
    // recording can.
    virtual void requestRecording(bool start) = 0;
};

class RecordingManager final : public RecordingManagerProtocol {
public:
    RecordingManager(bool meetingAllowsRecording,
                     const std::shared_ptr<const talvo::Property<bool>>& isModerator)
        : _canRecord(talvo::derive(isModerator, [meetingAllowsRecording](bool moderator) {
            return meetingAllowsRecording && moderator;
        }))
    {
    }
    std::shared_ptr<const talvo::Property<bool>> recording() const override { return _recording; }
    std::shared_ptr<const talvo::Property<bool>> canRecord() const override { return _canRecord; }
    void requestRecording(bool start) override
    {
        if (_canRecord->value())
            _recording->setValue(start);
    }
    // Input of the meeting session: someone else started or stopped it, or the smart meeting did.
    void serviceRecording(bool recording) { _recording->setValue(recording); }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _recording =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _canRecord;
};

} // namespace clientcore
