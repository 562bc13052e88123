/*
 * Pictures an area of the X screen, one window or one program's windows, and hands the frames to a
 * callback. start() connects, stores the target and handlers, then launches a capture thread;
 * stop() wakes and joins it. The thread sleeps until the server reports a change, works out the
 * rectangle, reads its pixels from the root window, blacks out what must not show and delivers the
 * frame, no faster than the interval allows. While it runs, the connection and the shared memory
 * are its own; a mutex guards the statistics, and an atomic flag with a pipe carries the request
 * to stop.
 */
#include "platform/display/ScreenCaptureStream.h"

#include "platform/display/X11Regions.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Thread.h"
#include "platform/kit/drawing/ImageRep.h"

#include <xcb/damage.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>

namespace display {

namespace {

// xcb allocates replies with malloc and leaves freeing them to the caller. A null reply needs no
// special care here, since unique_ptr runs no deleter for null; callers test for it as the sign of
// a failed request.
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> own(Reply* reply)
{
    return {reply, &std::free};
}

// Waits for a round trip to the server. The 0 asks for the atom to be created when the name is
// unknown, so NONE means that the request failed.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    auto reply =
        own(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> windowList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name)
{
    auto reply = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, name, XCB_ATOM_WINDOW, 0, 1u << 16), nullptr));
    // A property that is not set still yields a reply, with format 0, so this test covers both a
    // failed request and a missing list.
    if (!reply || reply->format != 32)
        return {};
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes and a window id takes four: 12 bytes are 3 windows.
    return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace

class ScreenCaptureStream::Impl {
public:
    // The capture thread must have ended before this runs, as it reads the segment and uses the
    // connection. xcb_connect returns an object even when it fails, so a connection that never
    // worked is released here too. The server drops its own hold on the segment when the
    // connection closes.
    ~Impl()
    {
        if (_segmentAddress)
            shmdt(_segmentAddress);
        if (_connection)
            xcb_disconnect(_connection);
        for (int fd : _wake)
            if (fd >= 0)
                close(fd);
    }

    bool connect(std::string& whyNot);
    void run();
    void stop();
    Statistics statistics() const
    {
        std::lock_guard lock(_statisticsMutex);
        return _statistics;
    }

    // start() sets these before the thread exists, and the thread then reads them without a lock;
    // they must not change while it runs.
    CaptureTarget target;
    std::chrono::steady_clock::duration interval{};
    FrameHandler frameHandler;
    EndHandler ended;
    std::thread thread;

private:
    // The picture's area in root coordinates, clipped to the screen; absent when there is nothing to take
    // now. Sets `gone` when the shared window no longer exists.
    std::optional<cairo_rectangle_int_t> area(bool& gone) const;
    void cover(x11::Region& visible, const cairo_rectangle_int_t& area) const;
    std::set<std::uint32_t> programTopLevels() const;
    std::shared_ptr<kit::BitmapImageRep> pixels(const cairo_rectangle_int_t& area);
    bool ensureSegment(std::size_t bytes);

    xcb_connection_t* _connection = nullptr;
    xcb_window_t _root = XCB_NONE;
    // The server numbers extension events from a base it picks itself, so the DAMAGE base has to
    // be kept to recognise them.
    std::uint8_t _damageEvent = 0;
    xcb_damage_damage_t _damage = XCB_NONE;
    // Whether pictures come through shared memory. Once cleared it stays cleared, and the stream
    // goes on over the socket.
    bool _sharedMemory = false;
    xcb_shm_seg_t _segment = XCB_NONE;
    // Null exactly when no segment is attached; ensureSegment() and the destructor go by this, not
    // by the id.
    void* _segmentAddress = nullptr;
    std::size_t _segmentSize = 0;
    // The read end is polled by run(), the write end is used by stop(). -1 marks an end that was
    // not opened, so the destructor skips it.
    int _wake[2] = {-1, -1};
    std::atomic<bool> _stopping{false};
    mutable std::mutex _statisticsMutex;
    Statistics _statistics;
};

// Runs on the caller's thread before the capture thread starts. On failure it leaves what it has
// opened to the destructor and puts the reason in whyNot.
bool ScreenCaptureStream::Impl::connect(std::string& whyNot)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        whyNot = "no X display (DISPLAY is not set)";
        return false;
    }
    int screenNumber = 0;
    _connection = xcb_connect(name, &screenNumber);
    if (xcb_connection_has_error(_connection)) {
        whyNot = fmt::format("cannot connect to the X server at {}", name);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(_connection));
    // The display name may carry a screen number, as 1 in ":0.1"; the roots are a list that can
    // only be walked step by step.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem) {
        whyNot = fmt::format("the X server at {} has no screen {}", name, screenNumber);
        return false;
    }
    _root = screens.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(_connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        whyNot = "the X server lacks the DAMAGE extension";
        return false;
    }
    // The extension takes no request before its version is agreed.
    own(xcb_damage_query_version_reply(
        _connection,
        xcb_damage_query_version(_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    _damageEvent = damage->first_event;
    _damage = xcb_generate_id(_connection);
    // With this level the server sends one event when the damage turns from empty to non-empty,
    // then stays silent until the damage is subtracted. A busy screen therefore does not flood the
    // connection. Damage on the root takes in the windows inside it.
    xcb_damage_create(_connection, _damage, _root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);

    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(_connection, &xcb_shm_id);
    _sharedMemory = shm && shm->present;
    {
        std::lock_guard lock(_statisticsMutex);
        _statistics.sharedMemory = _sharedMemory;
    }
    if (pipe(_wake) != 0) {
        whyNot = "no pipe to wake the capture thread";
        return false;
    }
    xcb_flush(_connection);
    return true;
}

void ScreenCaptureStream::Impl::stop()
{
    // Only the first call writes. The byte is never read back, so the pipe stays readable: even if
    // the request arrives just before run() enters poll, that poll returns at once.
    if (_stopping.exchange(true))
        return;
    const char byte = 1;
    [[maybe_unused]] auto written = write(_wake[1], &byte, 1);
}

// The screen's size is asked for each picture, so a changed resolution is followed. An empty
// result without `gone` means that this picture is skipped and the stream goes on.
std::optional<cairo_rectangle_int_t> ScreenCaptureStream::Impl::area(bool& gone) const
{
    auto rootGeometry =
        own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, _root), nullptr));
    if (!rootGeometry)
        return std::nullopt;
    const int screenWidth = rootGeometry->width, screenHeight = rootGeometry->height;
    cairo_rectangle_int_t box{};
    if (target.kind == CaptureTarget::Kind::window) {
        auto attributes = own(xcb_get_window_attributes_reply(
            _connection, xcb_get_window_attributes(_connection, target.windowID), nullptr));
        auto geometry =
            own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, target.windowID), nullptr));
        // A window's own geometry is relative to its parent, which may be a window manager's
        // frame, so its origin is translated to the root.
        auto origin = own(xcb_translate_coordinates_reply(
            _connection, xcb_translate_coordinates(_connection, target.windowID, _root, 0, 0), nullptr));
        if (!attributes || !geometry || !origin) {
            gone = true;
            return std::nullopt;
        }
        if (attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return std::nullopt; // hidden or minimised for now: nothing to show until it is back
        box = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    } else {
        // Screen coordinates have their origin at the bottom left, the root's at the top left.
        box = {int(target.area.minX()), int(screenHeight - target.area.maxY()), int(target.area.width()),
               int(target.area.height())};
    }
    // The server refuses to read a rectangle that reaches outside the screen. A window at x -50
    // and 200 wide is cut to left 0, right 150, so 150 wide.
    const int left = std::max(box.x, 0), top = std::max(box.y, 0);
    const int right = std::min(box.x + box.width, screenWidth);
    const int bottom = std::min(box.y + box.height, screenHeight);
    if (right <= left || bottom <= top)
        return std::nullopt;
    return cairo_rectangle_int_t{left, top, right - left, bottom - top};
}

// Finds the windows of the target program by process id, or by class name when the id is 0. The
// result holds top levels, so that cover() can look them up in the stacking order.
std::set<std::uint32_t> ScreenCaptureStream::Impl::programTopLevels() const
{
    xcb_connection_t* c = _connection;
    // The window manager's clients when one runs; else the root's children are the program windows.
    auto clients = windowList(c, _root, atom(c, "_NET_CLIENT_LIST"));
    const bool managed = !clients.empty();
    if (!managed) {
        auto tree = own(xcb_query_tree_reply(c, xcb_query_tree(c, _root), nullptr));
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree.get());
            clients.assign(children, children + xcb_query_tree_children_length(tree.get()));
        }
    }
    const xcb_atom_t pidName = atom(c, "_NET_WM_PID");
    // All requests go out before the first reply is awaited, so many windows cost about one round
    // trip and not two each. The replies are then taken in the order of `clients`.
    std::vector<xcb_get_property_cookie_t> pids, classes;
    for (xcb_window_t client : clients) {
        pids.push_back(xcb_get_property(c, 0, client, pidName, XCB_ATOM_CARDINAL, 0, 1));
        classes.push_back(xcb_get_property(c, 0, client, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
    }
    std::set<std::uint32_t> result;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        auto pid = own(xcb_get_property_reply(c, pids[i], nullptr));
        auto wmClass = own(xcb_get_property_reply(c, classes[i], nullptr));
        bool owned = false;
        if (target.ownerPID != 0) {
            owned = pid && xcb_get_property_value_length(pid.get()) >= 4 &&
                    *static_cast<const std::uint32_t*>(xcb_get_property_value(pid.get())) ==
                        std::uint32_t(target.ownerPID);
        } else if (wmClass && !target.ownerName.empty()) {
            // WM_CLASS holds the instance and the class name, each ended by a zero.
            std::string text(static_cast<const char*>(xcb_get_property_value(wmClass.get())),
                             std::size_t(xcb_get_property_value_length(wmClass.get())));
            // For "xterm\0XTerm\0" the split is at 5 and the next zero at 11, which leaves 11 - 5
            // - 1 = 5 characters, "XTerm". If the last zero is missing, the count is huge and
            // substr stops at the end of the text.
            if (auto split = text.find('\0'); split != std::string::npos)
                owned = text.substr(split + 1, text.find('\0', split + 1) - split - 1) == target.ownerName;
        }
        if (owned)
            result.insert(managed ? x11::topLevelOf(c, _root, clients[i]) : clients[i]);
    }
    return result;
}

// Builds the region of the picture that may be seen; run() blacks out the rest. Without a program
// target or left-out windows that is the whole box, and the stack need not be read.
void ScreenCaptureStream::Impl::cover(x11::Region& visible, const cairo_rectangle_int_t& box) const
{
    const auto leftOut = x11::leftOutTopLevels(_connection, _root);
    const bool program = target.kind == CaptureTarget::Kind::program;
    if (!program && leftOut.empty()) {
        cairo_region_union_rectangle(visible.region, &box);
        return;
    }
    const auto owned = program ? programTopLevels() : std::set<std::uint32_t>{};
    if (!program)
        cairo_region_union_rectangle(visible.region, &box);
    // From the bottom of the stack up: a program's window shows what it covers; any window above it
    // hides that again.
    for (const auto& window : x11::stackedTopLevels(_connection, _root)) {
        // Being left out wins over being owned. For a program with a window across 0 to 100 and a
        // foreign one above it across 50 to 150, 0 to 50 remains; with the order reversed, all of
        // 0 to 100 does.
        const bool hides = leftOut.count(window.window) || (program && !owned.count(window.window));
        for (const auto& covered : window.covered) {
            if (hides)
                cairo_region_subtract_rectangle(visible.region, &covered);
            else if (program)
                cairo_region_union_rectangle(visible.region, &covered);
        }
    }
    // Windows can reach beyond the picture, so what they added outside it is cut off again.
    cairo_region_intersect_rectangle(visible.region, &box);
}

// Makes sure the segment holds at least `bytes`. It only grows: one made for 1920 by 1080, 8294400
// bytes, serves any smaller picture as it is. False means that shared memory cannot be used, and
// no segment is then attached.
bool ScreenCaptureStream::Impl::ensureSegment(std::size_t bytes)
{
    if (_segmentAddress && _segmentSize >= bytes)
        return true;
    if (_segmentAddress) {
        xcb_shm_detach(_connection, _segment);
        shmdt(_segmentAddress);
        // Cleared at once, so that a failure below does not leave the destructor an address that
        // is already detached.
        _segmentAddress = nullptr;
    }
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    _segment = xcb_generate_id(_connection);
    // The checked request waits until the server has attached or refused. The id must not be
    // removed earlier, or the server could no longer find the segment.
    auto error = own(xcb_request_check(_connection, xcb_shm_attach_checked(_connection, _segment, id, 0)));
    // Once both sides are attached the segment needs no name: it goes with the last detach.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        shmdt(address);
        return false;
    }
    _segmentAddress = address;
    _segmentSize = bytes;
    return true;
}

// Reads the box from the root window into a new bitmap. The box must already be clipped by area();
// null means that the server gave no usable picture.
std::shared_ptr<kit::BitmapImageRep> ScreenCaptureStream::Impl::pixels(const cairo_rectangle_int_t& box)
{
    const std::size_t bytes = std::size_t(box.width) * std::size_t(box.height) * 4;
    const std::uint8_t* source = nullptr;
    // Declared out here because `source` points into this reply on the socket path, and it must
    // live until the rows are copied.
    decltype(own<xcb_get_image_reply_t>(nullptr)) image(nullptr, &std::free);
    if (_sharedMemory && !ensureSegment(bytes)) {
        LOG_WARNING(
            "Screen capture: no shared memory with the X server, pictures are copied over the socket");
        _sharedMemory = false;
        std::lock_guard lock(_statisticsMutex);
        _statistics.sharedMemory = false;
    }
    if (_sharedMemory) {
        auto reply = own(xcb_shm_get_image_reply(
            _connection,
            xcb_shm_get_image(_connection, _root, std::int16_t(box.x), std::int16_t(box.y),
                              std::uint16_t(box.width), std::uint16_t(box.height), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, _segment, 0),
            nullptr));
        // The copy below expects four bytes a pixel without padding. A row of 100 pixels packed at
        // three bytes would give 300 where 400 are expected, and is turned away.
        if (!reply || reply->depth < 24 || reply->size < bytes)
            return nullptr;
        source = static_cast<const std::uint8_t*>(_segmentAddress);
    } else {
        image = own(xcb_get_image_reply(
            _connection,
            xcb_get_image(_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, _root, std::int16_t(box.x),
                          std::int16_t(box.y), std::uint16_t(box.width), std::uint16_t(box.height), ~0u),
            nullptr));
        if (!image || image->depth < 24 || std::size_t(xcb_get_image_data_length(image.get())) < bytes)
            return nullptr;
        source = xcb_get_image_data(image.get());
    }
    // 24- and 32-bit X pixels are 32-bit words with blue in the low byte, as Cairo's; opaque.
    auto bitmap = std::make_shared<kit::BitmapImageRep>(box.width, box.height);
    cairo_surface_t* surface = bitmap->surface();
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row, as Cairo's stride may be wider than the picture's four bytes a pixel. The
    // top byte of a 24-bit pixel is undefined, so it is set to full alpha: 0x00336699 becomes
    // 0xff336699.
    for (int row = 0; row < box.height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(target + std::size_t(row) * std::size_t(stride));
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(source + std::size_t(row) * std::size_t(box.width) * 4);
        for (int column = 0; column < box.width; ++column)
            out[column] = in[column] | 0xff000000u;
    }
    cairo_surface_mark_dirty(surface);
    return bitmap;
}

// The body of the capture thread. Both handlers are called on it and stop() joins it, so a handler
// that called stop() would have the thread wait for itself.
void ScreenCaptureStream::Impl::run()
{
    bool changed = true; // the first picture is taken at once
    auto next = std::chrono::steady_clock::now();
    std::uint64_t number = 0;
    auto end = [this](const std::string& why) {
        LOG_INFO("Screen capture ended: {}", why);
        // An end that was asked for through stop() is not reported; the handler hears only of a
        // stream that ended by itself.
        if (ended && !_stopping)
            ended(why);
    };
    while (!_stopping) {
        if (xcb_connection_has_error(_connection))
            return end("the connection to the X server broke");
        // The queue is emptied before any sleep: xcb may have read events off the socket while it
        // waited for a reply, and poll would not see those. The mask drops the bit that marks
        // events sent by another client.
        while (auto* event = xcb_poll_for_event(_connection)) {
            if ((event->response_type & 0x7f) == _damageEvent + XCB_DAMAGE_NOTIFY) {
                changed = true;
                std::lock_guard lock(_statisticsMutex);
                ++_statistics.changes;
            }
            std::free(event);
        }
        const auto now = std::chrono::steady_clock::now();
        if (changed && now >= next) {
            // Cleared before the picture is read, so a change made while it is read reports again.
            xcb_damage_subtract(_connection, _damage, XCB_NONE, XCB_NONE);
            changed = false;
            // Counted from now and not from the last due time, so a slow picture is not followed
            // by a burst to catch up.
            next = now + interval;
            bool gone = false;
            const auto box = area(gone);
            if (gone)
                return end("the shared window is gone");
            if (!box)
                continue;
            auto bitmap = pixels(*box);
            if (!bitmap)
                continue;
            x11::Region visible;
            cover(visible, *box);
            // The masking writes to the pixel memory directly, so Cairo has to be told before and
            // after.
            cairo_surface_flush(bitmap->surface());
            x11::blackOutside(visible, *box, cairo_image_surface_get_data(bitmap->surface()),
                              cairo_image_surface_get_stride(bitmap->surface()));
            cairo_surface_mark_dirty(bitmap->surface());
            auto rootGeometry =
                own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, _root), nullptr));
            // Turns the box back to an origin at the bottom left, the reverse of area(): 1080 -
            // 780 - 200 = 100. If the height cannot be had, the box's bottom edge stands in for
            // the screen's and y becomes 0.
            const int screenHeight = rootGeometry ? rootGeometry->height : box->y + box->height;
            CapturedFrame frame{bitmap,
                                {double(box->x), double(screenHeight - box->y - box->height),
                                 double(box->width), double(box->height)},
                                now,
                                ++number};
            {
                std::lock_guard lock(_statisticsMutex);
                ++_statistics.frames;
            }
            if (!_stopping && frameHandler)
                frameHandler(frame);
            // Goes round again and not to sleep, because the replies read for this picture may
            // have brought events into xcb's queue.
            continue;
        }
        xcb_flush(_connection);
        // With nothing changed the wait has no limit, so a still screen costs no work. With a
        // change that came too early it ends when the next picture is due: 30 ms into an interval
        // of 100 ms, it waits 70. Rounding up matters, as a remainder of 0.4 ms cut to 0 would
        // make the loop spin.
        int timeout = -1;
        if (changed)
            timeout = int(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
        pollfd waits[2] = {{xcb_get_file_descriptor(_connection), POLLIN, 0}, {_wake[0], POLLIN, 0}};
        poll(waits, 2, timeout);
    }
}

// Returns null when the connection cannot be set up, with the reason in whyNot if the caller gave
// one.
std::unique_ptr<ScreenCaptureStream> ScreenCaptureStream::start(CaptureTarget target, double framesPerSecond,
                                                                FrameHandler frameHandler, EndHandler ended,
                                                                std::string* whyNot)
{
    auto impl = std::make_unique<Impl>();
    std::string reason;
    if (!impl->connect(reason)) {
        LOG_WARNING("Screen capture is unavailable: {}", reason);
        if (whyNot)
            *whyNot = reason;
        return nullptr;
    }
    impl->target = std::move(target);
    // Rates below 1 count as 1: 25 frames a second give 40 ms, and 0.2 gives one second, not five.
    impl->interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1.0)));
    impl->frameHandler = std::move(frameHandler);
    impl->ended = std::move(ended);
    // The thread keeps a plain pointer. It stays valid when the unique_ptr is moved, since the
    // Impl itself does not move, and the destructor joins the thread before freeing it.
    Impl* running = impl.get();
    impl->thread = std::thread([running] {
        foundation::setCurrentThreadName("screen capture");
        running->run();
    });
    return std::unique_ptr<ScreenCaptureStream>(new ScreenCaptureStream(std::move(impl)));
}

ScreenCaptureStream::ScreenCaptureStream(std::unique_ptr<Impl> impl)
    : _impl(std::move(impl))
{
}

// Returns once the thread has ended, so no handler runs afterwards; a handler in progress is
// waited for. A second call finds nothing to join and does nothing.
void ScreenCaptureStream::stop()
{
    _impl->stop();
    if (_impl->thread.joinable())
        _impl->thread.join();
}

// The thread has to be joined before the Impl goes: it still uses the connection and the segment,
// and destroying a joinable std::thread terminates the process.
ScreenCaptureStream::~ScreenCaptureStream()
{
    stop();
}

// Gives a copy made under the lock, so it can be called while the capture thread is counting.
ScreenCaptureStream::Statistics ScreenCaptureStream::statistics() const
{
    return _impl->statistics();
}

} // namespace display
