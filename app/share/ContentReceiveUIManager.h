#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class ContentReceiveManagerProtocol;
class Participant;
} // namespace clientcore

namespace app {

// Who presents the received content, and whether the received content is shown zoomed. The zoom is
// the meeting's, not a view's: the received-content view and the remote-control strip share it.
class ContentReceiveUIManagerProtocol {
public:
    virtual ~ContentReceiveUIManagerProtocol() = default;
    // The presenter of the received content; null while nobody presents.
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentPresenter() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> zoomed() const = 0;
    // Toggles `zoomed`.
    virtual void setZoomed() = 0;
};

// A new share always starts unzoomed: the zoom falls back when content stops being received.
class ContentReceiveUIManager final : public ContentReceiveUIManagerProtocol,
                                      public std::enable_shared_from_this<ContentReceiveUIManager> {
public:
    static std::shared_ptr<ContentReceiveUIManager>
    create(std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager);

    explicit ContentReceiveUIManager(
        std::shared_ptr<clientcore::ContentReceiveManagerProtocol> contentReceiveManager);

    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>>
    currentPresenter() const override
    {
        return _currentPresenter;
    }
    std::shared_ptr<const talvo::Property<bool>> zoomed() const override { return _zoomed; }
    void setZoomed() override;

private:
    void start();

    std::shared_ptr<clientcore::ContentReceiveManagerProtocol> _contentReceiveManager;
    std::shared_ptr<const talvo::Property<std::shared_ptr<clientcore::Participant>>> _currentPresenter;
    std::shared_ptr<talvo::StoredProperty<bool>> _zoomed =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    talvo::Lifetime _lifetime;
};

} // namespace app
