/*
 * Writes short WAV tones, plays them and checks where they come out. The first tests use simulated
 * speakers, whose reports tell the frames, streams and peak they received. The last one starts a
 * private PulseAudio server as a child process, measures its sine source through a capture session
 * and plays into its null sink. Order matters there: the server's socket and PULSE_SERVER must be
 * in place before the monitor starts with real devices, and the monitor goes back to simulated
 * ones before the server is ended.
 */
#include "MediaTestSupport.h"

#include "platform/media/CaptureSession.h"
#include "platform/media/Sound.h"
#include "tests/support/TemporaryHome.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// libpulse keeps a few timing records of streams that end when their server goes away; beside it,
// the kit's entry for Fontconfig's caches, which this list replaces in this program.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its name and reads one suppression from each line.
    return "leak:libpulse.so\nleak:libfontconfig.so\n";
}

namespace media::test {
namespace {

// A mono 16-bit WAV file of a 440 Hz tone at half of full scale.
std::filesystem::path writeTone(const std::filesystem::path& path, double seconds)
{
    const int rate = 48000;
    // 0.3 s gives 14400 frames, the length the waits below are measured against.
    const auto frames = std::uint32_t(rate * seconds);
    std::ofstream file(path, std::ios::binary);
    // Values go out as they lie in memory, which is the byte order WAV wants on a little-endian
    // machine.
    auto put32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    file.write("RIFF", 4);
    // The size counts what follows this field: 36 more header bytes and two bytes a frame, so
    // 28836 for 14400 frames.
    put32(36 + frames * 2);
    file.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: PCM, one channel, the rate, 96000 bytes a second, two
    // bytes a frame, 16 bits a sample.
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    file.write("data", 4);
    put32(frames * 2);
    // The sample passes through a signed type first, because converting a negative double straight
    // to an unsigned one is undefined. The amplitude of 16384 out of 32768 is the peak of 0.5
    // expected later.
    for (std::uint32_t i = 0; i < frames; ++i)
        put16(std::uint16_t(std::int16_t(16384 * std::sin(2 * M_PI * 440 * i / rate))));
    return path;
}

using SoundTest = SimulatedMediaTest;

TEST_F(SoundTest, TheTestSoundReachesOnlyTheChosenSpeakerAndSeveralPlayAtOnce)
{
    testsupport::TemporaryHome home;
    // HOME is read only after the temporary home is in place, so the tone is written inside it.
    auto tone = writeTone(std::filesystem::path(std::getenv("HOME")) / "tone.wav", 0.3);
    SimulatedDevices::add(speaker("left"));
    SimulatedDevices::add(speaker("right"));
    SimulatedDevices::add(speaker("other"));

    auto first = Sound::create(tone);
    auto second = Sound::create(tone);
    ASSERT_TRUE(first && second);
    // The setter returns an error or nothing, so false means that the device was accepted.
    EXPECT_FALSE(first->setPlaybackDeviceIdentifier("left"));
    EXPECT_FALSE(second->setPlaybackDeviceIdentifier("right"));
    EXPECT_TRUE(first->play());
    EXPECT_TRUE(second->play());
    first.reset(); // a playing sound plays on without its owner
    // Each tone has 14400 frames, and 14000 leaves room for a small shortfall. The first sound has
    // been released, so its speaker's report is what can still tell how far it got.
    EXPECT_TRUE(eventually([&] {
        return SimulatedDevices::speakerReport("left").frames >= 14000 &&
               SimulatedDevices::speakerReport("right").frames >= 14000 && !second->isPlaying();
    }));
    for (const char* id : {"left", "right"}) {
        SCOPED_TRACE(id);
        auto report = SimulatedDevices::speakerReport(id);
        // One stream each shows that neither speaker received the other's sound as well.
        EXPECT_EQ(report.streams, 1);
        EXPECT_NEAR(report.peak, 0.5, 0.05);
    }
    EXPECT_EQ(SimulatedDevices::speakerReport("other").streams, 0);
    EXPECT_EQ(SimulatedDevices::speakerReport("other").frames, 0u);
}

TEST_F(SoundTest, AnUnknownOutputDeviceIsAnErrorAndAnUnreadableFileMakesNoSound)
{
    testsupport::TemporaryHome home;
    auto tone = writeTone(std::filesystem::path(std::getenv("HOME")) / "tone.wav", 0.1);
    SimulatedDevices::add(speaker("kept"));
    auto sound = Sound::create(tone);
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->setPlaybackDeviceIdentifier("kept"));
    auto error = sound->setPlaybackDeviceIdentifier("unplugged");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), Sound::kErrorDomain);
    EXPECT_NE(error->localizedDescription().find("unplugged"), std::string::npos);
    // A refused choice leaves the earlier one standing.
    EXPECT_EQ(sound->playbackDeviceIdentifier(), "kept");

    // The device goes between the choice and the playing.
    SimulatedDevices::remove("kept");
    EXPECT_FALSE(sound->play());
    EXPECT_FALSE(Sound::create("/nonexistent/speakerTest.wav"));
}

// The real path: a private PulseAudio server with a null sink and a sine source, reached through the
// sound server's device provider.
class PulseAudioTest : public SimulatedMediaTest {
protected:
    void SetUp() override
    {
        SimulatedMediaTest::SetUp();
        if (std::system("command -v pulseaudio >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "PulseAudio is not installed; the real sound path is not tested";
        // The process id keeps the directories of test programs running side by side apart.
        _runtime = std::filesystem::temp_directory_path() / ("media-pulse-" + std::to_string(getpid()));
        std::filesystem::create_directories(_runtime);
        auto socket = (_runtime / "native").string();
        _server = fork();
        // The child alone enters this block. Its environment points at the private directory, so
        // the server keeps its files away from the user's own.
        if (_server == 0) {
            setenv("PULSE_RUNTIME_PATH", _runtime.c_str(), 1);
            setenv("HOME", _runtime.c_str(), 1);
            // With -n the server loads no default script, so it has just the three modules named
            // here: the socket, the sink and the source. Anonymous access spares the client a
            // shared cookie.
            std::string native = "module-native-protocol-unix socket=" + socket + " auth-anonymous=1";
            execlp("pulseaudio", "pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1",
                   "--disallow-exit", "--log-target=stderr", "--log-level=0", "--load", native.c_str(),
                   "--load", "module-null-sink sink_name=mediatest_sink", "--load",
                   "module-sine-source source_name=mediatest_sine frequency=440", nullptr);
            // Reached only if the exec failed. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the parent.
            _exit(127);
        }
        // Looks up to 100 times at 50 ms intervals, about five seconds, and stops as soon as the
        // socket is there.
        for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!std::filesystem::exists(socket))
            GTEST_SKIP() << "PulseAudio did not start here; the real sound path is not tested";
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        ASSERT_TRUE(DeviceMonitor::shared()->start({.realDevices = true}));
    }
    void TearDown() override
    {
        // The monitor lets go of the real devices while the server is still running.
        DeviceMonitor::shared()->start({.realDevices = false});
        unsetenv("PULSE_SERVER");
        // The identifier is still -1 if the set-up was skipped before the fork, and kill with -1
        // would signal every process this user may signal. Waiting afterwards reaps the child, so
        // it has ended before its directory is removed.
        if (_server > 0) {
            kill(_server, SIGTERM);
            waitpid(_server, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(_runtime, ignored);
        SimulatedMediaTest::TearDown();
    }

    std::filesystem::path _runtime;
    pid_t _server = -1;
};

TEST_F(PulseAudioTest, TheServersSourceIsMeasuredAndItsSinkPlaysButItsMonitorIsNoMicrophone)
{
    auto* monitor = DeviceMonitor::shared();
    ASSERT_TRUE(eventually(
        [&] { return monitor->captureDevice("mediatest_sine") && monitor->outputDevice("mediatest_sink"); }));
    // PulseAudio offers what a sink plays as a source named after it with ".monitor"; that must
    // not be listed as a microphone.
    EXPECT_FALSE(monitor->captureDevice("mediatest_sink.monitor"));
    for (const auto& device : CaptureDevice::devices(MediaType::audio))
        EXPECT_EQ(device->uniqueID().find(".monitor"), std::string::npos) << device->uniqueID();

    auto session = CaptureSession::create();
    auto input = CaptureDeviceInput::create(monitor->captureDevice("mediatest_sine"));
    ASSERT_TRUE(input);
    session->addInputWithNoConnections(input);
    auto output = std::make_shared<CaptureAudioDataOutput>();
    // Input and output are added unconnected and joined by hand, so the test holds the very
    // connection whose levels it reads.
    session->addOutputWithNoConnections(output);
    auto connection = CaptureConnection::create(input->ports(), output);
    session->addConnection(connection);
    session->startRunning();
    // Above -60 something is being heard, and a level of exactly 0 does not pass either.
    EXPECT_TRUE(eventually([&] {
        auto channels = connection->audioChannels();
        return !channels.empty() && channels.front().averagePowerLevel > -60 &&
               channels.front().averagePowerLevel < 0;
    }));
    session->stopRunning();

    testsupport::TemporaryHome home;
    auto sound = Sound::create(writeTone(std::filesystem::path(std::getenv("HOME")) / "tone.wav", 0.2));
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->setPlaybackDeviceIdentifier("mediatest_sink"));
    EXPECT_TRUE(sound->play());
    // A null sink discards what it is given, so the end of playing is what shows that the sound
    // ran through.
    EXPECT_TRUE(eventually([&] { return !sound->isPlaying(); }));
}

} // namespace
} // namespace media::test
