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

// Starting the smart meeting goes straight to the core; stopping it asks first. A confirmation still up
// when the smart meeting stops by other means is withdrawn: there is nothing left to stop.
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
    talvo::Lifetime _lifetime;
};

// A highlight's deletion waits for the user's confirmation; only then does the core delete it.
// It also announces the first highlight added in the meeting, once.
class HighlightUIManager final : public HighlightUIManagerProtocol,
                                 public std::enable_shared_from_this<HighlightUIManager> {
public:
    static std::shared_ptr<HighlightUIManager>
    create(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights);
    explicit HighlightUIManager(std::shared_ptr<clientcore::HighlightManagerProtocol> highlights);

    std::shared_ptr<const talvo::Property<bool>> showDeleteHighlightDialog() const override { return _show; }
    HighlightUIManagerEvents& events() override { return _events; }
    void requestDeletion(const std::string& id) override;
    void confirmDeletion() override;
    void cancelDeletion() override;

    const std::optional<std::string>& pendingID() const { return _pending; }

private:
    void setPending(std::optional<std::string> id);

    std::shared_ptr<clientcore::HighlightManagerProtocol> _highlights;
    std::optional<std::string> _pending;
    HighlightUIManagerEvents _events;
    talvo::Lifetime _lifetime;
    std::shared_ptr<talvo::StoredProperty<bool>> _show = std::make_shared<talvo::StoredProperty<bool>>(false);
};

} // namespace app
