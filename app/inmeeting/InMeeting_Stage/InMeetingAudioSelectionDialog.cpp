#include "app/inmeeting/InMeeting_Stage/InMeetingAudioSelectionDialog.h"

#include "app/join/JoinFlowUIManagerProtocol.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/InMeetingUIServices.h"
#include "app/ui/controls/AudioOptionTiles.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat padding = 24;
    static constexpr kit::CGFloat titleTop = 28;
    static constexpr kit::CGFloat rowTop = 20;
    static constexpr kit::CGFloat closeSize = 24;
};

} // namespace

InMeetingAudioSelectionViewModel::InMeetingAudioSelectionViewModel(basecore::Container& container)
    : _joinFlowUIManager(container.resolveRequired<JoinFlowUIManagerProtocol>())
    , _audioSelectionPreferenceManager(container.resolveRequired<AudioSelectionPreferenceManagerProtocol>())
    , _primaryControlUIManager(container.resolveRequired<PrimaryControlUIManagerProtocol>())
{
    _primaryControlUIManager->addForceControlsShownContributor(_currentlyVisible);
}

InMeetingAudioSelectionViewModel::~InMeetingAudioSelectionViewModel()
{
    _primaryControlUIManager->removeForceControlsShownContributor(_currentlyVisible);
}

void InMeetingAudioSelectionViewModel::checkBoxClicked()
{
    _isSaveForNextTimeChecked->setValue(!_isSaveForNextTimeChecked->value());
}

void InMeetingAudioSelectionViewModel::computerAudioClicked()
{
    _joinFlowUIManager->computerAudioSelected();
    if (_isSaveForNextTimeChecked->value())
        _audioSelectionPreferenceManager->saveAudioSelectionPreference(AudioSelectionPreference::computer);
}

void InMeetingAudioSelectionViewModel::phoneAudioClicked()
{
    _joinFlowUIManager->phoneAudioSelected();
    if (_isSaveForNextTimeChecked->value())
        _audioSelectionPreferenceManager->saveAudioSelectionPreference(AudioSelectionPreference::phone);
}

void InMeetingAudioSelectionViewModel::alreadyOnPhoneClicked()
{
    _joinFlowUIManager->alreadyOnThePhoneSelected();
}

void InMeetingAudioSelectionViewModel::dialogCloseButtonClicked()
{
    _joinFlowUIManager->closeAudioSelectionDialog();
}

std::shared_ptr<HorizontalDialogSelectionView> HorizontalDialogSelectionView::create()
{
    auto view = std::make_shared<HorizontalDialogSelectionView>();
    view->build();
    return view;
}

HorizontalDialogSelectionView::HorizontalDialogSelectionView()
    : kit::View(kit::Rect{{0, 0}, {520, 400}})
{
}

void HorizontalDialogSelectionView::build()
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::white());
    layer()->setCornerRadius(6);
    setAccessibilityRole(kit::AccessibilityRole::group);

    _dialogTitle = kit::TextField::labelWithString("");
    _dialogTitle->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 20));
    _dialogTitle->setTextColor(kit::Color::fromBytes(45, 52, 64));
    _selectionContainerView = std::make_shared<kit::View>();
    _optionalBottomContainerView = std::make_shared<kit::View>();
    _alreadyOnPhoneButton = SimpleButton::create();
    _dialogCloseButton = SimpleButton::make<DialogCloseButton>();
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _dialogTitle, _selectionContainerView, _optionalBottomContainerView, _alreadyOnPhoneButton,
             _dialogCloseButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    kit::LayoutConstraint::activate({
        _dialogTitle->topAnchor().constraint(topAnchor(), Metrics::titleTop),
        _dialogTitle->centerXAnchor().constraint(centerXAnchor()),
        _dialogCloseButton->topAnchor().constraint(topAnchor(), 12),
        _dialogCloseButton->trailingAnchor().constraint(trailingAnchor(), -12),
        _dialogCloseButton->widthAnchor().constraint(Metrics::closeSize),
        _dialogCloseButton->heightAnchor().constraint(Metrics::closeSize),
        _selectionContainerView->topAnchor().constraint(_dialogTitle->bottomAnchor(), Metrics::rowTop),
        _selectionContainerView->leadingAnchor().constraint(leadingAnchor(), Metrics::padding),
        trailingAnchor().constraint(_selectionContainerView->trailingAnchor(), Metrics::padding),
        _optionalBottomContainerView->topAnchor().constraint(_selectionContainerView->bottomAnchor()),
        _optionalBottomContainerView->centerXAnchor().constraint(centerXAnchor()),
        _alreadyOnPhoneButton->topAnchor().constraint(_optionalBottomContainerView->bottomAnchor(), 16),
        _alreadyOnPhoneButton->centerXAnchor().constraint(centerXAnchor()),
        _alreadyOnPhoneButton->heightAnchor().constraint(28),
        bottomAnchor().constraint(_alreadyOnPhoneButton->bottomAnchor(), 20),
    });

    // The "already on the phone" button: fixed text, no background.
    _alreadyOnPhoneButton->text->connect(std::optional<std::string>(
        foundation::localized("I'm already on the phone", "inmeeting audio selection already on phone")));
    _alreadyOnPhoneButton->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    _alreadyOnPhoneButton->textColor->connect(
        ButtonStateSet<kit::Color>::all(kit::Color::fromBytes(86, 98, 113)));
    _alreadyOnPhoneButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    _alreadyOnPhoneButton->cornerRadius = CornerRadius::manual(0);
    _alreadyOnPhoneButton->updateTextFontAndAlignment();

    _dialogCloseButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Close", "The close button of a dialog")));
}

void HorizontalDialogSelectionView::dynamicallyAddSelectionDialogViews(
    std::vector<std::shared_ptr<HorizontalDialogSelectionOptionView>> selections)
{
    _selections = std::move(selections);
    std::shared_ptr<HorizontalDialogSelectionOptionView> previous;
    auto& row = *_selectionContainerView;
    for (const auto& selection : _selections) {
        selection->invalidateIntrinsicContentSize();
        selection->setWantsLayer(true);
        selection->setTranslatesAutoresizingMaskIntoConstraints(false);
        row.addSubview(selection);
        kit::LayoutConstraint::activate({selection->topAnchor().constraint(row.topAnchor()),
                                         selection->bottomAnchor().constraint(row.bottomAnchor())});
        if (!previous) {
            selection->leadingAnchor().constraint(row.leadingAnchor())->setActive(true);
        } else {
            // The gap after a tile draws its line when that tile asks for one.
            auto divider = DividerContainerView::create(previous->wantsVisualDivider());
            divider->setTranslatesAutoresizingMaskIntoConstraints(false);
            row.addSubview(divider);
            kit::LayoutConstraint::activate({
                divider->leadingAnchor().constraint(previous->trailingAnchor()),
                divider->widthAnchor().constraint(kDividerWidth),
                selection->leadingAnchor().constraint(divider->trailingAnchor()),
                divider->topAnchor().constraint(row.topAnchor()),
                divider->bottomAnchor().constraint(row.bottomAnchor()),
            });
        }
        previous = selection;
    }
    if (previous)
        previous->trailingAnchor().constraint(row.trailingAnchor())->setActive(true);
    layoutSubtreeIfNeeded();
}

void HorizontalDialogSelectionView::addBottomCheckbox(const std::string& text)
{
    _checkboxButton = CheckboxButton::create();
    _checkboxButton->setAccessibilityIdentifier(text);
    _checkboxButton->accessibilityLabel->connect(std::optional<std::string>(text));
    _checkboxButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _optionalBottomContainerView->addSubview(_checkboxButton);
    auto label = std::make_shared<CheckboxTextView>();
    label->setStringValue(text);
    label->sizeToFit();
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    _optionalBottomContainerView->addSubview(label);
    auto& box = *_optionalBottomContainerView;
    kit::LayoutConstraint::activate({
        _checkboxButton->leadingAnchor().constraint(box.leadingAnchor(), 10),
        _checkboxButton->widthAnchor().constraint(16),
        label->leadingAnchor().constraint(_checkboxButton->trailingAnchor(), 8),
        box.trailingAnchor().constraint(label->trailingAnchor(), 10),
        _checkboxButton->topAnchor().constraint(box.topAnchor(), 24),
        _checkboxButton->heightAnchor().constraint(16),
        box.bottomAnchor().constraint(_checkboxButton->bottomAnchor()),
        label->centerYAnchor().constraint(_checkboxButton->centerYAnchor(), -2),
    });
}

void InMeetingAudioSelectionViewController::loadView()
{
    setView(HorizontalDialogSelectionView::create());
}

void InMeetingAudioSelectionViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<InMeetingAudioSelectionViewModel>(*container());
    auto card = std::dynamic_pointer_cast<HorizontalDialogSelectionView>(view());
    if (!card)
        return;
    card->dialogTitle()->setStringValue(foundation::localized("Select your audio option", "dialog title"));
    card->addBottomCheckbox(
        foundation::localized("Save and skip this next time", "check mark accompanying text"));

    std::weak_ptr<InMeetingAudioSelectionViewController> weakSelf =
        std::static_pointer_cast<InMeetingAudioSelectionViewController>(shared_from_this());
    auto computer = HorizontalDialogSelectionOptionView::create();
    computer->configureValues(foundation::localized("Use computer audio", "title"),
                              foundation::localized("View, listen & talk on computer", "subtitle"),
                              OptionImageIndicatorType::computerOnly, true, true, false);
    computer->events().optionClicked.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_model->computerAudioClicked();
    });
    auto phone = HorizontalDialogSelectionOptionView::create();
    phone->configureValues(foundation::localized("Use phone audio", "title"),
                           foundation::localized("View on computer, listen & talk on phone", "subtitle"),
                           OptionImageIndicatorType::computerPhone, true, true, false);
    phone->events().optionClicked.subscribe(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->_model->phoneAudioClicked();
    });
    card->dynamicallyAddSelectionDialogViews({computer, phone});

    auto self = weakSelf.lock();
    card->checkboxButton()->checked->connect(_model->isSaveForNextTimeChecked());
    card->checkboxButton()->setTarget(self, &InMeetingAudioSelectionViewController::select);
    card->alreadyOnPhoneButton()->setTarget(self, &InMeetingAudioSelectionViewController::alreadyOnPhone);
    card->dialogCloseButton()->setTarget(self,
                                         &InMeetingAudioSelectionViewController::dialogCloseButtonClicked);
}

void InMeetingAudioSelectionViewController::select(kit::Control&)
{
    _model->checkBoxClicked();
}

void InMeetingAudioSelectionViewController::alreadyOnPhone(kit::Control&)
{
    _model->alreadyOnPhoneClicked();
}

void InMeetingAudioSelectionViewController::dialogCloseButtonClicked(kit::Control&)
{
    _model->dialogCloseButtonClicked();
}

} // namespace app
