/*
 * Holds a personal room's ID and link in memory. Asking for a reload just counts; the test then
 * plays the service's answer by calling load().
 */
#pragma once

#include "frameworks/basecore/RoomManager.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>
#include <string>

namespace apptest {

// The personal room as the test sets it; `load()` announces a loaded room, as the service's answer does.
class FakeRoomManager final : public basecore::RoomManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> id =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::string>>> url =
        std::make_shared<talvo::StoredProperty<std::optional<std::string>>>(std::nullopt);
    int reloads = 0;

    std::shared_ptr<const talvo::Property<std::optional<std::string>>> meetingID() const override
    {
        return id;
    }
    std::shared_ptr<const talvo::Property<std::optional<std::string>>> personalMeetingURL() const override
    {
        return url;
    }
    const basecore::RoomManagerEvents& events() const override { return _events; }
    void reloadRoomInformation() override { ++reloads; }

    // Leaving out the link clears it: after load("room") the ID is "room" and the URL is empty,
    // whatever it was before.
    void load(std::optional<std::string> meetingID, std::optional<std::string> meetingURL = std::nullopt)
    {
        id->setValue(std::move(meetingID));
        url->setValue(std::move(meetingURL));
        // Fired last, so a listener finds both values updated. An observer of the ID alone may run
        // while the old URL is still there.
        _events.roomInformationLoaded.trigger();
    }

private:
    basecore::RoomManagerEvents _events;
};

} // namespace apptest
