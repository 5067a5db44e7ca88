// Steps from one subsystem's page into another's that the pages cannot
// include: the shell binds each at start-up, before any worker starts, and
// a page takes the step through here. Pure code.
#pragma once

using PageStep = void (*)();

// The system list page's load (LoadSystemList), where the pre-install
// backup moves on to. Bound by RegisterProgramHandlers on the window
// thread; taken on the backup's worker. nullptr unbinds.
void BindSystemListLoad(PageStep load);
// Runs the bound load on the calling thread; nothing while none is bound.
void LoadSystemListPage();
