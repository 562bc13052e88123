/*
 * Supplies two views of the meeting list through nib factories: the day header row and the picture
 * with text for an empty upcoming list. Each registerNib() registers its factory under the view's
 * NibName, and the factory builds a new view with its constraints on each call. The header gets
 * its text later, when setObjectValue() finds a MeetingHeaderEntry in the value and puts its
 * ready-made date string into the label. The empty view's texts are fixed when it is built.
 */
#include "app/calendar/Meeting_List/MeetingListHeaderView.h"

#include "app/calendar/Meeting_List/MeetingListEntry.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

constexpr kit::CGFloat kPanelWidth = 320;

// The header of a row: the header itself, whether the table hands it over as a header or as any row.
std::shared_ptr<MeetingHeaderEntry> headerOf(const std::any& value)
{
    // std::any_cast needs the exact pointer type, so a header stored as a general row takes the
    // second branch. There a meeting row fails the dynamic cast and gives null.
    if (const auto* header = std::any_cast<std::shared_ptr<MeetingHeaderEntry>>(&value))
        return *header;
    if (const auto* row = std::any_cast<std::shared_ptr<MeetingListEntry>>(&value))
        return std::dynamic_pointer_cast<MeetingHeaderEntry>(*row);
    return nullptr;
}

} // namespace

void MeetingListHeaderView::registerNib()
{
    const std::string name(NibName);
    // A second call leaves the existing registration in place.
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(name, [](kit::Responder*) -> std::vector<std::shared_ptr<kit::Responder>> {
        // The initial height is the one the entry reports as its row height, 26 points, so the two
        // agree.
        auto cell = std::make_shared<MeetingListHeaderView>(
            kit::Rect{{0, 0}, {kPanelWidth, MeetingHeaderEntry::kRowHeight}});
        cell->setIdentifier(std::string(identifier));
        auto label = kit::TextField::labelWithString(std::string());
        label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
        label->setTextColor(Colors::fiftyPercentTranslucentWhite());
        label->setTranslatesAutoresizingMaskIntoConstraints(false);
        cell->addSubview(label);
        kit::LayoutConstraint::activate({
            label->leadingAnchor().constraint(cell->leadingAnchor(), 16),
            label->trailingAnchor().constraint(cell->trailingAnchor(), -16),
            label->bottomAnchor().constraint(cell->bottomAnchor(), -5),
        });
        // dateLabel is a weak outlet; the cell's subview tree keeps the label alive after the
        // factory returns.
        cell->dateLabel = label;
        cell->setTextField(label);
        return {cell};
    });
}

void MeetingListHeaderView::setObjectValue(std::any value)
{
    // Stored first, since the header is then read back through objectValue().
    kit::TableCellView::setObjectValue(value);
    const auto header = headerOf(objectValue());
    // A value that holds no header leaves the label's text as it was.
    if (!header)
        return;
    const auto label = dateLabel.lock();
    // Reached only with a header to show, so a missing label stops the program at the first real
    // use.
    if (!label)
        foundation::fatalError("MeetingListHeaderView: the outlet dateLabel is not connected");
    label->setStringValue(header->dateString());
}

void NoUpcomingMeetingView::registerNib()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(name, [](kit::Responder*) -> std::vector<std::shared_ptr<kit::Responder>> {
        auto view = std::make_shared<NoUpcomingMeetingView>(kit::Rect{{0, 0}, {kPanelWidth, 240}});
        auto picture = std::make_shared<kit::ImageView>();
        picture->setImage(kit::Image::requiredNamed("no_upcoming_meetings"));
        // The localized texts are looked up when the factory runs, not at registration.
        auto title = kit::TextField::labelWithString(
            foundation::localized("No upcoming meetings", "Meeting list - empty upcoming list, title"));
        title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
        title->setTextColor(kit::Color::white());
        title->setAlignment(kit::TextAlignment::center);
        // A wrapping label, because the sentence does not fit on one line of the 320 - 2 * 32 =
        // 256 points it gets.
        auto detail = kit::TextField::wrappingLabelWithString(foundation::localized(
            "Meetings you schedule and the meetings of your connected calendar show here.",
            "Meeting list - empty upcoming list, detail"));
        detail->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
        detail->setTextColor(Colors::fiftyPercentTranslucentWhite());
        detail->setAlignment(kit::TextAlignment::center);
        // The element type is written out because an image view and two text fields give no common
        // type to deduce.
        for (const std::shared_ptr<kit::View>& child :
             std::initializer_list<std::shared_ptr<kit::View>>{picture, title, detail}) {
            child->setTranslatesAutoresizingMaskIntoConstraints(false);
            view->addSubview(child);
        }
        // Stacks the three views from the top: the picture spans 40 to 136, the title starts at
        // 136 + 16 = 152 and the detail text 8 points below the title. Nothing ties the detail
        // text to the bottom edge, so a longer translation grows downwards without moving the
        // rest.
        kit::LayoutConstraint::activate({
            picture->centerXAnchor().constraint(view->centerXAnchor()),
            picture->topAnchor().constraint(view->topAnchor(), 40),
            picture->widthAnchor().constraint(96),
            picture->heightAnchor().constraint(96),
            title->topAnchor().constraint(picture->bottomAnchor(), 16),
            title->leadingAnchor().constraint(view->leadingAnchor(), 24),
            title->trailingAnchor().constraint(view->trailingAnchor(), -24),
            detail->topAnchor().constraint(title->bottomAnchor(), 8),
            detail->leadingAnchor().constraint(view->leadingAnchor(), 32),
            detail->trailingAnchor().constraint(view->trailingAnchor(), -32),
        });
        // As a group, the view carries the title's text as its own accessibility label.
        view->setAccessibilityRole(kit::AccessibilityRole::group);
        view->setAccessibilityLabel(
            foundation::localized("No upcoming meetings", "Meeting list - empty upcoming list, title"));
        return {view};
    });
}

} // namespace app
