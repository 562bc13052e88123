// The roster row's in-place rename and its joining animation.

#include "app/sidepanel/Roster/RosterNameTextField.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterTableCellView.h"
#include "frameworks/basecore/CancellableTimer.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

#include <utility>

namespace app {

namespace {

// Every line-break character becomes one space, so the name stays on one line: "a\nb" is "a b", and
// "a\r\nb", two line-break characters, is "a  b".
std::string foldLineBreaks(std::string text)
{
    // The text was passed by value, so the caller's string stays untouched and
    // controlTextDidChange can compare the two. The swap is one for one, so the length does not
    // change.
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

} // namespace

void RosterTableCellView::setUpRenameLayout()
{
    _editNameButton->cornerRadius = CornerRadius::manual(0);
}

// A click starts renaming if the model allows it and otherwise selects the row. A row without a
// model ignores the click.
void RosterTableCellView::editNameButtonClick()
{
    if (!_model)
        return;
    if (_model->canEditName()->value())
        editName();
    else
        _model->selectCell();
}

// Needs a model, which editNameButtonClick checks first. The editing state is set before focus
// moves because the block in setUpViewVisibilityUpdatesForRename answers it by making the field
// editable.
void RosterTableCellView::editName()
{
    _model->setIsEditingName(true);
    if (auto* window = _nameTextField->window())
        window->makeFirstResponder(_nameTextField.get());
}

void RosterTableCellView::controlTextDidChange(const foundation::Notification&)
{
    // While the user types, the text in progress is in the field's editor; the field's own value
    // is the fallback when there is none.
    auto* editor = _nameTextField->currentEditor();
    auto text = editor ? editor->string() : _nameTextField->stringValue();
    auto folded = foldLineBreaks(text);
    // Writing back only after a real fold keeps ordinary typing from resetting the field's text.
    if (folded != text)
        _nameTextField->setStringValue(folded);
}

// Ends the edit on Escape and on the two line-break commands, returning true so the text view does
// not act on them itself. For other commands it returns false and changes nothing.
bool RosterTableCellView::control(kit::Control&, kit::TextView&, std::string_view command)
{
    if (command == kit::commands::cancelOperation) {
        // Escape keeps the old name.
        _editCancelled = true;
    } else if (command != kit::commands::insertLineBreak &&
               command != kit::commands::insertNewlineIgnoringFieldEditor) {
        return false;
    }
    // The cancel flag has to be set by now, because giving up focus ends the edit and
    // controlTextDidEndEditing reads the flag.
    if (auto* window = _nameTextField->window())
        window->makeFirstResponder(nullptr);
    return true;
}

void RosterTableCellView::controlTextDidEndEditing(const foundation::Notification&)
{
    if (!_model)
        return;
    // The local copy keeps the remaining steps on one model even if a callback from updateName
    // replaces _model.
    auto model = _model;
    // The exchange reads the flag and clears it in one step, so an Escape cancels one edit and the
    // next one saves again.
    if (!std::exchange(_editCancelled, false))
        model->updateName(_nameTextField->stringValue());
    model->setIsEditingName(false);
    // The field goes back to the model's name, which after Escape throws away the typed text. The
    // size is then invalidated because nameIsTruncated measures the field by it.
    _nameTextField->setStringValue(model->name()->value());
    _nameTextField->invalidateIntrinsicContentSize();
}

// The layout that renaming switches, kept up to date with the other row updates.
void RosterTableCellView::setUpViewVisibilityUpdatesForRename()
{
    auto entry = _model;
    // The block captures the row as a plain pointer, so _updater must not run it after the row is
    // gone. It uses the entry that was current at setup, not a later _model.
    _updater.keepUpToDate({entry->isEditingName()}, [this, entry] {
        bool editing = entry->isEditingName()->value();
        _dropdownButton->setHidden(editing);
        _editNameButton->setHidden(editing);
        _nameTextField->setEditable(editing);
        _dropdownArrowImageViewWidthConstraint->setConstant(editing ? 0 : 16);
        _nameTextFieldIndicatorTrailingConstraint->setActive(!editing);
        _nameTextFieldIndicatorWhileEditingTrailingConstraint->setActive(editing);
        _nameTextFieldIndicator->layer()->setBorderWidth(editing ? 1 : 0);
        // The two leading constants trade 9 points: 11 and 1 at rest, 2 and 10 while editing, with
        // a sum of 12 both times.
        _moderatorIndicatorLeadingConstraint->setConstant(editing ? 2 : 11);
        _nameTextFieldLeadingConstraint->setConstant(editing ? 10 : 1);
    });
}

void RosterTableCellView::viewDidDrawOnce()
{
    // A missing previous value marks the first report, which sets the views without animation.
    _updater.onTransition(_model->isEntering(), [this](const std::optional<bool>& previous, bool) {
        updateIsEntering(!previous.has_value());
    });
}

// On the first report the joining views simply match the model. Later, a change to false plays the
// joined animation, and a change to true does nothing here.
void RosterTableCellView::updateIsEntering(bool isFirstTime)
{
    bool entering = _model->isEntering()->value();
    if (isFirstTime)
        setJoiningViewsVisible(entering);
    else if (!entering)
        animateJoined();
}

void RosterTableCellView::setJoiningImage(std::optional<std::string> name)
{
    _joiningImageName = std::move(name);
    // The parameter has been moved from, so the lookup reads the stored name. No name clears the
    // image.
    _joiningAnimationImageView->setImage(_joiningImageName ? kit::Image::named(*_joiningImageName) : nullptr);
}

void RosterTableCellView::setJoiningViewsVisible(bool visible)
{
    if (visible) {
        setJoiningImage("spinner_animation");
        _joiningLabel->setAlphaValue(1);
        _joiningLabel->setStringValue(foundation::localized("Joining...", "roster participant joining"));
        // The spinner shows either way, but the label gives up its room when the name is already
        // cut off.
        setJoiningLabelVisible(!nameIsTruncated());
        return;
    }
    setJoiningImage(std::nullopt);
    _joiningLabel->setAlphaValue(0);
    _joiningLabel->setStringValue("");
    _joiningAnimationWidthConstraint->setConstant(0);
    setJoiningLabelVisible(false);
    // Rows that were not entering at the first report come through here too, so they count as
    // completed without any animation.
    _model->joiningAnimationCompleted()->setValue(true);
}

// Shown, the label is limited by its maximum width with a gap of 4; hidden, it is held at zero
// width with no gap.
void RosterTableCellView::setJoiningLabelVisible(bool visible)
{
    _joiningLabelMaxWidthConstraint->setActive(visible);
    _joiningAnimationTrailingConstraint->setConstant(visible ? 4 : 0);
    _joiningLabelZeroWidthConstraint->setActive(!visible);
}

bool RosterTableCellView::nameIsTruncated()
{
    // Layout must run first, or the frame compared below could be out of date.
    layoutSubtreeIfNeeded();
    auto needed = _nameTextField->intrinsicContentSize().width;
    // Half a point of slack absorbs rounding: in a frame 100 wide, a name needing 100.4 fits and
    // one needing 100.6 is truncated.
    return needed > _nameTextField->frame().width() + 0.5;
}

// Runs in stages, each started by the end of the one before: the spinner and label fade out, the
// checkmark springs in while "Joined" fades in, and after a hold both fade out and
// setJoiningViewsVisible(false) resets the row. The completions hold the row weakly, so the chain
// stops if the row goes away.
void RosterTableCellView::animateJoined()
{
    std::weak_ptr<RosterTableCellView> weak = self();
    kit::AnimationContext::runAnimationGroup(
        [this](kit::AnimationContext& context) {
            context.setDuration(kJoiningFadeSeconds);
            _joiningAnimationImageView->animator().setAlphaValue(0);
            _joiningLabel->animator().setAlphaValue(0);
        },
        [weak] {
            auto row = weak.lock();
            if (!row)
                return;
            // The checkmark reuses the spinner's view and enters by scaling, not fading, so the
            // view has to be opaque again.
            row->_joiningAnimationImageView->setAlphaValue(1);
            kit::MotionAnimator::shared().removeAllAnimations(row->_joiningAnimationImageView.get());
            // The label is still at alpha 0 from the first fade, so the text changes unseen.
            row->_joiningLabel->setStringValue(foundation::localized("Joined", "roster participant joined"));
            kit::AnimationContext::runAnimationGroup(
                [row](kit::AnimationContext& context) {
                    context.setDuration(kJoiningFadeSeconds);
                    row->setJoiningImage("green_checkmark_small");
                    row->_joiningAnimationImageView->setImageScaling(kit::ImageScaling::scaleNone);
                    if (const auto& layer = row->_joiningAnimationImageView->layer()) {
                        // Scaling works around the anchor point, so the checkmark grows from its
                        // middle. Without a layer the spring is skipped and the image appears at
                        // full size.
                        layer->setAnchorPoint({0.5, 0.5});
                        auto spring = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
                        spring->setFromValue(kit::Size{0, 0});
                        spring->setToValue(kit::Size{1, 1});
                        spring->springBounciness = 8;
                        spring->springSpeed = 1;
                        kit::MotionAnimator::shared().add(layer, spring, "animationImageViewScale");
                    }
                    row->_joiningLabel->animator().setAlphaValue(1);
                },
                [weak] {
                    if (auto row = weak.lock())
                        row->animateJoiningViewsFadeOutWithDelay([weak] {
                            if (auto row = weak.lock())
                                row->setJoiningViewsVisible(false);
                        });
                });
        });
}

// Holds the finished state for kJoinedHoldSeconds, then fades it out and calls the completion. If
// the row is gone by then, neither the completion nor the model update runs.
void RosterTableCellView::animateJoiningViewsFadeOutWithDelay(std::function<void()> completion)
{
    std::weak_ptr<RosterTableCellView> weak = self();
    basecore::CancellableTimer::runAfter(
        kJoinedHoldSeconds, foundation::DispatchQueue::main(), [weak, completion = std::move(completion)] {
            auto row = weak.lock();
            if (!row)
                return;
            kit::AnimationContext::runAnimationGroup(
                [row](kit::AnimationContext& context) {
                    context.setDuration(kJoinedFadeOutSeconds);
                    row->_joiningAnimationImageView->animator().setAlphaValue(0);
                    row->_joiningLabel->animator().setAlphaValue(0);
                },
                [weak, completion] {
                    auto row = weak.lock();
                    if (!row)
                        return;
                    completion();
                    // The completion from animateJoined already sets this through
                    // setJoiningViewsVisible(false); setting it here covers a completion that does
                    // not.
                    if (row->_model)
                        row->_model->joiningAnimationCompleted()->setValue(true);
                });
        });
}

kit::CGFloat RosterTableCellView::joiningAnimationWidth() const
{
    return _joiningAnimationWidthConstraint->constant();
}

kit::CGFloat RosterTableCellView::joiningAnimationTrailing() const
{
    return _joiningAnimationTrailingConstraint->constant();
}

// Reads the constraint that setJoiningLabelVisible switches, so it tells whether the label takes
// up room, not how opaque it is.
bool RosterTableCellView::joiningLabelCollapsed() const
{
    return _joiningLabelZeroWidthConstraint->isActive();
}

} // namespace app
