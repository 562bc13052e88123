#pragma once

#include "platform/kit/Window.h"

namespace kit {

// An auxiliary window: never the main window, floating above normal windows when it is a floating
// panel, and — with the non-activating style — key without activating the application.
//
// A panel hides when the application deactivates (`hidesOnDeactivate`), unless it is non-activating:
// such a panel (an overlay, a presenter's widget) is there to be used while other applications are
// active, so by default it stays.
class Panel : public Window {
public:
    explicit Panel(const Rect& contentRect, unsigned styleMask = WindowStyleMask::borderless,
                   BackingStoreType backing = BackingStoreType::buffered, bool defer = false,
                   const std::shared_ptr<Screen>& screen = nullptr);
    static std::shared_ptr<Panel> make(const Rect& contentRect,
                                       unsigned styleMask = WindowStyleMask::borderless)
    {
        return std::make_shared<Panel>(contentRect, styleMask);
    }

    bool isFloatingPanel() const { return _floating; }
    void setFloatingPanel(bool floating);
    bool becomesKeyOnlyIfNeeded() const override { return _becomesKeyOnlyIfNeeded; }
    void setBecomesKeyOnlyIfNeeded(bool value) { _becomesKeyOnlyIfNeeded = value; }
    bool worksWhenModal() const { return _worksWhenModal; }
    void setWorksWhenModal(bool value) { _worksWhenModal = value; }

    bool canBecomeMainWindow() const override { return false; }
    std::string description() const override;

private:
    bool _floating = false;
    bool _becomesKeyOnlyIfNeeded = false;
    bool _worksWhenModal = false;
};

} // namespace kit
