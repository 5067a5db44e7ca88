/* A companion library of the fake engine set, imported by name by the
   second fake xldl.dll as dl_peer_id.dll, as a front end imports its
   companions (a name Wine has no library of its own for). */
__declspec(dllexport) int fake_companion_answer(void) { return 42; }
