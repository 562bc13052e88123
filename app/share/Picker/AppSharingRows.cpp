/*
 * Builds the rows of the app picker: an application row with a nested table of window rows. A row
 * is created, builds its views and constraints once, and is then given models through setModel(),
 * which copies the fixed texts and images and observes the values that change. Hovers, presses and
 * accessibility presses go to the model, and the visible result comes back through the observed
 * properties. The application row feeds its nested table straight from its model's window entries,
 * so it keeps no list of its own.
 */
#include "app/share/Picker/AppSharingRows.h"

#include "app/share/Picker/AppSharingViewModel.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// The margin, the icon and a gap of 8 put the application name at 16 + 24 + 8 = 48; window rows
// use the same sum to line up their icons under it.
constexpr kit::CGFloat kIconSize = 24;
constexpr kit::CGFloat kWindowIconSize = 14;
constexpr kit::CGFloat kMargin = 16;

// Starts empty; the text comes later from a model or from buildViews(). Autoresizing constraints
// are turned off because they would conflict with the explicit ones the rows activate.
std::shared_ptr<kit::TextField> label(const char* face, kit::CGFloat size, kit::Color color)
{
    auto field = kit::TextField::labelWithString("");
    field->setFont(kit::Font::requiredNamed(face, size));
    field->setTextColor(color);
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    return field;
}

// The size is fixed by constraints, so a picture of other dimensions cannot change the row's
// layout.
std::shared_ptr<kit::ImageView> image(kit::CGFloat size)
{
    auto view = std::make_shared<kit::ImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate(
        {view->widthAnchor().constraint(size), view->heightAnchor().constraint(size)});
    return view;
}

// Swaps the hover area of `view` for one that covers its present bounds. The area does not follow
// later size changes, which is why both rows call this from updateTrackingAreas(). The caller
// keeps `area` between calls so that the old one can be found and removed; left in place, it would
// go on reporting enters and exits as well.
void replaceTrackingArea(kit::View& view, std::shared_ptr<kit::TrackingArea>& area,
                         const std::shared_ptr<kit::Responder>& owner)
{
    if (area)
        view.removeTrackingArea(area);
    // Active always, so hovering is reported even when the window is not key or the application is
    // not active.
    area = kit::TrackingArea::make(view.bounds(),
                                   kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways, owner);
    view.addTrackingArea(area);
}

} // namespace

// The wheel.

void AppSharingCustomScrollView::scrollWheel(const kit::Event& event)
{
    // The base class is deliberately not called, as it would scroll this view. With no next
    // responder the event is dropped.
    if (auto* next = nextResponder())
        next->scrollWheel(event);
}

// Window rows.

std::shared_ptr<AppSharingWindowTableViewCell> AppSharingWindowTableViewCell::create()
{
    auto row = std::make_shared<AppSharingWindowTableViewCell>();
    row->buildViews();
    return row;
}

// The frame starts with no width, since only the height is known here. It equals the row height
// that the application row sets on its nested table.
AppSharingWindowTableViewCell::AppSharingWindowTableViewCell()
    : kit::TableCellView(kit::Rect{0, 0, 0, AppSharingApplicationEntry::heightOfWindowCell})
    , _windowIcon(image(kWindowIconSize))
    , _windowNameLabel(label("ProximaNova-Regular", 13, Colors::darkGrey()))
    , _checkmarkIcon(image(kWindowIconSize))
{
}

void AppSharingWindowTableViewCell::buildViews()
{
    setIdentifier(identifier);
    setWantsLayer(true);
    _checkmarkIcon->setImage(kit::Image::named("green_checkmark_small"));
    // The views have to be in the hierarchy before the constraints are activated, because a
    // constraint between two views needs a common ancestor.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_windowIcon, _windowNameLabel, _checkmarkIcon})
        addSubview(view);
    // The icon is pinned left and the check mark right, with the name in between. The name's
    // trailing edge is only limited, so a short name keeps its natural width and a long one stops
    // 6 before the check mark.
    kit::LayoutConstraint::activate({
        _windowIcon->leadingAnchor().constraint(leadingAnchor(), kMargin + kIconSize + 8),
        _windowIcon->centerYAnchor().constraint(centerYAnchor()),
        _windowNameLabel->leadingAnchor().constraint(_windowIcon->trailingAnchor(), 6),
        _windowNameLabel->centerYAnchor().constraint(centerYAnchor()),
        _windowNameLabel->trailingAnchor().constraintLessThanOrEqual(_checkmarkIcon->leadingAnchor(), -6),
        _checkmarkIcon->trailingAnchor().constraint(trailingAnchor(), -kMargin),
        _checkmarkIcon->centerYAnchor().constraint(centerYAnchor()),
    });
    // A new row thus starts in the same neutral state as a recycled one: clear background, no
    // check mark.
    prepareForReuse();
}

void AppSharingWindowTableViewCell::setModel(std::shared_ptr<AppSharingWindowEntry> model)
{
    _model = std::move(model);
    if (_model)
        configure();
}

void AppSharingWindowTableViewCell::configure()
{
    // Name and icon are read once per model: a later change of either shows only after another
    // setModel(). The background and the check mark are observed instead.
    _windowNameLabel->setStringValue(_model->windowName()->value());
    _windowIcon->setImage(_model->image()->value());
    // A fresh updater replaces the one filled for the previous model, so it holds observations of
    // the present model only. It has to come before the keepUpToDate() calls, or they would be
    // discarded with the old one.
    _updater = talvo::TalvoUpdater();
    _updater.keepUpToDate({_model->backgroundColor()},
                          [this] { layer()->setBackgroundColor(_model->backgroundColor()->value()); });
    _updater.keepUpToDate({_model->checkmarkIconHidden()},
                          [this] { _checkmarkIcon->setHidden(_model->checkmarkIconHidden()->value()); });
}

// Resets only what marks a row as hovered or chosen. The name and icon stay until configure()
// overwrites them.
void AppSharingWindowTableViewCell::prepareForReuse()
{
    TableCellView::prepareForReuse();
    if (layer())
        layer()->setBackgroundColor(kit::Color::clear());
    _checkmarkIcon->setHidden(true);
}

void AppSharingWindowTableViewCell::updateTrackingAreas()
{
    TableCellView::updateTrackingAreas();
    // shared_from_this() requires the row to be owned by a shared_ptr already, which create()
    // ensures; it cannot be used from the constructor.
    replaceTrackingArea(*this, _trackingArea, shared_from_this());
}

void AppSharingWindowTableViewCell::mouseEntered(const kit::Event&)
{
    // Nothing is painted here: the model is told, and the layer follows its backgroundColor
    // through the observation made in configure().
    if (_model)
        _model->setIsHovered(true);
}

void AppSharingWindowTableViewCell::mouseExited(const kit::Event&)
{
    if (_model)
        _model->setIsHovered(false);
}

void AppSharingWindowTableViewCell::mouseDown(const kit::Event&)
{
    // The choice is made on the press, not on the release. The event is not passed on, so a press
    // on a window line does not also select the whole application through the row around it.
    if (_model)
        _model->selectWindow();
}

kit::AccessibilityRole AppSharingWindowTableViewCell::defaultAccessibilityRole() const
{
    return kit::AccessibilityRole::cell;
}

std::string AppSharingWindowTableViewCell::accessibilityTitle() const
{
    // Reads the model's current name at each request, not the text stored in the label. A row
    // without a model has an empty title.
    return _model ? _model->windowName()->value() : std::string();
}

bool AppSharingWindowTableViewCell::accessibilityPerformPress()
{
    // Returning false reports that nothing was pressed. With a model this takes the same path as a
    // mouse press.
    if (!_model)
        return false;
    _model->selectWindow();
    return true;
}

// Application rows.

std::shared_ptr<AppSharingTableViewCell> AppSharingTableViewCell::create(kit::CGFloat width)
{
    auto row = std::make_shared<AppSharingTableViewCell>(width);
    row->buildViews();
    return row;
}

// The width is kept because buildViews() needs it again for the nested table's only column. That
// table starts with no height.
AppSharingTableViewCell::AppSharingTableViewCell(kit::CGFloat width)
    : kit::TableCellView(kit::Rect{0, 0, width, AppSharingApplicationEntry::defaultRowHeight})
    , _width(width)
    , _appInfoContainerView(std::make_shared<kit::View>())
    , _appIconView(image(kIconSize))
    , _appNameLabel(label("ProximaNova-Semibold", 14, Colors::darkGrey()))
    , _screenNumberLabel(label("ProximaNova-Regular", 14, Colors::mutedGrey()))
    , _shareWholeAppLabel(label("ProximaNova-Regular", 12, Colors::mutedGrey()))
    , _checkmarkIcon(image(16))
    , _separatorView(std::make_shared<kit::View>())
    , _windowsScrollView(std::make_shared<AppSharingCustomScrollView>())
    , _windowsTableView(std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {width, 0}}))
{
}

void AppSharingTableViewCell::buildViews()
{
    setIdentifier(identifier);
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::clear());
    // The text is set once here, before any model arrives, because updateShareWholeAppLabel()
    // later measures the label to find its width.
    _shareWholeAppLabel->setStringValue(
        foundation::localized("Share the whole app", "app sharing - hint on a row"));
    _checkmarkIcon->setImage(kit::Image::named("green_checkmark_small"));
    _separatorView->setWantsLayer(true);
    _separatorView->layer()->setOpacity(0.2f);
    _separatorView->layer()->setBackgroundColor(kit::Color::lightGray());

    _windowsTableView->setIntercellSpacing({0, 0});
    // Without a background or a selection highlight from the table, the window lines show their
    // state only through their own layer colour and check mark.
    _windowsTableView->setBackgroundColor(std::nullopt);
    _windowsTableView->setSelectionHighlightStyle(kit::TableViewSelectionHighlightStyle::none);
    _windowsTableView->setRowHeight(AppSharingApplicationEntry::heightOfWindowCell);
    _windowsTableView->addTableColumn(std::make_shared<kit::TableColumn>("windows", _width));
    // viewFor() asks for cells under this same identifier, so the factory has to be registered
    // before the table loads any row.
    _windowsTableView->registerView(windowCellIdentifier,
                                    [] { return AppSharingWindowTableViewCell::create(); });
    _windowsScrollView->setDocumentView(_windowsTableView);
    // The table receives plain pointers to this row, while the row holds the table by shared_ptr.
    // Until a model is set, numberOfRows() answers 0.
    _windowsTableView->setDataSource(this);
    _windowsTableView->setDelegate(this);

    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_appInfoContainerView, _separatorView, _windowsScrollView}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _appIconView, _appNameLabel, _screenNumberLabel, _shareWholeAppLabel, _checkmarkIcon})
        _appInfoContainerView->addSubview(view);
    // The hint takes room only while it shows.
    _shareWholeAppWidthConstraint = _shareWholeAppLabel->widthAnchor().constraint(0);
    // A row without windows has no room for their list, padding included.
    auto windowsBottom = _windowsScrollView->bottomAnchor().constraint(
        bottomAnchor(), -AppSharingApplicationEntry::scrollViewPadding);
    // Below required priority so that it can give way. In a row exactly defaultRowHeight tall the
    // name area takes all the height, and this constraint would ask for a list of height
    // -scrollViewPadding. That contradicts the required minimum of 0 below, so the list gets no
    // height and the layout stays satisfiable.
    windowsBottom->setPriority(kit::LayoutPriority::defaultHigh);
    // The name area has a fixed height at the top and the window list fills what is left, so the
    // row's height alone decides how much of the list shows. The hint is anchored to the check
    // mark on the right and limits the labels on its left, so a hint of width 0 hands its space to
    // them. The separator overlays the bottom line of the row.
    kit::LayoutConstraint::activate({
        _appInfoContainerView->topAnchor().constraint(topAnchor()),
        _appInfoContainerView->leadingAnchor().constraint(leadingAnchor()),
        _appInfoContainerView->trailingAnchor().constraint(trailingAnchor()),
        _appInfoContainerView->heightAnchor().constraint(AppSharingApplicationEntry::defaultRowHeight),
        _appIconView->leadingAnchor().constraint(_appInfoContainerView->leadingAnchor(), kMargin),
        _appIconView->centerYAnchor().constraint(_appInfoContainerView->centerYAnchor()),
        _appNameLabel->leadingAnchor().constraint(_appIconView->trailingAnchor(), 8),
        _appNameLabel->centerYAnchor().constraint(_appInfoContainerView->centerYAnchor()),
        _screenNumberLabel->leadingAnchor().constraint(_appNameLabel->trailingAnchor(), 4),
        _screenNumberLabel->centerYAnchor().constraint(_appInfoContainerView->centerYAnchor()),
        _screenNumberLabel->trailingAnchor().constraintLessThanOrEqual(_shareWholeAppLabel->leadingAnchor(),
                                                                       -8),
        _shareWholeAppWidthConstraint,
        _shareWholeAppLabel->trailingAnchor().constraint(_checkmarkIcon->leadingAnchor(), -8),
        _shareWholeAppLabel->centerYAnchor().constraint(_appInfoContainerView->centerYAnchor()),
        _checkmarkIcon->trailingAnchor().constraint(_appInfoContainerView->trailingAnchor(), -kMargin),
        _checkmarkIcon->centerYAnchor().constraint(_appInfoContainerView->centerYAnchor()),
        _windowsScrollView->topAnchor().constraint(_appInfoContainerView->bottomAnchor()),
        _windowsScrollView->leadingAnchor().constraint(leadingAnchor()),
        _windowsScrollView->trailingAnchor().constraint(trailingAnchor()),
        windowsBottom,
        _windowsScrollView->heightAnchor().constraintGreaterThanOrEqual(0),
        _separatorView->leadingAnchor().constraint(leadingAnchor(), kMargin),
        _separatorView->trailingAnchor().constraint(trailingAnchor(), -kMargin),
        _separatorView->bottomAnchor().constraint(bottomAnchor()),
        _separatorView->heightAnchor().constraint(1),
    });
    prepareForReuse();
}

void AppSharingTableViewCell::setModel(std::shared_ptr<AppSharingApplicationEntry> model)
{
    _model = std::move(model);
    if (_model)
        configure();
}

void AppSharingTableViewCell::configure()
{
    // These four are copied once per model and are not followed afterwards. What can change while
    // the row is on display is observed below.
    _appIconView->setImage(_model->image()->value());
    _appNameLabel->setStringValue(_model->appName()->value());
    _screenNumberLabel->setStringValue(_model->screenLabelText()->value());
    _screenNumberLabel->setHidden(_model->screenLabelHidden()->value());
    // Replaced before anything is registered, so the new updater carries no observation of the
    // model shown before.
    _updater = talvo::TalvoUpdater();
    _updater.keepUpToDate({_model->separatorHidden()},
                          [this] { _separatorView->setHidden(_model->separatorHidden()->value()); });
    _updater.keepUpToDate({_model->backgroundColor()},
                          [this] { layer()->setBackgroundColor(_model->backgroundColor()->value()); });
    _updater.keepUpToDate({_model->checkmarkIconHidden()},
                          [this] { _checkmarkIcon->setHidden(_model->checkmarkIconHidden()->value()); });
    _updater.keepUpToDate({_model->shareAppLabelHidden()}, [this] { updateShareWholeAppLabel(); });
    // A reload makes the table call numberOfRows() and viewFor() again, and both read the list
    // from the model, so there is no second copy to keep in step.
    _updater.keepUpToDate({_model->sharedWindowEntries()}, [this] { _windowsTableView->reloadData(); });
}

// Hiding the label alone would not free its space, since a hidden view still takes part in the
// layout. The width constraint is therefore switched too: with a natural width of 110 it goes from
// 110 to 0 when hidden and back when shown.
void AppSharingTableViewCell::updateShareWholeAppLabel()
{
    bool hidden = _model->shareAppLabelHidden()->value();
    _shareWholeAppLabel->setHidden(hidden);
    _shareWholeAppWidthConstraint->setConstant(hidden ? 0
                                                      : _shareWholeAppLabel->intrinsicContentSize().width);
}

int AppSharingTableViewCell::numberOfRows(kit::TableView&)
{
    // Also answers before a model is set, when the table is already connected: it is then empty.
    return _model ? int(_model->sharedWindowEntries()->value().size()) : 0;
}

std::shared_ptr<kit::View> AppSharingTableViewCell::viewFor(kit::TableView& tableView, kit::TableColumn*,
                                                            int row)
{
    // Yields a recycled window row or a new one from the registered factory. The cast gives null
    // for a missing view or another type, and the table then gets no view.
    auto cell = std::dynamic_pointer_cast<AppSharingWindowTableViewCell>(
        tableView.makeView(windowCellIdentifier, this));
    if (!cell)
        return nullptr;
    std::shared_ptr<AppSharingWindowEntry> entry;
    if (_model) {
        const auto& entries = _model->sharedWindowEntries()->value();
        // With 3 entries, rows 0 to 2 find theirs. Row 3 or -1 leaves `entry` null instead of
        // reading outside the vector.
        if (row >= 0 && std::size_t(row) < entries.size())
            entry = entries[std::size_t(row)];
    }
    cell->setModel(std::move(entry));
    return cell;
}

// Also called at the end of buildViews(), so a new row hides the separator, check mark and hint
// until a model says otherwise.
void AppSharingTableViewCell::prepareForReuse()
{
    TableCellView::prepareForReuse();
    if (layer())
        layer()->setBackgroundColor(kit::Color::clear());
    _separatorView->setHidden(true);
    _checkmarkIcon->setHidden(true);
    _shareWholeAppLabel->setHidden(true);
}

// The area is attached to the name container but names the row as its owner, so enter and exit
// events arrive at the row's own handlers below.
void AppSharingTableViewCell::updateTrackingAreas()
{
    TableCellView::updateTrackingAreas();
    // Only the name area counts as the program: the window lines report for themselves.
    replaceTrackingArea(*_appInfoContainerView, _trackingArea, shared_from_this());
}

void AppSharingTableViewCell::mouseEntered(const kit::Event&)
{
    // As in the window rows, only the model is told; the colour comes back through
    // backgroundColor.
    if (_model)
        _model->setIsHovered(true);
}

void AppSharingTableViewCell::mouseExited(const kit::Event&)
{
    if (_model)
        _model->setIsHovered(false);
}

void AppSharingTableViewCell::mouseDown(const kit::Event&)
{
    // Selects the whole application. Presses on window lines are handled by those rows and do not
    // arrive here.
    if (_model)
        _model->selectApp();
}

std::string AppSharingTableViewCell::accessibilityTitle() const
{
    // Name and display suffix are joined with nothing between them: "Editor" and " (2)" are read
    // as "Editor (2)".
    return _model ? _model->appName()->value() + _model->screenLabelText()->value() : std::string();
}

bool AppSharingTableViewCell::accessibilityPerformPress()
{
    // False tells the caller that there was nothing to select; otherwise the effect is that of a
    // click on the name area.
    if (!_model)
        return false;
    _model->selectApp();
    return true;
}

} // namespace app
