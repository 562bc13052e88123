#pragma once

#include "platform/kit/View.h"
#include "platform/kit/drawing/Color.h"

namespace app {

// A layer-backed view coloured by its layer. It is made from interface files only. The initial values
// are not pushed to the layer: a view whose file sets neither property shows no background; each
// assignment goes straight to the layer. Main thread only.
class SimpleBackgroundView final : public kit::View {
public:
    explicit SimpleBackgroundView(const kit::Coder& coder);

    kit::Color backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(kit::Color color);
    kit::CGFloat cornerRadius() const { return _cornerRadius; }
    void setCornerRadius(kit::CGFloat radius);

private:
    kit::Color _backgroundColor = kit::Color::white();
    kit::CGFloat _cornerRadius = 0;
};

// A view whose content and shadows may reach past its bounds: it does not clip its subviews.
class NonClippingView final : public kit::View {
public:
    NonClippingView();
    explicit NonClippingView(const kit::Coder& coder);
};

// A view with its origin at the top left.
class FlippedView final : public kit::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

} // namespace app
