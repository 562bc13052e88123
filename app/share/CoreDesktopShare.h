#pragma once

#include "app/share/RDCControlleeUIManager.h"

#include <memory>

namespace clientcore {
class ContentShareManagerProtocol;
}

namespace app {

// The controlled side's desktop share straight through the meeting core, for a meeting without the
// share picker: one display is shared at once; a choice among several cannot open, so the control
// is refused rather than left waiting.
class CoreDesktopShare final : public RDCDesktopShareProtocol {
public:
    explicit CoreDesktopShare(std::shared_ptr<clientcore::ContentShareManagerProtocol> contentShareManager);

    const basecore::Event& selectionCancelled() const override { return _selectionCancelled; }
    void shareScreen(const clientcore::ShareableScreen& screen) override;
    bool startScreenSelection() override { return false; }

private:
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    basecore::Event _selectionCancelled;
};

} // namespace app
