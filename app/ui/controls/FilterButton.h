#pragma once

#include "app/ui/controls/RoundedCornerButton.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

// One segment of a two-segment filter (everyone / who's talking; everyone / direct messages): a rounded
// button with a small upper-case title and an optional alert dot before it. Selected it is filled with
// the highlight colour under a white title; otherwise light grey under a dark one. The owner connects
// `selected` and `alertViewVisible`, sets the title and handles clicks.
class FilterButton final : public RoundedCornerButton {
public:
    static std::shared_ptr<FilterButton> create(const kit::Rect& frame = kit::Rect::zero());
    using RoundedCornerButton::RoundedCornerButton;

    const std::shared_ptr<talvo::ConnectableProperty<bool>> alertViewVisible =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);
    const std::shared_ptr<talvo::ConnectableProperty<bool>> selected =
        std::make_shared<talvo::ConnectableProperty<bool>>(false);

    // The title as given (callers upper-case it), "ProximaNova-Semibold" 10 with 0.8 kerning.
    void setAttributedTitleLabel(const std::string& title, kit::Color textColor);

    const std::shared_ptr<kit::TextField>& titleLabel() const { return _titleLabel; }
    const std::shared_ptr<kit::ImageView>& alertView() const { return _alertView; }

    void customize() override;

private:
    std::shared_ptr<kit::TextField> _titleLabel;
    std::shared_ptr<kit::ImageView> _alertView;
    std::string _title;
    talvo::TalvoUpdater _filterUpdater;
};

} // namespace app
