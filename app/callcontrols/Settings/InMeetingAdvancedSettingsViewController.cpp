/*
 * Builds the advanced settings panel as one vertical stack of check boxes, headings and layout
 * buttons, and passes clicks on to a view model. loadView makes the empty stack and must run
 * before containerSetAndViewDidLoad, which creates the model and adds the rows from top to bottom.
 * A row is tied to a visibility property, and a check box also to the property it displays. A
 * click travels from the control's action to a handler map keyed by the control's address, and
 * from there to a closure that calls the model.
 */
#include "app/callcontrols/Settings/InMeetingAdvancedSettingsViewController.h"

#include "app/callcontrols/Settings/InMeetingAdvancedSettingsViewModel.h"
#include "app/callcontrols/Settings/ModeratorVideoLayoutButton.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/video/InMeetingLayoutUIManagerProtocol.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/VisualFormat.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/text/TextAttributes.h"

namespace app {

namespace {

// Wraps a fixed value as a property, for rows whose title or visibility does not change. The
// result is read-only to its users, since the writable type is lost on return.
template <typename T> std::shared_ptr<const talvo::Property<T>> constant(T value)
{
    return std::make_shared<talvo::StoredProperty<T>>(std::move(value));
}

// By the rules of the user's language, after localisation.
std::string upperCased(const std::string& text)
{
    return foundation::Text::uppercased(text, foundation::Locale::current().identifier());
}

} // namespace

AdvancedSettingsHeader::AdvancedSettingsHeader(const kit::Rect& frame)
    : kit::TextField(frame)
{
    setBordered(false);
    setEditable(false);
    setDrawsBackground(false);
    setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    setTextColor(Colors::darkKnight());
}

// Defined here, where the included headers make the view model and control types complete, as the
// destruction of owning pointers may need.
InMeetingAdvancedSettingsViewController::InMeetingAdvancedSettingsViewController() = default;
InMeetingAdvancedSettingsViewController::~InMeetingAdvancedSettingsViewController() = default;

void InMeetingAdvancedSettingsViewController::loadView()
{
    static const bool reflected =
        foundation::reflectClass("InMeetingAdvancedSettingsViewController",
                                 foundation::StoredProperties<InMeetingAdvancedSettingsViewController>().add(
                                     "model", &InMeetingAdvancedSettingsViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {280, 400}});
    root->setAccessibilityIdentifier("Advanced Settings");
    _stackView = std::make_shared<DynamicVisibilityStackView>();
    _stackView->setOrientation(kit::LayoutOrientation::vertical);
    _stackView->setAlignment(kit::LayoutAttribute::leading);
    _stackView->setSpacing(12);
    _stackView->setEdgeInsets({16, 20, 16, 20});
    // The stack is sized by constraints; without this, constraints derived from its autoresizing
    // mask would compete with them. The same call is made below for the controls and their
    // containers.
    _stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_stackView);
    fillTo(_stackView, root);
    setView(root);
}

// Needs the stack from loadView and a controller already owned by a shared pointer, because
// shared_from_this is used here and in the row helpers. The model is created first, as the rows
// take their properties from it.
void InMeetingAdvancedSettingsViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<InMeetingAdvancedSettingsViewModel>(container());
    // The closures below end up in this controller's own handler maps. A strong pointer in them
    // would form a cycle and keep the controller alive for ever, so they lock a weak one and do
    // nothing once it is gone.
    std::weak_ptr<InMeetingAdvancedSettingsViewController> weakSelf =
        std::static_pointer_cast<InMeetingAdvancedSettingsViewController>(shared_from_this());
    // Each click reads the state at that moment and asks for its negation.
    auto toggle = [weakSelf](std::shared_ptr<const talvo::Property<bool>> state,
                             void (InMeetingAdvancedSettingsViewModel::*request)(bool)) {
        // For example, a click while the property is true calls the request method with false. The
        // closure does not set the property itself: the model's method decides what becomes of the
        // request.
        return [weakSelf, state, request] {
            if (auto self = weakSelf.lock())
                ((*self->_model).*request)(!state->value());
        };
    };
    // Unlike a toggle, a layout button asks for one fixed layout, whatever the current one is.
    auto push = [weakSelf](InMeetingVideoLayout layout) {
        return [weakSelf, layout] {
            if (auto self = weakSelf.lock())
                self->_model->pushModerator(layout);
        };
    };
    // Gives a fixed text the same type as the model's changing label, so that addCheckboxOption
    // can take either.
    auto title = [](const std::string& text) { return constant<std::optional<std::string>>(text); };
    const auto& m = *_model;
    // One property governs the whole moderator section, headings and description included, so its
    // rows show and hide together.
    const auto moderator = m.showModeratorControls();

    // Every title is read once, as the row is made: a later join-mode change does not rename the first.
    addCheckboxOption(
        m.fitVideoToViewLabel(), m.fitVideoToView(), constant(true), std::nullopt,
        toggle(m.fitVideoToView(), &InMeetingAdvancedSettingsViewModel::configureFitVideoToView));
    addCheckboxOption(
        title(foundation::localized(
            "Always show video and layout controls",
            "This helps in showing the video and layout buttons to stay always on screen.")),
        m.alwaysShowVideoAndLayoutControls(), constant(true),
        foundation::localized(
            "By default, controls become hidden after a few seconds of idle activity. Selecting "
            "this option keeps the video and layout controls in view.",
            ""),
        toggle(m.alwaysShowVideoAndLayoutControls(),
               &InMeetingAdvancedSettingsViewModel::setVideoAndLayoutControlsVisibility));
    addHeader(upperCased(foundation::localized("Moderator Controls",
                                               "moderator controls section of settings - header")),
              moderator);
    addCheckboxOption(
        title(foundation::localized("Mute audio on entry", "")), m.audioMuteOnEntry(), moderator,
        foundation::localized("Mute participants' audio when they join your meeting, excluding moderators",
                              ""),
        toggle(m.audioMuteOnEntry(), &InMeetingAdvancedSettingsViewModel::configureAudioMuteOnEntry));
    addCheckboxOption(
        title(foundation::localized("Mute video on entry", "")), m.videoMuteOnEntry(), moderator,
        foundation::localized("Mute everyone's video when they join your meeting, including moderators", ""),
        toggle(m.videoMuteOnEntry(), &InMeetingAdvancedSettingsViewModel::configureVideoMuteOnEntry));
    addCheckboxOption(title(foundation::localized("Disable entry and exit notifications", "")),
                      m.silentParticipantEntry(), moderator, std::nullopt,
                      toggle(m.silentParticipantEntry(),
                             &InMeetingAdvancedSettingsViewModel::configureSilentParticipantEntry));
    addCheckboxOption(title(foundation::localized("Lock current meeting", "")), m.locked(), moderator,
                      std::nullopt, toggle(m.locked(), &InMeetingAdvancedSettingsViewModel::configureLocked));
    addHeader(foundation::localized("Change video layout for everyone",
                                    "Title for moderator layout control buttons"),
              moderator);
    addDescriptionLabel(
        foundation::localized("This will change the layout for everyone to the selected option",
                              "Detail describing moderator layout controls"),
        moderator);
    const char* layoutComment = "A video layout that the user can be in";
    addModeratorLayoutControlButton("speaker_participants_default",
                                    foundation::localized("People view", layoutComment), moderator,
                                    push(InMeetingVideoLayout::continuousPresence));
    addModeratorLayoutControlButton("speaker_default", foundation::localized("Speaker view", layoutComment),
                                    moderator, push(InMeetingVideoLayout::currentSpeaker));
    addModeratorLayoutControlButton("gallery_default", foundation::localized("Gallery view", layoutComment),
                                    moderator, push(InMeetingVideoLayout::constantPresence));
}

// Every row goes through here, so the order of the calls is the order on screen. The row joins the
// stack first and is then bound to its property, which shows or hides it from that point on.
void InMeetingAdvancedSettingsViewController::addRow(
    const std::shared_ptr<kit::View>& row, const std::shared_ptr<const talvo::Property<bool>>& visible)
{
    _stackView->addView(row, kit::StackViewGravity::top);
    _stackView->addVisibility(visible, row, kit::StackViewGravity::top, false);
}

void InMeetingAdvancedSettingsViewController::addHeader(
    const std::string& text, const std::shared_ptr<const talvo::Property<bool>>& visible)
{
    auto header = std::make_shared<AdvancedSettingsHeader>(kit::Rect::zero());
    header->setStringValue(text);
    addRow(header, visible);
}

void InMeetingAdvancedSettingsViewController::addDescriptionLabel(
    const std::string& text, const std::shared_ptr<const talvo::Property<bool>>& visible)
{
    auto label = kit::TextField::wrappingLabelWithString(std::string());
    label->setBordered(false);
    label->setEditable(false);
    label->setDrawsBackground(false);
    // A wrapping label needs a maximum width to work out how many lines it takes, and so its
    // height in the stack.
    label->setPreferredMaxLayoutWidth(kLayoutButtonWidth + 40);
    label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    label->setTextColor(Colors::darkKnight());
    label->setStringValue(text);
    addRow(label, visible);
}

// Without a title nothing is added: no row, no tooltip and no handler. A title that is present but
// empty still makes a row. The text is copied into the control here, while the checked state stays
// connected to its property.
void InMeetingAdvancedSettingsViewController::addCheckboxOption(
    const std::shared_ptr<const talvo::Property<std::optional<std::string>>>& title,
    const std::shared_ptr<const talvo::Property<bool>>& checked,
    const std::shared_ptr<const talvo::Property<bool>>& visible, const std::optional<std::string>& tooltip,
    std::function<void()> onClick)
{
    const auto text = title->value();
    if (!text)
        return;
    auto checkbox = CheckboxButton::create(kit::Rect::zero());
    checkbox->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    // A title too long for the row ends in an ellipsis instead of wrapping, and its letters are
    // not squeezed together to make it fit.
    kit::ParagraphStyle paragraph;
    paragraph.lineBreakMode = kit::LineBreakMode::byTruncatingTail;
    paragraph.allowsDefaultTighteningForTruncation = false;
    kit::TextAttributes attributes;
    attributes.paragraphStyle = paragraph;
    attributes.foregroundColor = Colors::darkGrey();
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 12);
    checkbox->textAttributed->connect(
        ButtonStateSet<std::optional<kit::AttributedString>>::all(kit::AttributedString(*text, attributes)));
    checkbox->accessibilityLabel->connect(std::optional<std::string>(*text));
    // The identifier is the displayed title, so for localised titles it changes with the user's
    // language.
    checkbox->setAccessibilityIdentifier(*text);
    // The mark follows the model's property, so a change made elsewhere also shows here without a
    // click.
    checkbox->checked->connect(checked);
    std::weak_ptr<InMeetingAdvancedSettingsViewController> weakSelf =
        std::static_pointer_cast<InMeetingAdvancedSettingsViewController>(shared_from_this());
    // The action only identifies the sender; what the click does is kept in the handler map. It
    // holds the controller weakly because the controller's view tree owns the check box, which
    // owns this action.
    checkbox->setAction([weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            if (auto* box = dynamic_cast<CheckboxButton*>(&sender))
                self->onCheckboxClick(*box);
    });
    checkbox->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The check box and its optional question mark share one container, so that a single
    // visibility binding covers both.
    auto container = std::make_shared<kit::View>(kit::Rect::zero());
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    addRow(container, visible);
    container->addSubview(checkbox);
    // The key is a bare address and does not keep the check box alive; its container in the stack
    // does that. A row removed while the controller lives on must take its entry with it, or a
    // later control at the same address could find the old handler.
    _checkboxClickHandlers[checkbox.get()] = std::move(onClick);
    if (tooltip) {
        auto question = SimpleButton::create(kit::Rect::zero());
        question->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto normal = kit::Image::named("question_normal");
        const auto hover = kit::Image::named("question_hover");
        question->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{normal, normal, hover, hover});
        // The question mark gets no action: it is there to carry the tooltip and change its icon,
        // and the plain arrow fits that.
        question->cursor->connect(kit::Cursor::arrow());
        question->backgroundColor->connect(
            ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
        question->setToolTip(*tooltip);
        container->addSubview(question);
        const kit::VisualFormatViews views{{"button", checkbox}, {"toolTipButton", question}};
        kit::LayoutConstraints constraints;
        // Across, the check box starts at the left edge, followed by a gap of 3 and a question
        // mark 16 wide that ends at the right edge: a check box 100 wide makes a row of 100 + 3 +
        // 16 = 119. Down, both controls touch top and bottom, so the question mark's fixed height
        // of 17 also sets the height of the container and the check box.
        for (const char* format : {"H:|-0-[button]-3-[toolTipButton(16)]-0-|", "V:|-0-[button]-0-|",
                                   "V:|-0-[toolTipButton(17)]-0-|"}) {
            auto made = kit::constraintsWithVisualFormat(format, {}, views);
            constraints.insert(constraints.end(), made.begin(), made.end());
        }
        // Activated only now, when both controls are in the container, because a constraint needs
        // its views to share an ancestor.
        kit::LayoutConstraint::activate(constraints);
    } else {
        fillTo(checkbox, container);
    }
}

void InMeetingAdvancedSettingsViewController::addModeratorLayoutControlButton(
    const std::string& icon, const std::string& title,
    const std::shared_ptr<const talvo::Property<bool>>& visible, std::function<void()> onClick)
{
    auto button = SimpleButton::make<ModeratorVideoLayoutButton>();
    const std::string applied = foundation::localized(
        "Layout Applied", "Text that appears on button clicked when moderator pushes a video layout");
    // The first three button states show the layout's name and the fourth shows the confirmation.
    // The icons below follow the same pattern, so text and check mark change together.
    button->buttonText->connect(ButtonStateSet<std::string>{title, title, title, applied});
    const auto image = kit::Image::named(icon);
    button->buttonIcon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>{image, image, image, kit::Image::named("checkmark")});
    std::weak_ptr<InMeetingAdvancedSettingsViewController> weakSelf =
        std::static_pointer_cast<InMeetingAdvancedSettingsViewController>(shared_from_this());
    button->setAction([weakSelf](kit::Control& sender) {
        if (auto self = weakSelf.lock())
            if (auto* simple = dynamic_cast<SimpleButton*>(&sender))
                self->onButtonClick(*simple);
    });
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    addRow(button, visible);
    // Stored under the same address that onButtonClick receives as its sender, as with the check
    // boxes.
    _buttonClickHandlers[button.get()] = std::move(onClick);
    kit::LayoutConstraint::activate({
        button->heightAnchor().constraint(kLayoutButtonHeight),
        button->widthAnchor().constraint(kLayoutButtonWidth),
    });
    button->setAccessibilityIdentifier(title);
    // Assistive technology keeps hearing the layout's name, even while the visible text is the
    // confirmation.
    button->accessibilityLabel->connect(std::optional<std::string>(title));
}

// A sender without an entry is ignored, and so is an empty handler, since calling an empty
// std::function throws.
void InMeetingAdvancedSettingsViewController::onCheckboxClick(const CheckboxButton& sender)
{
    auto found = _checkboxClickHandlers.find(&sender);
    if (found != _checkboxClickHandlers.end() && found->second)
        found->second();
}

// Layout buttons have a map of their own, but the lookup and its two guards work as for the check
// boxes.
void InMeetingAdvancedSettingsViewController::onButtonClick(const SimpleButton& sender)
{
    auto found = _buttonClickHandlers.find(&sender);
    if (found != _buttonClickHandlers.end() && found->second)
        found->second();
}

} // namespace app
