// Nothing runs: the program exists for its link, which merges the layers' types (see CMakeLists.txt).
int main() {
    return 0;
}
