// The least a C++ program does: start, write a line, end. The start-up of
// `tessalum --headless` is measured against it.
#include <iostream>

int main() { std::cout << "ready\n"; }
