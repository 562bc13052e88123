// The device policy and the permission coaching as a user meets them: a headset plugged in while
// Corvana runs replaces the built-in audio and keeps its place across a restart, and with the camera
// refused a meeting opens with the camera coaching, which "Continue with No Video" ends.

#include "tests/e2e/CorvanaTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Drives a running Corvana through simulated device worlds and judges it by its log, its
// accessibility tree and its settings file. A fixture's prepareHome() lays down the world, the
// settings or both, which must be in place before the program starts; the test body then clicks
// and polls. The worlds are JSON files named through CORVANA_WORLD. The headset test also reads
// the learned device order back through archivedSetting(), before and after a restart on the same
// home.
std::string worldFile(const std::string& name)
{
    return std::string(CORVANA_E2E_DIR) + "/../../resources/simservice/" + name;
}

// The text of the settings' archived value under `key`: the archive is JSON kept as base64 data.
std::string archivedSetting(const std::filesystem::path& settings, const std::string& key)
{
    // A missing file reads as empty text, so the key is not found and the result is empty; callers
    // can poll before the settings are first written.
    std::ifstream in(settings);
    std::stringstream text;
    text << in.rdbuf();
    const std::string file = text.str();
    const auto at = file.find("\"" + key + "\"");
    if (at == std::string::npos)
        return {};
    // The first "$data" after the key is taken as the key's own. The searches run on even when one
    // fails, since find() accepts any position, and the check below covers all three results at
    // once.
    const auto start = file.find("\"$data\"", at);
    const auto open = file.find('"', file.find(':', start) + 1);
    const auto close = file.find('"', open + 1);
    if (start == std::string::npos || open == std::string::npos || close == std::string::npos)
        return {};
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string decoded;
    int bits = 0;
    unsigned value = 0;
    // Each character adds 6 bits, and 8 are taken from the top as soon as they are there. For
    // "TWFu", T (19) and W (22) make 1238 in 12 bits; shifted right by 4 that is 77, 'M', and 4
    // bits wait for the next byte. After F and u the text is "Man".
    for (char c : file.substr(open + 1, close - open - 1)) {
        const auto index = alphabet.find(c);
        // Padding '=' and the backslash of a JSON-escaped slash are not in the alphabet and are
        // passed over. Bits left at the end are dropped: "TQ==" gives 'M' and leaves 4.
        if (index == std::string::npos)
            continue;
        value = (value << 6) | static_cast<unsigned>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            decoded.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return decoded;
}

class Headset : public CorvanaTest {
protected:
    void prepareHome() override
    {
        _desktop->setEnvironment("CORVANA_WORLD", worldFile("headset-world.json"));
    }

    // Lies under the desktop's home, so a second Program on the same _desktop finds what the first
    // one learned.
    std::filesystem::path settings() const
    {
        return _desktop->home() / ".config" / "corvana" / "com.corvananet.Zelk.json";
    }
    // Whether the learned microphones list the headset ahead of the built-in microphone.
    bool headsetFirst() const
    {
        // Compares positions in the decoded text instead of parsing it. Neither name contains the
        // other, so the searches cannot hit the same entry. A list without the built-in microphone
        // counts as headset first, one without the headset does not.
        const auto list = archivedSetting(settings(), "previousMicrophonesBySelection");
        const auto headset = list.find("Simulated Headset Microphone");
        const auto builtIn = list.find("Simulated Microphone");
        return headset != std::string::npos && (builtIn == std::string::npos || headset < builtIn);
    }
};

TEST_F(Headset, aHeadsetReplacingBuiltInAudioIsTakenAndKeepsItsPlaceAcrossARestart)
{
    // The headset comes 6 s after the start; both halves are taken.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto log = corvana().log();
            return log.find("Best microphone device to auto-select after Simulated Headset Microphone") !=
                       std::string::npos &&
                   log.find("Best speaker device to auto-select after Simulated Headset") !=
                       std::string::npos;
        },
        40s))
        << corvana().log();
    const auto log = corvana().log();
    EXPECT_NE(log.find("Simulated Headset Microphone (Headset/External Microphone) meets the criteria for "
                       "limited first-time "
                       "headset"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("would be: Simulated Headset Microphone (Headset/External Microphone)"),
              std::string::npos)
        << log;
    // The order may reach the file later than the log line, hence the polling. After the quit
    // below a single look is enough, as the program has ended.
    ASSERT_TRUE(waitUntil([&] { return headsetFirst(); }, 10s))
        << archivedSetting(settings(), "previousMicrophonesBySelection");

    ASSERT_EQ(corvana().terminate(), 0) << "Corvana did not quit on SIGTERM";
    EXPECT_TRUE(headsetFirst()) << "the defaults file lists the headset first";
    const auto before = corvana().log().size();
    // The first process has ended by now, so the two do not write the same settings file. The new
    // one starts from the saved order because _desktop is kept.
    _corvana = std::make_unique<Program>(*_desktop);
    ASSERT_TRUE(_corvana->start(CORVANA_PROGRAM));
    ASSERT_TRUE(_corvana->application()) << "Corvana did not come back";
    // Known now: plugged in again, it is the most preferred device and taken as such.
    EXPECT_TRUE(waitUntil(
        [&] {
            return corvana().log().find(
                       "Simulated Headset Microphone (Headset/External Microphone) is already in the "
                       "priority list, using highest priority device Simulated Headset Microphone "
                       "(Headset/External Microphone)") != std::string::npos;
        },
        40s))
        << corvana().log().substr(std::min(before, corvana().log().size()));
    EXPECT_TRUE(headsetFirst());
}

class CameraRefused : public CorvanaTest {
protected:
    DesktopOptions desktopOptions() const override { return {.windowManager = true}; }
    void prepareHome() override
    {
        _desktop->setEnvironment("CORVANA_WORLD", worldFile("camera-refused-world.json"));
        writeSettings(R"({"AudioSelection": "computer"})");
    }

    // As a guest, the dashboard's camera control, which opens the camera's coaching.
    void clickTheDashboardsCamera()
    {
        // The ASSERTs here return from this helper only; a caller notices a failure at its own
        // next ASSERT.
        auto guest = corvana().waitFor("push button", "JOIN AS GUEST");
        ASSERT_TRUE(guest) << corvana().dump();
        corvana().click(guest);
        auto video = corvana().waitFor("push button", "Toggle Video");
        ASSERT_TRUE(video) << corvana().dump();
        corvana().click(video);
    }

    // Back by a click on the coaching's title.
    void awayAndBack() { CorvanaTest::awayAndBack("label", "How to allow Corvana to access your camera"); }
};

TEST_F(CameraRefused, joiningShowsTheCameraCoachingUntilContinueWithNoVideo)
{
    enterAsGuest("100200300");
    ASSERT_TRUE(corvana().waitFor("label", "How to allow Corvana to access your camera", 40s))
        << corvana().dump();
    auto noVideo = corvana().waitFor("push button", "Continue With No Video Button");
    ASSERT_TRUE(noVideo) << corvana().dump();
    if (const char* folder = std::getenv("CORVANA_E2E_SHOTS"))
        input().saveScreen(std::string(folder) + "/meeting-camera-coaching.ppm");
    corvana().click(noVideo);
    EXPECT_TRUE(corvana().waitForGone("label", "How to allow Corvana to access your camera"))
        << corvana().dump();
    // The Leave button shows that the click dismissed the coaching alone and did not end the
    // meeting.
    EXPECT_TRUE(corvana().waitFor("push button", "Leave")) << "still in the meeting";
}

TEST_F(CameraRefused, theDashboardsCameraControlOpensTheCoachingAndItsSettingsButton)
{
    clickTheDashboardsCamera();
    ASSERT_TRUE(corvana().waitFor("label", "How to allow Corvana to access your camera")) << corvana().dump();
    auto settings = corvana().waitFor("push button", "Open System Preferences Button");
    ASSERT_TRUE(settings) << corvana().dump();
    // Asks for the showing state, as a button can be in the tree without being visible.
    EXPECT_FALSE(
        corvana().application().find("push button", "Continue With No Video Button").hasState("showing"))
        << "outside a meeting only the settings button";
    corvana().click(settings);
    // Waits for the grant before going back: an earlier return would find the camera still
    // refused.
    EXPECT_TRUE(waitUntil([&] {
        return corvana().log().find(
                   "the simulated privacy settings opened for device 1; access is granted") !=
               std::string::npos;
    })) << corvana().log();

    // Access is granted in the settings; back in Corvana, the coaching has done its work and goes.
    awayAndBack();
    EXPECT_TRUE(corvana().waitForGone("label", "How to allow Corvana to access your camera", 10s))
        << corvana().dump();
}

// The same world, but the user leaves the settings without allowing the camera.
class CameraRefusedAndLeftSo : public CameraRefused {
protected:
    void prepareHome() override
    {
        // The base comes first: it writes the audio setting and points CORVANA_WORLD at the stock
        // world, which the last line here must replace with the changed copy.
        CameraRefused::prepareHome();
        const auto world = _desktop->folder() / "camera-left-refused-world.json";
        // Holds single quotes only, because the command below wraps it in double quotes for the
        // shell. The two paths arrive as argv[1], which is read, and argv[2], which is written.
        const std::string script =
            "import json,sys; w=json.load(open(sys.argv[1])); "
            "w['permissions']['grantOnPrivacyPane']=False; json.dump(w,open(sys.argv[2],'w'))";
        const std::string command = "python3 -c \"" + script + "\" '" +
                                    worldFile("camera-refused-world.json") + "' '" + world.string() + "'";
        // Python exits non-zero if the world cannot be read or has no "permissions", so a failed
        // copy is reported here with its command.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        _desktop->setEnvironment("CORVANA_WORLD", world.string());
    }
};

TEST_F(CameraRefusedAndLeftSo, comingBackFromTheSettingsOffersTheRestart)
{
    clickTheDashboardsCamera();
    auto settings = corvana().waitFor("push button", "Open System Preferences Button");
    ASSERT_TRUE(settings) << corvana().dump();
    // Looks the label up afresh at each call, so one check serves both before the visit and as the
    // polled condition after it. A label taking no room counts as not shown.
    auto restart = [&] {
        auto label = corvana().application().find(
            "label", "All finished? Restart the app to continue with your meetings", false);
        return label && label.extents().height > 0;
    };
    EXPECT_FALSE(restart()) << "no restart hint before the user went to the settings";
    corvana().click(settings);
    awayAndBack();
    EXPECT_TRUE(waitUntil(restart, 10s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("link", "Restart the app")) << corvana().dump();
    shoot("coaching-restart-hint");
}

// The default world's 290290290 stalls the audio thread 3 s after the join.
class StuckAudio : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
};

TEST_F(StuckAudio, theMeetingOffersARestartOrThePhone)
{
    enterAsGuest("290290290");
    // The 40 s cover the join as well as the 3 s until the stall.
    ASSERT_TRUE(corvana().waitFor("push button", "Restart To Fix Button", 40s)) << corvana().dump();
    auto phone = corvana().waitFor("push button", "Use Phone Audio Button");
    ASSERT_TRUE(phone) << corvana().dump();
    corvana().click(phone);
    // Choosing the phone settles the matter, so the offer to restart must go too.
    EXPECT_TRUE(corvana().waitForGone("push button", "Restart To Fix Button")) << corvana().dump();
}

class NoMicrophone : public CorvanaTest {
protected:
    void prepareHome() override
    {
        _desktop->setEnvironment("CORVANA_WORLD", worldFile("no-microphone-world.json"));
        writeSettings(R"({"AudioSelection": "computer"})");
    }
};

TEST_F(NoMicrophone, aMeetingSaysNoMicrophoneIsDetected)
{
    enterAsGuest("100200300");
    EXPECT_TRUE(corvana().waitFor("label", "No microphone detected", 40s)) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("push button", "Use Phone Audio Button")) << corvana().dump();
}

} // namespace
} // namespace e2e
