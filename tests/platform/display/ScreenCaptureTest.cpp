// Capture streams against the test's virtual X server, with windows made straight over X so that
// their owners, shapes and colours are exactly known.
#include "platform/display/ScreenCaptureStream.h"
#include "platform/display/X11Desktop.h"
#include "platform/kit/drawing/ImageRep.h"
#include "tests/support/display/DisplayTestEnvironment.h"

#include <gtest/gtest.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cairo.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kBlue = 0x0000ff, kRed = 0xff0000, kGreen = 0x00ff00, kYellow = 0xffff00;

// Another program's windows on the test's X server.
class XClient {
public:
    XClient()
        : _c(xcb_connect(nullptr, nullptr))
    {
        _root = xcb_setup_roots_iterator(xcb_get_setup(_c)).data->root;
    }
    ~XClient()
    {
        for (auto window : _windows)
            xcb_destroy_window(_c, window);
        sync();
        xcb_disconnect(_c);
    }

    // A plain window of one colour at (x, y) from the top left, mapped; `pid` its _NET_WM_PID.
    xcb_window_t window(int x, int y, int width, int height, std::uint32_t colour, std::uint32_t pid = 0)
    {
        xcb_window_t window = xcb_generate_id(_c);
        const std::uint32_t values[] = {colour, 1};
        xcb_create_window(_c, XCB_COPY_FROM_PARENT, window, _root, std::int16_t(x), std::int16_t(y),
                          std::uint16_t(width), std::uint16_t(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        if (pid) {
            xcb_intern_atom_reply_t* name =
                xcb_intern_atom_reply(_c, xcb_intern_atom(_c, 0, 11, "_NET_WM_PID"), nullptr);
            xcb_change_property(_c, XCB_PROP_MODE_REPLACE, window, name->atom, XCB_ATOM_CARDINAL, 32, 1,
                                &pid);
            std::free(name);
        }
        xcb_map_window(_c, window);
        _windows.push_back(window);
        sync();
        return window;
    }

    // Makes the window cover only its left half.
    void keepLeftHalf(xcb_window_t window, int width, int height)
    {
        xcb_rectangle_t half{0, 0, std::uint16_t(width / 2), std::uint16_t(height)};
        xcb_shape_rectangles(_c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, window,
                             0, 0, 1, &half);
        sync();
    }

    void repaint(xcb_window_t window, std::uint32_t colour)
    {
        xcb_change_window_attributes(_c, window, XCB_CW_BACK_PIXEL, &colour);
        xcb_clear_area(_c, 0, window, 0, 0, 0, 0);
        sync();
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(_c, window);
        std::erase(_windows, window);
        sync();
    }

    void sync() { std::free(xcb_get_input_focus_reply(_c, xcb_get_input_focus(_c), nullptr)); }

private:
    xcb_connection_t* _c;
    xcb_window_t _root;
    std::vector<xcb_window_t> _windows;
};

// The frames a stream hands over, kept for the test's thread.
class Frames {
public:
    display::ScreenCaptureStream::FrameHandler handler()
    {
        return [this](const display::CapturedFrame& frame) {
            std::lock_guard lock(_mutex);
            _latest = frame;
            ++_count;
            _changed.notify_all();
        };
    }

    // Waits for a frame that passes `test`; false after `limit`.
    bool waitFor(const std::function<bool(const display::CapturedFrame&)>& test,
                 std::chrono::milliseconds limit = 5s)
    {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [&] { return _latest.picture && test(_latest); });
    }

    int count()
    {
        std::lock_guard lock(_mutex);
        return _count;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    display::CapturedFrame _latest;
    int _count = 0;
};

// The RGB of a frame's pixel at (x, y) from the frame's top left.
std::uint32_t rgb(const display::CapturedFrame& frame, int x, int y)
{
    cairo_surface_t* surface = frame.picture->surface();
    const auto* row = cairo_image_surface_get_data(surface) +
                      std::size_t(y) * std::size_t(cairo_image_surface_get_stride(surface));
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffff;
}

class ScreenCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display::testing::startDisplayEnvironment())
            GTEST_SKIP() << "no virtual X server here (scripts/install-deps.sh installs it)";
        _client = std::make_unique<XClient>();
    }

    const kit::Rect screen{0, 0, 800, 600};
    std::unique_ptr<XClient> _client;
};

TEST_F(ScreenCapture, aShapedLeftOutWindowIsBlackOnlyWhereItsShapeCovers)
{
    _client->window(100, 100, 300, 200, kBlue);
    xcb_window_t overlay = _client->window(100, 100, 300, 200, kRed);
    _client->keepLeftHalf(overlay, 300, 200);
    display::X11Desktop::setLeftOutOfPictures(overlay, true);

    Frames frames;
    auto stream =
        display::ScreenCaptureStream::start(display::CaptureTarget::screenArea(screen), 15, frames.handler());
    ASSERT_NE(stream, nullptr);
    // The overlay's shaped half is black, the rest of it lets the window below show; never red.
    EXPECT_TRUE(frames.waitFor([](const auto& frame) {
        return rgb(frame, 150, 200) == 0 && rgb(frame, 350, 200) == kBlue &&
               frame.area == kit::Rect(0, 0, 800, 600);
    }));
    // Pictures of the whole screen mask the same way.
    auto picture = display::X11Desktop::open()->screenPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->colorAt(150, 200), kit::Color(0, 0, 0, 1));
    EXPECT_EQ(picture->colorAt(350, 200), kit::Color(0, 0, 1, 1));

    display::X11Desktop::setLeftOutOfPictures(overlay, false);
    _client->repaint(overlay, kRed); // a change, so the stream takes a new picture
    EXPECT_TRUE(frames.waitFor([](const auto& frame) { return rgb(frame, 150, 200) == kRed; }));
    EXPECT_TRUE(stream->statistics().sharedMemory);
}

TEST_F(ScreenCapture, aProgramsPictureShowsOnlyWhatOfItsWindowsIsInFront)
{
    _client->window(50, 50, 200, 200, kGreen, 4242);
    _client->window(150, 150, 200, 200, kRed, 5353);    // another program, over part of the first window
    _client->window(400, 300, 100, 100, kYellow, 4242); // the program's second window

    Frames frames;
    auto stream = display::ScreenCaptureStream::start(
        display::CaptureTarget::program(screen, 4242, "ignored"), 15, frames.handler());
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(frames.waitFor([](const auto& frame) {
        return rgb(frame, 60, 60) == kGreen       // its own window where nothing covers it
               && rgb(frame, 200, 200) == 0       // covered by the other program
               && rgb(frame, 300, 300) == 0       // the other program's window itself
               && rgb(frame, 450, 350) == kYellow // its second window
               && rgb(frame, 700, 50) == 0;       // the desktop
    })) << "not the program's windows alone";
}

TEST_F(ScreenCapture, aStillScreenSendsNothingChangesArePacedAndAGoneWindowEndsTheStream)
{
    xcb_window_t window = _client->window(200, 150, 160, 120, kBlue);
    Frames frames;
    std::mutex endedMutex;
    std::string why;
    auto stream = display::ScreenCaptureStream::start(display::CaptureTarget::window(window), 10,
                                                      frames.handler(), [&](const std::string& reason) {
                                                          std::lock_guard lock(endedMutex);
                                                          why = reason;
                                                      });
    ASSERT_NE(stream, nullptr);
    ASSERT_TRUE(frames.waitFor([](const auto& frame) {
        return frame.area == kit::Rect(200, 330, 160, 120) && rgb(frame, 80, 60) == kBlue;
    }));
    const int first = frames.count();
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(frames.count(), first) << "pictures of a screen that did not change";

    // Busy for a second: at most the frame rate, and the pictures keep up.
    const auto begun = std::chrono::steady_clock::now();
    for (int i = 0; std::chrono::steady_clock::now() - begun < 1s; ++i) {
        _client->repaint(window, i % 2 ? kRed : kGreen);
        std::this_thread::sleep_for(5ms);
    }
    const int busy = frames.count() - first;
    EXPECT_LE(busy, 12);
    EXPECT_GE(busy, 3);

    _client->destroy(window);
    EXPECT_TRUE([&] {
        for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
            {
                std::lock_guard lock(endedMutex);
                if (!why.empty())
                    return true;
            }
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }()) << "the stream did not end with its window";
    EXPECT_EQ(why, "the shared window is gone");
}

} // namespace
