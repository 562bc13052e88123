#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

// A display. Screen coordinates are global: the origin is the bottom-left corner of the primary
// screen, y grows upwards, and other screens have non-zero origins.
class Screen final {
public:
    Screen(Rect frame, Rect visibleFrame, CGFloat backingScaleFactor = 1, std::string name = "");

    Rect frame() const { return _frame; }
    // The frame without the menu bar and the dock.
    Rect visibleFrame() const { return _visibleFrame; }
    CGFloat backingScaleFactor() const { return _backingScaleFactor; }
    const std::string& localizedName() const { return _name; }

    // The screens in system order, the primary first. Headless there is one 1920 × 1080 screen.
    static std::vector<std::shared_ptr<Screen>> screens();
    // The screen with the key window; the first screen when no window is key.
    static std::shared_ptr<Screen> main();
    // Replaces the list: the display layer reports the real monitors, tests build arrangements.
    static void setScreens(std::vector<std::shared_ptr<Screen>> screens);

    // Sets the screens for as long as it lives and puts the earlier ones back after: tests build any
    // arrangement of virtual screens with it.
    class Arrangement final {
    public:
        explicit Arrangement(std::vector<std::shared_ptr<Screen>> screens);
        ~Arrangement();
        Arrangement(const Arrangement&) = delete;
        Arrangement& operator=(const Arrangement&) = delete;

    private:
        std::vector<std::shared_ptr<Screen>> _saved;
    };

private:
    Rect _frame;
    Rect _visibleFrame;
    CGFloat _backingScaleFactor;
    std::string _name;
};

} // namespace kit
