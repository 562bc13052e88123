#pragma once

#include "frameworks/clientcore/AVDeviceManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace app {

using clientcore::AVDevice;
using clientcore::AVDeviceList;

// The learned order of preference of one kind of device, highest first, and the devices the local
// configuration file prefers. A device matches a list entry by identifier, else by name (the first such
// entry); every question and change below looks at the learned list only, except `priorityList`.
//
// Each change of the learned list reaches observers as one new value. Main thread only.
class DevicePriorityListProtocol {
public:
    virtual ~DevicePriorityListProtocol() = default;

    // The configuration file's devices that are not learned yet, in the file's order, then the learned
    // list.
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> priorityList() const = 0;
    virtual std::shared_ptr<const talvo::Property<AVDeviceList>> previousDevices() const = 0;

    virtual void initialize(AVDeviceList previousDevices) = 0;
    virtual void initializeConfigFilePreferredDevices(AVDeviceList devices) = 0;
    // The learned list of an older scheme: devices both selected and preferred (in selection order),
    // then the other preferred ones, then those only selected.
    virtual void initializeMigrated(const AVDeviceList& selectedDevices,
                                    const AVDeviceList& userPreferredDevices) = 0;
    // Copies the pairing of the present devices onto the matching entries of both lists.
    virtual void updatePairedDevices(const AVDeviceList& devices) = 0;
    // Appends `device` at the lowest priority unless an entry matches it.
    virtual void add(const std::shared_ptr<AVDevice>& device) = 0;
    virtual void remove(const std::shared_ptr<AVDevice>& device) = 0;
    virtual bool contains(const std::shared_ptr<AVDevice>& device) const = 0;
    // Ranks `device` just above the most preferred of `candidates` (just below it when `device` was
    // listed above it); at the end when no candidate is known.
    virtual void prioritize(const std::shared_ptr<AVDevice>& device, const AVDeviceList& candidates) = 0;
    virtual void reorder(AVDeviceList devices) = 0;
    // The candidate (the object of `candidates`) that the learned list prefers most.
    virtual std::shared_ptr<AVDevice> highestPriority(const AVDeviceList& candidates) const = 0;
};

class DevicePriorityList final : public DevicePriorityListProtocol {
public:
    DevicePriorityList();

    std::shared_ptr<const talvo::Property<AVDeviceList>> priorityList() const override
    {
        return _priorityList;
    }
    std::shared_ptr<const talvo::Property<AVDeviceList>> previousDevices() const override
    {
        return _previousDevices;
    }
    void initialize(AVDeviceList previousDevices) override;
    void initializeConfigFilePreferredDevices(AVDeviceList devices) override;
    void initializeMigrated(const AVDeviceList& selectedDevices,
                            const AVDeviceList& userPreferredDevices) override;
    void updatePairedDevices(const AVDeviceList& devices) override;
    void add(const std::shared_ptr<AVDevice>& device) override;
    void remove(const std::shared_ptr<AVDevice>& device) override;
    bool contains(const std::shared_ptr<AVDevice>& device) const override;
    void prioritize(const std::shared_ptr<AVDevice>& device, const AVDeviceList& candidates) override;
    void reorder(AVDeviceList devices) override;
    std::shared_ptr<AVDevice> highestPriority(const AVDeviceList& candidates) const override;

    // The first entry of `list` that matches `device` by identifier, else by name; null when none does.
    static std::shared_ptr<AVDevice> bestMatch(const AVDevice& device, const AVDeviceList& list);

private:
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> _previousDevices;
    std::shared_ptr<talvo::StoredProperty<AVDeviceList>> _configFilePreferredDevices;
    std::shared_ptr<talvo::DerivedProperty<AVDeviceList>> _priorityList;
};

} // namespace app
