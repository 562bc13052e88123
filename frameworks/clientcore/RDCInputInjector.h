#pragma once

#include "frameworks/clientcore/DesktopInput.h"
#include "frameworks/clientcore/RDCControllerManager.h"
#include "frameworks/clientcore/ShareableContent.h"
#include "frameworks/talvo/Lifetime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

namespace clientcore {

class Participant;
class RDCControlleeManagerProtocol;

// Applies a controller's input to this desktop. Only input of the participant this desktop accepted
// as its controller, only while it is being controlled, and only inside the shared display: positions
// on the 0...65535 scale (y from the top) land in that display's frame, clamped to its edges. Every
// key and button it pressed is let go when control ends, when the controller changes, when it is told
// to (`RDCReleaseAll`) and when it goes.
class RDCInputInjector final {
public:
    RDCInputInjector(std::shared_ptr<DesktopInputProtocol> desktop,
                     std::shared_ptr<RDCControlleeManagerProtocol> controllee,
                     std::shared_ptr<const talvo::Property<std::optional<ShareableScreen>>> sharedScreen);
    ~RDCInputInjector();
    RDCInputInjector(const RDCInputInjector&) = delete;
    RDCInputInjector& operator=(const RDCInputInjector&) = delete;

    // Returns whether the event was applied.
    bool apply(const std::shared_ptr<Participant>& sender, const RDCControlEvent& event);
    void releaseHeld();

    const std::set<int>& heldButtons() const { return _buttons; }
    const std::set<std::uint16_t>& heldKeys() const { return _keys; }

private:
    std::optional<DesktopRect> sharedFrame() const;
    bool moveTo(double x, double y);

    std::shared_ptr<DesktopInputProtocol> _desktop;
    std::shared_ptr<RDCControlleeManagerProtocol> _controllee;
    std::shared_ptr<const talvo::Property<std::optional<ShareableScreen>>> _sharedScreen;
    std::set<int> _buttons;
    std::set<std::uint16_t> _keys;
    talvo::Lifetime _lifetime;
};

} // namespace clientcore
