#pragma once

#include "frameworks/clientcore/Participant.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <optional>

namespace clientcore {

// Receiving the content another participant shares.
class ContentReceiveManagerProtocol {
public:
    virtual ~ContentReceiveManagerProtocol() = default;
    // Always present; absent inside only before the first answer of the service.
    virtual std::shared_ptr<const talvo::Property<std::optional<bool>>> isReceivingContent() const = 0;
    virtual std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> currentPresenter() const = 0;
};

class ContentReceiveManager final : public ContentReceiveManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<std::optional<bool>>> isReceivingContent() const override
    {
        return _receiving;
    }
    std::shared_ptr<const talvo::Property<std::shared_ptr<Participant>>> currentPresenter() const override
    {
        return _presenter;
    }
    // Input of the meeting session: who presents now (null: nobody).
    void setPresenter(const std::shared_ptr<Participant>& presenter);

private:
    std::shared_ptr<talvo::StoredProperty<std::optional<bool>>> _receiving =
        std::make_shared<talvo::StoredProperty<std::optional<bool>>>(false);
    std::shared_ptr<talvo::StoredProperty<std::shared_ptr<Participant>>> _presenter =
        std::make_shared<talvo::StoredProperty<std::shared_ptr<Participant>>>(nullptr);
};

} // namespace clientcore
