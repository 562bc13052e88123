/*
 * Supplies in-memory versions of the services behind the preference reminder and puts them into a
 * container. A test creates PreferenceReminderServices, calls registerIn(), and from then on
 * shares the same objects with the code under test: what it writes to a property is what that code
 * reads, and saved values or window requests can be read back from the struct's members. The
 * events these fakes expose are never fired here.
 */
#pragma once

#include "app/preferences/FirstTimeHints/FTUEManager.h"
#include "app/services/AudioSelectionPreferenceManagerProtocol.h"
#include "app/services/OutOfMeetingMuteManagerProtocol.h"
#include "app/services/PreferencesDisplayManagerProtocol.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/StoredProperty.h"
#include "tests/app/support/HintFakes.h"
#include "tests/app/support/RecordingAnalytics.h"

#include <memory>

// The saved settings the preference reminder reads, and what its clicks reach, as the test sets and
// reads them.
namespace apptest {

// The current and the default mute state are one property per medium. After
// updateAudioMuteState(true), defaultAudioMuted() is true as well, and saving a default also
// changes audioMuted(). A test can't use this fake to tell the two apart.
class SavedMutes final : public app::OutOfMeetingMuteManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> audioMuted() const override { return audio; }
    std::shared_ptr<talvo::StoredProperty<bool>> videoMuted() const override { return video; }
    std::shared_ptr<const talvo::Property<bool>> defaultAudioMuted() const override { return audio; }
    std::shared_ptr<const talvo::Property<bool>> defaultVideoMuted() const override { return video; }
    void updateAudioMuteState(bool muted) override { audio->setValue(muted); }
    void updateVideoMuteState(bool muted) override { video->setValue(muted); }
    void saveDefaultAudioMuteState(bool muted) override { audio->setValue(muted); }
    void saveDefaultVideoMuteState(bool muted) override { video->setValue(muted); }
    // False means not muted, so both media start on.
    std::shared_ptr<talvo::StoredProperty<bool>> audio = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<bool>> video = std::make_shared<talvo::StoredProperty<bool>>(false);
};

// A save takes effect at once, with no loading phase: `loading` stays false throughout, and the
// new choice is readable through audioSelectionPreference() as soon as the call returns.
class SavedAudioPreference final : public app::AudioSelectionPreferenceManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<app::AudioSelectionPreference>>
    audioSelectionPreference() const override
    {
        return preference;
    }
    std::shared_ptr<const talvo::Property<bool>> loading() const override { return _loading; }
    const app::AudioSelectionPreferenceManagerEvents& events() const override { return _events; }
    void saveAudioSelectionPreference(app::AudioSelectionPreference value) override
    {
        preference->setValue(value);
    }
    std::shared_ptr<talvo::StoredProperty<app::AudioSelectionPreference>> preference =
        std::make_shared<talvo::StoredProperty<app::AudioSelectionPreference>>(
            app::AudioSelectionPreference::computer);

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _loading =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    app::AudioSelectionPreferenceManagerEvents _events;
};

class CountedPreferencesWindow final : public app::PreferencesDisplayManagerProtocol {
public:
    const app::PreferencesDisplayManagerEvents& events() const override { return _events; }
    void showPreferences() override { ++shown; }
    // Goes up by one per request, also when the window would already be open, so two clicks read
    // as 2.
    int shown = 0;

private:
    app::PreferencesDisplayManagerEvents _events;
};

struct PreferenceReminderServices {
    std::shared_ptr<SavedMutes> mutes = std::make_shared<SavedMutes>();
    std::shared_ptr<SavedAudioPreference> audio = std::make_shared<SavedAudioPreference>();
    std::shared_ptr<CountedPreferencesWindow> preferences = std::make_shared<CountedPreferencesWindow>();
    // Null until registerIn() has run.
    std::shared_ptr<app::FTUEManager> hints;

    // Registers them in `container`, with `analytics` when given and the hint flags over fresh defaults
    // unless `hintsOfTheContainer` are the container's own.
    void registerIn(basecore::Container& container, std::shared_ptr<basecore::Analytics> analytics = nullptr,
                    std::shared_ptr<app::FTUEManager> hintsOfTheContainer = nullptr)
    {
        // The lambdas hold their own shared pointers, taken now. The container may therefore
        // outlive this struct, but assigning a new object to `mutes`, `audio` or `preferences`
        // afterwards does not reach it; change the existing objects instead.
        container.registerService<app::OutOfMeetingMuteManagerProtocol>(
            [m = mutes](basecore::Resolver&) { return m; });
        container.registerService<app::AudioSelectionPreferenceManagerProtocol>(
            [a = audio](basecore::Resolver&) { return a; });
        container.registerService<app::PreferencesDisplayManagerProtocol>(
            [p = preferences](basecore::Resolver&) { return p; });
        // Without analytics nothing is registered for that interface, and a registration the
        // container already has is left alone.
        if (analytics)
            container.registerService<basecore::Analytics>(
                [analytics](basecore::Resolver&) { return analytics; });
        // Manager passed in is only remembered, not registered, so the caller must have put it
        // into the container already. With null, registerHintServices() is called for this
        // container and its result is kept.
        hints = hintsOfTheContainer ? std::move(hintsOfTheContainer)
                                    : registerHintServices(container, freshHintDefaults());
    }
};

} // namespace apptest
