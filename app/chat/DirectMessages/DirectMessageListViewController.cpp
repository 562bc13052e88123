/*
 * Shows the searchable list of people to chat with, as a table fed by a view model. Typed text
 * goes from the field through controlTextDidChange to the model's search string; the model answers
 * with arrangedEntries, and each change of these reloads the table, which then asks this
 * controller for its rows. The model also decides whether the search box, the table or the label
 * for an empty list is visible. loadView must run before containerSetAndViewDidLoad, which creates
 * the model before anything that reads it.
 */
#include "app/chat/DirectMessages/DirectMessageListViewController.h"

#include "app/chat/ChatText.h"
#include "app/chat/DirectMessages/DirectMessageListViewModel.h"
#include "app/chat/DirectMessages/DirectMessageParticipantCellView.h"
#include "app/ui/controls/OneLineTextFieldDelegate.h"
#include "app/ui/controls/QVXCustomizableTextField.h"
#include "app/ui/controls/QVXFancyTextField.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {
// The margin on both sides leaves the search box 320 - 32 = 288 wide; its own insets of 8 and 4
// leave 276 for the text field.
constexpr kit::CGFloat kWidth = 320;
constexpr kit::CGFloat kMargin = 16;
} // namespace

// Does nothing when the name is already registered. The factory uses make_shared since
// containerSetAndViewDidLoad calls shared_from_this.
void DirectMessageListViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<DirectMessageListViewController>();
                       }}}});
}

DirectMessageListViewController::DirectMessageListViewController() = default;

// The search field was given this controller as its delegate and may outlive it, for example while
// something else still holds the view, so the link is cut here. The checks cover a controller
// whose loadView never ran.
DirectMessageListViewController::~DirectMessageListViewController()
{
    if (_searchTextField && _searchTextField->textField())
        _searchTextField->textField()->setDelegate(nullptr);
}

// Builds the views only; data and styling that need the model wait for containerSetAndViewDidLoad.
void DirectMessageListViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 520}});
    _searchContainer = std::make_shared<kit::View>();
    _searchTextField = QVXFancyTextField::create();
    _tableView = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {kWidth, 0}});
    _tableView->setIntercellSpacing({0, 0});
    _tableView->addTableColumn(std::make_shared<kit::TableColumn>("participants", kWidth));
    _scrollView = std::make_shared<kit::ScrollView>();
    _scrollView->setDocumentView(_tableView);
    _scrollView->setHasVerticalScroller(true);
    _noParticipantsLabel = kit::TextField::labelWithString("");
    _noParticipantsLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _noParticipantsLabel->setTextColor(Colors::maxSteel());
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_searchContainer, _scrollView, _noParticipantsLabel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    _searchTextField->setTranslatesAutoresizingMaskIntoConstraints(false);
    _searchContainer->addSubview(_searchTextField);
    // The search box takes 12 to 44 from the top and the table starts at 56. The label for an
    // empty list is placed over the table's area at 80 and tied to root, so its position does not
    // depend on the table being visible.
    kit::LayoutConstraint::activate({
        _searchContainer->topAnchor().constraint(root->topAnchor(), 12),
        _searchContainer->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _searchContainer->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _searchContainer->heightAnchor().constraint(32),
        _searchTextField->leadingAnchor().constraint(_searchContainer->leadingAnchor(), 8),
        _searchTextField->trailingAnchor().constraint(_searchContainer->trailingAnchor(), -4),
        _searchTextField->centerYAnchor().constraint(_searchContainer->centerYAnchor()),
        _searchTextField->heightAnchor().constraint(24),
        _scrollView->topAnchor().constraint(_searchContainer->bottomAnchor(), 12),
        _scrollView->leadingAnchor().constraint(root->leadingAnchor()),
        _scrollView->trailingAnchor().constraint(root->trailingAnchor()),
        _scrollView->bottomAnchor().constraint(root->bottomAnchor()),
        _noParticipantsLabel->centerXAnchor().constraint(root->centerXAnchor()),
        _noParticipantsLabel->topAnchor().constraint(root->topAnchor(), 80),
    });
    setView(root);
}

void DirectMessageListViewController::containerSetAndViewDidLoad()
{
    // Created before the table gets its data source: numberOfRows reports 0 while there is no
    // model.
    _model = DirectMessageListViewModel::create(*container());
    view()->setAccessibilityIdentifier("Direct Message List");
    // Registered under the identifier that viewFor asks for, so this must come before the table
    // builds its first row.
    _tableView->registerView(std::string(DirectMessageParticipantCellView::identifier),
                             [] { return DirectMessageParticipantCellView::create(kWidth); });
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);

    std::weak_ptr<DirectMessageListViewController> weak =
        std::static_pointer_cast<DirectMessageListViewController>(shared_from_this());
    // Scrolling moves the clip view's bounds, and the clip view reports that only once posting is
    // switched on. The model hears of every such change, including a scroll made by code. The
    // observer is kept in _boundsObserver and holds the controller weakly.
    auto clip = _scrollView->contentView();
    clip->setPostsBoundsChangedNotifications(true);
    _boundsObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::View::boundsDidChangeNotification), clip, [weak](const foundation::Notification&) {
            if (auto self = weak.lock())
                self->_model->currentlyScrolling();
        });
    setUpSearchUI();
    bindVisibility(_updater, _searchContainer, _model->searchVisible());
    bindVisibility(_updater, _scrollView, _model->tableViewVisible());
    bindVisibility(_updater, _noParticipantsLabel, _model->noParticipantsVisible());
    _updater.keepUpToDate({_model->noParticipantsText()}, [weak] {
        if (auto self = weak.lock())
            self->_noParticipantsLabel->setStringValue(self->_model->noParticipantsText()->value());
    });
    // Rows are not cached here, so a full reload is enough to bring the row count and the contents
    // back in line with the model after a search or a change of participants.
    _updater.keepUpToDate({_model->arrangedEntries()}, [weak] {
        if (auto self = weak.lock())
            self->_tableView->reloadData();
    });
}

// Gives the search field a one-line boxed look: the container draws the border, so the field's own
// label, bottom border and paddings are switched off. Needs _model, whose searchIconVisible drives
// the icon.
void DirectMessageListViewController::setUpSearchUI()
{
    _searchContainer->setWantsLayer(true);
    _searchContainer->layer()->setBorderWidth(1);
    _searchContainer->layer()->setBorderColor(Colors::martinGrey());
    _searchContainer->layer()->setCornerRadius(2);
    auto field = _searchTextField->textField();
    field->setDelegate(this);
    _searchTextField->textFieldAsQVXCustomizable()->color()->connect(Colors::fiftyShadesDarker());
    field->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _searchTextField->textFieldAsQVXCustomizable()->setPlaceholderColor(Colors::maxSteel());
    const auto search = foundation::localized("Search", "search for participants to chat with");
    field->setPlaceholderString(search);
    field->setAccessibilityLabel(search);
    field->setAccessibilityIdentifier("Direct Message Search");
    _searchTextField->textFieldAsQVXCustomizable()->updateTextFontAndAlignment();
    _searchTextField->hideLabel();
    _searchTextField->hideBottomBorder();
    _searchTextField->setTextFieldTopPadding(0);
    _searchTextField->setTextFieldBottomPadding(0);
    // The image is loaded once and captured by the derived property. When the icon should not
    // show, all button states get a null image; the button itself stays in place. If the image
    // cannot be found, the button simply has no icon.
    auto close = kit::Image::named("close");
    _searchTextField->iconButton()->icon->connect(
        talvo::derive(_model->searchIconVisible(), [close](bool visible) {
            return ButtonStateSet<std::shared_ptr<kit::Image>>::all(visible ? close : nullptr);
        }));
    _searchTextField->iconButton()->setAccessibilityLabel(foundation::localized("Clear search"));
    std::weak_ptr<DirectMessageListViewController> weak =
        std::static_pointer_cast<DirectMessageListViewController>(shared_from_this());
    // The field and the model each hold the search text, so both are emptied. Setting only the
    // field could leave the list filtered by the old text. The weak capture avoids a cycle, as the
    // controller owns the field that stores this callback.
    _searchTextField->onIconButtonClicked = [weak] {
        if (auto self = weak.lock()) {
            self->_searchTextField->textField()->setStringValue("");
            self->_model->setSearchString("");
        }
    };
}

// Text with line breaks, such as a pasted list of names, is joined into one line before it is used
// for the search. The field is written only if joining changed something, so ordinary typing does
// not replace the text being edited. The model is then given what the field really holds.
void DirectMessageListViewController::controlTextDidChange(const foundation::Notification&)
{
    auto field = _searchTextField->textField();
    const auto joined = joinLines(field->stringValue());
    if (joined != field->stringValue())
        field->setStringValue(joined);
    _model->setSearchString(field->stringValue());
}

// Only the command decides the result, which tells the text view whether the command has been
// dealt with. This covers newlines from the keyboard; those in pasted text are handled in
// controlTextDidChange.
bool DirectMessageListViewController::control(kit::Control&, kit::TextView&, std::string_view command)
{
    return OneLineTextFieldDelegate::ignoreNewlines(command);
}

int DirectMessageListViewController::numberOfRows(kit::TableView&)
{
    return _model ? static_cast<int>(_model->arrangedEntries()->value().size()) : 0;
}

// Gives the table a copy of the entry for a row, or an empty value without a model or outside the
// list. With three entries, rows 0 to 2 have a value, while -1 and 3 give none. The check keeps a
// row number from before the list shrank from reading past its end.
std::any DirectMessageListViewController::objectValue(kit::TableView&, kit::TableColumn*, int row)
{
    if (!_model)
        return {};
    const auto& entries = _model->arrangedEntries()->value();
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return {};
    return entries[static_cast<std::size_t>(row)];
}

// Cells can be reused for other rows, so the divider is set on every call, hidden or shown, and
// not just for the first row. Row 0 alone shows its top line. The entry itself is not set here; it
// is supplied by objectValue. If the view is null or of another type, the cast fails and the view
// is returned unchanged.
std::shared_ptr<kit::View> DirectMessageListViewController::viewFor(kit::TableView& tableView,
                                                                    kit::TableColumn*, int row)
{
    auto view = tableView.makeView(std::string(DirectMessageParticipantCellView::identifier), this);
    if (auto* cell = dynamic_cast<DirectMessageParticipantCellView*>(view.get()))
        cell->topDividerLine()->setHidden(row != 0);
    return view;
}

// All rows share one height, so neither the row number nor the model is consulted.
kit::CGFloat DirectMessageListViewController::heightOfRow(kit::TableView&, int)
{
    return DirectMessageParticipantCellView::kHeight;
}

} // namespace app
