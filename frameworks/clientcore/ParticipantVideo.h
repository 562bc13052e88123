#pragma once

#include "frameworks/simservice/World.h"
#include "platform/media/VideoFrame.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace clientcore {

// A simulated participant's picture at `seconds` into the meeting, as a frame of the media layer's
// (the same kind a camera gives), of the given size.
std::shared_ptr<const media::VideoFrame> participantVideoFrame(std::string_view name, std::string_view guid,
                                                               double seconds, int width, int height);

// When each stream of a meeting is due for its next picture, at its own frame rate. Times are seconds
// on one clock; a stream seen for the first time is due at once. Streams of one rate are due together.
class FrameSchedule final {
public:
    // Whether the stream `key` is due at `now` with `frameRate` (1 to 60 a second): at most once in
    // each frame's time; a stream that fell behind skips the frames it missed. A call up to a quarter
    // of a frame early counts as on time.
    bool due(const std::string& key, double frameRate, double now);
    void forget(const std::string& key);

private:
    std::map<std::string, long long> _last;
};

} // namespace clientcore
