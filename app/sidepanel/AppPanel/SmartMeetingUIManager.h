#pragma once

#include "app/services/InMeetingUIServices.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>

namespace clientcore {
class HighlightManagerProtocol;
class SmartMeetingManagerProtocol;
} // namespace clientcore

namespace app {

// Starting the smart meeting goes straight to the core; stopping it asks first.
class SmartMeetingUIManager final : public SmartMeetingUIManagerProtocol {
public:
    explicit SmartMeetingUIManager(std::shared_ptr<clientcore::SmartMeetingManagerProtocol> smartMeeting);

    std::shared_ptr<const talvo::Property<bool>> showStopSmartMeetingDialog() const override { return _show; }
    void startOrStopSmartMeeting() override;
    void confirmStopSmartMeeting() override;
    void cancelStopSmartMeeting() override;

private:
    std::shared_ptr<clientcore::SmartMeetingManagerProtocol> _smartMeeting;
    std::shared_ptr<talvo::StoredProperty<bool>> _show = std::make_shared<talvo::StoredProperty<bool>>(false);
};

// A highlight's deletion waits for the user's confirmation; only then does the core delete it.
class HighlightUIManager final : public HighlightUIManagerProtocol {
public:
    explicit HighlightUIManager(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights);

    const HighlightUIManagerEvents& highlightEvents() const override { return _events; }

    std::shared_ptr<const talvo::Property<bool>> showDeleteHighlightDialog() const override { return _show; }
    void requestDeletion(const std::string& id) override;
    void confirmDeletion() override;
    void cancelDeletion() override;

    const std::optional<std::string>& pendingID() const { return _pending; }

private:
    void setPending(std::optional<std::string> id);

    std::shared_ptr<clientcore::HighlightManagerProtocol> _highlights;
    std::optional<std::string> _pending;
    std::shared_ptr<talvo::StoredProperty<bool>> _show = std::make_shared<talvo::StoredProperty<bool>>(false);
    HighlightUIManagerEvents _events;
    talvo::Lifetime _lifetime;
};

} // namespace app
