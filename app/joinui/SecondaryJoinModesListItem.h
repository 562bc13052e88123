#pragma once

#include "app/joinui/SecondaryJoinModes.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kit {
class Image;
class ImageView;
class TextField;
} // namespace kit

namespace app {

// One row of a join-mode menu: icon, primary and secondary text, a highlight under the pointer and a
// divider on top. A press drops the highlight and tells the delegate the row's mode; closing the menu
// is the delegate's. Loaded from its nib `NibName`. Main thread only.
class SecondaryJoinModesListItem final : public kit::View {
public:
    static constexpr std::string_view NibName = "SecondaryJoinModesListItem";
    static void registerNib();

    explicit SecondaryJoinModesListItem(const kit::Rect& frame);

    // ---- Outlets ----
    std::shared_ptr<kit::ImageView> icon;
    std::shared_ptr<kit::TextField> primaryDescription;
    std::shared_ptr<kit::TextField> secondaryDescription;
    std::shared_ptr<kit::View> background;
    std::shared_ptr<kit::View> topDividerLine;

    void awakeFromNib();

    const std::string& primaryText() const { return _primaryText; }
    void setPrimaryText(std::string text);
    const std::string& secondaryText() const { return _secondaryText; }
    void setSecondaryText(std::string text);
    void setIconImage(std::shared_ptr<kit::Image> image);

    std::optional<SecondaryJoinModes> joinMode;
    std::weak_ptr<SecondaryJoinModesListItemDelegate> delegate;

    bool acceptsFirstResponder() const override { return true; }
    void resetCursorRects() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

private:
    void choose();

    std::string _primaryText;
    std::string _secondaryText;
};

// The first row of every join-mode menu: a heading that does nothing when clicked.
class SecondaryJoinModesListTitle final : public kit::View {
public:
    static constexpr std::string_view NibName = "SecondaryJoinModesListTitle";
    static void registerNib();
    explicit SecondaryJoinModesListTitle(const kit::Rect& frame);
};

} // namespace app
