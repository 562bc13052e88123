#pragma once

// The sound server's virtual output through which a program's sound can be captured: a null sink of
// the PulseAudio protocol (PulseAudio itself, or PipeWire through pipewire-pulse), whose monitor source
// carries whatever is played to it. Each call opens its own short connection, bounded in time, so any
// thread may call; without a server they answer false.

#include <chrono>
#include <string>

namespace media {

class VirtualAudioOutput final {
public:
    // Removes the null sinks named `sinkName` (only those) and loads one anew, described as
    // `description`. False, with the reason in `whyNot`, when there is no server or it refused.
    static bool reload(const std::string& sinkName, const std::string& description,
                       std::string* whyNot = nullptr,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
    // Whether the server offers the monitor of the sink `sinkName`.
    static bool monitorOffered(const std::string& sinkName,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));
    // Whether a sound server answers at all.
    static bool serverAvailable(std::chrono::milliseconds timeout = std::chrono::milliseconds(1500));

    // A sink name is letters, digits, '_', '-' and '.', so it cannot carry further module arguments.
    static bool validSinkName(const std::string& sinkName);
};

} // namespace media
