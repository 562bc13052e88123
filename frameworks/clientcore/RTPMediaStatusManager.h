#pragma once

#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {

// Whether the call's media streams are up.
class RTPMediaStatusManagerProtocol {
public:
    virtual ~RTPMediaStatusManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<bool>> audioStreamsUp() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> videoStreamsUp() const = 0;
};

class RTPMediaStatusManager final : public RTPMediaStatusManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<bool>> audioStreamsUp() const override { return _audio; }
    std::shared_ptr<const talvo::Property<bool>> videoStreamsUp() const override { return _video; }
    void setStreamsUp(bool audio, bool video)
    {
        _audio->setValue(audio);
        _video->setValue(video);
    }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _audio =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> _video =
        std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace clientcore
