#include "platform/kit/layers/EmitterLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kit {

namespace {

std::uint64_t mix(std::uint64_t x)
{
    // splitmix64's finaliser: a fixed, well-spread hash, the same on every machine.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// A number in [0, 1) fixed by the seed, the cell, the particle and which spread it is for.
double unit(std::uint32_t seed, std::size_t cell, std::uint64_t serial, unsigned which)
{
    std::uint64_t h = mix(seed);
    h = mix(h ^ cell);
    h = mix(h ^ serial);
    h = mix(h ^ which);
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

std::shared_ptr<EmitterLayer> EmitterLayer::make()
{
    return std::make_shared<EmitterLayer>();
}

EmitterLayer::EmitterLayer(const EmitterLayer&) = default;

EmitterLayer::~EmitterLayer()
{
    if (_ticker)
        AnimationTicker::shared().removeClient(*_ticker);
}

std::shared_ptr<Layer> EmitterLayer::copyLayer() const
{
    auto copy = std::shared_ptr<EmitterLayer>(new EmitterLayer(*this));
    copy->_ticker.reset(); // the model ticks; a copy only answers
    return copy;
}

void EmitterLayer::setEmitterCells(std::vector<std::shared_ptr<EmitterCell>> cells)
{
    if (_cellsSetAt == 0)
        _cellsSetAt = foundation::currentMediaTime();
    _cells = std::move(cells);
    didChange();
    keepTicking();
}

void EmitterLayer::setEmitterPosition(Point position)
{
    setAnimatable(_emitterPosition, position, "");
}
void EmitterLayer::setEmitterSize(Size size)
{
    setPlain(_emitterSize, size);
}
void EmitterLayer::setEmitterShape(Shape shape)
{
    setPlain(_emitterShape, shape);
}
void EmitterLayer::setEmitterMode(Mode mode)
{
    setPlain(_emitterMode, mode);
}
void EmitterLayer::setRenderMode(RenderMode mode)
{
    setPlain(_renderMode, mode);
}
void EmitterLayer::setLifetime(double lifetime)
{
    setPlain(_lifetime, lifetime);
}
void EmitterLayer::setVelocity(double velocity)
{
    setPlain(_velocity, velocity);
}
void EmitterLayer::setScale(double scale)
{
    setPlain(_scale, scale);
}
void EmitterLayer::setSpin(double spin)
{
    setPlain(_spin, spin);
}
void EmitterLayer::setSeed(std::uint32_t seed)
{
    setPlain(_seed, seed);
}

void EmitterLayer::setBirthRate(double rate)
{
    if (rate == _birthRate)
        return;
    _birthRate = rate;
    _rateChanges.push_back({foundation::currentMediaTime(), rate});
    didChange();
    keepTicking();
}

void EmitterLayer::setBeginTime(foundation::TimeInterval time)
{
    _beginTime = time;
    didChange();
    keepTicking();
}

foundation::TimeInterval EmitterLayer::emissionStart() const
{
    if (_beginTime > 0)
        return _beginTime;
    return _cellsSetAt > 0 ? _cellsSetAt : std::numeric_limits<double>::infinity();
}

double EmitterLayer::birthsUntil(double rate, foundation::TimeInterval time) const
{
    foundation::TimeInterval start = emissionStart();
    if (!(time > start))
        return 0;
    double multiplier = 1;
    std::size_t i = 0;
    for (; i < _rateChanges.size() && _rateChanges[i].time <= start; ++i)
        multiplier = _rateChanges[i].multiplier;
    double total = 0;
    foundation::TimeInterval from = start;
    for (; i < _rateChanges.size() && _rateChanges[i].time < time; ++i) {
        total += rate * multiplier * (_rateChanges[i].time - from);
        from = _rateChanges[i].time;
        multiplier = _rateChanges[i].multiplier;
    }
    return total + rate * multiplier * (time - from);
}

std::optional<foundation::TimeInterval> EmitterLayer::timeOfBirth(double rate, double count,
                                                                  foundation::TimeInterval limit) const
{
    foundation::TimeInterval start = emissionStart();
    double multiplier = 1;
    std::size_t i = 0;
    for (; i < _rateChanges.size() && _rateChanges[i].time <= start; ++i)
        multiplier = _rateChanges[i].multiplier;
    double total = 0;
    foundation::TimeInterval from = start;
    while (from < limit) {
        foundation::TimeInterval to = i < _rateChanges.size() ? std::min(_rateChanges[i].time, limit) : limit;
        double perSecond = rate * multiplier;
        if (perSecond > 0 && total + perSecond * (to - from) >= count)
            return from + (count - total) / perSecond;
        total += perSecond * (to - from);
        from = to;
        if (i < _rateChanges.size() && _rateChanges[i].time <= from)
            multiplier = _rateChanges[i++].multiplier;
    }
    return std::nullopt;
}

std::vector<EmitterParticle> EmitterLayer::particles() const
{
    return particles(foundation::currentMediaTime());
}

std::vector<EmitterParticle> EmitterLayer::particles(foundation::TimeInterval now) const
{
    std::vector<EmitterParticle> result;
    for (std::size_t c = 0; c < _cells.size(); ++c) {
        const EmitterCell& cell = *_cells[c];
        double maxLife = (cell.lifetime + std::fabs(cell.lifetimeRange)) * _lifetime;
        if (!cell.isEnabled || cell.birthRate <= 0 || maxLife <= 0)
            continue;
        // Particle k is born when the births reach k + ½.
        double newest = birthsUntil(cell.birthRate, now);
        double oldest = birthsUntil(cell.birthRate, now - maxLife);
        auto first = static_cast<std::int64_t>(std::max(0.0, std::ceil(oldest - 0.5)));
        auto last = static_cast<std::int64_t>(std::floor(newest - 0.5));
        for (std::int64_t k = first; k <= last; ++k) {
            auto serial = static_cast<std::uint64_t>(k);
            auto born = timeOfBirth(cell.birthRate, static_cast<double>(k) + 0.5, now + 1e-9);
            if (!born)
                break;
            double age = std::max(0.0, now - *born);
            auto u = [&](unsigned which) { return unit(_seed, c, serial, which); };
            auto spread = [&](unsigned which) { return 2 * u(which) - 1; };
            double life = std::max(0.0, (cell.lifetime + cell.lifetimeRange * spread(0)) * _lifetime);
            if (age >= life)
                continue;

            Point origin = _emitterPosition;
            switch (_emitterShape) {
            case Shape::line:
                origin.x += _emitterSize.width * (u(1) - 0.5);
                break;
            case Shape::rectangle:
            case Shape::cuboid:
                origin.x += _emitterSize.width * (u(1) - 0.5);
                origin.y += _emitterSize.height * (u(2) - 0.5);
                break;
            case Shape::circle:
            case Shape::sphere: {
                double radius = _emitterSize.width / 2 * std::sqrt(u(1));
                double angle = 2 * std::numbers::pi * u(2);
                origin.x += radius * std::cos(angle);
                origin.y += radius * std::sin(angle);
                break;
            }
            case Shape::point:
                break;
            }
            double speed = (cell.velocity + cell.velocityRange * spread(3)) * _velocity;
            double direction = cell.emissionLongitude + cell.emissionRange * (u(4) - 0.5);
            double vx = speed * std::sin(direction);
            double vy = -speed * std::cos(direction);

            EmitterParticle particle;
            particle.cellIndex = c;
            particle.serial = serial;
            particle.position = {origin.x + vx * age + 0.5 * cell.xAcceleration * age * age,
                                 origin.y + vy * age + 0.5 * cell.yAcceleration * age * age};
            particle.rotation = (cell.spin + cell.spinRange * spread(5)) * _spin * age;
            particle.scale =
                std::max(0.0, (cell.scale + cell.scaleRange * spread(6)) * _scale + cell.scaleSpeed * age);
            particle.color = {
                clamp01(cell.color.redComponent() + cell.redRange * spread(7) + cell.redSpeed * age),
                clamp01(cell.color.greenComponent() + cell.greenRange * spread(8) + cell.greenSpeed * age),
                clamp01(cell.color.blueComponent() + cell.blueRange * spread(9) + cell.blueSpeed * age),
                clamp01(cell.color.alphaComponent() + cell.alphaRange * spread(10) + cell.alphaSpeed * age)};
            particle.age = age;
            particle.lifetime = life;
            particle.contents = cell.contents;
            result.push_back(std::move(particle));
        }
    }
    return result;
}

bool EmitterLayer::hasLife(foundation::TimeInterval now) const
{
    for (const auto& cell : _cells) {
        double maxLife = (cell->lifetime + std::fabs(cell->lifetimeRange)) * _lifetime;
        if (!cell->isEnabled || cell->birthRate <= 0 || maxLife <= 0)
            continue;
        if (_birthRate > 0)
            return true; // still emitting, or about to
        if (birthsUntil(cell->birthRate, now) - birthsUntil(cell->birthRate, now - maxLife) > 0)
            return true;
    }
    return false;
}

void EmitterLayer::keepTicking()
{
    if (isPresentation())
        return;
    auto& ticker = AnimationTicker::shared();
    if (!_ticker) {
        std::weak_ptr<Layer> weak = weak_from_this();
        if (weak.expired())
            return; // not owned by a shared pointer: nobody can watch it anyway
        _ticker = ticker.addClient([weak](foundation::TimeInterval now) {
            auto layer = std::static_pointer_cast<EmitterLayer>(weak.lock());
            if (!layer || !layer->hasLife(now))
                return false;
            layer->didChange();
            return true;
        });
    }
    ticker.start(*_ticker);
}

} // namespace kit
