#pragma once

#include <memory>
#include <string>

namespace clientcore {
class Participant;
}

namespace app {

// The texts of the remote-control and take-over dialogs that carry a name: the participant's current
// name, or the localised "Someone" without a participant or a name.
namespace rdctexts {
std::string nameOrSomeone(const std::shared_ptr<clientcore::Participant>& participant);
std::string requestingControl(const std::shared_ptr<clientcore::Participant>& requester);
std::string requestCancelled(const std::shared_ptr<clientcore::Participant>& requester);
// The take-over question: ending a desktop-control session while one runs, else replacing the share.
std::string takeOver(const std::shared_ptr<clientcore::Participant>& presenter, bool controlSessionRunning);
} // namespace rdctexts

} // namespace app
