/*
 * Passes the presenter through from the content receive manager and holds the zoom flag itself.
 * Views flip the flag through setZoomed(), and start() adds a listener that flips it back when
 * receiving ends.
 */
#include "app/share/ContentReceiveUIManager.h"

#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"

namespace app {

std::shared_ptr<ContentReceiveUIManager> ContentReceiveUIManager::create(
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager)
{
    auto manager = std::make_shared<ContentReceiveUIManager>(std::move(contentReceiveManager));
    // Separate from construction because the listener needs weak_from_this(), which is empty until
    // the shared_ptr exists.
    manager->start();
    return manager;
}

ContentReceiveUIManager::ContentReceiveUIManager(
    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager)
    : _contentReceiveManager(std::move(contentReceiveManager))
    , _currentPresenter(talvo::passThrough(_contentReceiveManager->currentPresenter()))
{
    static const bool reflected = foundation::reflectClass(
        "ContentReceiveUIManager", foundation::StoredProperties<ContentReceiveUIManager>()
                                       .add("currentPresenter", &ContentReceiveUIManager::_currentPresenter)
                                       .add("zoomed", &ContentReceiveUIManager::_zoomed));
    (void)reflected;
}

void ContentReceiveUIManager::start()
{
    std::weak_ptr<ContentReceiveUIManager> weakSelf = weak_from_this();
    auto receiving = _contentReceiveManager->isReceivingContent();
    receiving->onChange(_lifetime, [weakSelf, receiving] {
        auto self = weakSelf.lock();
        // setZoomed() is a toggle, so the flag must be tested first: without that test, the end of
        // an unzoomed share would switch the zoom on. An unknown receiving state counts as ended.
        if (self && !receiving->value().value_or(false) && self->_zoomed->value())
            self->setZoomed();
    });
}

void ContentReceiveUIManager::setZoomed()
{
    _zoomed->setValue(!_zoomed->value());
}

} // namespace app
