#pragma once

#include "frameworks/clientcore/ShareableContent.h"
#include "frameworks/talvo/StoredProperty.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace clientcore {

// The applications and windows that can be shared, in the core's order.
class ShareableWindowListManagerProtocol {
public:
    virtual ~ShareableWindowListManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<ShareableApp>>>>
    shareableApps() const = 0;
    virtual void refresh() = 0;
};

// The list comes from a source the display layer provides (the app wires it); without one it is empty.
class ShareableWindowListManager final : public ShareableWindowListManagerProtocol {
public:
    using Source = std::function<std::vector<std::shared_ptr<ShareableApp>>()>;
    explicit ShareableWindowListManager(Source source = {})
        : _source(std::move(source))
    {
        refresh();
    }
    std::shared_ptr<const talvo::Property<std::vector<std::shared_ptr<ShareableApp>>>>
    shareableApps() const override
    {
        return _apps;
    }
    void refresh() override
    {
        _apps->setValue(_source ? _source() : std::vector<std::shared_ptr<ShareableApp>>{});
    }

private:
    Source _source;
    std::shared_ptr<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableApp>>>> _apps =
        std::make_shared<talvo::StoredProperty<std::vector<std::shared_ptr<ShareableApp>>>>(
            std::vector<std::shared_ptr<ShareableApp>>{});
};

} // namespace clientcore
