/*
 * Keeps four remembered settings in observable properties and writes each change back to where
 * that setting is stored. Construction fills the properties first and subscribes to them
 * afterwards; from then on a caller's change to a property is what triggers a write. The meeting
 * ID and both clusters go straight to the user defaults, while the passcode takes a detour over a
 * serial queue to the keychain.
 */
#include "app/services/UserDefaultsManager.h"

#include "app/services/UserDefaultsKeys.h"
#include "frameworks/basecore/UserDefaultsProtocol.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/URL.h"

namespace app {

namespace {

// The fallback for both cluster properties. It relies on the list of known cluster types being
// non-empty and having production as its first entry, so reordering that list changes the default.
basecore::Cluster productionCluster()
{
    return basecore::Cluster::fromCluster(basecore::allKnownClusterTypes().front());
}

} // namespace

UserDefaultsManager::UserDefaultsManager(std::shared_ptr<basecore::UserDefaultsProtocol> defaults,
                                         std::shared_ptr<basecore::KeychainManager> keychain)
    : _defaults(std::move(defaults))
    , _keychain(std::move(keychain))
    , _keychainWrites(std::make_unique<foundation::DispatchQueue>("com.corvananet.zelk.passcode-keychain"))
    , _lastEnteredMeetingID(std::make_shared<talvo::StoredProperty<std::string>>(std::string()))
    , _lastEnteredPasscode(std::make_shared<talvo::StoredProperty<std::string>>(std::string()))
    , _lastSelectedCluster(std::make_shared<talvo::StoredProperty<basecore::Cluster>>(productionCluster()))
    , _loginCluster(std::make_shared<talvo::StoredProperty<basecore::Cluster>>(productionCluster()))
{
    // The checks look at the members because the parameters have already been moved from. They
    // must come before `load()`, which dereferences both.
    foundation::precondition(_defaults != nullptr, "UserDefaultsManager needs the user defaults");
    foundation::precondition(_keychain != nullptr, "UserDefaultsManager needs the keychain");
    load();
    installChangeHandlers();
    // A function-local static, so the class is registered once per process however many managers
    // are made; member pointers describe the class, not this instance.
    static const bool reflected = foundation::reflectClass(
        "UserDefaultsManager", foundation::StoredProperties<UserDefaultsManager>()
                                   .add("lastEnteredMeetingID", &UserDefaultsManager::_lastEnteredMeetingID)
                                   .add("lastEnteredPasscode", &UserDefaultsManager::_lastEnteredPasscode)
                                   .add("lastSelectedCluster", &UserDefaultsManager::_lastSelectedCluster)
                                   .add("loginCluster", &UserDefaultsManager::_loginCluster));
    (void)reflected;
}

UserDefaultsManager::~UserDefaultsManager()
{
    // Blocks until the queued keychain writes are done, so a passcode changed just before the
    // manager goes is still stored.
    waitForStoredPasscode();
}

void UserDefaultsManager::waitForStoredPasscode() const
{
    // The queue is serial, so this empty block runs only after every write queued before it has
    // finished.
    _keychainWrites->sync([] {});
}

void UserDefaultsManager::load()
{
    _lastEnteredMeetingID->setValue(_defaults->string(UserDefaultsKeys::LastEnteredMeetingID).value_or(""));
    loadPasscode();
    loadCluster(UserDefaultsKeys::LastEnteredCluster, *_lastSelectedCluster);
    loadCluster(UserDefaultsKeys::LastEnteredLoginCluster, *_loginCluster);
}

// A passcode found in the keychain wins over one in the defaults: with "1234" in the keychain and
// "9999" in the defaults, the property becomes "1234" and "9999" is dropped without being saved.
// With an empty keychain, "9999" is used and saved there.
void UserDefaultsManager::loadPasscode()
{
    const auto item = passcodeKeychainItem();
    const auto stored = _keychain->readPassword(item);
    const auto inDefaults = _defaults->string(UserDefaultsKeys::LastEnteredPasscode);
    // Two levels are told apart here: no result means the read failed, while a result holding no
    // value means the keychain answered that there is no such item. Only the second allows the
    // save below.
    if (!stored)
        LOG_WARNING("The last meeting passcode could not be read from the keychain: {}",
                    stored.error().description());

    if (stored && stored.value())
        _lastEnteredPasscode->setValue(*stored.value());
    else if (inDefaults)
        _lastEnteredPasscode->setValue(*inDefaults);

    // A passcode an older version left in the defaults moves into the keychain; without a keychain to
    // take it, it is kept for this run only. Either way it leaves the file.
    if (!inDefaults)
        return;
    _defaults->removeObject(UserDefaultsKeys::LastEnteredPasscode);
    if (!stored)
        return;
    if (!stored.value()) {
        if (const auto error = _keychain->savePassword(item, *inDefaults)) {
            LOG_WARNING("The last meeting passcode could not be moved into the keychain, it is kept for this "
                        "run only: {}",
                        error->description());
            return;
        }
    }
    LOG_INFO("Moved the last meeting passcode from the user defaults into the keychain");
}

void UserDefaultsManager::storePasscode()
{
    // The block captures the keychain and a copy of the text, not the manager or the property,
    // which belong to the main thread. Changes to "12" and then "123" queue two writes with their
    // own texts, and the last one leaves "123".
    _keychainWrites->async([keychain = _keychain, passcode = _lastEnteredPasscode->value()] {
        const auto item = passcodeKeychainItem();
        // An empty passcode is no secret to keep: the missing item reads back as the empty text.
        const auto error =
            passcode.empty() ? keychain->deletePassword(item) : keychain->savePassword(item, passcode);
        if (error)
            LOG_WARNING("The last meeting passcode could not be stored in the keychain, it is kept for this "
                        "run only: {}",
                        error->description());
    });
    // A copy an older version left in the clear is out of date now.
    if (_defaults->object(UserDefaultsKeys::LastEnteredPasscode))
        _defaults->removeObject(UserDefaultsKeys::LastEnteredPasscode);
}

void UserDefaultsManager::loadCluster(std::string_view key,
                                      talvo::StoredProperty<basecore::Cluster>& property)
{
    const auto text = _defaults->string(key);
    // Nothing stored is the normal first run: the property keeps the production cluster from the
    // constructor, and nothing is logged.
    if (!text)
        return;
    const auto url = foundation::URL::fromString(*text);
    // Parsing alone is not enough, since a text such as "abc" may parse as a relative URL; without
    // a scheme and a host it can't name a cluster.
    if (!url || !url->scheme() || !url->host() || url->host()->empty()) {
        LOG_WARNING("The stored cluster \"{}\" under \"{}\" is no web URL; the production cluster is used",
                    *text, key);
        return;
    }
    property.setValue(basecore::Cluster::withWebURL(*url));
}

void UserDefaultsManager::onChange(const std::shared_ptr<talvo::UntypedProperty>& property,
                                   std::function<void()> handler)
{
    // Ties the subscription to `_lifetime`, so handlers may capture `this`. They receive no value
    // and read the property themselves.
    property->onChange(_lifetime, std::move(handler));
}

void UserDefaultsManager::installChangeHandlers()
{
    onChange(_lastEnteredMeetingID, [this] {
        _defaults->set(foundation::PropertyValue(_lastEnteredMeetingID->value()),
                       UserDefaultsKeys::LastEnteredMeetingID);
    });
    onChange(_lastEnteredPasscode, [this] { storePasscode(); });
    onChange(_lastSelectedCluster, [this] {
        // Writes the form that `loadCluster` parses at the next start.
        _defaults->set(foundation::PropertyValue(_lastSelectedCluster->value().webURL().absoluteString()),
                       UserDefaultsKeys::LastEnteredCluster);
    });
    onChange(_loginCluster, [this] {
        _defaults->set(foundation::PropertyValue(_loginCluster->value().webURL().absoluteString()),
                       UserDefaultsKeys::LastEnteredLoginCluster);
    });
}

} // namespace app
