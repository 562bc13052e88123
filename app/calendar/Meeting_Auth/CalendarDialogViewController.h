#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
} // namespace kit

namespace app {

class BlueSubmitButton;
class DialogCloseButton;
class RoundedBackgroundFillView;
class SimpleButton;

// Which parts of the common calendar card show (the icon and the title always do).
enum class CalendarDialogType {
    titleWithDetailTextAndButtons,
    titleWithImageAndButtons,
    titleWithButtons,
    titleWithDetailText,
    titleOnly,
    titleWithDetailTextAndSingleSubmitButton,
};

// The common base of the calendar cards the signed-in dashboard shows over its content, one at a time,
// while the calendar flow asks for one: a rounded white panel centred over a dimmed dashboard, with an
// icon, a title, a detail text, a larger picture, a row of a grey and a blue button, and a close button.
// Every subclass loads this class's nib, sets `dialogType` and fills the card in its `viewDidLoad()`
// after calling the base.
//
// Assigning a layout collapses the parts it does not use to zero size with the space above them; the
// panel shrinks around the rest. Collapsing is one-way: a later layout adds its collapses to the earlier
// ones. A subclass that assigns no layout shows every part. Outlets are set by the nib and held weakly.
// Main thread only.
class CalendarDialogViewController : public ContainerPassingViewController, public DialogContentController {
public:
    static constexpr std::string_view NibName = "CalendarCommonDialogController";

    explicit CalendarDialogViewController(std::string nibName = std::string(NibName));
    ~CalendarDialogViewController() override;

    void viewDidLoad() override;
    // The cards close only when the flow moves on, not by a click beside them.
    void underlayClicked() override {}

    const std::optional<CalendarDialogType>& dialogType() const { return _dialogType; }
    // Applies the layout at once (the view must have loaded); none changes nothing.
    void setDialogType(std::optional<CalendarDialogType> type);

    // ---- Outlets ----
    std::weak_ptr<RoundedBackgroundFillView> dialog;
    std::weak_ptr<kit::ImageView> dialogImageView;
    std::weak_ptr<kit::ImageView> detailedImageview;
    std::weak_ptr<kit::TextField> titleText;
    std::weak_ptr<kit::TextField> detailMessage;
    std::weak_ptr<BlueSubmitButton> blueSubmitButton;
    std::weak_ptr<SimpleButton> simpleButton;
    std::weak_ptr<kit::View> actionButtonsView;
    std::weak_ptr<DialogCloseButton> closeButton;
    std::weak_ptr<kit::LayoutConstraint> disclaimerMessageTextTopConstraint;
    std::weak_ptr<kit::LayoutConstraint> actualMessageTextTopConstraint;
    std::weak_ptr<kit::LayoutConstraint> detailImageviewTopConstraints;
    std::weak_ptr<kit::LayoutConstraint> actionButtonViewsTopConstraints;
    std::weak_ptr<kit::LayoutConstraint> dialogViewWidthConstraints;
    std::weak_ptr<kit::LayoutConstraint> disclaimerMessageTextWidthConstraint;
    std::weak_ptr<kit::LayoutConstraint> dialogIconsTopConstraint;
    std::weak_ptr<kit::LayoutConstraint> actionButtonsHorizontalSpaceConstraints;
    std::weak_ptr<kit::LayoutConstraint> dialogImageViewWidthConstraint;
    std::weak_ptr<kit::LayoutConstraint> dialogImageViewHeightConstraint;

    // Filling the card in, once its view has loaded.
    // Shows the icon as a disc of `color` (the view is made layer-backed).
    void makeIconDisc(const std::optional<kit::Color>& color);
    // The two buttons, titled; the blue one's title upper-cased and localised with `blueComment`, its
    // accessibility identifier the localised `blueIdentifier` when one is given. The view must have
    // loaded.
    void setButtonTitles(std::string_view blueEnglish, std::string_view greyEnglish,
                         std::string_view blueIdentifier = {}, std::string_view blueComment = {});
    void setTitle(std::string text);
    void setDetail(std::string text);
    // The panel's width; the title and the detail text take its width less the insets.
    void setWidth(kit::CGFloat width);
    // The detail text's own width, narrower than the panel's.
    void setDetailWidth(kit::CGFloat width);

protected:
    talvo::TalvoUpdater updater;

private:
    static void registerNibIfNeeded();
    void hideViewsforDialog();
    void hideDetailedImageView();
    void hideDisclaimerMessageText();
    void hideActionButtonsOnDialog();
    void hideGreySubmitButton();

    std::optional<CalendarDialogType> _dialogType;
    // The collapsing constraints made so far; the views hold them through the layout engine.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _collapses;
};

} // namespace app
