/*
 * Keeps an editable text and turns key presses, mouse presses and text being composed into edits
 * and selection changes. A key goes from keyDown through commandForKey to doCommand, where the
 * delegate may take the command first; edits then go through applyEdit, while undo, redo and
 * setString replace the whole state. _text and _storage hold the same characters, as plain UTF-16
 * and with attributes, and have to change together. The selection has a fixed end, _anchor, and a
 * moving one. _coalescing says whether the next typed text joins the last undo step; moving the
 * caret clears it.
 */
#include "platform/kit/editing/TextView.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/GraphicsContext.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/TextLayout.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace kit {

namespace {

// keyDown passes on a key pressed with one of these when no command matches, instead of inserting
// its characters. Shift is left out because shifted keys still type text.
constexpr std::uint64_t kCommandKeys = modifierCommand | modifierControl | modifierOption;

bool isHighSurrogate(char16_t c)
{
    return c >= 0xd800 && c < 0xdc00;
}
bool isLowSurrogate(char16_t c)
{
    return c >= 0xdc00 && c < 0xe000;
}

// Sets where word moves, word deletion and double clicks stop. An apostrophe is no word character,
// so "don't" counts as "don" and "t", while "snake_case" is one word.
bool isWordCharacter(char16_t c)
{
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    // Beyond ASCII: everything but spaces and general punctuation counts as part of a word.
    return !(c == 0x00a0 || (c >= 0x2000 && c <= 0x206f) || c == 0x3000);
}

std::u16string utf16(std::string_view text)
{
    return foundation::Text::toUtf16(text);
}

} // namespace

TextView::TextView(const Rect& frame)
    : View(frame)
    , _font(Font::systemFont(Font::systemFontSize()))
{
    _linkAttributes.foregroundColor = Color::linkColor();
    _linkAttributes.underlineStyle = UnderlineStyle::single;
}

TextView::~TextView()
{
    // A view destroyed while it is still first responder has not been through
    // resignFirstResponder, which otherwise stops the blinking.
    if (_blinkTimer)
        _blinkTimer->invalidate();
}

std::shared_ptr<TextView> TextView::makeFieldEditor()
{
    // The view has to be owned by a shared_ptr: becomeFirstResponder, doCommand and endEditing
    // rely on weak_from_this.
    auto editor = std::make_shared<TextView>();
    editor->setFieldEditor(true);
    return editor;
}

void TextView::installFieldEditorFactory()
{
    // A factory set by someone else stays; one that was taken away is put back.
    if (Window::hasFieldEditorFactory())
        return;
    Window::setFieldEditorFactory([] { return makeFieldEditor(); });
}

std::string TextView::string() const
{
    return foundation::Text::fromUtf16(_text);
}

void TextView::setString(std::string_view string)
{
    // Replaces the text without going through applyEdit, so it works on a view that is not
    // editable, and the delegate is neither asked nor told. The history is dropped because its
    // snapshots belong to the former text.
    _storage = MutableAttributedString(std::string(string), _typingAttributes);
    _text = utf16(string);
    _marked.reset();
    _undo.clear();
    _redo.clear();
    _coalescing = false;
    _selection = {_text.size(), 0};
    _anchor = _text.size();
    textLayoutDidChange();
    scrollCaretToVisible();
    updateBlink();
}

void TextView::setSelectedRange(foundation::TextRange range)
{
    std::size_t location = std::min(range.location, _text.size());
    // Clamps both ends to the text: with 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5,
    // 0}. The inner max keeps the end from falling before the start, where the subtraction below
    // would wrap around.
    std::size_t end = std::min(std::max(range.end(), location), _text.size());
    _selection = {location, end - location};
    _anchor = location;
    _coalescing = false;
    scrollCaretToVisible();
    selectionDidMove();
    setNeedsDisplay(true);
}

std::string TextView::selectedText() const
{
    return foundation::Text::fromUtf16(_text.substr(_selection.location, _selection.length));
}

void TextView::setSecure(bool secure)
{
    _secure = secure;
    textLayoutDidChange();
}

void TextView::setFont(const Font& font)
{
    _font = font;
    _typingAttributes.font = font;
    TextAttributes attributes;
    attributes.font = font;
    _storage.addAttributes(attributes);
    textLayoutDidChange();
}

void TextView::setTextColor(Color color)
{
    _textColor = color;
    _typingAttributes.foregroundColor = color;
    TextAttributes attributes;
    attributes.foregroundColor = color;
    _storage.addAttributes(attributes);
    textLayoutDidChange();
}

void TextView::setAlignment(TextAlignment alignment)
{
    _alignment = alignment;
    textLayoutDidChange();
}

void TextView::setTextContainerInset(Size inset)
{
    _inset = inset;
    textLayoutDidChange();
}

// ---- Editing ----

void TextView::beginEditingIfNeeded()
{
    if (_editing)
        return;
    // Set before the delegate is told, so that an edit made from its callback does not announce
    // the start again. endEditing and resignFirstResponder clear it, and the next edit then begins
    // a new session.
    _editing = true;
    if (_delegate)
        _delegate->textDidBeginEditing(*this);
}

// Replaces `range` and puts the caret after the new text. Returns false, with nothing changed
// here, when the view is not editable or the delegate refuses. _marked is not touched: insertText
// clears it beforehand and setMarkedText sets it afterwards.
bool TextView::applyEdit(foundation::TextRange range, std::u16string replacement, EditKind kind)
{
    if (!_editable)
        return false;
    std::size_t location = std::min(range.location, _text.size());
    std::size_t end = std::min(std::max(range.end(), location), _text.size());
    range = {location, end - location};
    if (_delegate &&
        !_delegate->textViewShouldChangeText(*this, range, foundation::Text::fromUtf16(replacement)))
        return false;
    beginEditingIfNeeded();
    // The snapshot must be taken before the text changes. Typing "a", "b", "c" in a row saves one,
    // from before the "a", so a single undo removes all three; an edit of the other kind saves its
    // own and ends the run.
    if (!(kind == EditKind::typing && _coalescing))
        _undo.push_back({_text, _storage, _selection});
    // Snapshots hold whole texts, so a redo after a new edit would wipe that edit out.
    _redo.clear();
    _coalescing = kind == EditKind::typing;
    // The same range serves both copies because each still holds the old text when it is applied.
    // Replacing {2, 3} with "xy" leaves the caret at 4.
    _storage.replaceCharacters(range,
                               AttributedString(foundation::Text::fromUtf16(replacement), _typingAttributes));
    _text.replace(range.location, range.length, replacement);
    _selection = {range.location + replacement.size(), 0};
    _anchor = _selection.location;
    textLayoutDidChange();
    scrollCaretToVisible();
    scrollRangeToVisible(_selection);
    updateBlink();
    // Told last, when text, selection and layout agree again, so the delegate can read them or
    // edit further.
    if (_delegate)
        _delegate->textDidChange(*this);
    return true;
}

bool TextView::replaceCharacters(foundation::TextRange range, std::string_view text)
{
    return applyEdit(range, utf16(text), EditKind::other);
}

void TextView::insertText(std::string_view text)
{
    // Text under composition is replaced by the final text; without any, the selection is. The
    // range has to be read before _marked is reset.
    foundation::TextRange range = _marked.value_or(_selection);
    _marked.reset();
    applyEdit(range, utf16(text), EditKind::typing);
}

void TextView::setMarkedText(std::string_view text, foundation::TextRange selectedRangeInMarked)
{
    foundation::TextRange range = _marked.value_or(_selection);
    std::u16string replacement = utf16(text);
    // Each new stage of a composition replaces the one before, as typing, so the stages share one
    // undo step. With {4, 2} marked, a text of 3 units and {1, 1} selected in it, _marked becomes
    // {4, 3} and _selection {5, 1}, in place of the caret that applyEdit set.
    if (!applyEdit(range, replacement, EditKind::typing))
        return;
    // An empty text ends the composition; what was marked has just been deleted.
    if (replacement.empty()) {
        _marked.reset();
        return;
    }
    _marked = foundation::TextRange{range.location, replacement.size()};
    std::size_t inside = std::min(selectedRangeInMarked.location, replacement.size());
    std::size_t length = std::min(selectedRangeInMarked.length, replacement.size() - inside);
    _selection = {range.location + inside, length};
    _anchor = _selection.location;
    setNeedsDisplay(true);
}

void TextView::unmarkText()
{
    _marked.reset();
    setNeedsDisplay(true);
}

// Puts a saved state back for undo and redo. It leaves both stacks alone, since doCommand has
// already moved the states between them, and does not ask the delegate for leave, though it
// reports the change. Clearing _coalescing makes the next typed text save a snapshot of its own.
void TextView::restore(const Snapshot& snapshot)
{
    beginEditingIfNeeded();
    _text = snapshot.text;
    _storage = MutableAttributedString(snapshot.storage);
    _selection = snapshot.selection;
    _anchor = _selection.location;
    _marked.reset();
    _coalescing = false;
    textLayoutDidChange();
    scrollCaretToVisible();
    if (_delegate)
        _delegate->textDidChange(*this);
}

// ---- Moves ----

std::size_t TextView::previousIndex(std::size_t index) const
{
    if (index == 0)
        return 0;
    --index;
    // Steps over both halves of a surrogate pair, so that a caret or a deletion does not split a
    // character: with "a" and an emoji (3 units), the index before 3 is 1.
    if (index > 0 && isLowSurrogate(_text[index]) && isHighSurrogate(_text[index - 1]))
        --index;
    return index;
}

std::size_t TextView::nextIndex(std::size_t index) const
{
    if (index >= _text.size())
        return _text.size();
    ++index;
    if (index < _text.size() && isLowSurrogate(_text[index]) && isHighSurrogate(_text[index - 1]))
        ++index;
    return index;
}

std::size_t TextView::wordStartBefore(std::size_t index) const
{
    // Crosses the gap first, then the word. In "foo, bar", 7 leads to 5, the start of "bar", and 5
    // leads to 0. wordEndAfter mirrors this: from 3 it goes to 8.
    while (index > 0 && !isWordCharacter(_text[index - 1]))
        --index;
    while (index > 0 && isWordCharacter(_text[index - 1]))
        --index;
    return index;
}

std::size_t TextView::wordEndAfter(std::size_t index) const
{
    while (index < _text.size() && !isWordCharacter(_text[index]))
        ++index;
    while (index < _text.size() && isWordCharacter(_text[index]))
        ++index;
    return index;
}

foundation::TextRange TextView::wordRange(std::size_t index) const
{
    if (_text.empty())
        return {0, 0};
    // An index at the end of the text counts as its last character. The range is the run of the
    // same sort around it, be it a word or a gap: in "foo, bar", index 3 gives {3, 2}, the comma
    // and the space.
    index = std::min(index, _text.size() - 1);
    bool word = isWordCharacter(_text[index]);
    std::size_t start = index;
    std::size_t end = index;
    while (start > 0 && isWordCharacter(_text[start - 1]) == word)
        --start;
    while (end < _text.size() && isWordCharacter(_text[end]) == word)
        ++end;
    return {start, end - start};
}

void TextView::moveTo(std::size_t index, bool extend)
{
    _marked.reset();
    _coalescing = false;
    index = std::min(index, _text.size());
    // Extending leaves _anchor where it is, so the selection can shrink again or turn over to its
    // other side: anchor 5 and index 2 give {2, 3}, and a later index 7 gives {5, 2}.
    if (extend) {
        std::size_t a = std::min(_anchor, index);
        std::size_t b = std::max(_anchor, index);
        _selection = {a, b - a};
    } else {
        _selection = {index, 0};
        _anchor = index;
    }
    scrollCaretToVisible();
    // Scrolls to the moving end, which is the one that is not at _anchor.
    scrollRangeToVisible({_selection.location == _anchor ? _selection.end() : _selection.location, 0});
    selectionDidMove();
    setNeedsDisplay(true);
}

std::size_t TextView::verticalNeighbour(std::size_t index, bool down) const
{
    if (_fieldEditor)
        return down ? _text.size() : 0;
    // The caret's place one line up or down, at the same horizontal position; the ends past the first
    // and last lines.
    Rect caret = caretRect(index);
    Point origin = layoutOrigin();
    // One unit beyond the caret's rectangle lands in the neighbouring line.
    CGFloat y = down ? caret.maxY() + 1 : caret.minY() - 1;
    if (y < origin.y)
        return 0;
    // usedRect is in the layout's coordinates, the caret in the view's, hence the origin taken
    // off.
    if (y - origin.y >= textLayout().usedRect().maxY())
        return _text.size();
    return characterIndexForPoint({caret.minX(), y});
}

// Deletes the selection if there is one, and ignores `index` then. Otherwise it deletes from the
// caret to `index`, which may lie on either side. At the ends of the text both are equal, and no
// edit, undo step or delegate call results.
void TextView::deleteTo(std::size_t index)
{
    if (_selection.length > 0) {
        applyEdit(_selection, {}, EditKind::other);
        return;
    }
    std::size_t caret = _selection.location;
    std::size_t a = std::min(caret, index);
    std::size_t b = std::max(caret, index);
    if (a != b)
        applyEdit({a, b - a}, {}, EditKind::other);
}

bool TextView::copySelection()
{
    // Both refusals come before the pasteboard is cleared, so its contents survive a copy that
    // does nothing. The false result also stops a cut from deleting.
    if (_secure) {
        LOG_INFO("{}: a secure text field does not copy its text", description());
        return false;
    }
    if (_selection.length == 0)
        return false;
    auto pasteboard = foundation::Pasteboard::general();
    pasteboard->clearContents();
    pasteboard->setString(selectedText());
    return true;
}

void TextView::paste()
{
    auto text = foundation::Pasteboard::general()->string();
    if (!text)
        return;
    // Not counted as typing, so a paste is undone on its own.
    applyEdit(_marked.value_or(_selection), utf16(*text), EditKind::other);
}

// Returns whether the command was dealt with; on false, keyDown hands the event on. A known
// command that had no effect, such as deleting backwards at the start, still counts as dealt with,
// whereas copy, cut, undo and redo report false when there is nothing to act on.
bool TextView::doCommand(std::string_view command)
{
    // The delegate may let go of the last reference to this view during a callback; this one keeps
    // it alive to the end of the call.
    auto keepAlive = weak_from_this().lock();
    if (_delegate && _delegate->textViewDoCommand(*this, command))
        return true;
    namespace c = commands;
    // The moving end of the selection: where the caret goes from.
    std::size_t head = _selection.location == _anchor ? _selection.end() : _selection.location;
    bool collapsed = _selection.length == 0;
    // With text selected, a plain left or right collapses to that edge instead of moving on: {2,
    // 3} gives 2 or 5.
    if (command == c::moveLeft)
        moveTo(collapsed ? previousIndex(_selection.location) : _selection.location, false);
    else if (command == c::moveRight)
        moveTo(collapsed ? nextIndex(_selection.end()) : _selection.end(), false);
    else if (command == c::moveWordLeft)
        moveTo(wordStartBefore(_selection.location), false);
    else if (command == c::moveWordRight)
        moveTo(wordEndAfter(_selection.end()), false);
    else if (command == c::moveToBeginningOfLine || (command == c::moveUp && _fieldEditor))
        moveTo(0, false);
    else if (command == c::moveToEndOfLine || (command == c::moveDown && _fieldEditor))
        moveTo(_text.size(), false);
    else if (command == c::moveUp || command == c::moveUpAndModifySelection)
        moveTo(verticalNeighbour(head, false), command == c::moveUpAndModifySelection);
    else if (command == c::moveDown || command == c::moveDownAndModifySelection)
        moveTo(verticalNeighbour(head, true), command == c::moveDownAndModifySelection);
    else if (command == c::moveLeftAndModifySelection)
        moveTo(previousIndex(head), true);
    else if (command == c::moveRightAndModifySelection)
        moveTo(nextIndex(head), true);
    else if (command == c::moveWordLeftAndModifySelection)
        moveTo(wordStartBefore(head), true);
    else if (command == c::moveWordRightAndModifySelection)
        moveTo(wordEndAfter(head), true);
    else if (command == c::moveToBeginningOfLineAndModifySelection)
        moveTo(0, true);
    else if (command == c::moveToEndOfLineAndModifySelection)
        moveTo(_text.size(), true);
    else if (command == c::deleteBackward)
        deleteTo(previousIndex(_selection.location));
    else if (command == c::deleteForward)
        deleteTo(nextIndex(_selection.location));
    else if (command == c::deleteWordBackward)
        deleteTo(wordStartBefore(_selection.location));
    else if (command == c::deleteWordForward)
        deleteTo(wordEndAfter(_selection.location));
    else if (command == c::selectAll) {
        _anchor = 0;
        _selection = {0, _text.size()};
        _coalescing = false;
        selectionDidMove();
        setNeedsDisplay(true);
    } else if (command == c::copy)
        return copySelection();
    else if (command == c::cut) {
        // Editability is tested first, so that a cut in a read-only view leaves the pasteboard
        // alone.
        if (!_editable || !copySelection())
            return false;
        applyEdit(_selection, {}, EditKind::other);
    } else if (command == c::paste)
        paste();
    else if (command == c::undo) {
        if (_undo.empty())
            return false;
        // The present state goes onto the other stack before restore overwrites it. The snapshot
        // is moved out first because pop_back destroys the element.
        _redo.push_back({_text, _storage, _selection});
        Snapshot snapshot = std::move(_undo.back());
        _undo.pop_back();
        restore(snapshot);
    } else if (command == c::redo) {
        if (_redo.empty())
            return false;
        _undo.push_back({_text, _storage, _selection});
        Snapshot snapshot = std::move(_redo.back());
        _redo.pop_back();
        restore(snapshot);
    } else if (command == c::insertNewline)
        insertNewline({});
    else if (command == c::insertTab)
        insertTab({});
    else if (command == c::insertBacktab)
        insertBacktab({});
    else if (command == c::cancelOperation)
        cancelOperation({});
    else if (command == c::insertLineBreak || command == c::insertNewlineIgnoringFieldEditor)
        applyEdit(_marked.value_or(_selection), u"\n", EditKind::typing);
    else
        return false;
    return true;
}

// Maps a key to a command name, or to an empty view when the key is no command. Command and
// Control count alike except on Return, and they win over Option on the arrow keys.
std::string_view TextView::commandForKey(const Event& event)
{
    namespace c = commands;
    std::uint64_t flags = event.modifierFlags();
    bool shift = flags & modifierShift;
    bool command = flags & (modifierCommand | modifierControl);
    bool option = flags & modifierOption;
    switch (event.keyCode()) {
    case KeyCode::leftArrow:
        if (command)
            return shift ? c::moveToBeginningOfLineAndModifySelection : c::moveToBeginningOfLine;
        if (option)
            return shift ? c::moveWordLeftAndModifySelection : c::moveWordLeft;
        return shift ? c::moveLeftAndModifySelection : c::moveLeft;
    case KeyCode::rightArrow:
        if (command)
            return shift ? c::moveToEndOfLineAndModifySelection : c::moveToEndOfLine;
        if (option)
            return shift ? c::moveWordRightAndModifySelection : c::moveWordRight;
        return shift ? c::moveRightAndModifySelection : c::moveRight;
    case KeyCode::home:
        return shift ? c::moveToBeginningOfLineAndModifySelection : c::moveToBeginningOfLine;
    case KeyCode::end:
        return shift ? c::moveToEndOfLineAndModifySelection : c::moveToEndOfLine;
    case KeyCode::upArrow:
        return shift ? c::moveUpAndModifySelection : c::moveUp;
    case KeyCode::downArrow:
        return shift ? c::moveDownAndModifySelection : c::moveDown;
    case KeyCode::deleteKey:
        return option || command ? c::deleteWordBackward : c::deleteBackward;
    case KeyCode::forwardDelete:
        return option || command ? c::deleteWordForward : c::deleteForward;
    case KeyCode::returnKey:
    case KeyCode::keypadEnter:
        if (option)
            return c::insertNewlineIgnoringFieldEditor;
        // Control with Return breaks the line even in a field editor; Command alone is still the
        // ordinary Return.
        return command && (flags & modifierControl) ? c::insertLineBreak : c::insertNewline;
    case KeyCode::tab:
        return shift ? c::insertBacktab : c::insertTab;
    case KeyCode::escape:
        return c::cancelOperation;
    default:
        break;
    }
    if (flags & (modifierCommand | modifierControl)) {
        std::string key = event.charactersIgnoringModifiers();
        if (key == "a")
            return c::selectAll;
        if (key == "c")
            return c::copy;
        if (key == "x")
            return c::cut;
        if (key == "v")
            return c::paste;
        // Shift may or may not show in the characters, so redo is recognised from "z" with Shift
        // as well as from "Z".
        if (key == "z")
            return shift ? c::redo : c::undo;
        if (key == "Z")
            return c::redo;
    }
    return {};
}

// ---- Responder ----

bool TextView::becomeFirstResponder()
{
    setNeedsDisplay(true);
    observeWindowKey();
    // The window records this view as first responder after this returns; the blink starts then.
    std::weak_ptr<View> weak = weak_from_this();
    // The block holds a weak pointer, so waiting in the queue does not keep the view alive; if the
    // view has gone by then, nothing happens.
    foundation::DispatchQueue::main().async([weak] {
        if (auto self = std::static_pointer_cast<TextView>(weak.lock()))
            self->updateBlink();
    });
    return true;
}

bool TextView::resignFirstResponder()
{
    // Picks up the movement that insertTab or insertBacktab left for this call, and resets it so
    // that it is used once. Any other loss of focus reports `other`.
    TextMovement movement = std::exchange(_pendingMovement, TextMovement::other);
    // When the delegate refuses, the view stays first responder, so the blinking and the observers
    // must not have been taken down yet.
    if (_delegate && _fieldEditor && !endEditing(movement, false))
        return false;
    _editing = false;
    _keyObservers.clear();
    if (_blinkTimer) {
        _blinkTimer->invalidate();
        _blinkTimer = nullptr;
    }
    setNeedsDisplay(true);
    return true;
}

bool TextView::endEditing(TextMovement movement, bool force)
{
    auto keepAlive = weak_from_this().lock();
    if (!force && _delegate && !_delegate->textShouldEndEditing(*this))
        return false;
    // The state is cleared before the delegate hears of the end, so that an edit made from its
    // callback starts a new session. `force` skips the question whether editing may end, not the
    // message that it did.
    _marked.reset();
    _editing = false;
    _coalescing = false;
    if (TextViewDelegate* delegate = _delegate)
        delegate->textDidEndEditing(*this, movement);
    return true;
}

void TextView::keyDown(const Event& event)
{
    std::string_view command = commandForKey(event);
    if (!command.empty()) {
        if (!doCommand(command))
            View::keyDown(event);
        return;
    }
    // A shortcut the view does not know goes on (to key equivalents and menus).
    if ((event.modifierFlags() & kCommandKeys) || event.characters().empty()) {
        View::keyDown(event);
        return;
    }
    if (!_editable) {
        View::keyDown(event);
        return;
    }
    insertText(event.characters());
}

void TextView::insertNewline(const std::any& sender)
{
    if (!_fieldEditor) {
        applyEdit(_marked.value_or(_selection), u"\n", EditKind::typing);
        return;
    }
    // Fetched before editing ends, as the delegate may take this view out of its window in the
    // callback.
    Window* window = this->window();
    if (!endEditing(TextMovement::returnKey, false))
        return;
    // After editing ends, the Return goes on as a key equivalent (the default button).
    if (window) {
        // The command can also arrive without a key press, through doCommand; there is then no key
        // event to pass on.
        if (const Event* event = window->currentEvent(); event && event->type() == EventType::keyDown) {
            if (window->performKeyEquivalent(*event))
                return;
        }
    }
    (void)sender;
}

void TextView::insertTab(const std::any& sender)
{
    if (!_fieldEditor) {
        applyEdit(_marked.value_or(_selection), u"\t", EditKind::typing);
        return;
    }
    if (Window* window = this->window()) {
        // Changing the key view can lead to resignFirstResponder, which reads this value to tell
        // the delegate why editing ended. It is reset afterwards in case focus did not move, or a
        // later loss of focus would pass for a Tab.
        _pendingMovement = TextMovement::tab;
        window->selectNextKeyView(sender);
        _pendingMovement = TextMovement::other;
    }
}

void TextView::insertBacktab(const std::any& sender)
{
    // Outside a field editor this does nothing, unlike insertTab, which inserts a tab character.
    if (Window* window = _fieldEditor ? this->window() : nullptr) {
        _pendingMovement = TextMovement::backtab;
        window->selectPreviousKeyView(sender);
        _pendingMovement = TextMovement::other;
    }
}

void TextView::cancelOperation(const std::any& sender)
{
    View::cancelOperation(sender);
}

void TextView::mouseDown(const Event& event)
{
    _pressedLink.reset();
    {
        Point point = convertPointFrom(event.locationInWindow(), nullptr);
        Point origin = layoutOrigin();
        // Links are tested before selectability, so they respond in a view whose text cannot be
        // selected too. A press that hits no character gives no index here, whereas
        // characterIndexForPoint below yields a place for the caret.
        if (auto index = textLayout().characterIndex({point.x - origin.x, point.y - origin.y})) {
            foundation::TextRange range;
            if (!_fieldEditor && linkAt(*index, &range)) {
                // A press on a link may become a click on it; it does not move the selection.
                _pressedLink = range;
                return;
            }
        }
    }
    if (!isSelectable()) {
        View::mouseDown(event);
        return;
    }
    if (window() && window()->firstResponder() != this)
        window()->makeFirstResponder(this);
    Point point = convertPointFrom(event.locationInWindow(), nullptr);
    std::size_t index = characterIndexForPoint(point);
    // A fourth click in a row still acts as a third.
    _clickCount = std::clamp(event.clickCount(), 1, 3);
    if (_clickCount == 3) {
        doCommand(commands::selectAll);
    } else if (_clickCount == 2) {
        auto word = wordRange(index);
        _marked.reset();
        _coalescing = false;
        // The anchor stays at the start of the word, and mouseDragged extends from there by whole
        // words.
        _anchor = word.location;
        _selection = word;
        selectionDidMove();
        setNeedsDisplay(true);
    } else {
        moveTo(index, (event.modifierFlags() & modifierShift) != 0);
    }
}

void TextView::mouseDragged(const Event& event)
{
    // A drag that began on a link selects nothing, and after a triple click the whole text is
    // selected already.
    if (_pressedLink || !isSelectable() || _clickCount == 3)
        return;
    Point point = convertPointFrom(event.locationInWindow(), nullptr);
    std::size_t index = characterIndexForPoint(point);
    if (_clickCount == 2) {
        auto word = wordRange(index);
        // In "foo bar baz", a double click on "bar" sets the anchor to 4; dragging into "baz" (8
        // to 11) gives {4, 7}.
        std::size_t a = std::min(_anchor, word.location);
        std::size_t b = std::max(_anchor, word.end());
        _selection = {a, b - a};
        setNeedsDisplay(true);
        return;
    }
    moveTo(index, true);
}

} // namespace kit
