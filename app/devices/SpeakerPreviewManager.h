#pragma once

#include <memory>

namespace clientcore {
class AVDevice;
}

namespace app {

class SpeakerPreviewManagerProtocol {
public:
    virtual ~SpeakerPreviewManagerProtocol() = default;
    // Plays the short "speakerTest" sound once on that speaker, whatever the current output is. Nothing
    // is reported; each call is a sound of its own, so two calls play together.
    virtual void playTestSound(const std::shared_ptr<clientcore::AVDevice>& speaker) = 0;
};

// Stateless. A missing or unreadable sound ends the call silently; a speaker the system refuses is
// logged (verbose) and nothing plays.
class SpeakerPreviewManager final : public SpeakerPreviewManagerProtocol {
public:
    void playTestSound(const std::shared_ptr<clientcore::AVDevice>& speaker) override;
};

} // namespace app
