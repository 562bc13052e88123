#pragma once

#include "platform/kit/View.h"
#include "platform/kit/controllers/KeyValueSource.h"
#include "platform/kit/drawing/Color.h"

#include <any>
#include <memory>

namespace kit {

class TextField;
class ImageView;
class KeyValueObservable;

// The view of one cell of a table: an object value and optional outlets to the text field and image
// view it shows. A table that hands a cell out again calls `prepareForReuse` first.
class TableCellView : public View {
public:
    // A cell, named by its text field's text.
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::cell; }
    std::string accessibilityTitle() const override;
    explicit TableCellView(const Rect& frame = Rect::zero());
    ~TableCellView() override;

    const std::any& objectValue() const { return _objectValue; }
    // Subclasses that override it call this.
    virtual void setObjectValue(std::any value);

    // The model for bindings inside the cell, as interface files bind to "objectValue.name.value":
    // it answers key paths that start at "objectValue" and follows every new object value, so a
    // binding made once keeps showing the cell's current row through reuse.
    std::shared_ptr<KeyValueSource> bindingModel();

    const std::shared_ptr<TextField>& textField() const { return _textField; }
    void setTextField(std::shared_ptr<TextField> field) { _textField = std::move(field); }
    const std::shared_ptr<ImageView>& imageView() const { return _imageView; }
    void setImageView(std::shared_ptr<ImageView> view) { _imageView = std::move(view); }

    // Clears the object value; subclasses reset what they show, then call this.
    virtual void prepareForReuse();
    bool isFlipped() const override { return true; }

private:
    std::any _objectValue;
    std::shared_ptr<KeyValueObservable> _objectValueSource;
    std::shared_ptr<KeyValueSource> _bindingModel;
    std::shared_ptr<TextField> _textField;
    std::shared_ptr<ImageView> _imageView;
};

enum class TableViewSelectionHighlightStyle { none = -1, regular = 0, sourceList = 1 };

// The view behind a row of a table: holds the row's cell views, side by side, and draws the selection.
class TableRowView : public View {
public:
    // A row, selectable; a press clicks it (selects it as a click does).
    AccessibilityRole defaultAccessibilityRole() const override { return AccessibilityRole::row; }
    unsigned accessibilityStates() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;
    explicit TableRowView(const Rect& frame = Rect::zero());
    ~TableRowView() override;

    bool isSelected() const { return _selected; }
    virtual void setSelected(bool selected);
    bool isEmphasized() const { return _emphasized; }
    void setEmphasized(bool emphasized);
    bool isGroupRowStyle() const { return _groupRow; }
    void setGroupRowStyle(bool group) { _groupRow = group; }
    TableViewSelectionHighlightStyle selectionHighlightStyle() const { return _style; }
    void setSelectionHighlightStyle(TableViewSelectionHighlightStyle style);

    // Fills the selection (unless the style is none); subclasses draw it their way.
    virtual void drawSelection(const Rect& dirtyRect);
    virtual void drawBackground(const Rect& /*dirtyRect*/) {}
    void draw(const Rect& dirtyRect) override;
    bool isFlipped() const override { return true; }

private:
    bool _selected = false;
    bool _emphasized = true;
    bool _groupRow = false;
    TableViewSelectionHighlightStyle _style = TableViewSelectionHighlightStyle::regular;
};

} // namespace kit
