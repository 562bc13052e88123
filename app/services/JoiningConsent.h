#pragma once

#include <string>

namespace basecore {
class Analytics;
}
namespace clientcore {
class GDPRManagerProtocol;
}
namespace common {
class WorkspaceProtocol;
}

namespace app {

// The data-protection notice shown while a meeting is joined, on the dashboard and on the stage: its
// text carries two links, the terms of service (0) and the privacy policy (1).
std::string joiningConsentNotice();

// Opens the page of the link clicked in the notice and records "gdprLinkSelected" with its type and
// the source "joining_meeting"; another index does nothing.
void openJoiningConsentLink(int hypertextClicked, common::WorkspaceProtocol& workspace,
                            const clientcore::GDPRManagerProtocol& gdprManager,
                            basecore::Analytics& analytics);

} // namespace app
