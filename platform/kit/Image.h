#pragma once

#include "platform/kit/Geometry.h"

#include <memory>
#include <string>

namespace kit {

// A picture, by name and size in points. Here only what layout needs; its pixels, tinting, templates
// and drawing come with the drawing layer.
class Image {
public:
    Image(Size size, std::string name = "", int frameCount = 1)
        : _size(size), _name(std::move(name)), _frameCount(frameCount)
    {
    }
    virtual ~Image() = default;

    Size size() const { return _size; }
    void setSize(Size size) { _size = size; }
    const std::string& name() const { return _name; }
    // More than one for an animated picture.
    int frameCount() const { return _frameCount; }

private:
    Size _size;
    std::string _name;
    int _frameCount;
};

} // namespace kit
