// libFuzzer target of the settings files: the bytes as the settings file of a start-up (read and
// applied to everything configured from it), as a camera file and as a slave list.
#include <core/frame/Core.h>
#include <core/model/ScreenConfig.h>
#include <core/model/Settings.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::inputFile(data, size, "kivora.ini");
    Core::readStartupSettings(fuzz::folder());
    const ScreenGeometry& g = screenConfig().geometry();
    screenConfig().readCameraConfigFile(path, g.nearZ, g.midZ, g.farZ);
    readServerList(path);
    return 0;
}
