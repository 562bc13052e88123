/*
 * Stores one flag and one width as observable values, which views change through the setters and
 * watch through the getters.
 */
#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace app {

// The stop-live-stream confirmation's visibility and the top bar's live-stream button width; it holds
// nothing else and calls nothing.
class StreamBroadcastingUIManager final : public StreamBroadcastingUIManagerProtocol {
public:
    // The pointer is to a const property, so callers can observe the flag but must go through the
    // setter to change it. It stays the same object for this manager's life.
    std::shared_ptr<const talvo::Property<bool>> isStopBroadcastingStreamDialogVisible() const override
    {
        return _dialogVisible;
    }
    std::shared_ptr<const talvo::Property<double>> liveStreamButtonWidthAndRightMargin() const override
    {
        return _buttonWidth;
    }
    void setStopBroadcastingStreamDialogVisibility(bool isVisible) override
    {
        _dialogVisible->setValue(isVisible);
    }
    void setLiveStreamButtonWidthAndRightMargin(double value) override { _buttonWidth->setValue(value); }

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _dialogVisible =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    // Zero until the first width is set.
    std::shared_ptr<talvo::StoredProperty<double>> _buttonWidth =
        std::make_shared<talvo::StoredProperty<double>>(0.0);
};

} // namespace app
