#pragma once

#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"

#include <memory>

namespace app {

enum class RoomSystemTextFieldPairedState { error, normal };

// One box of the pairing-code entry: an editable field with a 1-point layer border whose colour
// follows `borderColor` from the start. A click selects the box's character so that the next key
// replaces it (an empty box keeps its caret at the start), and every focus request records the box's
// tag in `lastFocusedTextFieldTag`, accepted or not. The owning dialog decides which characters are
// accepted, moves the focus and sets `state`.
//
// Made with `create` (the border observer holds the box weakly). Main thread only.
class RoomSystemTextField : public kit::TextField {
    struct Token {};

public:
    static std::shared_ptr<RoomSystemTextField> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<RoomSystemTextField> create(const kit::Coder& coder);
    RoomSystemTextField(Token, const kit::Rect& frame);

    RoomSystemTextFieldPairedState state = RoomSystemTextFieldPairedState::normal;
    int lastFocusedTextFieldTag = 1;
    const std::shared_ptr<talvo::ConnectableProperty<kit::Color>>& borderColor() const
    {
        return _borderColor;
    }

    bool becomeFirstResponder() override;
    void mouseDown(const kit::Event& event) override;

private:
    void setUp();

    std::shared_ptr<talvo::ConnectableProperty<kit::Color>> _borderColor;
    talvo::TalvoUpdater _updater;
};

} // namespace app
