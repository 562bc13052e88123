#pragma once

#include "app/ui/foundation/ContainerAware.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "app/video/Video/TileRoom.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}

namespace talvo {
template <typename T> class StoredProperty;
}

namespace app {

class InMeetingLayoutUIManagerProtocol;

// Which tiled child shows the meeting's video: the gallery in the constant-presence layout, the
// active speaker otherwise.
class InMeetingZivuvoMainVideoViewModel final {
public:
    explicit InMeetingZivuvoMainVideoViewModel(basecore::Container& container);
    // The class name of the child to show.
    const std::shared_ptr<const talvo::Property<std::string>>& viewToShow() const { return _viewToShow; }

private:
    std::shared_ptr<InMeetingLayoutUIManagerProtocol> _inMeetingLayoutUIManager;
    std::shared_ptr<const talvo::Property<std::string>> _viewToShow;
};

// The tiled main video area of the stage, the 50/50 view and the floating widget. Its container is
// set before its view loads; both children are made once and kept. Their tiles keep to the room its
// host leaves them (all of it unless told otherwise).
class InMeetingZivuvoMainVideoViewController final : public SwitchingViewController, public ContainerAware {
public:
    const std::shared_ptr<basecore::Container>& container() const override { return _container; }
    void setContainer(std::shared_ptr<basecore::Container> container) override
    {
        _container = std::move(container);
    }

    InMeetingZivuvoMainVideoViewController();

    void loadView() override;
    void viewDidLoad() override;

    // What stands over this video's edges, for the tiles of both children to keep clear of.
    void setTileRoom(const TileRoom& room);
    const TileRoomProperty& tileRoom() const { return _tileRoomView; }

private:
    void updateChildView();

    std::shared_ptr<basecore::Container> _container;
    std::unique_ptr<InMeetingZivuvoMainVideoViewModel> _model;
    std::shared_ptr<talvo::StoredProperty<TileRoom>> _tileRoom;
    TileRoomProperty _tileRoomView;
    talvo::Lifetime _lifetime;
};

} // namespace app
