/*
 * Reads a fixed table of fixed-function OpenGL state into one flat array of doubles and reports
 * which entries differ between two readings. Each table row takes `count` consecutive slots in
 * table order, so read() and differences() find an item's values only by walking the same table.
 * The view matrices must stay the last rows, because differences() leaves them out by stopping the
 * walk early.
 */
#include <foundation/gl/GlStateSnapshot.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

namespace {

// Picks the glGet call readItem uses for a row; formatValues prints Enum and TexEnvMode values in
// hex and the rest with %g.
enum class Kind {
    Enabled, // glIsEnabled (also the client arrays)
    Enum, // glGetIntegerv, printed in hex
    Integer, // glGetIntegerv
    Boolean, // glGetBooleanv
    Float, // glGetFloatv
    TexEnvMode, // glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE)
    Matrix, // glGetDoublev, 16 values
};

// `count` is the number of doubles the row takes in a snapshot. readItem's local buffers hold four
// values, so every non-matrix row needs a count of four or less.
struct Item {
    const char* name;
    Kind kind;
    GLenum pname;
    int count;
};

// Each row names its GL value once (stringised here, before the name is expanded); a count is the
// number of values it has.
#define KV_ITEM(kind, name, pname, count)                                                                    \
    {                                                                                                        \
        name, Kind::kind, pname, count                                                                       \
    }
#define KV_ENABLED(cap) KV_ITEM(Enabled, #cap, cap, 1)
#define KV_INTEGER(pname) KV_ITEM(Integer, #pname, pname, 1)
#define KV_ENUM(pname, count) KV_ITEM(Enum, #pname, pname, count)
#define KV_BOOLEAN(pname, count) KV_ITEM(Boolean, #pname, pname, count)
#define KV_FLOAT(pname, count) KV_ITEM(Float, #pname, pname, count)
#define KV_TEX_ENV(pname) KV_ITEM(TexEnvMode, #pname, pname, 1)
#define KV_MATRIX(pname) KV_ITEM(Matrix, #pname, pname, 16)

// read() and differences() size and step through a snapshot from this table alone. Rows can be
// added anywhere before the two view matrices.
constexpr Item kItems[] = {
    // Enables.
    KV_ENABLED(GL_BLEND), KV_ENABLED(GL_DEPTH_TEST), KV_ENABLED(GL_LIGHTING), KV_ENABLED(GL_LIGHT0),
    KV_ENABLED(GL_LIGHT1), KV_ENABLED(GL_LIGHT2), KV_ENABLED(GL_LIGHT3), KV_ENABLED(GL_LIGHT4),
    KV_ENABLED(GL_LIGHT5), KV_ENABLED(GL_LIGHT6), KV_ENABLED(GL_LIGHT7), KV_ENABLED(GL_TEXTURE_1D),
    KV_ENABLED(GL_TEXTURE_2D), KV_ENABLED(GL_TEXTURE_CUBE_MAP), KV_ENABLED(GL_TEXTURE_GEN_S),
    KV_ENABLED(GL_TEXTURE_GEN_T), KV_ENABLED(GL_FOG), KV_ENABLED(GL_CULL_FACE), KV_ENABLED(GL_ALPHA_TEST),
    KV_ENABLED(GL_POINT_SMOOTH), KV_ENABLED(GL_LINE_SMOOTH), KV_ENABLED(GL_POLYGON_SMOOTH),
    KV_ENABLED(GL_LINE_STIPPLE), KV_ENABLED(GL_POINT_SPRITE), KV_ENABLED(GL_MULTISAMPLE),
    KV_ENABLED(GL_CLIP_PLANE0), KV_ENABLED(GL_CLIP_PLANE1), KV_ENABLED(GL_CLIP_PLANE2),
    KV_ENABLED(GL_CLIP_PLANE3), KV_ENABLED(GL_CLIP_PLANE4), KV_ENABLED(GL_CLIP_PLANE5),
    KV_ENABLED(GL_COLOR_MATERIAL), KV_ENABLED(GL_NORMALIZE), KV_ENABLED(GL_RESCALE_NORMAL),
    KV_ENABLED(GL_SCISSOR_TEST), KV_ENABLED(GL_STENCIL_TEST), KV_ENABLED(GL_POLYGON_OFFSET_FILL),
    KV_ENABLED(GL_POLYGON_OFFSET_LINE),
    // Fragment operations and rasterisation.
    KV_ENUM(GL_BLEND_SRC_RGB, 1), KV_ENUM(GL_BLEND_DST_RGB, 1), KV_ENUM(GL_BLEND_SRC_ALPHA, 1),
    KV_ENUM(GL_BLEND_DST_ALPHA, 1), KV_ENUM(GL_BLEND_EQUATION_RGB, 1), KV_ENUM(GL_DEPTH_FUNC, 1),
    KV_BOOLEAN(GL_DEPTH_WRITEMASK, 1), KV_BOOLEAN(GL_COLOR_WRITEMASK, 4), KV_ENUM(GL_ALPHA_TEST_FUNC, 1),
    KV_ENUM(GL_CULL_FACE_MODE, 1), KV_ENUM(GL_FRONT_FACE, 1), KV_ENUM(GL_SHADE_MODEL, 1),
    KV_ENUM(GL_POLYGON_MODE, 2), KV_FLOAT(GL_CURRENT_COLOR, 4), KV_FLOAT(GL_POINT_SIZE, 1),
    KV_FLOAT(GL_LINE_WIDTH, 1),
    // Matrices: the mode, the stack depths and tops (the view matrices last, see differences()).
    KV_ENUM(GL_MATRIX_MODE, 1), KV_INTEGER(GL_MODELVIEW_STACK_DEPTH), KV_INTEGER(GL_PROJECTION_STACK_DEPTH),
    KV_INTEGER(GL_TEXTURE_STACK_DEPTH), KV_MATRIX(GL_TEXTURE_MATRIX),
    // Textures of the active unit.
    KV_ENUM(GL_ACTIVE_TEXTURE, 1), KV_INTEGER(GL_TEXTURE_BINDING_1D), KV_INTEGER(GL_TEXTURE_BINDING_2D),
    KV_INTEGER(GL_TEXTURE_BINDING_CUBE_MAP), KV_TEX_ENV(GL_TEXTURE_ENV_MODE),
    // Client arrays and buffers.
    KV_ENUM(GL_CLIENT_ACTIVE_TEXTURE, 1), KV_ENABLED(GL_VERTEX_ARRAY), KV_ENABLED(GL_COLOR_ARRAY),
    KV_ENABLED(GL_NORMAL_ARRAY), KV_ENABLED(GL_TEXTURE_COORD_ARRAY), KV_INTEGER(GL_ARRAY_BUFFER_BINDING),
    KV_INTEGER(GL_ELEMENT_ARRAY_BUFFER_BINDING), KV_INTEGER(GL_PIXEL_PACK_BUFFER_BINDING),
    KV_INTEGER(GL_PIXEL_UNPACK_BUFFER_BINDING), KV_INTEGER(GL_DRAW_FRAMEBUFFER_BINDING),
    KV_INTEGER(GL_READ_FRAMEBUFFER_BINDING), KV_INTEGER(GL_CURRENT_PROGRAM),
    // Attribute stacks.
    KV_INTEGER(GL_ATTRIB_STACK_DEPTH), KV_INTEGER(GL_CLIENT_ATTRIB_STACK_DEPTH),
    // The view matrices: always the last two items.
    KV_MATRIX(GL_MODELVIEW_MATRIX), KV_MATRIX(GL_PROJECTION_MATRIX)
};

#undef KV_ITEM
#undef KV_ENABLED
#undef KV_INTEGER
#undef KV_ENUM
#undef KV_BOOLEAN
#undef KV_FLOAT
#undef KV_TEX_ENV
#undef KV_MATRIX

// The number of trailing matrix rows that ViewMatrices::Ignored skips. It must match the rows
// after GL_CLIENT_ATTRIB_STACK_DEPTH.
constexpr int kViewMatrixItems = 2;

template <typename T> void copyValues(const T* values, int count, double* out)
{
    for (int i = 0; i < count; ++i)
        out[i] = double(values[i]);
}

// Writes item.count values at `out`. Enabled stores 0 or 1, and GL_COLOR_WRITEMASK fills out[0..3]
// from four booleans.
void readItem(const Item& item, double* out)
{
    // Zeroed and four wide, enough for the largest non-matrix count (colour and colour mask).
    GLint integers[4] = {};
    GLboolean booleans[4] = {};
    GLfloat floats[4] = {};
    switch (item.kind) {
    case Kind::Enabled:
        out[0] = glIsEnabled(item.pname);
        return;
    case Kind::Enum:
    case Kind::Integer:
        glGetIntegerv(item.pname, integers);
        return copyValues(integers, item.count, out);
    case Kind::Boolean:
        glGetBooleanv(item.pname, booleans);
        return copyValues(booleans, item.count, out);
    case Kind::Float:
        glGetFloatv(item.pname, floats);
        return copyValues(floats, item.count, out);
    case Kind::TexEnvMode:
        glGetTexEnviv(GL_TEXTURE_ENV, item.pname, integers);
        out[0] = integers[0];
        return;
    case Kind::Matrix:
        // Matrices go straight into `out` as 16 doubles, with no local buffer.
        glGetDoublev(item.pname, out);
        return;
    }
}

// Values with one count print bare, for example a line width of 1 as "1". Several values are
// wrapped and comma-separated, so a white current colour prints as "(1, 1, 1, 1)".
std::string formatValues(const Item& item, const double* values)
{
    std::string text;
    if (item.count > 1)
        text += '(';
    char number[32];
    for (int i = 0; i < item.count; ++i) {
        if (i > 0)
            text += ", ";
        // Enum values are non-negative. %04X pads them to at least four hex digits.
        if (item.kind == Kind::Enum || item.kind == Kind::TexEnvMode)
            std::snprintf(number, sizeof number, "0x%04X", unsigned(values[i]));
        else
            std::snprintf(number, sizeof number, "%g", values[i]);
        text += number;
    }
    if (item.count > 1)
        text += ')';
    return text;
}

} // namespace

GlStateSnapshot GlStateSnapshot::read()
{
    GlStateSnapshot snapshot;
    // The snapshot's length is the sum of all row counts, matrices included.
    int size = 0;
    for (const Item& item : kItems)
        size += item.count;
    snapshot.m_values.resize(size);
    double* out = snapshot.m_values.data();
    for (const Item& item : kItems) {
        readItem(item, out);
        out += item.count;
    }
    return snapshot;
}

std::vector<std::string> GlStateSnapshot::differences(
    const GlStateSnapshot& later, ViewMatrices matrices) const
{
    std::vector<std::string> changes;
    // A default-constructed snapshot has no values, so any size mismatch is reported as a single
    // line instead of being compared.
    if (m_values.size() != later.m_values.size()) {
        changes.push_back("a snapshot was not read");
        return changes;
    }
    // With Ignored the loop stops two rows short. The matrices come last, so the offsets of the
    // earlier rows stay the same.
    const int compared = int(std::size(kItems)) - (matrices == ViewMatrices::Ignored ? kViewMatrixItems : 0);
    std::size_t at = 0;
    for (int i = 0; i < compared; ++i) {
        const Item& item = kItems[i];
        const double* before = &m_values[at];
        const double* after = &later.m_values[at];
        // The offset advances before the comparison, whether the values match or not, so the next
        // row starts at its own slice.
        at += item.count;
        bool same = true;
        // Exact comparison is used because both values come from the same glGet call on the same
        // kind of state.
        for (int k = 0; k < item.count; ++k)
            same = same && before[k] == after[k];
        if (!same)
            changes.push_back(std::string(item.name) + ' ' + formatValues(item, before) + " -> "
                + formatValues(item, after));
    }
    return changes;
}

// For example, {"GL_BLEND 0 -> 1", "GL_LINE_WIDTH 1 -> 2"} becomes "GL_BLEND 0 -> 1; GL_LINE_WIDTH
// 1 -> 2", and an empty list gives an empty string.
std::string joinDifferences(const std::vector<std::string>& differences)
{
    std::string text;
    for (const std::string& line : differences) {
        if (!text.empty())
            text += "; ";
        text += line;
    }
    return text;
}
