/*
 * Keeps the installed service groups, starting from defaults that are function-local statics, and
 * fills every null member of a new set with its default.
 */
#include <core/model/SceneServices.h>

namespace {

SceneServices defaults()
{
    static StarServices stars;
    static BodyServices bodies;
    static CameraServices camera;
    static ScreenMenuServices menu;
    static TitleServices titles;
    static MediaServices media;
    static PathServices path;
    static FrameServices frame;
    static ConstellationServices constellations;
    static NgcServices ngc;
    return { &stars, &bodies, &camera, &menu, &titles, &media, &path, &frame, &constellations, &ngc };
}

SceneServices& installed()
{
    static SceneServices services = defaults();
    return services;
}

template <typename T> T* orDefault(T* given, T* fallback)
{
    return given ? given : fallback;
}

} // namespace

const SceneServices& sceneServices()
{
    return installed();
}

void setSceneServices(const SceneServices& s)
{
    // defaults() hands back the same static objects on each call, so a restored default keeps
    // whatever state it had before.
    const SceneServices d = defaults();
    installed() = { orDefault(s.stars, d.stars), orDefault(s.bodies, d.bodies), orDefault(s.camera, d.camera),
        orDefault(s.menu, d.menu), orDefault(s.titles, d.titles), orDefault(s.media, d.media),
        orDefault(s.path, d.path), orDefault(s.frame, d.frame), orDefault(s.constellations, d.constellations),
        orDefault(s.ngc, d.ngc) };
}
