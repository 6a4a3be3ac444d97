/*
 * Reads and changes the four sky grids and the two distance-scale switches held in the scene
 * state. Each grid is a Grid record that pairs a member pointer to its flag with the matching
 * scene-state setter, so one getter, one setter and one toggle helper serve all four grids. The
 * two scale switches are bits of one byte, handled through a FlagByte built from a reader and
 * setScaleGrids. getState turns the six current values into script lines.
 */
#include <scripting/Grids.h>

#include <core/model/DisplayOptions.h>
#include <core/model/SceneModel.h>

namespace vln {

namespace {

// Distinct bit masks within the scale byte, so the circle switch and the square switch never share
// a bit.
constexpr uint8_t CIRCLE_SCALES = 1;
constexpr uint8_t SQUARE_SCALES = 2;

// One grid: its flag in the scene state and the scene state's setter.
struct Grid {
    // Member pointer into SceneState: gridShown applies it to the current scene state on every
    // call, so it never reads a stale copy.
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
    // The present flag and the wanted one are passed to changeAndRedraw, with the grid's setter as
    // the change to make.
    changeAndRedraw(gridShown(grid), on, [&] { grid.set(on); });
}

void toggleGrid(const Grid& grid)
{
    // Unlike showGrid, this makes no comparison: the inverted flag is always set and a redraw is
    // always requested.
    grid.set(!gridShown(grid));
    requestContainerRedraw();
}

// The reader lambda reads the byte from the current scene state each time it is called, and writes
// go through setScaleGrids.
constexpr FlagByte scaleGrids { [] { return sceneState().scaleGrids; }, setScaleGrids };

} // namespace

// The six lines come in a fixed order, and each value is read through its getter when the method
// is called.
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
    return scaleGrids.isOn(CIRCLE_SCALES);
}

void Grids::setCircleScales(bool on)
{
    scaleGrids.set(CIRCLE_SCALES, on);
}

void Grids::toggleCircleScales()
{
    scaleGrids.toggle(CIRCLE_SCALES);
}

bool Grids::getSquareScales() const
{
    return scaleGrids.isOn(SQUARE_SCALES);
}

void Grids::setSquareScales(bool on)
{
    scaleGrids.set(SQUARE_SCALES, on);
}

void Grids::toggleSquareScales()
{
    scaleGrids.toggle(SQUARE_SCALES);
}

} // namespace vln
