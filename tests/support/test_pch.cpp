// The host of the test programs' precompiled header (tests/CMakeLists.txt): a program that is
// never run, built with the test programs' own flags.
int main() {
    return 0;
}
