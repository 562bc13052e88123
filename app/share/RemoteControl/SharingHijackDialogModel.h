#pragma once

#include "frameworks/talvo/Property.h"

#include <memory>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class RDCBystanderManagerProtocol;
}

namespace app {

class ContentReceiveUIManagerProtocol;
class ContentShareUIManagerProtocol;
class RDCControllerUIManagerProtocol;

// The take-over question's logic. Two managers may hold an action behind it: the share flow (a share,
// the whiteboard or annotation asked for while another participant's content is shown) and the
// controlling side of remote control (a request that would replace the shown content). The answers go
// to whichever holds one, the share flow first when both do; with neither, an answer does nothing. The
// model never closes the dialog: the answers clear the managers' flags, and the in-meeting root
// follows them.
class SharingHijackDialogModel final {
public:
    // Resolves its four services from the meeting container; each must be registered.
    explicit SharingHijackDialogModel(basecore::Container& container);

    // The question, naming the presenter ("Someone" without a known name); about ending the
    // desktop-control session while one runs in the meeting, else about replacing the share. Follows
    // the presenter, the presenter's name and the session.
    std::shared_ptr<const talvo::Property<std::string>> sharingDisclaimerDetails() const
    {
        return _sharingDisclaimerDetails;
    }

    void cancelHijack();
    void continueHijack();

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<ContentReceiveUIManagerProtocol> _contentReceiveUIManager;
    std::shared_ptr<RDCControllerUIManagerProtocol> _rdcControllerUIManager;
    std::shared_ptr<clientcore::RDCBystanderManagerProtocol> _rdcBystanderManager;
    std::shared_ptr<const talvo::Property<std::string>> _sharingDisclaimerDetails;
};

} // namespace app
