#pragma once

// The pipe on which Corvana, started with CORVANA_FRAMES_FD, writes a byte for each frame it presents
// ("f" a titled window's, "u" another window's) and each layout pass ("l").

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace bench {

// The program started with `writerDescriptor()` in CORVANA_FRAMES_FD inherits the writing end (no
// close-on-exec); this process reads the other. Once the program has started, `closeWriter()` leaves
// the writing end to it alone, so that its end is seen. False when no pipe could be made.
class FramesPipe {
public:
    explicit FramesPipe(bool nonBlockingReader)
    {
        if (pipe(_fds) != 0) {
            _fds[0] = _fds[1] = -1;
            return;
        }
        fcntl(_fds[0], F_SETFD, FD_CLOEXEC);
        if (nonBlockingReader)
            fcntl(_fds[0], F_SETFL, fcntl(_fds[0], F_GETFL) | O_NONBLOCK);
    }
    ~FramesPipe()
    {
        closeWriter();
        if (_fds[0] >= 0)
            close(_fds[0]);
    }
    FramesPipe(const FramesPipe&) = delete;
    FramesPipe& operator=(const FramesPipe&) = delete;

    explicit operator bool() const { return _fds[0] >= 0; }
    std::string writerDescriptor() const { return std::to_string(_fds[1]); }
    void closeWriter()
    {
        if (_fds[1] >= 0)
            close(_fds[1]);
        _fds[1] = -1;
    }

protected:
    int readerDescriptor() const { return _fds[0]; }

private:
    int _fds[2];
};

} // namespace bench
