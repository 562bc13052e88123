#include "app/sidepanel/Roster/RosterInnerCellButton.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/layout/VisualFormat.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

std::shared_ptr<kit::ImageView> imageView()
{
    auto view = std::make_shared<kit::ImageView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

RDCButtonConfiguration idleConfiguration()
{
    return {"roster_rdc_indicator",
            foundation::localized("Request desktop control",
                                  "Controller would like to request to control desktop of controllee"),
            false};
}

} // namespace

std::shared_ptr<RosterInnerCellButton> RosterInnerCellButton::create()
{
    return make<RosterInnerCellButton>(kit::Rect::zero());
}

RosterInnerCellButton::RosterInnerCellButton(Construction token, const kit::Rect& frame)
    : SimpleButton(token, frame)
{
}

RosterInnerCellButton::~RosterInnerCellButton() = default;

std::optional<std::string> RosterInnerCellButton::networkImageName(int strength)
{
    switch (strength) {
    case 1:
    case 2:
        return "network_poor";
    case 3:
        return "network_normal";
    case 4:
        return "network_good";
    case 5:
        return "network_excellent";
    default:
        return std::nullopt;
    }
}

void RosterInnerCellButton::customize()
{
    cornerRadius = CornerRadius::manual(0);
    const auto hoverBackground = kit::Color::fromBytes(244, 247, 250);
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        kit::Color::clear(), kit::Color::clear(), hoverBackground, hoverBackground});
    text->connect(std::optional<std::string>());

    auto bar = std::make_shared<BackgroundFillView>();
    bar->setTranslatesAutoresizingMaskIntoConstraints(false);
    bar->setBackgroundColor(kit::Color::fromBytes(233, 236, 243));
    addSubview(bar);
    const kit::VisualFormatViews barViews{{"horizontalBar", bar}};
    addConstraints(kit::constraintsWithVisualFormat("H:|[horizontalBar]|", {}, barViews));
    addConstraints(kit::constraintsWithVisualFormat("V:|[horizontalBar(1)]", {}, barViews));

    _iconImageView = imageView();
    _iconImageView->setImage(kit::Image::named(_iconName));
    addSubview(_iconImageView);

    _titleTextField = kit::TextField::labelWithString("");
    _titleTextField->setTranslatesAutoresizingMaskIntoConstraints(false);
    _titleTextField->setEditable(false);
    _titleTextField->setBordered(false);
    _titleTextField->setBezeled(false);
    _titleTextField->setDrawsBackground(false);
    _titleTextField->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _titleTextField->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _titleTextField->setTextColor(Colors::fiftyShadesDarker());
    addSubview(_titleTextField);

    _disclosureIndicatorImageView = imageView();
    addSubview(_disclosureIndicatorImageView);
    setDisclosureImage("roster_right_arrow_normal");
    _networkStrengthImageView = imageView();
    addSubview(_networkStrengthImageView);

    const kit::VisualFormatViews views{{"iconImageView", _iconImageView},
                                       {"titleTextField", _titleTextField},
                                       {"networkStrengthImageView", _networkStrengthImageView},
                                       {"disclosureIndicatorImageView", _disclosureIndicatorImageView}};
    addConstraints(kit::constraintsWithVisualFormat("V:[iconImageView(18)]", {}, views));
    addConstraints(kit::constraintsWithVisualFormat("V:[disclosureIndicatorImageView(16)]", {}, views));
    addConstraints(kit::constraintsWithVisualFormat("H:[disclosureIndicatorImageView]|", {}, views));
    addConstraints(kit::constraintsWithVisualFormat("V:[networkStrengthImageView(18)]", {}, views));
    addConstraints(kit::constraintsWithVisualFormat(
        "H:|-20-[iconImageView(18)]-7-[titleTextField]-6-[networkStrengthImageView]", {}, views));
    _disclosureIndicatorImageViewWidthConstraint = _disclosureIndicatorImageView->widthAnchor().constraint(0);
    _networkStrengthImageViewWidthConstraint = _networkStrengthImageView->widthAnchor().constraint(0);
    kit::LayoutConstraint::activate({
        _disclosureIndicatorImageViewWidthConstraint,
        _networkStrengthImageViewWidthConstraint,
        _iconImageView->centerYAnchor().constraint(centerYAnchor()),
        _titleTextField->centerYAnchor().constraint(centerYAnchor(), 1),
        _disclosureIndicatorImageView->centerYAnchor().constraint(centerYAnchor()),
        _networkStrengthImageView->centerYAnchor().constraint(centerYAnchor(), -2),
        _networkStrengthImageView->trailingAnchor().constraintLessThanOrEqual(
            _disclosureIndicatorImageView->leadingAnchor()),
    });

    auto self = std::static_pointer_cast<RosterInnerCellButton>(shared_from_this());
    std::weak_ptr<RosterInnerCellButton> weak = self;
    selectedImage->connect(talvo::derive(isSelected, hover(), [](bool selected, bool hovering) {
        return std::optional<std::string>(selected   ? "roster_right_arrow_selected"
                                          : hovering ? "roster_right_arrow_hover"
                                                     : "roster_right_arrow_normal");
    }));
    _innerUpdater.keepUpToDate({selectedImage}, [this] {
        if (selectedImage->value())
            setDisclosureImage(*selectedImage->value());
    });
    networkStrengthImage->connect(talvo::derive(networkStrength, &networkImageName));
    _innerUpdater.keepUpToDate({networkStrengthImage}, [this] {
        const auto& name = networkStrengthImage->value();
        _networkStrengthImageView->setImage(name ? kit::Image::named(*name) : nullptr);
    });
    _innerUpdater.keepUpToDate({hover()}, [this] {
        if (!isSelected->value())
            setDisclosureImage(hover()->value() ? "roster_right_arrow_hover" : "roster_right_arrow_normal");
    });
    _innerUpdater.keepUpToDate({titleText}, [this] { _titleTextField->setStringValue(titleText->value()); });
}

void RosterInnerCellButton::setDisclosureImage(const std::string& name)
{
    if (_disclosureImageName == name)
        return;
    _disclosureImageName = name;
    _disclosureIndicatorImageView->setImage(kit::Image::named(name));
}

void RosterInnerCellButton::setIcon(const std::optional<std::string>& name)
{
    if (!name)
        return;
    _iconName = *name;
    _iconImageView->setImage(kit::Image::named(*name));
}

void RosterInnerCellButton::setTitleTextColor(kit::Color color)
{
    _titleTextField->setTextColor(color);
}

void RosterInnerCellButton::showNetworkStrengthIcon(bool show)
{
    _networkStrengthImageViewWidthConstraint->setConstant(show ? 18 : 0);
}

void RosterInnerCellButton::showDisclosureIcon(bool show)
{
    _disclosureIndicatorImageViewWidthConstraint->setConstant(show ? 16 : 0);
}

std::shared_ptr<RosterRDCButton> RosterRDCButton::create()
{
    return make<RosterRDCButton>(kit::Rect::zero());
}

RosterRDCButton::RosterRDCButton(Construction token, const kit::Rect& frame)
    : RosterInnerCellButton(token, frame)
    , titleTextColor(std::make_shared<talvo::ConnectableProperty<kit::Color>>(Colors::fiftyShadesDarker()))
    , rdcButtonConfiguration(
          std::make_shared<talvo::ConnectableProperty<RDCButtonConfiguration>>(idleConfiguration()))
{
}

RosterRDCButton::~RosterRDCButton()
{
    if (_spinner)
        _spinner->stop();
}

void RosterRDCButton::customize()
{
    RosterInnerCellButton::customize();

    _spinner = std::make_shared<SpinnerAnimation>();
    _spinner->setTranslatesAutoresizingMaskIntoConstraints(false);
    _spinner->strokeColor = Colors::peppermint();
    _spinner->tracerColor = Colors::peppermint().withAlphaComponent(0.2);
    _spinner->strokeWidth = 2;
    _spinner->width = 18;
    _spinner->height = 18;
    addSubview(_spinner);

    _cancelButton = SimpleButton::create();
    _cancelButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _cancelButton->paddingX = 0;
    _cancelButton->textLeadingPadding = 0;
    _cancelButton->cornerRadius = CornerRadius::manual(0);
    _cancelButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    const auto pressed = Colors::watermelon().withAlphaComponent(0.5);
    _cancelButton->textColor->connect(
        ButtonStateSet<kit::Color>{Colors::watermelon(), Colors::watermelon(), pressed, pressed});
    _cancelButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    _cancelButton->updateTextFontAndAlignment();
    std::weak_ptr<RosterRDCButton> weak = std::static_pointer_cast<RosterRDCButton>(shared_from_this());
    _cancelButton->setAction([weak](kit::Control&) {
        if (auto button = weak.lock())
            button->onCancelClick();
    });
    addSubview(_cancelButton);
    _cancelButton->setContentCompressionResistancePriority(1000, kit::LayoutOrientation::horizontal);
    _cancelButton->setContentHuggingPriority(1000, kit::LayoutOrientation::horizontal);
    kit::LayoutConstraint::activate({
        _spinner->widthAnchor().constraint(18),
        _spinner->heightAnchor().constraint(18),
        _spinner->centerXAnchor().constraint(iconImageView()->centerXAnchor()),
        _spinner->centerYAnchor().constraint(iconImageView()->centerYAnchor()),
        _cancelButton->centerYAnchor().constraint(_spinner->centerYAnchor()),
        _cancelButton->trailingAnchor().constraint(trailingAnchor()),
        _cancelButton->leadingAnchor().constraintGreaterThanOrEqual(titleTextField()->trailingAnchor()),
    });

    _innerUpdater.keepUpToDate({titleTextColor}, [this] { setTitleTextColor(titleTextColor->value()); });
    _innerUpdater.keepUpToDate({rdcButtonConfiguration},
                               [this] { updateRDCButtonAppearance(rdcButtonConfiguration->value()); });
    _innerUpdater.keepUpToDate({spinnerIsDisplayed}, [this] { updateSpinner(); });
}

void RosterRDCButton::updateRDCButtonAppearance(const RDCButtonConfiguration& configuration)
{
    _spinner->setHidden(!configuration.requesting);
    iconImageView()->setHidden(configuration.requesting);
    setIcon(configuration.icon);
    titleText->connect(configuration.titleText);
    updateSpinner();
}

void RosterRDCButton::updateSpinner()
{
    if (spinnerIsDisplayed->value() && rdcButtonConfiguration->value().requesting)
        _spinner->start();
    else
        _spinner->stop();
}

void RosterRDCButton::onCancelClick()
{
    if (auto owner = delegate.lock())
        owner->cancelRDC();
}

} // namespace app
