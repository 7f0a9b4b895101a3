#include <cstdio>

int main() {
    std::puts("Nudger: the main window is not built yet.");
    return 0;
}
