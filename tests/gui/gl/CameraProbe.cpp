// The camera target for the place-window tests, in a unit of its own: the core's camera header and
// the solar-system headers do not mix.
#include <core/registries/CameraTarget.h>
#include <core/registries/NavigationCommands.h>

#include <string>

std::string probeCameraTargetName()
{
    return cameraTarget().targetName();
}

void probeInstallCameraTarget()
{
    installCameraTarget();
}
