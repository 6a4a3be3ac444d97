#pragma once
// One line for the user: on the standard error stream and, when the script host exists, on the
// script console. Texts are CP932 bytes without the line end. GUI thread.

#include <string>

void consoleLine(const std::string& text);

// A file the program writes for the user that could not be written: the console line "error:
// <path> cannot be written (<reason>); any file there is unchanged" and, when `what` is given, a
// notice over the view (ShellServices::showNotice) with `what` and that line, which goes away by
// itself. Nothing waits for either: the key, menu or script that saved goes on at once, so a full
// disk never stops a show. `error` is the errno of the failure (0 when none is known), told as
// saveErrorText (foundation/SaveFile.h) tells it.
void reportFailedWrite(const std::string& path, int error, const std::string& what = {});
