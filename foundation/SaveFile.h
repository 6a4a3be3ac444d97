#pragma once
// Ending the write of a QSaveFile (written beside the file, then renamed over it).

class QSaveFile;

// Flushes what the file still buffers and then commits it; false, with the old file left as it
// was, when either fails. QSaveFile::commit alone does not look at the last flush, so on a full
// disk it would put a cut file in place of the old one.
bool commitSaveFile(QSaveFile& file);
