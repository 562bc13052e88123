#pragma once

#include "platform/kit/View.h"

#include <string>

namespace kit {

enum class BoxType { primary = 0, separator = 2, custom = 4 };
enum class TitlePosition {
    noTitle = 0,
    aboveTop = 1,
    atTop = 2,
    belowTop = 3,
    aboveBottom = 4,
    atBottom = 5,
    belowBottom = 6
};

// A framed group with a content view inside its margins. A separator is a plain line with no content.
class Box : public View {
public:
    explicit Box(const Rect& frame = Rect::zero());
    explicit Box(const Coder& coder);

    BoxType boxType() const { return _boxType; }
    void setBoxType(BoxType type);
    const std::string& title() const { return _title; }
    void setTitle(std::string title);
    TitlePosition titlePosition() const { return _titlePosition; }
    void setTitlePosition(TitlePosition position);
    CGFloat borderWidth() const { return _borderWidth; }
    void setBorderWidth(CGFloat width);
    CGFloat cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(CGFloat radius);
    bool isTransparent() const { return _transparent; }
    void setTransparent(bool transparent);

    const std::shared_ptr<View>& contentView() const { return _contentView; }
    // Replaces the content view, which fills the box inside its margins.
    void setContentView(std::shared_ptr<View> view);
    Size contentViewMargins() const { return _margins; }
    void setContentViewMargins(Size margins);
    // The part of the bounds the content view takes.
    Rect contentRect() const;

    void layout() override;

private:
    void placeContent();

    std::shared_ptr<View> _contentView;
    std::string _title;
    Size _margins{5, 5};
    CGFloat _borderWidth = 1;
    CGFloat _cornerRadius = 0;
    BoxType _boxType = BoxType::primary;
    TitlePosition _titlePosition = TitlePosition::noTitle;
    bool _transparent = false;
};

} // namespace kit
