#include "platform/media/VideoFrame.h"
#include "platform/media/VideoFrameLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

// Shrunk by a whole factor, each new pixel is the rounded average of the square it covers, in each of
// its four bytes: checked against the sums worked out here, on noise and on white, for factors whose
// sums fit two channels to a word (3, 16) and those that do not (17, and 70, whose averages divide).
TEST(VideoFrameScalingTest, AWholeFactorAveragesEachSquare)
{
    struct Case {
        int factor;
        bool white;
    };
    const Case cases[] = {{3, false}, {16, false}, {16, true}, {17, false}, {17, true}, {70, false}};
    std::mt19937 noise(7);
    for (const Case& c : cases) {
        const int columns = 5, rows = 3;
        // One pixel more each way: what is left over at the right and bottom is left out.
        auto frame = media::VideoFrame::make(columns * c.factor + 1, rows * c.factor + 1);
        for (int y = 0; y < frame->height(); ++y)
            for (int x = 0; x < frame->width() * 4; ++x)
                frame->mutableData()[std::size_t(y) * frame->stride() + x] =
                    c.white ? 255 : std::uint8_t(noise());
        auto scaled = media::scaledFrame(frame, {kit::CGFloat(columns), kit::CGFloat(rows)}, false);
        ASSERT_TRUE(scaled);
        ASSERT_EQ(scaled->width(), columns) << c.factor;
        ASSERT_EQ(scaled->height(), rows) << c.factor;
        const int area = c.factor * c.factor;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                for (int channel = 0; channel < 4; ++channel) {
                    int sum = 0;
                    for (int dy = 0; dy < c.factor; ++dy)
                        for (int dx = 0; dx < c.factor; ++dx)
                            sum += frame->data()[std::size_t(y * c.factor + dy) * frame->stride() +
                                                 std::size_t((x * c.factor + dx) * 4 + channel)];
                    const int expected = (sum + area / 2) / area;
                    EXPECT_EQ(int(scaled->data()[std::size_t(y) * scaled->stride() + x * 4 + channel]),
                              expected)
                        << "factor " << c.factor << ", pixel " << x << ", " << y << ", byte " << channel;
                }
    }
}

} // namespace
