#pragma once
// The drawers of the space passes, in their drawing order: the core's own (Milky Way, grids,
// ecliptic, square scale, scene objects), the Solar System's (SolarSystemDrawers.h) and the deep
// sky's (deepsky/DeepSkyDrawers.h), each under the display switch that governs it.

#include <core/render/DrawPasses.h>

#include <functional>
#include <string>

struct SolarSystemDrawers;

// A drawer that calls a function; its name says what it draws (messages, tests).
class FunctionDrawer : public Drawer {
public:
    FunctionDrawer(std::string name, std::function<void(const RenderContext&)> draw)
        : m_name(std::move(name))
        , m_draw(std::move(draw))
    {
    }
    void draw(const RenderContext& ctx) override { m_draw(ctx); }
    std::string name() const override { return m_name; }

private:
    std::string m_name;
    std::function<void(const RenderContext&)> m_draw;
};

struct DeepSkyDrawers;
struct SolarSystemModel;

// Registers the drawers of the far and near space passes and of the planetarium pass, in order;
// the solar-system model (whose reliefs the frames move in when read), the Solar System's drawers
// and the deep sky's drawers (deepsky/DeepSkyDrawers.h) outlive their registration.
void registerSpaceDrawers(
    SolarSystemModel& solarSystem, SolarSystemDrawers& solarSystemDrawers, DeepSkyDrawers& deepSky);
// The name of a drawer registered by registerSpaceDrawers ("" for another drawer).
std::string spaceDrawerName(const Drawer* drawer);
