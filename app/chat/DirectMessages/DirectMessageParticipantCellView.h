#pragma once

#include "app/ui/controls/SimpleButton.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/tables/TableCellView.h"

#include <memory>
#include <string_view>

namespace kit {
class LayoutConstraint;
class TextField;
class TrackingArea;
} // namespace kit

namespace app {

class BackgroundFillView;
class DirectMessageParticipantEntry;

// The rounded red backing of an unread badge; it scales about its centre.
class BadgeContainer final : public kit::View {
public:
    using kit::View::View;
    void draw(const kit::Rect& dirtyRect) override;
};

// A transparent button over a whole row: it shows the hover state and is the row's accessible press
// target, but never takes a mouse press from the row.
class FakeCellButton final : public SimpleButton {
public:
    using SimpleButton::SimpleButton;
    static std::shared_ptr<FakeCellButton> create();
    void customize() override;
    void mouseDown(const kit::Event& event) override;
    // Presses pass through to the row under it.
    kit::View* hitTest(kit::Point point) override;
};

// One row of the direct-message list: the name, a one-line preview (the left-meeting notice in
// italics), the red unread badge, a divider above the first row and a hover highlight. A release inside
// the row opens the conversation; one outside it does nothing. The object value is a
// `std::shared_ptr<DirectMessageParticipantEntry>`.
class DirectMessageParticipantCellView final : public kit::TableCellView {
public:
    static constexpr std::string_view identifier = "DirectMessageParticipantCell";
    static constexpr kit::CGFloat kHeight = 44;
    static std::shared_ptr<DirectMessageParticipantCellView> create(kit::CGFloat width);

    explicit DirectMessageParticipantCellView(const kit::Rect& frame);

    void setObjectValue(std::any value) override;
    void prepareForReuse() override;
    void draw(const kit::Rect& dirtyRect) override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void updateTrackingAreas() override;

    bool isHighlighted() const { return _highlight; }
    const std::shared_ptr<DirectMessageParticipantEntry>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& nameTextField() const { return _nameTextField; }
    const std::shared_ptr<kit::TextField>& previewMessageTextField() const
    {
        return _previewMessageTextField;
    }
    const std::shared_ptr<kit::TextField>& badge() const { return _badge; }
    const std::shared_ptr<BadgeContainer>& badgeContainer() const { return _badgeContainer; }
    const std::shared_ptr<BackgroundFillView>& topDividerLine() const { return _topDividerLine; }
    const std::shared_ptr<FakeCellButton>& fakeCellButton() const { return _fakeCellButton; }

private:
    void build();
    void configure(const std::shared_ptr<DirectMessageParticipantEntry>& entry);
    void setHighlight(bool highlight);

    std::shared_ptr<DirectMessageParticipantEntry> _model;
    std::shared_ptr<FakeCellButton> _fakeCellButton;
    std::shared_ptr<BadgeContainer> _badgeContainer;
    std::shared_ptr<kit::TextField> _badge;
    std::shared_ptr<kit::TextField> _nameTextField;
    std::shared_ptr<kit::TextField> _previewMessageTextField;
    std::shared_ptr<BackgroundFillView> _topDividerLine;
    std::shared_ptr<kit::LayoutConstraint> _previewMessageZeroHeightConstraint;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _scrollSubscription;
    bool _highlight = false;
};

} // namespace app
