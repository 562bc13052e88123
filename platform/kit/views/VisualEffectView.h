#pragma once

#include "platform/kit/View.h"

#include <string>

namespace kit {

// The platform's raw values.
enum class VisualEffectMaterial {
    appearanceBased = 0,
    light = 1,
    dark = 2,
    titlebar = 3,
    selection = 4,
    menu = 5,
    popover = 6,
    sidebar = 7,
    headerView = 10,
    sheet = 11,
    windowBackground = 12,
    hudWindow = 13,
    fullScreenUI = 15,
    toolTip = 17,
    contentBackground = 18,
    underWindowBackground = 21,
    underPageBackground = 22,
};
enum class VisualEffectBlendingMode { behindWindow = 0, withinWindow = 1 };
enum class VisualEffectState { followsWindowActiveState = 0, active = 1, inactive = 2 };

// A translucent backdrop: the renderer blurs what lies behind it (within the window, or behind it) and
// tints it by material and appearance. Layer-backed from the start, so its opacity and corner radius
// can be set on the layer.
class VisualEffectView : public View {
public:
    static constexpr const char* appearanceVibrantDark = "NSAppearanceNameVibrantDark";
    static constexpr const char* appearanceVibrantLight = "NSAppearanceNameVibrantLight";

    explicit VisualEffectView(const Rect& frame = Rect::zero());
    explicit VisualEffectView(const Coder& coder);

    VisualEffectMaterial material() const { return _material; }
    void setMaterial(VisualEffectMaterial material);
    VisualEffectBlendingMode blendingMode() const { return _blendingMode; }
    void setBlendingMode(VisualEffectBlendingMode mode);
    VisualEffectState state() const { return _state; }
    void setState(VisualEffectState state);
    bool isEmphasized() const { return _emphasized; }
    void setEmphasized(bool emphasized);
    // The appearance by name ("NSAppearanceNameVibrantDark"); empty follows the window's.
    const std::string& appearanceName() const { return _appearance; }
    void setAppearanceName(std::string name);

private:
    VisualEffectMaterial _material = VisualEffectMaterial::appearanceBased;
    VisualEffectBlendingMode _blendingMode = VisualEffectBlendingMode::behindWindow;
    VisualEffectState _state = VisualEffectState::followsWindowActiveState;
    std::string _appearance;
    bool _emphasized = false;
};

} // namespace kit
