// libFuzzer target of the survey files: the bytes as the galaxy survey and as the quasar survey.
#include <core/host/DataNotices.h>
#include <deepsky/GalaxyCatalog.h>
#include <tests/fuzz/FuzzSupport.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    clearDataNotices(); // the last run's: the program keeps every notice for the splash screen
    const std::string path = fuzz::inputFile(data, size);
    readSurveyFile(path, kGalaxyBinCount, false);
    readSurveyFile(path, kQuasarBinCount, true);
    return 0;
}
