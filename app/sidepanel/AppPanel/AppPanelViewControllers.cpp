/*
 * Builds the apps tab's screens in code and binds them to their view models. The container
 * controller embeds a switching controller, registers the app list, the highlights and the
 * breakout-session panel with it, and switches between them as the view model's key changes. The
 * screens follow one split: loadView() creates and lays out the controls, and
 * containerSetAndViewDidLoad() creates the model and connects bindings and actions, so it relies
 * on the controls being there. Highlight rows are table cells that are handed one entry after
 * another and must drop the old entry's bindings each time. The two confirmation dialogs restyle a
 * stock two-button dialog and forward its answers.
 */
#include "app/sidepanel/AppPanel/AppPanelViewControllers.h"

#include "app/services/InMeetingUIServices.h"
#include "app/sidepanel/AppPanel/AppPanelModels.h"
#include "app/sidepanel/AppPanel/HighlightsViewModel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/ClickGestureRecognizer.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/StackView.h"

#include <algorithm>

namespace app {

namespace {

// Pins all four edges of `view` to `in`. The caller adds `view` to `in` first, because the
// constraints tie the two together.
void fill(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& in)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({view->topAnchor().constraint(in->topAnchor()),
                                     view->bottomAnchor().constraint(in->bottomAnchor()),
                                     view->leadingAnchor().constraint(in->leadingAnchor()),
                                     view->trailingAnchor().constraint(in->trailingAnchor())});
}

// Registers a storyboard whose scene is made by a factory instead of being loaded from a file. The
// one string names both the storyboard and its scene. A name already registered is left alone, so
// calling this repeatedly is harmless.
template <typename Controller> void registerScene(std::string_view storyboard)
{
    const std::string name(storyboard);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<Controller>();
                       }}}});
}

// A flat button with no background in any state. The title may be empty when the text comes later,
// as for the start/stop button. updateTextFontAndAlignment() comes last, after the font and the
// text it works with are set.
std::shared_ptr<SimpleButton> textButton(const std::string& title, const std::string& identifier)
{
    auto button = SimpleButton::create();
    button->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
    button->text->connect(std::optional(title));
    button->textColor->connect(ButtonStateSet<kit::Color>::all(Colors::highlightBlue()));
    button->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    button->setAccessibilityIdentifier(identifier);
    button->updateTextFontAndAlignment();
    return button;
}

// Starts with an empty text; the callers or their bindings fill it in.
std::shared_ptr<kit::TextField> label(kit::CGFloat size, const char* face, kit::Color colour)
{
    auto field = kit::TextField::labelWithString(std::string());
    field->setFont(kit::Font::requiredNamed(face, size));
    field->setTextColor(colour);
    return field;
}

// Lays out `views` top to bottom with `gap` between them, from `top` of `in`.
void stack(const std::shared_ptr<kit::View>& in, const std::vector<std::shared_ptr<kit::View>>& views,
           kit::CGFloat top, kit::CGFloat gap)
{
    // Null for the first view, which hangs from the top of `in`; each later one hangs from the
    // bottom of the view before it. With top 10 and gap 4, as in a highlight row, the name starts
    // 10 below the cell's top and the time 4 below the name. An empty list adds nothing.
    std::shared_ptr<kit::View> above;
    for (const auto& view : views) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        in->addSubview(view);
        // The trailing edge is a limit, not a fixed position, so a short label or button keeps its
        // own width. A view that is to fill the width needs a further constraint from the caller.
        kit::LayoutConstraint::activate({
            view->leadingAnchor().constraint(in->leadingAnchor(), 16),
            view->trailingAnchor().constraintLessThanOrEqual(in->trailingAnchor(), -16),
            view->topAnchor().constraint(above ? above->bottomAnchor() : in->topAnchor(), above ? gap : top),
        });
        above = view;
    }
}

} // namespace

// ---- The container ----

void AppPanelContainerViewController::registerStoryboard()
{
    registerScene<AppPanelContainerViewController>(StoryboardName);
}

void AppPanelContainerViewController::loadView()
{
    // A starting size; a switching controller that was embedded earlier is kept, and the default
    // one is made when there is none.
    setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 576}}));
    if (!_switching)
        embedSwitchingViewController(std::make_shared<SwitchingViewController>());
}

void AppPanelContainerViewController::embedSwitchingViewController(
    const std::shared_ptr<SwitchingViewController>& switching)
{
    // Stored before anything else, so that a check of _switching made during the steps below
    // already sees it.
    _switching = switching;
    addChild(_switching);
    view()->addSubview(_switching->view());
    fill(_switching->view(), view());
    std::weak_ptr<AppPanelContainerViewController> weak =
        std::static_pointer_cast<AppPanelContainerViewController>(shared_from_this());
    // Wraps a screen's factory so that the screen receives this controller's container as soon as
    // it is made. The pointer is weak because this controller owns the switching controller, which
    // holds these factories; a strong one would keep all of them alive. If this controller is
    // gone, the screen is returned without a container.
    auto make = [weak](auto factory) {
        return [weak, factory]() -> std::shared_ptr<kit::ViewController> {
            auto screen = factory();
            if (auto self = weak.lock())
                screen->setContainer(self->container());
            return screen;
        };
    };
    // Each screen is registered under a key that AppPanelContainerViewModel::keyFor() can return,
    // and with the `once` policy. The app list comes first, because a child may be shown as soon
    // as it is registered.
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   make([] { return std::make_shared<AppPanelViewController>(); })),
        AppPanelContainerViewModel::kAppList);
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   make([] { return std::make_shared<HighlightsViewController>(); })),
        AppPanelContainerViewModel::kHighlights);
    _switching->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once, make([] {
                                       return std::make_shared<BreakoutSessionDebugViewController>();
                                   })),
        AppPanelContainerViewModel::kBreakoutSession);
    // When the model already exists, the key may have changed before these children were
    // registered, so the current one is applied now instead of at the next change.
    if (_model)
        updateChildView();
}

// Gives the current screen its container if it lacks one, then creates the model and follows its
// key. Screens whose factory already supplied a container are not given it again. The model is set
// before the updater is told to call updateChildView(), which needs it.
void AppPanelContainerViewController::containerSetAndViewDidLoad()
{
    // The app list, shown at registration, may have been made before the container was set.
    if (auto* aware = dynamic_cast<ContainerAware*>(_switching->currentViewController().get());
        aware && !aware->container())
        aware->setContainer(container());
    _model = std::make_shared<AppPanelContainerViewModel>(container());
    auto self = std::static_pointer_cast<AppPanelContainerViewController>(shared_from_this());
    _updater.keepUpToDate({_model->viewToShow()}, self, &AppPanelContainerViewController::updateChildView);
}

void AppPanelContainerViewController::updateChildView()
{
    // Reached both from embedding and from the updater, so either the switching controller or the
    // model may still be missing; the side that arrives second then does the switch. For the
    // smartMeeting subview, the key is "HighlightsViewController" and the highlights fade in.
    if (_switching && _model)
        _switching->switchToChild(_model->viewToShow()->value(), kit::transitionCrossfade);
}

// ---- Highlights ----

namespace {

// The localised text in upper case by the rules of the user's language.
std::string upperLocalized(const char* english, const char* comment = "")
{
    // The text is localised first and upper-cased afterwards: the lookup uses the English text as
    // written, and the case rules have to apply to the translated words.
    return foundation::Text::uppercased(foundation::localized(english, comment),
                                        foundation::Locale::current().identifier());
}

// A row's button: its own colours, bold 11-point upper-cased text, 12 points each side.
void styleRowButton(SimpleButton& button, const std::string& text, const std::string& identifier)
{
    button.paddingX = 12;
    button.textTopPadding = 1;
    button.textLeadingPadding = 0;
    button.setFont(kit::Font::requiredNamed("ProximaNova-Bold", 11));
    button.text->connect(std::optional(text));
    button.setAccessibilityIdentifier(identifier);
    button.updateTextFontAndAlignment();
}

} // namespace

// Construction takes two steps because build() uses shared_from_this(), which works only once a
// shared pointer owns the cell. A cell made with the bare constructor has no labels or buttons,
// and configure() would fail on it.
std::shared_ptr<HighlightCellView> HighlightCellView::create()
{
    auto cell = std::make_shared<HighlightCellView>();
    cell->build();
    return cell;
}

HighlightCellView::HighlightCellView()
    : kit::TableCellView(kit::Rect{{0, 0}, {320, kHeight}})
{
}

// Creates the controls once per cell; nothing here depends on an entry. The texts and the
// visibility of the controls follow in configure(), each time the cell gets a different entry.
void HighlightCellView::build()
{
    setAccessibilityRole(kit::AccessibilityRole::group);
    _name = label(13, "ProximaNova-Semibold", Colors::fiftyShadesDarker());
    _time = label(11, "ProximaNova-Regular", Colors::mutedGrey());
    _note = label(12, "ProximaNova-Regular", Colors::fiftyShadesDarker());
    _note->setAccessibilityIdentifier("Highlight Note");
    _editor = std::make_shared<kit::TextField>();
    // The note's editor takes typing.
    _editor->setEditable(true);
    _editor->setBordered(true);
    _editor->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _editor->setAccessibilityIdentifier("Highlight Note Editor");
    // Border and rounded corners belong to the layer, so the view is made layer-backed before
    // layer() is used.
    _editor->setWantsLayer(true);
    _editor->layer()->setCornerRadius(2);
    _editor->layer()->setBorderColor(Colors::paradise());
    _editor->layer()->setBorderWidth(1);
    _edit = BlueSubmitButton::create();
    _delete = PinkSubmitButton::create();
    _cancel = GreySubmitButton::create();
    _save = BlueSubmitButton::create();
    styleRowButton(*_edit, upperLocalized("Edit"), "Edit Note");
    styleRowButton(*_delete, upperLocalized("Delete"), "Delete Highlight");
    styleRowButton(*_cancel, upperLocalized("Cancel"), "Cancel Note");
    styleRowButton(*_save, upperLocalized("Save"), "Save Note");
    auto self = std::static_pointer_cast<kit::View>(shared_from_this());
    // The name starts 10 below the top, with the time and then the note following at gaps of 4.
    stack(self, {_name, _time, _note}, 10, 4);
    _editor->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The editor and all four buttons start hidden, so a cell without an entry offers nothing to
    // click; configure() reveals what the entry allows.
    _editor->setHidden(true);
    addSubview(_editor);
    // The buttons the row shows line up from the leading edge; hidden ones take no room.
    auto buttons = kit::StackView::stackView({_edit, _delete, _save, _cancel});
    buttons->setOrientation(kit::LayoutOrientation::horizontal);
    buttons->setSpacing(8);
    buttons->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(buttons);
    for (const std::shared_ptr<SimpleButton>& button : {_edit, _delete, _save, _cancel}) {
        button->setHidden(true);
        button->heightAnchor().constraint(24)->setActive(true);
    }
    // The editor shares the note's leading and top edges and so appears in the note's place;
    // configure() shows one of the two at a time. The button row is tied to the cell's bottom, not
    // to the note, and keeps its position whichever is showing.
    kit::LayoutConstraint::activate({
        _editor->leadingAnchor().constraint(_note->leadingAnchor()),
        _editor->topAnchor().constraint(_note->topAnchor()),
        _editor->trailingAnchor().constraint(trailingAnchor(), -16),
        _editor->heightAnchor().constraint(24),
        buttons->leadingAnchor().constraint(leadingAnchor(), 16),
        buttons->bottomAnchor().constraint(bottomAnchor(), -12),
    });
    // The cell owns the buttons and they own their actions, so a strong pointer in an action would
    // keep the cell alive for good.
    std::weak_ptr<HighlightCellView> weak = std::static_pointer_cast<HighlightCellView>(shared_from_this());
    // Each action works on the entry the row shows when it is clicked, kept alive through the action:
    // saving or deleting changes the list, which may hand this row another entry.
    auto act = [weak](void (*action)(HighlightCellView&, HighlightEntry&)) {
        // The actions passed in capture nothing and so convert to a plain function pointer. When
        // the cell is gone, or has no entry after prepareForReuse(), the click does nothing.
        return [weak, action](kit::Control&) {
            auto row = weak.lock();
            if (auto entry = row ? row->_entry : nullptr)
                action(*row, *entry);
        };
    };
    _edit->setAction(act([](HighlightCellView&, HighlightEntry& entry) { entry.editNote(); }));
    _cancel->setAction(act([](HighlightCellView&, HighlightEntry& entry) { entry.cancelEditNote(); }));
    // The typed text is read from the editor at the moment of the click; until then the entry
    // knows nothing of it.
    _save->setAction(act(
        [](HighlightCellView& row, HighlightEntry& entry) { entry.saveNote(row._editor->stringValue()); }));
    _delete->setAction(act([](HighlightCellView&, HighlightEntry& entry) { entry.deleteHighlight(); }));
}

// Binds the cell to the entry in `value`. The pointer form of any_cast gives null for another type
// instead of throwing, so a foreign value or a null entry leaves the present binding as it is. The
// same entry again also returns early, which keeps its bindings and any text being typed in the
// editor.
void HighlightCellView::setObjectValue(std::any value)
{
    kit::TableCellView::setObjectValue(value);
    auto* entry = std::any_cast<std::shared_ptr<HighlightEntry>>(&objectValue());
    if (!entry || !*entry || *entry == _entry)
        return;
    // The old entry's bindings go before the new entry is stored; otherwise both entries would
    // write to the same labels.
    _updater = talvo::TalvoUpdater();
    _entry = *entry;
    configure();
}

void HighlightCellView::prepareForReuse()
{
    // The previous entry's bindings end with their updater.
    _updater = talvo::TalvoUpdater();
    // With no entry stored, setObjectValue() binds afresh even if the cell is handed the same
    // entry next.
    _entry.reset();
    kit::TableCellView::prepareForReuse();
}

void HighlightCellView::configure()
{
    std::weak_ptr<HighlightCellView> weak = std::static_pointer_cast<HighlightCellView>(shared_from_this());
    // The callbacks capture this local copy rather than read _entry, so each one keeps to the
    // entry it was bound for. The cell itself is captured weakly because it owns the updater that
    // holds the callbacks.
    auto entry = _entry;
    _updater.keepUpToDate({entry->name(), entry->timestamp(), entry->note()}, [weak, entry] {
        auto row = weak.lock();
        if (!row)
            return;
        row->_name->setStringValue(entry->name()->value());
        row->_time->setStringValue(entry->timestamp()->value());
        row->_note->setStringValue(entry->note()->value());
        row->setAccessibilityLabel(entry->name()->value());
    });
    // Kept apart from the text binding: the note is read below but not watched here, so a change
    // of the name, time or note does not overwrite what is being typed.
    _updater.keepUpToDate(
        {entry->editButtonVisible(), entry->deleteButtonVisible(), entry->editNoteViewVisible()},
        [weak, entry] {
            auto row = weak.lock();
            if (!row)
                return;
            // Editing overrides the entry's own button flags. While editing, Save and Cancel show
            // and Edit is hidden even if editButtonVisible is true. Otherwise, with the edit flag
            // true and the delete flag false, Edit alone shows.
            const bool editing = entry->editNoteViewVisible()->value();
            row->_note->setHidden(editing);
            row->_editor->setHidden(!editing);
            row->_save->setHidden(!editing);
            row->_cancel->setHidden(!editing);
            row->_edit->setHidden(editing || !entry->editButtonVisible()->value());
            row->_delete->setHidden(editing || !entry->deleteButtonVisible()->value());
            // The editor opens with the entry's present note, not with text left from an earlier
            // edit or from another entry the cell has shown.
            if (editing)
                row->_editor->setStringValue(entry->note()->value());
        });
}

void HighlightsViewController::registerStoryboard()
{
    registerScene<HighlightsViewController>(StoryboardName);
}

// The table is given this controller as a plain pointer for both roles and may outlive it through
// other owners, so both are cleared here. _tableView is null when the view was never loaded.
HighlightsViewController::~HighlightsViewController()
{
    if (_tableView) {
        _tableView->setDataSource(nullptr);
        _tableView->setDelegate(nullptr);
    }
}

// Builds the highlights screen without touching the model, which does not exist yet. The
// start/stop button has no title and the table has no data source until
// containerSetAndViewDidLoad() runs.
void HighlightsViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 576}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Highlights", "The smart meeting's highlights"));
    _back = SimpleButton::create();
    _back->setAccessibilityIdentifier("Highlights Back");
    _back->setAccessibilityLabel(foundation::localized("Back", "Back from the highlights to the apps"));
    _back->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    // The disclosure chevron, mirrored so that it points back.
    std::shared_ptr<kit::Image> chevron;
    // A missing image leaves the chevron null, so flippedImage() is not called on nothing; the
    // back button still has its accessibility label.
    if (auto image = kit::Image::named("chevron_disclosure"))
        chevron = flippedImage(*image, ImageFlipDirection::horizontal);
    _back->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(chevron));
    _back->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    _title = label(14, "ProximaNova-Semibold", Colors::fiftyShadesDarker());
    _title->setStringValue(foundation::localized("Highlights", "The smart meeting's highlights"));
    _title->setAccessibilityIdentifier("Highlights Title");
    _add = BlueSubmitButton::create();
    _add->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 11));
    _add->textLeadingPadding = 8;
    _add->textTopPadding = 1;
    _add->text->connect(std::optional(upperLocalized("Add Highlight")));
    _add->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("small_add_highlight_star")));
    _add->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    _add->setAccessibilityIdentifier("Add Highlight");
    _add->updateTextFontAndAlignment();
    _startStop = textButton(std::string(), "Start or Stop Smart Meeting");
    _tableView = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {320, 0}});
    _tableView->setIntercellSpacing({0, 0});
    _tableView->setSelectionHighlightStyle(kit::TableViewSelectionHighlightStyle::none);
    _tableView->addTableColumn(std::make_shared<kit::TableColumn>("highlights", 320));
    _tableView->setAccessibilityIdentifier("Highlights List");
    _scrollView = std::make_shared<kit::ScrollView>();
    _scrollView->setDocumentView(_tableView);
    _scrollView->setHasVerticalScroller(true);
    _scrollView->setAutohidesScrollers(true);
    // These three are placed by the constraints below; the two buttons are added and placed by
    // stack() instead.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_back, _title, _scrollView}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The back button spans 16 to 40 from the top (16 plus a height of 24), so starting at 56
    // leaves 16 clear beneath it.
    stack(root, {_startStop, _add}, 56, 8);
    // stack() merely limits the trailing edge; this fixes it, so that the button fills the width:
    // 288 points in a 320-point view, with 16 on each side.
    _add->trailingAnchor().constraint(root->trailingAnchor(), -16)->setActive(true);
    // Comes after stack(), because the list hangs from the bottom of _add, which must already be
    // in the root view. The list takes all the height left below the button.
    kit::LayoutConstraint::activate({
        _back->leadingAnchor().constraint(root->leadingAnchor(), 8),
        _back->topAnchor().constraint(root->topAnchor(), 16),
        _back->widthAnchor().constraint(24),
        _back->heightAnchor().constraint(24),
        _title->leadingAnchor().constraint(_back->trailingAnchor(), 4),
        _title->centerYAnchor().constraint(_back->centerYAnchor()),
        _title->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor(), -16),
        _add->heightAnchor().constraint(28),
        _scrollView->topAnchor().constraint(_add->bottomAnchor(), 12),
        _scrollView->leadingAnchor().constraint(root->leadingAnchor()),
        _scrollView->trailingAnchor().constraint(root->trailingAnchor()),
        _scrollView->bottomAnchor().constraint(root->bottomAnchor()),
    });
    setView(root);
}

// Creates the model and connects the controls to it. The order matters: the model and the cell
// factory are in place before the table gets its data source and delegate, since viewFor() uses
// both without checking for them.
void HighlightsViewController::containerSetAndViewDidLoad()
{
    _model = HighlightsViewModel::create(container());
    _tableView->registerView(std::string(HighlightCellView::identifier),
                             [] { return HighlightCellView::create(); });
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    // This controller owns the buttons, the recogniser and the updater, so callbacks that held it
    // strongly would keep it from being destroyed.
    std::weak_ptr<HighlightsViewController> weakSelf =
        std::static_pointer_cast<HighlightsViewController>(shared_from_this());
    _back->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->backButtonClicked();
    });
    // A click on the title goes back as well.
    _titleClick = kit::ClickGestureRecognizer::create([weakSelf](kit::ClickGestureRecognizer&) {
        if (auto self = weakSelf.lock())
            self->backButtonClicked();
    });
    _titleClick->setView(_title);
    std::weak_ptr<HighlightsViewModel> weak = _model;
    _add->setAction([weak](kit::Control&) {
        if (auto model = weak.lock())
            model->addHighlight();
    });
    // The same property drives the button's enabled state and, below, the start/stop title, so the
    // two change together.
    _add->enabledProperty->connect(_model->addHighlightButtonEnabled());
    // Stopping asks first here as from the top bar: it also ends the recording.
    std::weak_ptr<SmartMeetingUIManagerProtocol> smartMeetingUI =
        container()->resolveRequired<SmartMeetingUIManagerProtocol>();
    // One action serves both titles: the manager decides whether to start or to stop, and the
    // title has no influence on it. The weak pointer means the button does not extend the
    // manager's life.
    _startStop->setAction([smartMeetingUI](kit::Control&) {
        if (auto manager = smartMeetingUI.lock())
            manager->startOrStopSmartMeeting();
    });
    // Being able to add a highlight stands for a running smart meeting here: enabled gives "Stop
    // Smart Meeting", disabled gives "Start Smart Meeting". The layout of the text is refreshed
    // after each change of title.
    _updater.keepUpToDate({_model->addHighlightButtonEnabled()}, [this] {
        _startStop->text->connect(std::optional(
            _model->addHighlightButtonEnabled()->value()
                ? foundation::localized("Stop Smart Meeting", "Stops the smart meeting and its recording")
                : foundation::localized("Start Smart Meeting", "Starts the smart meeting")));
        _startStop->updateTextFontAndAlignment();
    });
    // A change of the list reloads the whole table. Changes within an entry, such as a new note,
    // reach its row through the bindings made in configure().
    _updater.keepUpToDate({_model->highlights()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_tableView->reloadData();
    });
}

void HighlightsViewController::backButtonClicked()
{
    // Shared by the back button and the title; without a model there is nothing to go back
    // through.
    if (_model)
        _model->goBack();
}

int HighlightsViewController::numberOfRows(kit::TableView& /*tableView*/)
{
    // Without a model the table is empty, which also keeps it from asking viewFor() for rows.
    return _model ? static_cast<int>(_model->highlights()->value().size()) : 0;
}

std::shared_ptr<kit::View> HighlightsViewController::viewFor(kit::TableView& tableView,
                                                             kit::TableColumn* /*column*/, int row)
{
    // Asks for a cell by the identifier registered in containerSetAndViewDidLoad(); `this` is
    // passed as the owner.
    auto cell = tableView.makeView(std::string(HighlightCellView::identifier), this);
    const auto& entries = _model->highlights()->value();
    // The row is checked against the list as it is now, and for being negative before the cast to
    // an unsigned type, where -1 would become a huge index. A row outside the list gets its cell
    // back with no new entry.
    if (auto* highlight = dynamic_cast<HighlightCellView*>(cell.get());
        highlight && row >= 0 && row < static_cast<int>(entries.size()))
        highlight->setObjectValue(entries[static_cast<std::size_t>(row)]);
    return cell;
}

kit::CGFloat HighlightsViewController::heightOfRow(kit::TableView& /*tableView*/, int /*row*/)
{
    // Every row is as high, whether it shows the note, the editor or no note.
    return HighlightCellView::kHeight;
}

// Returns the highlight cells the table currently has row views for, from top to bottom; rows
// without a view are left out, so the position in the result need not be the row number. The view
// must have been loaded, as the table is used unchecked.
std::vector<std::shared_ptr<HighlightCellView>> HighlightsViewController::rows() const
{
    std::vector<std::pair<int, std::shared_ptr<HighlightCellView>>> shown;
    // Each cell is stored with its row number because the order of enumeration is not relied on.
    _tableView->enumerateAvailableRowViews([&](kit::TableRowView& rowView, int row) {
        for (const auto& child : rowView.subviews())
            if (auto cell = std::dynamic_pointer_cast<HighlightCellView>(child))
                shown.emplace_back(row, cell);
    });
    // Compares row numbers alone, so pointer values play no part in the order: cells met as rows
    // 2, 0, 1 come out as 0, 1, 2.
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<HighlightCellView>> cells;
    for (auto& [row, cell] : shown)
        cells.push_back(std::move(cell));
    return cells;
}

// ---- Breakout sessions ----

void BreakoutSessionDebugViewController::registerStoryboard()
{
    registerScene<BreakoutSessionDebugViewController>(StoryboardName);
}

// Stacks three labels and then one button per step in a single column. The labels stay empty until
// the model is bound.
void BreakoutSessionDebugViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 576}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(
        foundation::localized("Breakout Sessions", "The in-meeting app of breakout sessions"));
    _stateLabel = label(13, "ProximaNova-Semibold", Colors::fiftyShadesDarker());
    _roomList = label(12, "ProximaNova-Regular", Colors::fiftyShadesDarker());
    _debugLabel = label(11, "ProximaNova-Regular", Colors::mutedGrey());
    std::vector<std::shared_ptr<kit::View>> views{_stateLabel, _roomList, _debugLabel};
    // The order of these titles is a contract with the operations array in
    // containerSetAndViewDidLoad(), which pairs buttons and methods by index. Each title also
    // serves as the button's accessibility identifier.
    for (const char* step : {"Authenticate", "Initialize", "Refresh", "Start", "End"}) {
        _steps.push_back(textButton(step, step));
        views.push_back(_steps.back());
    }
    stack(root, views, 56, 10);
    setView(root);
}

// Binds the labels to the model's texts and gives each step button its operation. Nothing here
// enforces an order of the steps: each button calls its method whatever the state shown.
void BreakoutSessionDebugViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<BreakoutSessionDebugViewModel>(container());
    _updater.bind(_stateLabel, &kit::TextField::setStringValue, _model->currentState());
    _updater.bind(_roomList, &kit::TextField::setStringValue, _model->activeBreakoutRoomList());
    _updater.bind(_debugLabel, &kit::TextField::setStringValue, _model->debugInfo());
    std::weak_ptr<BreakoutSessionDebugViewModel> weak = _model;
    // Must list the methods in the order of the titles in loadView() and have an entry for each
    // button: index 2 is "Refresh" there and refresh() here. A button added without an operation
    // would read past the end of this array.
    void (BreakoutSessionDebugViewModel::*operations[])() = {
        &BreakoutSessionDebugViewModel::authenticate, &BreakoutSessionDebugViewModel::initialize,
        &BreakoutSessionDebugViewModel::refresh, &BreakoutSessionDebugViewModel::start,
        &BreakoutSessionDebugViewModel::end};
    // The method pointer is copied into the action because the array is local and gone by the time
    // of a click. The model is held weakly, so a click after its end does nothing.
    for (std::size_t i = 0; i < _steps.size(); ++i)
        _steps[i]->setAction([weak, operation = operations[i]](kit::Control&) {
            if (auto model = weak.lock())
                ((*model).*operation)();
        });
}

// ---- The confirmations ----

namespace {

// Turns the stock two-button dialog into a confirmation with its own message, image and answers.
// The dialog's controls are reached through weak pointers, and one that is absent is skipped while
// the rest are still set up. The callbacks are copied into the button actions and so must not own
// the dialog, which is why the callers capture it weakly.
void styleConfirmation(DualButtonDialogViewController& dialog, const std::string& message,
                       std::string_view confirm, std::function<void()> cancelled,
                       std::function<void()> confirmed)
{
    if (auto image = dialog.dialogImageView.lock())
        image->setImage(kit::Image::named("dialog_exclamation_grey"));
    if (auto text = dialog.actualMessageText.lock())
        text->setStringValue(message);
    dialog.hideDisclaimerMessageText();
    if (auto cancel = dialog.graySubmitButton.lock())
        cancel->setAction([cancelled](kit::Control&) { cancelled(); });
    if (auto button = dialog.blueSubmitButton.lock()) {
        // The confirming button takes the pink colours, the same ones the Delete button of a
        // highlight row has, in place of its usual blue.
        button->backgroundColor->connect(PinkSubmitButton::backgroundColors());
        button->text->connect(stockdialog::buttonTitle(confirm));
        button->setAction([confirmed](kit::Control&) { confirmed(); });
    }
}

} // namespace

// The model needs the container and is therefore made here, not in viewDidLoad(), whose callbacks
// look it up when a button is clicked.
void StopSmartMeetingDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<StopSmartMeetingDialogViewModel>(container());
}

void StopSmartMeetingDialogViewController::viewDidLoad()
{
    // The base class's set-up runs first, and the confirmation's styling is then applied on top of
    // it.
    DualButtonDialogViewController::viewDidLoad();
    std::weak_ptr<StopSmartMeetingDialogViewController> weak =
        std::static_pointer_cast<StopSmartMeetingDialogViewController>(shared_from_this());
    styleConfirmation(
        *this, foundation::localized("Are you sure you want to stop the smart meeting and recording?", ""),
        "Stop",
        [weak] {
            // Both the dialog and its model are checked at the click, so an answer given before
            // the container was set, or after the dialog is gone, has no effect.
            if (auto self = weak.lock(); self && self->_model)
                self->_model->cancelClicked();
        },
        [weak] {
            if (auto self = weak.lock(); self && self->_model)
                self->_model->stopClicked();
        });
}

// As in the stop dialog, the model is made once the container is available, and the button
// callbacks find it through _model.
void DeleteHighlightDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<DeleteHighlightDialogViewModel>(container());
}

void DeleteHighlightDialogViewController::viewDidLoad()
{
    DualButtonDialogViewController::viewDidLoad();
    std::weak_ptr<DeleteHighlightDialogViewController> weak =
        std::static_pointer_cast<DeleteHighlightDialogViewController>(shared_from_this());
    // The dialog does not delete anything itself: Delete reaches confirmDeletion() and Cancel
    // reaches cancelDeletion() on the highlight manager, by way of the model. The dialog does not
    // say which highlight is meant, so the manager has to know it already.
    styleConfirmation(
        *this, foundation::localized("Are you sure you want to delete this highlight?", ""), "Delete",
        [weak] {
            if (auto self = weak.lock(); self && self->_model)
                self->_model->cancelClicked();
        },
        [weak] {
            if (auto self = weak.lock(); self && self->_model)
                self->_model->stopClicked();
        });
}

} // namespace app
