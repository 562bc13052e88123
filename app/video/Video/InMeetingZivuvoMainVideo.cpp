/*
 * Hosts the tiled video area and switches between two child controllers as the meeting's layout
 * changes. The view model turns the current layout into a child's class name, and the controller
 * passes that name to its switching base class, where both children are registered under the same
 * names. Both children read one shared tile-room property, which the host updates through
 * setTileRoom. The container must be set before the view loads, because the view model resolves
 * the layout manager from it.
 */
#include "app/video/Video/InMeetingZivuvoMainVideo.h"

#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "app/video/Video/InMeetingZivuvoActivePresence.h"
#include "app/video/Video/InMeetingZivuvoConstantPresence.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/layers/Layer.h"

#include <cassert>

namespace app {

InMeetingZivuvoMainVideoViewModel::InMeetingZivuvoMainVideoViewModel(basecore::Container& container)
    : _inMeetingLayoutUIManager(container.resolveRequired<InMeetingLayoutUIManagerProtocol>())
{
    _viewToShow =
        talvo::derive(_inMeetingLayoutUIManager->currentVideoLayout(), [](InMeetingVideoLayout layout) {
            // Constant presence is the one layout tested for, so every other layout value,
            // including one added later, shows the active speaker.
            return std::string(layout == InMeetingVideoLayout::constantPresence
                                   ? InMeetingZivuvoConstantPresenceViewController::ClassName
                                   : InMeetingZivuvoActivePresenceViewController::ClassName);
        });
    // A static local is initialised once, so the class is registered by the first instance and
    // later instances skip it.
    static const bool reflected =
        foundation::reflectClass("InMeetingZivuvoMainVideoViewModel",
                                 foundation::StoredProperties<InMeetingZivuvoMainVideoViewModel>().add(
                                     "viewToShow", &InMeetingZivuvoMainVideoViewModel::_viewToShow));
    (void)reflected;
}

// _tileRoomView is a read-only handle to the same object as _tileRoom. It is initialised from
// _tileRoom, so _tileRoom must stay declared first in the class.
InMeetingZivuvoMainVideoViewController::InMeetingZivuvoMainVideoViewController()
    : _tileRoom(std::make_shared<talvo::StoredProperty<TileRoom>>(TileRoom{}))
    , _tileRoomView(_tileRoom)
{
}

void InMeetingZivuvoMainVideoViewController::setTileRoom(const TileRoom& room)
{
    // Changes the value inside the shared property instead of replacing the property, so children
    // that already hold it see the new room.
    _tileRoom->setValue(room);
}

void InMeetingZivuvoMainVideoViewController::loadView()
{
    setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {960, 540}}));
}

void InMeetingZivuvoMainVideoViewController::viewDidLoad()
{
    SwitchingViewController::viewDidLoad();
    assert(_container && "the main video needs its meeting container before its view loads");
    _model = std::make_unique<InMeetingZivuvoMainVideoViewModel>(*_container);
    // The factories run while this host lives (it owns the configurations).
    registerChild(ViewControllerConfig::make(
                      InitializationPolicy::once,
                      [this]() -> std::shared_ptr<kit::ViewController> {
                          auto child = std::make_shared<InMeetingZivuvoActivePresenceViewController>();
                          // The room and the container are both set before the child is handed
                          // back, so the child has them by the time its view loads.
                          child->setTileRoom(_tileRoomView);
                          child->setContainer(_container);
                          return child;
                      }),
                  std::string(InMeetingZivuvoActivePresenceViewController::ClassName));
    registerChild(ViewControllerConfig::make(
                      InitializationPolicy::once,
                      [this]() -> std::shared_ptr<kit::ViewController> {
                          auto child = std::make_shared<InMeetingZivuvoConstantPresenceViewController>();
                          child->setTileRoom(_tileRoomView);
                          child->setContainer(_container);
                          return child;
                      }),
                  std::string(InMeetingZivuvoConstantPresenceViewController::ClassName));
    // The callback holds this controller weakly, because a strong capture could keep it alive
    // through the model it owns. shared_from_this also requires that a shared_ptr already owns the
    // controller when the view loads.
    std::weak_ptr<InMeetingZivuvoMainVideoViewController> weak =
        std::static_pointer_cast<InMeetingZivuvoMainVideoViewController>(shared_from_this());
    _model->viewToShow()->onChange(_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->updateChildView();
    });
    view()->setWantsLayer(true);
    view()->layer()->setBackgroundColor(kit::Color::black());
    // Shows the first child explicitly; the subscription above is there for later changes of
    // layout.
    updateChildView();
}

void InMeetingZivuvoMainVideoViewController::updateChildView()
{
    // The name has to match a registered one exactly, which holds because both sides use the
    // children's ClassName constants.
    switchToChild(_model->viewToShow()->value());
}

} // namespace app
