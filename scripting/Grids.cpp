#include <scripting/Grids.h>

#include <core/SceneState.h>

namespace vln {

namespace {

constexpr uint8_t CIRCLE_SCALES = 1;
constexpr uint8_t SQUARE_SCALES = 2;

// One grid: its flag in the scene state and the scene state's setter.
struct Grid {
    bool SceneState::*flag;
    void (*set)(bool);
};

constexpr Grid equatorial { &SceneState::equatorialGrid, setEquatorialGrid };
constexpr Grid ecliptic { &SceneState::eclipticGrid, setEclipticGrid };
constexpr Grid galactic { &SceneState::galacticGrid, setGalacticGrid };
constexpr Grid horizontal { &SceneState::horizontalGrid, setHorizontalGrid };

bool gridShown(const Grid& grid)
{
    return sceneState().*grid.flag;
}

void showGrid(const Grid& grid, bool on)
{
    changeAndRedraw(gridShown(grid), on, [&] { grid.set(on); });
}

void toggleGrid(const Grid& grid)
{
    grid.set(!gridShown(grid));
    requestContainerRedraw();
}

bool scaleShown(uint8_t bit)
{
    return (sceneState().scaleGrids & bit) != 0;
}

void showScale(uint8_t bit, bool on)
{
    changeAndRedraw(scaleShown(bit), on, [&] { setScaleGrids(withBit(sceneState().scaleGrids, bit, on)); });
}

void toggleScale(uint8_t bit)
{
    setScaleGrids(uint8_t(sceneState().scaleGrids ^ bit));
    requestContainerRedraw();
}

} // namespace

std::string Grids::getState()
{
    std::string text;
    appendStateLine(text, "Grids.equatorial = %s;", boolText(getEquatorial()));
    appendStateLine(text, "Grids.ecliptic = %s;", boolText(getEcliptic()));
    appendStateLine(text, "Grids.galactic = %s;", boolText(getGalactic()));
    appendStateLine(text, "Grids.horizontal = %s;", boolText(getHorizontal()));
    appendStateLine(text, "Grids.circleScales = %s;", boolText(getCircleScales()));
    appendStateLine(text, "Grids.squareScales = %s;", boolText(getSquareScales()));
    return text;
}

bool Grids::getEquatorial() const
{
    return gridShown(equatorial);
}

void Grids::setEquatorial(bool on)
{
    showGrid(equatorial, on);
}

void Grids::toggleEquatorial()
{
    toggleGrid(equatorial);
}

bool Grids::getEcliptic() const
{
    return gridShown(ecliptic);
}

void Grids::setEcliptic(bool on)
{
    showGrid(ecliptic, on);
}

void Grids::toggleEcliptic()
{
    toggleGrid(ecliptic);
}

bool Grids::getGalactic() const
{
    return gridShown(galactic);
}

void Grids::setGalactic(bool on)
{
    showGrid(galactic, on);
}

void Grids::toggleGalactic()
{
    toggleGrid(galactic);
}

bool Grids::getHorizontal() const
{
    return gridShown(horizontal);
}

void Grids::setHorizontal(bool on)
{
    showGrid(horizontal, on);
}

void Grids::toggleHorizontal()
{
    toggleGrid(horizontal);
}

bool Grids::getCircleScales() const
{
    return scaleShown(CIRCLE_SCALES);
}

void Grids::setCircleScales(bool on)
{
    showScale(CIRCLE_SCALES, on);
}

void Grids::toggleCircleScales()
{
    toggleScale(CIRCLE_SCALES);
}

bool Grids::getSquareScales() const
{
    return scaleShown(SQUARE_SCALES);
}

void Grids::setSquareScales(bool on)
{
    showScale(SQUARE_SCALES, on);
}

void Grids::toggleSquareScales()
{
    toggleScale(SQUARE_SCALES);
}

} // namespace vln
