#pragma once
// The compiled-in images (icons, splash) live in the core library; this registers them with Qt's
// resource system. Safe to call often.
void initKivoraResources();
