/*
 * Builds frames over pixel memory and gives that memory back when the last shared reference goes.
 * make() fills a buffer of its own and passes it through wrap(), so both kinds end in the same
 * release callback.
 */
#include "platform/media/VideoFrame.h"

#include <algorithm>
#include <cstring>

namespace media {

VideoFrame::~VideoFrame()
{
    if (_release)
        _release();
}

std::shared_ptr<VideoFrame> VideoFrame::make(int width, int height)
{
    // Sizes below 1 become 1, so the buffer holds at least the 4 bytes written first.
    width = std::max(width, 1);
    height = std::max(height, 1);
    const std::size_t bytes = std::size_t(width) * height * 4;
    auto* pixels = new std::uint8_t[bytes];
    // Opaque black, by doubling copies (frames come tens a second; a copy a pixel shows).
    std::memcpy(pixels, "\0\0\0\xff", 4);
    for (std::size_t done = 4; done < bytes;) {
        // For 3 x 1 pixels, 12 bytes, done goes 4, 8, 12: the last chunk is cut from 8 to 4.
        const std::size_t chunk = std::min(done, bytes - done);
        std::memcpy(pixels + done, pixels, chunk);
        done += chunk;
    }
    return wrap(width, height, width * 4, pixels, std::chrono::steady_clock::now(),
                [pixels] { delete[] pixels; });
}

std::shared_ptr<VideoFrame> VideoFrame::wrap(int width, int height, int stride, std::uint8_t* data,
                                             std::chrono::steady_clock::time_point captureTime,
                                             std::function<void()> release)
{
    auto frame = std::shared_ptr<VideoFrame>(new VideoFrame);
    frame->_width = width;
    frame->_height = height;
    frame->_stride = stride;
    frame->_data = data;
    frame->_captureTime = captureTime;
    frame->_release = std::move(release);
    return frame;
}

std::uint32_t VideoFrame::pixel(int x, int y) const
{
    const std::uint8_t* p = _data + std::size_t(y) * _stride + std::size_t(x) * 4;
    // Bytes lie as B, G, R, A: 00 00 00 ff gives 0xff000000.
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

} // namespace media
