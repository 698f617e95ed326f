/* Test-only: a library planted beside the program under the name of a graphics library. If
   the backend ever loaded it, eglGetDisplay would answer this marker. */
__declspec(dllexport) void* eglGetDisplay(void* anzeige) {
  (void)anzeige;
  return (void*)0x7E57;
}
