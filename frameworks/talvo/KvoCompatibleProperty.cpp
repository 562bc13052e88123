#include "frameworks/talvo/KvoCompatibleProperty.h"

#include "platform/foundation/Log.h"

namespace talvo {

KvoCompatibleProperty::KvoCompatibleProperty(std::shared_ptr<const UntypedProperty> property, Reader read)
    : _property(std::move(property))
    , _read(std::move(read))
{
}

KvoCompatibleProperty::~KvoCompatibleProperty() = default;

bool KvoCompatibleProperty::isKnownKey(std::string_view key, std::string_view operation) const
{
    if (key == kValueKey)
        return true;
    LOG_ERROR("{} of unknown key \"{}\" on a key-value wrapped property (only \"value\" exists)", operation,
              key);
    return false;
}

std::any KvoCompatibleProperty::valueForKey(std::string_view key) const
{
    if (!isKnownKey(key, "Read"))
        return {};
    return _read();
}

bool KvoCompatibleProperty::addObserver(std::string_view key, std::function<void()> callback,
                                        Lifetime& lifetime) const
{
    if (!isKnownKey(key, "Observation"))
        return false;
    _property->onChange(lifetime, std::move(callback));
    return true;
}

TwoWayKvoCompatibleProperty::TwoWayKvoCompatibleProperty(std::shared_ptr<const UntypedProperty> property,
                                                         Reader read, Writer write)
    : KvoCompatibleProperty(std::move(property), std::move(read))
    , _write(std::move(write))
{
}

bool TwoWayKvoCompatibleProperty::setValueForKey(const std::any& value, std::string_view key)
{
    if (!isKnownKey(key, "Write"))
        return false;
    if (_write(value))
        return true;
    LOG_ERROR("A binding wrote a value of type {} to a property of another type; ignored",
              value.type().name());
    return false;
}

} // namespace talvo
