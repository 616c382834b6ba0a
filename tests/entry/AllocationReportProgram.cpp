// Deletes through the program's operator delete, then exits normally: the report follows.
int main() {
    int* volatile single = new int(7);
    delete single;
    char* volatile array = new char[16];
    delete[] array;
    return 0;
}
