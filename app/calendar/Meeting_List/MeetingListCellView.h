#pragma once

#include "app/joinui/SecondaryJoinModes.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/foundation/TextRange.h"
#include "platform/kit/tables/TableCellView.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace basecore {
class Container;
}
namespace kit {
class AttributedString;
class LayoutConstraint;
class TextField;
class TrackingArea;
} // namespace kit

namespace app {

class AnalyticsUtilProtocol;
class AnyMeetingEntry;
class ComboButton;
class SecondaryJoinModeMenu;
class UpcomingMeetingEntry;

// A meeting row of either list: the title and the date or time line, and for an upcoming meeting its
// countdown on the left ("IN", a large "5", "MIN"). While the pointer is over the row a join control
// slides in from its right edge: the main part joins with the user's audio preference, the arrow opens
// the other join modes. A click anywhere else opens the meeting's page. Every join records the meeting's
// time zero with the row's start source first. The row model is the cell's object value; a new one
// ends what the row followed of the one before. Main thread only.
class MeetingListCellView final : public kit::TableCellView, public SecondaryJoinModesListItemDelegate {
public:
    static constexpr std::string_view NibName = "MeetingListCellView";
    static constexpr std::string_view identifier = "meetingCell";
    // Where the title and date start with and without a countdown beside them.
    static constexpr kit::CGFloat kCountdownLeadingUpcoming = 77;
    static constexpr kit::CGFloat kCountdownLeadingRecent = 30;

    static void registerNib();
    // A row as its nib makes it; null container: the application's.
    static std::shared_ptr<MeetingListCellView>
    create(std::shared_ptr<basecore::Container> container = nullptr);

    explicit MeetingListCellView(std::shared_ptr<basecore::Container> container, const kit::Rect& frame);
    ~MeetingListCellView() override;

    // Outlets.
    std::weak_ptr<kit::TextField> countdownLabel;
    std::weak_ptr<kit::TextField> titleLabel;
    std::weak_ptr<kit::TextField> dateLabel;
    std::weak_ptr<ComboButton> joinButton;
    std::shared_ptr<kit::LayoutConstraint> joinButtonsTrailing;
    std::shared_ptr<kit::LayoutConstraint> countdownLeading;

    const std::shared_ptr<SecondaryJoinModeMenu> secondaryJoinModeMenu;

    void awakeFromNib();
    void setObjectValue(std::any value) override;
    // Ends what the row followed of its model and hides its join control at once.
    void prepareForReuse() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;

    void joinClicked();
    void popoverButtonClicked();
    void selected(SecondaryJoinModes mode) override;

    std::shared_ptr<AnyMeetingEntry> model() const;
    bool joinButtonsVisible() const { return _joinButtonsVisible; }
    void setJoinButtonsVisibility(bool visible, bool animate);

    // The countdown as the row shows it: small text, the number large on a line of its own. A line
    // break takes the place of the character before and after the number where there is one; a number
    // at the start or the end of the text gets none on that side.
    static kit::AttributedString countdownText(const std::string& text,
                                               const std::optional<foundation::TextRange>& rangeOfNumber);

private:
    void setupJoinButton();
    void createTrackingArea();
    void configure(const std::shared_ptr<AnyMeetingEntry>& entry);
    void updateCountdown(const UpcomingMeetingEntry& entry);
    void joinMeeting(ZelkJoinMode joinMode);

    std::shared_ptr<AnalyticsUtilProtocol> _analyticsUtil;
    std::shared_ptr<kit::LayoutConstraint> _joinButtonsLeading;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    bool _joinButtonsVisible = false;
    // What the row follows of its current model: its countdown and its merge-join-buttons flag. A new
    // model ends it.
    talvo::Lifetime _modelLifetime;
};

} // namespace app
