/*
 * Declares two dropdown controls for choosing phone numbers and two matching menu row views, all
 * built on the SimpleDropdown classes. A dropdown fills its closed face in updateClosedDropdown
 * and a row fills itself in updateState, both from a SimpleDropdownEntry. The constraint hooks are
 * overridden per class, some of them as empty bodies, so each class decides which of the inherited
 * layout applies.
 */
#pragma once

#include "app/ui/controls/SimpleDropdown.h"
#include "app/ui/controls/SimpleDropdownMenuItemView.h"

#include <memory>

namespace kit {
class TextField;
}

namespace app {

// The dial-in number dropdown: flag and title closed, checkmark, flag and title in each row.
class DialInNumberDropdown final : public SimpleDropdown {
public:
    using SimpleDropdown::SimpleDropdown;
    // Builds through the inherited make, which works because the using declaration above brings in
    // the base constructors. With no argument the frame is zero, so the size then has to come from
    // layout.
    static std::shared_ptr<DialInNumberDropdown> create(const kit::Rect& frame = kit::Rect::zero())
    {
        return make<DialInNumberDropdown>(frame, false);
    }
    const std::shared_ptr<kit::TextField>& emojiLabel() const { return _emojiLabel; }

    void customize() override;
    void labelConstraints() override;
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
    kit::CGFloat menuWidthPadding() const override { return 81; }
    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;

private:
    // Null until something assigns it. emojiLabel() returns a reference to this pointer, so a
    // caller that must outlive the dropdown has to copy it.
    std::shared_ptr<kit::TextField> _emojiLabel;
};

// The call-me country dropdown: only the flag and the arrow closed; each row has checkmark, flag,
// country name and "+code".
class DialOutNumberDropdown final : public SimpleDropdown {
public:
    using SimpleDropdown::SimpleDropdown;
    static std::shared_ptr<DialOutNumberDropdown> create(const kit::Rect& frame = kit::Rect::zero())
    {
        return make<DialOutNumberDropdown>(frame, false);
    }
    const std::shared_ptr<kit::TextField>& emojiLabel() const { return _emojiLabel; }

    void customize() override;
    // Empty on purpose of layout: overriding these two hooks keeps the inherited label and arrow
    // constraints from being installed, so any placement has to come from another hook.
    void labelConstraints() override {}
    void arrowConstraints() override {}
    void updateClosedDropdown(const std::shared_ptr<SimpleDropdownEntry>& entry) override;
    kit::CGFloat menuWidthPadding() const override { return 115; }
    std::shared_ptr<SimpleDropdownMenuItemView> createMenuItemView(const kit::Rect& frame) override;

private:
    std::shared_ptr<kit::TextField> _emojiLabel;
};

class DialInNumberMenuItemView final : public SimpleDropdownMenuItemView {
public:
    using SimpleDropdownMenuItemView::SimpleDropdownMenuItemView;
    const std::shared_ptr<kit::TextField>& emojiLabel() const { return _emojiLabel; }
    void customize() override;
    void labelConstraints() override;
    void updateState(const SimpleDropdownEntry& entry) override;

private:
    std::shared_ptr<kit::TextField> _emojiLabel;
};

class DialOutNumberMenuItemView final : public SimpleDropdownMenuItemView {
public:
    using SimpleDropdownMenuItemView::SimpleDropdownMenuItemView;
    const std::shared_ptr<kit::TextField>& emojiLabel() const { return _emojiLabel; }
    const std::shared_ptr<kit::TextField>& countryCodeLabel() const { return _countryCodeLabel; }
    void customize() override;
    // As these bodies are empty, no inherited checkmark or label constraints apply to this row;
    // constraints added elsewhere for those views will not compete with them.
    void checkmarkConstraints() override {}
    void labelConstraints() override {}
    void updateState(const SimpleDropdownEntry& entry) override;

private:
    std::shared_ptr<kit::TextField> _emojiLabel;
    std::shared_ptr<kit::TextField> _countryCodeLabel;
};

} // namespace app
