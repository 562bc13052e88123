#pragma once

#include "platform/kit/Responder.h"

#include <memory>
#include <string>

namespace kit {

// One segue between two controllers, as `prepare(segue, sender)` sees it. An embed segue's source is
// the embedding controller and its destination the embedded one. The identifier may be empty.
class StoryboardSegue final {
public:
    StoryboardSegue(std::string identifier, std::shared_ptr<Responder> source,
                    std::shared_ptr<Responder> destination)
        : _identifier(std::move(identifier))
        , _source(std::move(source))
        , _destination(std::move(destination))
    {
    }

    const std::string& identifier() const { return _identifier; }
    const std::shared_ptr<Responder>& sourceController() const { return _source; }
    const std::shared_ptr<Responder>& destinationController() const { return _destination; }
    // The destination as `T`, or null when it is of another class.
    template <typename T> std::shared_ptr<T> destinationAs() const
    {
        return std::dynamic_pointer_cast<T>(_destination);
    }

private:
    std::string _identifier;
    std::shared_ptr<Responder> _source;
    std::shared_ptr<Responder> _destination;
};

} // namespace kit
