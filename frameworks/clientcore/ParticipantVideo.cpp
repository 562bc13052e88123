#include "frameworks/clientcore/ParticipantVideo.h"

#include "frameworks/simservice/ParticipantPicture.h"

#include <algorithm>
#include <cmath>

namespace clientcore {

std::shared_ptr<const media::VideoFrame> participantVideoFrame(std::string_view name, std::string_view guid,
                                                               double seconds, int width, int height)
{
    auto frame = media::VideoFrame::make(std::max(width, 16), std::max(height, 16));
    simservice::drawParticipantPicture(frame->mutableData(), frame->width(), frame->height(), frame->stride(),
                                       simservice::PixelOrder::bgra, name, guid, seconds);
    return frame;
}

bool FrameSchedule::due(const std::string& key, double frameRate, double now)
{
    // Frames are numbered on one grid for every stream of a rate, so streams of one rate keep in step;
    // a call a quarter of a frame early still counts as on time.
    const auto frame = static_cast<long long>(std::floor(now * std::clamp(frameRate, 1.0, 60.0) + 0.25));
    auto [entry, first] = _last.try_emplace(key, frame);
    if (first)
        return true;
    if (entry->second == frame)
        return false;
    entry->second = frame;
    return true;
}

void FrameSchedule::forget(const std::string& key)
{
    _last.erase(key);
}

} // namespace clientcore
