#include "SaveFile.h"

#include <QSaveFile>

bool commitSaveFile(QSaveFile& file)
{
    // Not committed, the file written beside the old one goes when `file` does.
    return file.flush() && file.commit();
}
