// The module "kivoraMedia": the Qt Multimedia player, made through kivoraCreateMediaBackend
// (foundation/MediaModule.h) when the program first opens media.
#include <foundation/MediaModule.h>
#include <foundation/media/QtMediaBackend.h>

#include <QtGlobal>

extern "C" Q_DECL_EXPORT MediaBackend* kivoraCreateMediaBackend()
{
    prepareMediaBackend();
    return new QtMediaBackend;
}
