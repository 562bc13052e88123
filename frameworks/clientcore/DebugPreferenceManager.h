/*
 * Holds the debugging switches of the meeting core in memory. Four of them are observable
 * properties, so code that depends on one can follow its changes while running; frame logging is a
 * plain value that has to be read again to notice a change. The setters only store the value, and
 * acting on it is left to the readers.
 */
#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace clientcore {

class DebugPreferenceManagerProtocol {
public:
    virtual ~DebugPreferenceManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioDebugLogs() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoDebugLogs() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> disableRendering() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoMetadataEnabled() const = 0;
    virtual void setAudioDebugLogs(bool value) = 0;
    virtual void setVideoDebugLogs(bool value) = 0;
    virtual void setDisableRendering(bool value) = 0;
    // Has no matching getter in this interface; the value is read through `frameLogging()` of the
    // concrete class.
    virtual void setFrameLogging(bool value) = 0;
    virtual void setVideoMetadataEnabled(bool value) = 0;
};

// Every switch starts off in a new instance, and nothing here saves them, so a setting lasts no
// longer than the object.
class DebugPreferenceManager final : public DebugPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> audioDebugLogs() const override { return _audio; }
    std::shared_ptr<const talvo::Property<bool>> videoDebugLogs() const override { return _video; }
    std::shared_ptr<const talvo::Property<bool>> disableRendering() const override
    {
        return _disableRendering;
    }
    std::shared_ptr<const talvo::Property<bool>> videoMetadataEnabled() const override { return _metadata; }
    void setAudioDebugLogs(bool value) override { _audio->setValue(value); }
    void setVideoDebugLogs(bool value) override { _video->setValue(value); }
    void setDisableRendering(bool value) override { _disableRendering->setValue(value); }
    void setFrameLogging(bool value) override { _frameLogging = value; }
    void setVideoMetadataEnabled(bool value) override { _metadata->setValue(value); }
    bool frameLogging() const { return _frameLogging; }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _audio =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _video =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _disableRendering =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _metadata =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // Neither atomic nor observable, so it must not be written on one thread while another reads
    // it.
    bool _frameLogging = false;
};

} // namespace clientcore
