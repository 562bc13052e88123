#pragma once

#include "platform/kit/layers/AnimationTicker.h"
#include "platform/kit/layers/EmitterCell.h"
#include "platform/kit/layers/Layer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kit {

// Where a particle is at a moment, for the renderer: it draws the cell's contents centred on
// `position` (layer coordinates), turned by `rotation`, scaled by `scale`, tinted by `color`.
struct EmitterParticle {
    std::size_t cellIndex = 0;
    // The particle's number among its cell's births, from 0.
    std::uint64_t serial = 0;
    Point position;
    double rotation = 0;
    double scale = 1;
    Color color;
    double age = 0;
    double lifetime = 0;
    LayerContents contents;
};

// A layer that emits particles from its cells. The simulation is a function of media time alone:
// births follow the cells' birth rates times the layer's `birthRate` multiplier as it was at each
// moment (changes are recorded when made), each particle's random spreads come from the layer's
// `seed`, its cell and its serial number, and its path is worked out in closed form from its birth.
// The same changes at the same times therefore give the same particles, however often — or seldom —
// anyone looks. Emission starts at the layer's `beginTime` when one is set, else when the cells are
// first set. Setting the multiplier to 0 stops births; live particles finish their lifetime.
//
// While particles live, the layer reports itself changed every frame, so the renderer repaints it.
class EmitterLayer : public Layer {
public:
    enum class Shape { point, line, rectangle, circle, cuboid, sphere };
    enum class Mode { points, outline, surface, volume };
    enum class RenderMode { unordered, oldestFirst, oldestLast, backToFront, additive };

    static std::shared_ptr<EmitterLayer> make();
    ~EmitterLayer() override;

    const std::vector<std::shared_ptr<EmitterCell>>& emitterCells() const { return _cells; }
    void setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells);
    Point emitterPosition() const { return _emitterPosition; }
    void setEmitterPosition(Point position);
    Size emitterSize() const { return _emitterSize; }
    void setEmitterSize(Size size);
    Shape emitterShape() const { return _emitterShape; }
    void setEmitterShape(Shape shape);
    Mode emitterMode() const { return _emitterMode; }
    void setEmitterMode(Mode mode);
    RenderMode renderMode() const { return _renderMode; }
    void setRenderMode(RenderMode mode);

    // Multipliers of the cells' values.
    double birthRate() const { return _birthRate; }
    void setBirthRate(double rate);
    double lifetime() const { return _lifetime; }
    void setLifetime(double lifetime);
    double velocity() const { return _velocity; }
    void setVelocity(double velocity);
    double scale() const { return _scale; }
    void setScale(double scale);
    double spin() const { return _spin; }
    void setSpin(double spin);
    std::uint32_t seed() const { return _seed; }
    void setSeed(std::uint32_t seed);

    // The media time emission starts from; 0 until set.
    foundation::TimeInterval beginTime() const { return _beginTime; }
    void setBeginTime(foundation::TimeInterval time);

    // The living particles at a media time, oldest first within each cell, cells in order.
    std::vector<EmitterParticle> particles(foundation::TimeInterval mediaTime) const;
    std::vector<EmitterParticle> particles() const;

    EmitterLayer() = default;

protected:
    EmitterLayer(const EmitterLayer&);
    std::shared_ptr<Layer> copyLayer() const override;

private:
    struct RateChange {
        foundation::TimeInterval time;
        double multiplier;
    };
    foundation::TimeInterval emissionStart() const;
    // Births of a cell with `rate` per second (before the multiplier) from the start until `time`.
    double birthsUntil(double rate, foundation::TimeInterval time) const;
    // The moment the births reach `count`, or none if they never do by `limit`.
    std::optional<foundation::TimeInterval> timeOfBirth(double rate, double count,
                                                        foundation::TimeInterval limit) const;
    bool hasLife(foundation::TimeInterval now) const;
    void keepTicking();

    std::vector<std::shared_ptr<EmitterCell>> _cells;
    Point _emitterPosition;
    Size _emitterSize;
    Shape _emitterShape = Shape::point;
    Mode _emitterMode = Mode::volume;
    RenderMode _renderMode = RenderMode::unordered;
    double _birthRate = 1;
    double _lifetime = 1;
    double _velocity = 1;
    double _scale = 1;
    double _spin = 1;
    std::uint32_t _seed = 0;
    foundation::TimeInterval _beginTime = 0;
    foundation::TimeInterval _cellsSetAt = 0;
    std::vector<RateChange> _rateChanges;
    std::optional<AnimationTicker::ClientId> _ticker;
};

} // namespace kit
