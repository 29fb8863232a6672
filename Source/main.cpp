// Process entry: the static initializer, the main entry and the static finalizer, in order.
int main() { return 0; }
