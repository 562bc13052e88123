/*
 * Builds the dialog sentences by putting a participant's name into a localised format. Each call
 * reads the name once, so a text that should follow a later name has to be built again.
 */
#include "app/share/RemoteControl/RDCDialogTexts.h"

#include "frameworks/clientcore/Participant.h"
#include "platform/foundation/Localization.h"

namespace app::rdctexts {

namespace {
// The localised format with its one "%@" replaced by `name`.
std::string withName(const std::string& format, const std::string& name)
{
    // In "%@ is requesting control of your desktop" the placeholder is at 0, so "Ana" is put
    // before the rest from index 2 on. A format without a placeholder comes back unchanged.
    auto at = format.find("%@");
    if (at == std::string::npos)
        return format;
    return format.substr(0, at) + name + format.substr(at + 2);
}
} // namespace

std::string nameOrSomeone(const std::shared_ptr<clientcore::Participant>& participant)
{
    // A null participant, an unset name and an empty one all fall through to the placeholder word.
    if (participant) {
        if (const auto& name = participant->name()->value(); name && !name->empty())
            return *name;
    }
    return foundation::localized("Someone", "");
}

std::string requestingControl(const std::shared_ptr<clientcore::Participant>& requester)
{
    return withName(foundation::localized("%@ is requesting control of your desktop", ""),
                    nameOrSomeone(requester));
}

std::string requestCancelled(const std::shared_ptr<clientcore::Participant>& requester)
{
    return withName(foundation::localized("%@ cancelled the request to control your screen.", ""),
                    nameOrSomeone(requester));
}

std::string takeOver(const std::shared_ptr<clientcore::Participant>& presenter, bool controlSessionRunning)
{
    const auto format =
        controlSessionRunning
            ? foundation::localized(
                  "This will end %@'s desktop control session. Are you sure you want to take over?", "")
            : foundation::localized(
                  "This will replace %@'s screen share. Are you sure you want to take over?", "");
    return withName(format, nameOrSomeone(presenter));
}

} // namespace app::rdctexts
