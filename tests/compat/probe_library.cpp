// Loaded by the module tests through LoadLibraryA.
extern "C" __attribute__((visibility("default"))) int CompatProbeTriple(int value) {
    return value * 3;
}
