#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace clientcore {

// A display's frame in desktop coordinates: origin at the bottom left of the main display, y up.
struct DesktopRect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const DesktopRect&) const = default;
};

// Input put into this desktop as if the user made it, and the frames of its displays. The program
// installs the display layer's (XTest under X11) when the desktop allows injection; without one,
// nothing can be injected and remote control of this desktop is not permitted.
class DesktopInputProtocol {
public:
    virtual ~DesktopInputProtocol() = default;
    // The frame of the display at `screenIndex` in the display layer's order; absent when unknown.
    virtual std::optional<DesktopRect> screenFrame(int screenIndex) const = 0;
    virtual void moveMouse(double x, double y) = 0;
    // Buttons 0 left, 1 right, 2 other.
    virtual void mouseButton(int button, bool down) = 0;
    // Keys by the kit's key codes.
    virtual void key(std::uint16_t keyCode, bool down) = 0;
};

// The process's desktop input; null until the program installs one (tests install fakes).
std::shared_ptr<DesktopInputProtocol> desktopInput();
void setDesktopInput(std::shared_ptr<DesktopInputProtocol> input);

} // namespace clientcore
