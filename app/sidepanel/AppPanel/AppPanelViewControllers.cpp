#include "app/sidepanel/AppPanel/AppPanelViewControllers.h"

#include "app/services/InMeetingUIServices.h"
#include "app/sidepanel/AppPanel/AppPanelModels.h"
#include "app/sidepanel/AppPanel/HighlightsViewModel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/BreakoutSessionModerationManager.h"
#include "frameworks/clientcore/SmartMeetingManager.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

void fill(const std::shared_ptr<kit::View>& view, const std::shared_ptr<kit::View>& in)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({view->topAnchor().constraint(in->topAnchor()),
                                     view->bottomAnchor().constraint(in->bottomAnchor()),
                                     view->leadingAnchor().constraint(in->leadingAnchor()),
                                     view->trailingAnchor().constraint(in->trailingAnchor())});
}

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
    std::shared_ptr<kit::View> above;
    for (const auto& view : views) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        in->addSubview(view);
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
    setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 576}}));
    if (!_switching)
        embedSwitchingViewController(std::make_shared<SwitchingViewController>());
}

void AppPanelContainerViewController::embedSwitchingViewController(
    const std::shared_ptr<SwitchingViewController>& switching)
{
    _switching = switching;
    addChild(_switching);
    view()->addSubview(_switching->view());
    fill(_switching->view(), view());
    std::weak_ptr<AppPanelContainerViewController> weak =
        std::static_pointer_cast<AppPanelContainerViewController>(shared_from_this());
    auto make = [weak](auto factory) {
        return [weak, factory]() -> std::shared_ptr<kit::ViewController> {
            auto screen = factory();
            if (auto self = weak.lock())
                screen->setContainer(self->container());
            return screen;
        };
    };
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
    if (_model)
        updateChildView();
}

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
    if (_switching && _model)
        _switching->switchToChild(_model->viewToShow()->value(), kit::transitionCrossfade);
}

// ---- Highlights ----

HighlightCellView::HighlightCellView(std::shared_ptr<HighlightEntry> entry)
    : kit::View(kit::Rect{{0, 0}, {288, kHeight}})
    , _entry(std::move(entry))
{
}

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
    _edit = textButton(foundation::localized("Edit", "Edits a highlight's note"), "Edit Note");
    _delete = textButton(foundation::localized("Delete", "Deletes a highlight"), "Delete Highlight");
    _save = textButton(foundation::localized("Save", "Saves a highlight's note"), "Save Note");
    _cancel =
        textButton(foundation::localized("Cancel", "Leaves a highlight's note unchanged"), "Cancel Note");
    auto self = std::static_pointer_cast<kit::View>(shared_from_this());
    stack(self, {_name, _time, _note}, 10, 4);
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_editor, _edit, _delete, _save, _cancel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    kit::LayoutConstraint::activate({
        _editor->leadingAnchor().constraint(_note->leadingAnchor()),
        _editor->topAnchor().constraint(_note->topAnchor()),
        _editor->trailingAnchor().constraint(trailingAnchor(), -16),
        _editor->heightAnchor().constraint(24),
        _edit->leadingAnchor().constraint(leadingAnchor(), 16),
        _edit->bottomAnchor().constraint(bottomAnchor(), -12),
        _delete->leadingAnchor().constraint(_edit->trailingAnchor(), 12),
        _delete->bottomAnchor().constraint(_edit->bottomAnchor()),
        _save->leadingAnchor().constraint(leadingAnchor(), 16),
        _save->bottomAnchor().constraint(_edit->bottomAnchor()),
        _cancel->leadingAnchor().constraint(_save->trailingAnchor(), 12),
        _cancel->bottomAnchor().constraint(_edit->bottomAnchor()),
        heightAnchor().constraint(kHeight),
    });
    _updater.keepUpToDate({_entry->name(), _entry->timestamp(), _entry->note()}, [this] {
        _name->setStringValue(_entry->name()->value());
        _time->setStringValue(_entry->timestamp()->value());
        _note->setStringValue(_entry->note()->value());
        setAccessibilityLabel(_entry->name()->value());
    });
    _updater.keepUpToDate(
        {_entry->editButtonVisible(), _entry->deleteButtonVisible(), _entry->editNoteViewVisible()}, [this] {
            const bool editing = _entry->editNoteViewVisible()->value();
            _note->setHidden(editing);
            _editor->setHidden(!editing);
            _save->setHidden(!editing);
            _cancel->setHidden(!editing);
            _edit->setHidden(editing || !_entry->editButtonVisible()->value());
            _delete->setHidden(editing || !_entry->deleteButtonVisible()->value());
            if (editing)
                _editor->setStringValue(_entry->note()->value());
        });
    std::weak_ptr<HighlightEntry> weak = _entry;
    std::weak_ptr<kit::TextField> editor = _editor;
    _edit->setAction([weak](kit::Control&) {
        if (auto entry = weak.lock())
            entry->editNote();
    });
    _cancel->setAction([weak](kit::Control&) {
        if (auto entry = weak.lock())
            entry->cancelEditNote();
    });
    _save->setAction([weak, editor](kit::Control&) {
        auto entry = weak.lock();
        auto field = editor.lock();
        if (entry && field)
            entry->saveNote(field->stringValue());
    });
    _delete->setAction([weak](kit::Control&) {
        if (auto entry = weak.lock())
            entry->deleteHighlight();
    });
}

void HighlightsViewController::registerStoryboard()
{
    registerScene<HighlightsViewController>(StoryboardName);
}

void HighlightsViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 576}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Highlights", "The smart meeting's highlights"));
    _back = textButton(foundation::localized("< Highlights", "Back from the highlights to the apps"),
                       "Highlights Back");
    _add = textButton(foundation::localized("Add Highlight", "Marks a highlight now"), "Add Highlight");
    _startStop = textButton(std::string(), "Start or Stop Smart Meeting");
    _list = std::make_shared<kit::View>();
    stack(root, {_back, _startStop, _add}, 56, 8);
    _list->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_list);
    kit::LayoutConstraint::activate({
        _list->topAnchor().constraint(_add->bottomAnchor(), 12),
        _list->leadingAnchor().constraint(root->leadingAnchor()),
        _list->trailingAnchor().constraint(root->trailingAnchor()),
        _list->bottomAnchor().constraintLessThanOrEqual(root->bottomAnchor()),
    });
    setView(root);
}

void HighlightsViewController::containerSetAndViewDidLoad()
{
    _model = HighlightsViewModel::create(container());
    std::weak_ptr<HighlightsViewModel> weak = _model;
    _back->setAction([weak](kit::Control&) {
        if (auto model = weak.lock())
            model->goBack();
    });
    _add->setAction([weak](kit::Control&) {
        if (auto model = weak.lock())
            model->addHighlight();
    });
    _add->enabledProperty->connect(_model->addHighlightButtonEnabled());
    // Stopping asks first here as from the top bar: it also ends the recording.
    std::weak_ptr<SmartMeetingUIManagerProtocol> smartMeetingUI =
        container()->resolveRequired<SmartMeetingUIManagerProtocol>();
    _startStop->setAction([smartMeetingUI](kit::Control&) {
        if (auto manager = smartMeetingUI.lock())
            manager->startOrStopSmartMeeting();
    });
    _updater.keepUpToDate({_model->addHighlightButtonEnabled()}, [this] {
        _startStop->text->connect(std::optional(
            _model->addHighlightButtonEnabled()->value()
                ? foundation::localized("Stop Smart Meeting", "Stops the smart meeting and its recording")
                : foundation::localized("Start Smart Meeting", "Starts the smart meeting")));
        _startStop->updateTextFontAndAlignment();
    });
    auto self = std::static_pointer_cast<HighlightsViewController>(shared_from_this());
    _updater.keepUpToDate({_model->highlights()}, self, &HighlightsViewController::reloadRows);
}

void HighlightsViewController::reloadRows()
{
    for (const auto& row : _rows)
        row->removeFromSuperview();
    _rows.clear();
    std::shared_ptr<kit::View> above;
    for (const auto& entry : _model->highlights()->value()) {
        auto row = std::make_shared<HighlightCellView>(entry);
        row->build();
        row->setTranslatesAutoresizingMaskIntoConstraints(false);
        _list->addSubview(row);
        kit::LayoutConstraint::activate({
            row->leadingAnchor().constraint(_list->leadingAnchor()),
            row->trailingAnchor().constraint(_list->trailingAnchor()),
            row->topAnchor().constraint(above ? above->bottomAnchor() : _list->topAnchor()),
            // Every row is as high, whether it shows the note, the editor or no note.
            row->heightAnchor().constraint(HighlightCellView::kHeight),
        });
        above = row;
        _rows.push_back(row);
    }
    if (above)
        above->bottomAnchor().constraintLessThanOrEqual(_list->bottomAnchor())->setActive(true);
}

// ---- Breakout sessions ----

void BreakoutSessionDebugViewController::registerStoryboard()
{
    registerScene<BreakoutSessionDebugViewController>(StoryboardName);
}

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
    for (const char* step : {"Authenticate", "Initialize", "Refresh", "Start", "End"}) {
        _steps.push_back(textButton(step, step));
        views.push_back(_steps.back());
    }
    stack(root, views, 56, 10);
    setView(root);
}

void BreakoutSessionDebugViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<BreakoutSessionDebugViewModel>(container());
    _updater.bind(_stateLabel, &kit::TextField::setStringValue, _model->currentState());
    _updater.bind(_roomList, &kit::TextField::setStringValue, _model->activeBreakoutRoomList());
    _updater.bind(_debugLabel, &kit::TextField::setStringValue, _model->debugInfo());
    std::weak_ptr<BreakoutSessionDebugViewModel> weak = _model;
    void (BreakoutSessionDebugViewModel::*operations[])() = {
        &BreakoutSessionDebugViewModel::authenticate, &BreakoutSessionDebugViewModel::initialize,
        &BreakoutSessionDebugViewModel::refresh, &BreakoutSessionDebugViewModel::start,
        &BreakoutSessionDebugViewModel::end};
    for (std::size_t i = 0; i < _steps.size(); ++i)
        _steps[i]->setAction([weak, operation = operations[i]](kit::Control&) {
            if (auto model = weak.lock())
                ((*model).*operation)();
        });
}

// ---- The confirmations ----

namespace {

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
        button->backgroundColor->connect(PinkSubmitButton::backgroundColors());
        button->text->connect(stockdialog::buttonTitle(confirm));
        button->setAction([confirmed](kit::Control&) { confirmed(); });
    }
}

} // namespace

void StopSmartMeetingDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<StopSmartMeetingDialogViewModel>(container());
}

void StopSmartMeetingDialogViewController::viewDidLoad()
{
    DualButtonDialogViewController::viewDidLoad();
    std::weak_ptr<StopSmartMeetingDialogViewController> weak =
        std::static_pointer_cast<StopSmartMeetingDialogViewController>(shared_from_this());
    styleConfirmation(
        *this, foundation::localized("Are you sure you want to stop the smart meeting and recording?", ""),
        "Stop",
        [weak] {
            if (auto self = weak.lock(); self && self->_model)
                self->_model->cancelClicked();
        },
        [weak] {
            if (auto self = weak.lock(); self && self->_model)
                self->_model->stopClicked();
        });
}

void DeleteHighlightDialogViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<DeleteHighlightDialogViewModel>(container());
}

void DeleteHighlightDialogViewController::viewDidLoad()
{
    DualButtonDialogViewController::viewDidLoad();
    std::weak_ptr<DeleteHighlightDialogViewController> weak =
        std::static_pointer_cast<DeleteHighlightDialogViewController>(shared_from_this());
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
