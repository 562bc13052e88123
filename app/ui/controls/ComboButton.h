#pragma once

#include "app/ui/controls/ButtonStateSet.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/Coder.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/Control.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class Image;
}

namespace app {

class SimpleButton;

// The join control: one pill made of a wide main part (join) and a narrow arrow part at its right end
// (other ways to join), two simple buttons side by side with a thin line between them. It comes in
// four fixed colour styles, each titling the main part "JOIN" with standard tooltips; the pressed
// colour of every style is its hover colour. It can be merged for a while into one undivided button
// whose parts light up together and both perform the arrow part's action.
//
// Assembled only when loaded from an interface file (`create(coder)` runs `awakeFromNib()`); one made
// from a frame alone stays empty. Owners set the parts' actions, the style, the accessibility prefix
// and the parts' enabled inputs. Main thread only.
class ComboButton final : public kit::View {
    struct Token {};

public:
    static std::shared_ptr<ComboButton> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<ComboButton> create(const kit::Coder& coder);
    ComboButton(Token, const kit::Rect& frame);
    ~ComboButton() override;

    // The arrow part's width; read once, at set-up.
    kit::CGFloat popoverButtonWidth = 32;
    const std::shared_ptr<SimpleButton> mainButton;
    const std::shared_ptr<SimpleButton> popoverButton;
    const std::shared_ptr<kit::View> separatingLine;
    // The line's colour from every change on (the styles colour the line directly instead).
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<kit::Color>>> separatingLineColor =
        std::make_shared<talvo::ConnectableProperty<std::optional<kit::Color>>>(std::nullopt);

    void awakeFromNib();

    void configureAsDefaultBlueButton();
    void configureAsDefaultGreenButton();
    void configureAsDefaultWhiteButton();
    void configureAsDefaultTransparentButton();
    void addStandardSystemTooltips();
    // The parts' accessibility identifiers: the prefix followed by " Join Button" and " More Join Options".
    void setAccessibilityPrefix(const std::string& prefix);

    // Merging twice or unmerging a separate control does nothing.
    void mergeButtons();
    void unmergeButtons();
    bool isMerged() const { return _passThroughView != nullptr; }
    const std::shared_ptr<kit::View>& passThroughView() const { return _passThroughView; }

    static const std::shared_ptr<kit::Image>& whiteArrow();
    static const std::shared_ptr<kit::Image>& blueArrow();

private:
    struct SavedAction {
        kit::Control::Action action;
        std::string identity;
        std::string actionName;
    };

    void customize();
    void setupConstraints();
    void addSeparatingLine();
    void configureButton(const ButtonStateSet<std::optional<kit::Color>>& backgroundColor,
                         const ButtonStateSet<kit::Color>& textColor, const kit::Color& lineColor,
                         const std::shared_ptr<kit::Image>& icon);
    void configureOpinionatedDefaults();
    static SavedAction actionOf(const kit::Control& control);
    static void restoreAction(kit::Control& control, const SavedAction& saved);

    std::optional<SavedAction> _mainButtonDelegate;
    std::shared_ptr<kit::View> _passThroughView;
    talvo::Lifetime _lifetime;
};

} // namespace app
