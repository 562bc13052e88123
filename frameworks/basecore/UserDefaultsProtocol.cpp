#include "frameworks/basecore/UserDefaultsProtocol.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/UserDefaults.h"

namespace basecore {

std::shared_ptr<DefaultsStore> DefaultsStore::standard()
{
    return std::make_shared<DefaultsStore>(foundation::UserDefaults::standard());
}

std::shared_ptr<DefaultsStore> DefaultsStore::forSuite(std::string suiteName)
{
    return std::make_shared<DefaultsStore>(std::make_shared<foundation::UserDefaults>(std::move(suiteName)));
}

DefaultsStore::DefaultsStore(std::shared_ptr<foundation::UserDefaults> defaults)
    : _defaults(std::move(defaults))
{
    foundation::precondition(_defaults != nullptr, "DefaultsStore needs a defaults object");
}

std::optional<foundation::PropertyValue> DefaultsStore::object(std::string_view key) const
{
    return _defaults->object(key);
}

std::optional<std::string> DefaultsStore::string(std::string_view key) const
{
    return _defaults->string(key);
}

std::optional<foundation::Data> DefaultsStore::data(std::string_view key) const
{
    return _defaults->data(key);
}

bool DefaultsStore::boolForKey(std::string_view key) const
{
    return _defaults->boolForKey(key);
}

std::int64_t DefaultsStore::integer(std::string_view key) const
{
    return _defaults->integer(key);
}

double DefaultsStore::doubleForKey(std::string_view key) const
{
    return _defaults->doubleForKey(key);
}

void DefaultsStore::set(std::optional<foundation::PropertyValue> value, std::string_view key)
{
    if (value)
        _defaults->set(std::move(*value), key);
    else
        _defaults->removeObject(key);
}

void DefaultsStore::removeObject(std::string_view key)
{
    _defaults->removeObject(key);
}

void DefaultsStore::removePersistentDomain(std::string_view domainName)
{
    _defaults->removePersistentDomain(domainName);
}

} // namespace basecore
