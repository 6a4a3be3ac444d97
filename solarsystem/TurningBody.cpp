/*
 * Reads the lines that a planet's and a satellite's definition blocks share, and answers
 * surface-geometry questions by passing the body's current orientation to the free functions of
 * the same names. readBlock walks the block one line at a time. It handles the shared keywords
 * itself and passes every other keyword to the caller's readOwnLine, so a derived body reads its
 * own lines in the same loop.
 */
#include <solarsystem/TurningBody.h>

#include <solarsystem/DefinitionReader.h>

#include <core/model/ViewParameters.h>
#include <foundation/TextUtil.h>

bool readNameLine(const DefinitionReader& in, std::string& name, std::string& displayName)
{
    const std::optional<std::string> word = in.word();
    // With no word, the name and display name are left unchanged.
    if (!word)
        return false;
    name = *word;
    displayName = lineRest(in.textAfterKeyword());
    if (displayName.empty())
        displayName = name;
    return true;
}

void TurningBody::readBlock(
    DefinitionReader& in, const std::function<void(std::string_view keyword)>& readOwnLine)
{
    while (in.nextLine()) {
        if (in.isBlockEnd())
            return;
        const std::string_view key = in.keyword();
        if (key == "Name:") {
            // The result is ignored, so a "Name:" line without a word keeps the earlier name.
            readNameLine(in, m_name, m_displayName);
        } else if (key == "Radius:") {
            // One line gives both the radius and the polar ratio.
            in.readFloats({ &m_radius, &m_polarRatio });
        } else if (key == "Magnitude:") {
            in.readFloats({ &m_magnitude });
        } else if (key == "Color:") {
            in.readFloats({ &m_color.x, &m_color.y, &m_color.z });
        } else if (key == "Texture:") {
            if (const auto file = in.word())
                m_textureFile = *file;
        } else {
            readOwnLine(key);
        }
    }
}

Vector3d TurningBody::surfaceVector(double lon, double lat) const
{
    return ::surfaceVector(m_orientation, lon, lat);
}

LonLat TurningBody::lonLatOf(const Vector3d& v) const
{
    return ::lonLatOf(m_orientation, v);
}

Quaterniond TurningBody::viewOrientation(double lon, double lat, double az, double alt) const
{
    return ::viewOrientation(m_orientation, lon, lat, az, alt);
}

Quaterniond TurningBody::horizonOrientation(double lon, double lat, double az) const
{
    return ::horizonOrientation(m_orientation, lon, lat, az);
}

double TurningBody::azimuthOf(const Quaterniond& q) const
{
    return ::azimuthOf(m_orientation, q);
}

HorizontalAngles TurningBody::horizontalAngles(double lon, double lat, const Vector3d& d) const
{
    // Unlike the other forwards, this one also passes the current view azimuth.
    return ::horizontalAngles(m_orientation, lon, lat, d, viewParameters().viewAzimuth());
}
