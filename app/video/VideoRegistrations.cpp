/*
 * Tells the container how to build the video services, and the storyboard registry how to build
 * the video scenes. Registering a service only stores a factory; its dependencies are resolved
 * from the container when the service is first asked for. The app services must be registered
 * before initEagerVideoObjects, which asks for one of them.
 */
#include "app/video/VideoRegistrations.h"

#include "app/video/CapturerOffSelfViewManager.h"
#include "app/video/InMeetingLayoutUIManager.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "app/video/Video/InMeetingZivuvoFilmstrip.h"
#include "frameworks/basecore/Analytics.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/clientcore/CaptureActivationManager.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/JoinModeManager.h"
#include "frameworks/clientcore/RosterManager.h"
#include "frameworks/clientcore/ServerLayoutManager.h"
#include "frameworks/clientcore/VideoViewManagerWrapper.h"
#include "platform/kit/controllers/Storyboard.h"

#include <string>
#include <string_view>
#include <utility>

namespace app {

void registerVideoMeetingServices(basecore::Container& container, RemoteControllingSource controlling)
{
    // The source is moved into the factory and called when the manager is made, not here. An empty
    // function is allowed and gives the manager a null property. The values in the braces are
    // matched by position, so their order must follow that of create's parameter.
    container
        .registerWithReflection<InMeetingLayoutUIManagerProtocol>(
            [controlling = std::move(controlling)](basecore::Resolver& r) {
                return InMeetingLayoutUIManager::create({
                    r.resolveRequired<clientcore::ContentReceiveManagerProtocol>(),
                    r.resolveRequired<clientcore::ServerLayoutManagerProtocol>(),
                    r.resolveRequired<clientcore::JoinModeManagerProtocol>(),
                    r.resolveRequired<basecore::Analytics>(),
                    r.resolveRequired<basecore::UserDefaultsProtocol>(),
                    r.resolveRequired<clientcore::RosterManagerProtocol>(),
                    controlling ? controlling(r) : nullptr,
                });
            })
        .inObjectScope(basecore::ObjectScope::container);
}

void registerVideoAppServices(basecore::Container& container)
{
    container
        .registerWithReflection<CapturerOffSelfViewManagerProtocol>([](basecore::Resolver& r) {
            return CapturerOffSelfViewManager::create(
                r.resolveRequired<clientcore::VideoViewManagerWrapperProtocol>(),
                r.resolveRequired<clientcore::CaptureActivationManagerProtocol>());
        })
        .inObjectScope(basecore::ObjectScope::container);
}

void initEagerVideoObjects(basecore::Container& container)
{
    // The result is dropped at once, so the object lives on only through the container scope it
    // was registered with.
    container.resolveRequired<CapturerOffSelfViewManagerProtocol>();
}

namespace {

// A storyboard of that name whose initial scene, of the same identifier, is a new `Controller`.
template <typename Controller> void registerScene(std::string_view storyboard)
{
    // One name serves as the storyboard's name, its initial scene and that scene's identifier, so
    // looking up any of them takes the same string.
    const std::string name(storyboard);
    // The registry is reached through static calls and belongs to no container, so a second call
    // finds the name there and leaves the first registration in place.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // Captures nothing and makes a new controller at each call, so scenes
                           // share no controller.
                           return std::make_shared<Controller>();
                       }}}});
}

} // namespace

void registerVideoInterfaceFiles()
{
    registerScene<UniversalSelfViewController>(UniversalSelfViewController::StoryboardName);
    registerScene<InMeetingZivuvoFilmstripViewController>(
        InMeetingZivuvoFilmstripViewController::StoryboardName);
}

} // namespace app
