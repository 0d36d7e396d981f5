// An executable with nothing but the tool's resources, for builds that do not produce the tool itself.
int main() { return 0; }
